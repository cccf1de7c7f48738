/*
 * Fills a fixed-size dialog with the persons of one source, either a group or a pay pattern, and
 * hands the selected person's code to the wage screen. The source is read while the dialog is
 * being constructed, and the result is held twice, as records and as grid rows in the same order.
 * That shared order is what turns a selected row back into a person. A failed read ends as an
 * empty list, which the opening step answers with a message instead of a screen.
 */
#include "wage/person/screens/personSelectionForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

namespace {

QLabel* orangeLabel(QWidget* parent, const QString& name, int left, int top, int width, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(twips(left), twips(top), twips(width), twips(255));
    label->setStyleSheet(QStringLiteral("color: #ff8000;"));
    return label;
}

}  // namespace

// The widgets must exist before the connections, which use the button pointers, and before the
// list is read, because that step writes into the labels and the model.
PersonSelectionForm::PersonSelectionForm(const PersonSource& source, const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), source_(source), referenceDate_(referenceDate) {
    setupUi();
    connect(nextButton, &QPushButton::clicked, this, &PersonSelectionForm::openPerson);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &PersonSelectionForm::showHelp);
    frame::install(this);
    listPersons();
}

void PersonSelectionForm::setupUi() {
    setObjectName(QStringLiteral("frmCSKKojinSentaku"));
    setWindowTitle(QStringLiteral("個人選択"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    instructionLabel = new QLabel(QStringLiteral("処理する者を選択してください。"), this);
    instructionLabel->setObjectName(QStringLiteral("Label1"));
    instructionLabel->setGeometry(twips(300), twips(480), twips(6075), twips(255));
    personGrid = new QTableView(this);
    personGrid->setObjectName(QStringLiteral("DataGrid1"));
    personGrid->setGeometry(twips(180), twips(900), twips(7335), twips(2385));
    personGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // At most one row can be selected, so openPerson needs to look only at the first entry of the
    // selection.
    personGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    personGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    personGrid->verticalHeader()->setDefaultSectionSize(twips(255));
    model_ = new QStandardItemModel(this);
    personGrid->setModel(model_);
    captionLabel = orangeLabel(this, QStringLiteral("Label4"), 180, 3420, 7335);
    countCaptionLabel = orangeLabel(this, QStringLiteral("Label2"), 180, 3720, 900, QStringLiteral("対象者数："));
    countLabel = orangeLabel(this, QStringLiteral("Label3"), 1080, 3720, 1095);
    nextButton = new QPushButton(QStringLiteral("次へ(&F)"), this);
    nextButton->setObjectName(QStringLiteral("Command1"));
    nextButton->setGeometry(twips(4980), twips(3720), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6840, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
}

void PersonSelectionForm::listPersons() {
    // std::get_if gives null for the alternative the source does not hold, so a non-null group
    // decides both the caption and the query below.
    const GroupChoice* group = std::get_if<GroupChoice>(&source_);
    const PayPattern* pattern = std::get_if<PayPattern>(&source_);
    captionLabel->setText(group ? group->caption : pattern->name);
    const bool listed = ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        persons_ = group ? groupPersons(db, referenceDate_, group->condition())
                         : patternPersons(db, referenceDate_, pattern->code);
    });
    // A failed read is turned into an empty list, so the grid shows no rows and the count reads "0
    // 人".
    if (!listed) persons_.clear();
    // Clearing a QStandardItemModel drops its columns and headers as well. The labels are
    // therefore set again each time, and the widths only after them, once columns 0 and 1 exist.
    model_->clear();
    model_->setHorizontalHeaderLabels({QStringLiteral("社員Code"), QStringLiteral("氏名")});
    // Row i stands for persons_[i], and openPerson relies on it: sorting or filtering the grid
    // alone would open the wrong person. The model takes ownership of the items.
    for (const ListedPerson& p : persons_) model_->appendRow({new QStandardItem(p.code), new QStandardItem(p.name)});
    personGrid->setColumnWidth(0, twips(1875));
    personGrid->setColumnWidth(1, twips(1875));
    if (!persons_.empty()) personGrid->selectRow(0);
    countLabel->setText(QString::number(persons_.size()) + QStringLiteral(" 人"));
}

void PersonSelectionForm::openPerson() {
    // Without this test the fallback index 0 below would lie outside the empty vector. Returning
    // here leaves chosenCode_ as it was.
    if (persons_.empty()) {
        ui::critical(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"));
        return;
    }
    const QModelIndexList selected = personGrid->selectionModel()->selectedRows();
    // With the third row selected, row() is 2 and the code comes from persons_[2]; with no
    // selection the index falls back to 0.
    chosenCode_ = persons_[size_t(selected.isEmpty() ? 0 : selected.front().row())].code;
    ui::BusyCursor busy(this);
    navigation::open(navigation::Screen::PerPersonWage, this, chosenCode_);
}

void PersonSelectionForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4062); }
