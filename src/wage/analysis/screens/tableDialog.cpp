/*
 * Gives the report dialogs a common frame and a common course from click to preview. A derived
 * constructor calls setupFrame first, adds and places its own controls, and calls finishSetup
 * last. A click on the run button goes through the validator to the derived run, which repeats the
 * list checks with checkAtRun and hands a report maker to preview. The list checks show their own
 * message and return false, so the same functions serve both when a list is left and at the run.
 */
#include "wage/analysis/screens/tableDialog.h"

#include "company/companyState.h"
#include "company/organisation.h"
#include "platform/screens/codeCombo.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {

// Stores the dates and the help topic and creates no controls; the public pointers stay null until
// setupFrame is called.
TableDialog::TableDialog(const TableDates& dates, int helpTopic, QWidget* parent)
    : QDialog(parent), dates_(dates), helpTopic_(helpTopic) {}

// The validator is made before the buttons are wired because the run button's click is registered
// with it. The category list is created here without a position, which each dialog gives it
// through placeCategoryList.
void TableDialog::setupFrame(const QString& objectName, const QString& caption, const QString& runCaption) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7650), twips(4365));
    validator = new fields::Validator(this);

    runButton = menus::makeButton(this, runCaption, 6360, 2520, 1215, 1155, menus::kLightBlue,
                                  QStyle::SP_FileDialogDetailedView);
    runButton->setObjectName(QStringLiteral("Command1"));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // Cancel while the focus is in a list.
    cancelButton->setAutoDefault(false);
    helpButton = menus::makeHelpButton(this, 6900, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    fields::Validator::noValidation(cancelButton);

    categoryCombo = new CodeCombo(this);
    categoryCombo->setObjectName(QStringLiteral("DataCombo1"));

    // run is pure virtual here; the lambda calls it at the click, when the derived object is
    // complete, and so reaches the derived version.
    validator->onClick(runButton, [this] { run(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &TableDialog::showHelp);
    frame::install(this);
}

QLabel* TableDialog::addCaption(const char* objectName, const QString& text, int left, int top, int width, int height) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twips(left), twips(top), twips(width), twips(height));
    return label;
}

QComboBox* TableDialog::addWordList(const char* objectName, const QStringList& words, int left, int top, int width) {
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(objectName));
    list->addItems(words);
    // Adding items to an empty combo box selects the first one. Index -1 takes that back, so the
    // text is empty until the user chooses and refuseIfEmpty can tell the difference.
    list->setCurrentIndex(-1);
    list->setGeometry(twips(left), twips(top), twips(width), twips(300));
    return list;
}

void TableDialog::placeCategoryList(int left, int top, int width) {
    categoryCombo->setGeometry(twips(left), twips(top), twips(width), twips(300));
}

void TableDialog::finishSetup() {
    fields::enterMovesOn(this);
    validator->add(categoryCombo, [this] { return isCategoryChosen(); });
    // Every category of the master, whatever the date it was set from, in the order of Code.
    ui::attempt([&] {
        CodeCombo::List list;
        for (const company::MasterItem& item : company::masterItems(company::connection(), company::OrgMaster::Category))
            list.push_back({item.code, item.name});
        categoryCombo->setList(list);
    });
    runButton->setFocus();
}

bool TableDialog::refuseIfEmpty(const QComboBox* list, const QString& message, const QString& title) {
    if (!list->currentText().isEmpty()) return true;
    ui::critical(message, title);
    return false;
}

bool TableDialog::isCategoryChosen() {
    if (!categoryCombo->chosenCode().isEmpty()) return true;
    ui::critical(QStringLiteral("社員区分を選択してください。"), QStringLiteral("社員区分の選択"));
    return false;
}

// The check has already run, and shown its message, when its result arrives here as an argument;
// the focus moves after that.
bool TableDialog::checkAtRun(QWidget* list, bool ok) {
    if (!ok) list->setFocus(Qt::OtherFocusReason);
    return ok;
}

TableHeading TableDialog::heading() const {
    return {.companyName = mainWindow::companyName(), .categoryText = categoryCombo->currentText(), .dates = dates_};
}

void TableDialog::preview(const std::function<std::optional<report::Report>()>& makeReport) {
    ui::attempt([&] {
        std::optional<report::Report> r;
        {
            ui::BusyCursor busy(this);
            r = makeReport();
        }
        if (!r) {
            ui::critical(QStringLiteral("該当データはありません。"), QStringLiteral("検索結果"));
            return;
        }
        report::show(*r);
    });
}

void TableDialog::keyPressEvent(QKeyEvent* e) {
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    // Enter on the number pad carries KeypadModifier, which is therefore masked out. With Shift,
    // Ctrl or Alt held, the key goes on to QDialog instead.
    if (button && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TableDialog::showHelp() { help::showTopic(this, help::HelpArea::Wage, helpTopic_); }

}  // namespace wage::analysis
