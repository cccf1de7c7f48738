/*
 * Supplies small pieces that several personnel forms are put together from: labels and a candidate
 * grid placed in twips, refusal messages, Enter handling, date text, kana-form buttons and the
 * grey of disabled controls. The functions keep no state of their own, and the widgets they create
 * belong to the parent passed in. A click on a kana button does reach beyond its form, because it
 * sets the mode held by the reading module.
 */
#include "personnel/screens/formParts.h"

#include "platform/dates.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/frame.h"
#include "platform/screens/readingCapture.h"
#include "platform/screens/ui.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

using frame::twips;

namespace personnel {
namespace {

// Event filter that calls the handler on a press of Return or of the keypad's Enter. Returning
// true stops the event before the control sees it; other keys, and the release of the key, pass
// through.
class EnterHandler : public QObject {
public:
    EnterHandler(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

// The result is constantly false, so a check can show its message and fail in one return
// statement, as refuseChoice does.
bool refuseField(const QString& text, const QString& title) {
    ui::message(text, title, ui::Icon::Critical);
    return false;
}

bool refuseChoice(const CodeCombo* list, const company::ListedItem& item, const QString& title) {
    return refuseField(company::choiceRefusalText(item, list->list().isEmpty()), title);
}

QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(300));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* orangeLabel(QWidget* parent, int left, int top, int width) {
    auto* l = new QLabel(parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(300));
    l->setStyleSheet(QStringLiteral("color: rgb(255,128,0);"));
    return l;
}

QLabel* hintLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setStyleSheet(QStringLiteral("color: blue;"));
    return l;
}

QTableView* candidateGrid(QWidget* parent, QStandardItemModel* model, int left, int top, int width, int height) {
    auto* grid = new QTableView(parent);
    grid->setGeometry(twips(left), twips(top), twips(width), twips(height));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

void showCandidates(QTableView* grid, QStandardItemModel* model, const QVector<Candidate>& rows) {
    // clear() removes the columns along with the rows, so headers and widths are set again on each
    // call. The widths come after the headers, which create the columns anew.
    model->clear();
    model->setHorizontalHeaderLabels({QStringLiteral("社員Code"), QStringLiteral("氏名")});
    for (const Candidate& c : rows) model->appendRow({new QStandardItem(c.code), new QStandardItem(c.name)});
    grid->setColumnWidth(0, twips(1875));
    grid->setColumnWidth(1, twips(1875));
    if (!rows.isEmpty()) grid->setCurrentIndex(model->index(0, 0));
}

void onEnter(QWidget* control, std::function<void()> handler) {
    // The filter is a child of the control and is deleted with it. Qt asks the filter installed
    // last first, so after a second call on one control the earlier handler no longer gets Enter.
    control->installEventFilter(new EnterHandler(control, std::move(handler)));
}

QString shownDate(const QVariant& stored) {
    const QDate date = dates::fromStored(stored);
    return date.isValid() ? dates::slash(date) : stored.toString();
}

ReadingFormButtons addReadingFormButtons(QGroupBox* frame) {
    struct Form {
        const char* caption;
        int mode;
    };
    const Form forms[3] = {{"半角ｶﾀｶﾅ", reading::kToHalfWidth},
                           {"全角カタカナ", reading::kToFullWidth},
                           {"全角ひらがな", reading::kToFullWidth | reading::kToHiragana}};
    QRadioButton* buttons[3];
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(forms[i].caption), frame);
        b->setObjectName(QStringLiteral("optMode(%1)").arg(i));
        const int mode = forms[i].mode;
        // clicked is not emitted by setChecked, so checking the first button below leaves the
        // shared mode untouched. The mode is captured by value because the forms array ends with
        // this function.
        QObject::connect(b, &QRadioButton::clicked, b, [mode] { reading::setReadingMode(mode); });
        buttons[i] = b;
    }
    buttons[0]->setChecked(true);
    return {buttons[0], buttons[1], buttons[2]};
}

void paintSwitchedOff(QWidget* control, bool switchedOff) {
    if (!control) return;
    if (switchedOff) {
        // Widgets fill themselves from different roles, such as Base for edit boxes, Button for
        // buttons and Window for labels, so all three get the grey.
        QPalette p = control->palette();
        p.setColor(QPalette::Base, QColor(192, 192, 192));
        p.setColor(QPalette::Button, QColor(192, 192, 192));
        p.setColor(QPalette::Window, QColor(192, 192, 192));
        // What a switched-off control shows stays readable on the grey.
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(64, 64, 64));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(64, 64, 64));
        control->setPalette(p);
        control->setAutoFillBackground(true);
    } else {
        // An empty palette drops the colours set above, and the control inherits its colours
        // again.
        control->setPalette(QPalette());
    }
}

}  // namespace personnel
