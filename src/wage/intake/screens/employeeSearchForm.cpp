/*
 * Builds the fixed-size dialog that the employee searches share and carries a search from the
 * criteria boxes to the chosen employee. Listing turns the boxes into criteria, queries at the
 * three dates given to the constructor, and keeps the rows in found_ while writing them to the
 * grid's model in the same order. Choosing maps the grid's current row back to found_ and passes
 * its code to the virtual openNextScreen, which each subclass supplies. The two row stores must
 * therefore be filled and cleared together. The organisation combos are refilled whenever the user
 * enters them, so their lists follow the reference date and the chosen division.
 */
#include "wage/intake/screens/employeeSearchForm.h"

#include "platform/db.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using frame::twips;
using wage::intake::OrgMaster;

namespace {

// The order must be that of OrgMaster: the same index picks the label here, the combo in orgCombos
// and the master to load.
const char* const kComboLabels[wage::intake::kOrgMasterCount] = {"社員区分:", "所属大:", "所属小:",
                                                                 "役職:",     "職種:",   "コース:"};
const QString kError = QStringLiteral("入力エラー");

// Fills a combo with a master's rows (name shown, Code kept), keeping the chosen code when
// the new list still holds it.
void fillCombo(QComboBox* combo, const QVector<wage::intake::MasterItem>& items) {
    // The code is read before clear() drops the item data it comes from.
    const QString chosen = combo->currentData().toString();
    QSignalBlocker block(combo);
    combo->clear();
    for (const wage::intake::MasterItem& m : items) combo->addItem(m.name, m.code);
    // Adding the first item to an empty combo selects it, so the index is set in either case. With
    // "03" chosen and a new list of "01" and "02", findData gives -1 and the combo ends up with no
    // choice.
    combo->setCurrentIndex(chosen.isEmpty() ? -1 : combo->findData(chosen));
}

}  // namespace

// setupUi comes first because it creates the validator, the buttons and the combos that the later
// lines use. Listing and choosing are connected through the validator; clearing, help and closing
// are connected directly.
EmployeeSearchForm::EmployeeSearchForm(const QString& caption, const wage::intake::SearchDates& dates, QWidget* parent)
    : QDialog(parent), dates_(dates) {
    setupUi(caption);
    validator_->onClick(listButton, [this] { listEmployees(); });
    connect(clearButton, &QPushButton::clicked, this, &EmployeeSearchForm::clearCriteria);
    connect(helpButton, &QToolButton::clicked, this, &EmployeeSearchForm::showHelp);
    validator_->onClick(nextButton, [this] { chooseEmployee(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    frame::install(this);
    loadMasters();
}

void EmployeeSearchForm::setupUi(const QString& caption) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(6285), twips(6735));
    // The validator must exist before the code box is registered with it below.
    validator_ = new fields::Validator(this);

    auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twips(120), twips(top), twips(1000), twips(285));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    auto textBox = [this](int top, int width) {
        auto* box = new QLineEdit(this);
        box->setGeometry(twips(1200), twips(top), twips(width), twips(285));
        fields::selectAllOnFocus(box);
        return box;
    };
    label(QStringLiteral("社員Code:"), 240);
    codeEdit = textBox(240, 1200);
    codeEdit->setObjectName(QStringLiteral("txtFields(0)"));
    fields::halfWidthEntry(codeEdit, text::Entry::Number);
    label(QStringLiteral("フリガナ:"), 600);
    readingEdit = textBox(600, 2400);
    readingEdit->setObjectName(QStringLiteral("txtFields(1)"));
    // This check never refuses the box. It uses the validator as the hook for leaving the code
    // box, so that the other criteria are switched on or off at that moment.
    validator_->add(codeEdit, [this] {
        applyCodeToCriteria();
        return true;
    });

    label(QStringLiteral("性別:"), 1020);
    sexGroup = new QGroupBox(this);
    sexGroup->setObjectName(QStringLiteral("Frame1"));
    sexGroup->setGeometry(twips(1200), twips(930), twips(2400), twips(420));
    sexButtons_ = new QButtonGroup(this);
    // The button's id + 1 is the stored sex code.
    auto option = [this](const QString& caption, int id) {
        auto* o = new QRadioButton(caption, sexGroup);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(id));
        // Offsets are relative to the group box: ids 0, 1 and 2 start at 120, 880 and 1640 twips,
        // and the last ends at 2340, inside the width of 2400.
        o->setGeometry(twips(120 + id * 760), twips(60), twips(700), twips(300));
        sexButtons_->addButton(o, id);
        return o;
    };
    unspecifiedSexOption = option(QStringLiteral("－"), 0);
    maleOption = option(QStringLiteral("男"), 1);
    femaleOption = option(QStringLiteral("女"), 2);

    for (int i = 0; i < wage::intake::kOrgMasterCount; ++i) {
        // The rows are 360 twips apart: index 0 lies at 1500 and index 5 at 3300, whose combo ends
        // at 3600, above the rule at 3780.
        const int top = 1500 + i * 360;
        label(QString::fromUtf8(kComboLabels[i]), top);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("DataCombo1(%1)").arg(i));
        combo->setGeometry(twips(1200), twips(top), twips(2400), twips(300));
        // Lets eventFilter see the combo's FocusIn, which is what refills its list.
        combo->installEventFilter(this);
        orgCombos[i] = combo;
    }

    auto button = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(twips(3960), twips(top), twips(2175), twips(555));
        return b;
    };
    listButton = button(QStringLiteral("対象者リストの表示(&F)"), 240);
    listButton->setObjectName(QStringLiteral("Command1"));
    clearButton = button(QStringLiteral("キャンセル(&C)"), 900);
    clearButton->setObjectName(QStringLiteral("Command2"));
    nextButton = button(QStringLiteral("対象者を選択　次へ(&I)"), 1800);
    nextButton->setObjectName(QStringLiteral("Command5"));
    closeButton = button(QStringLiteral("閉じる(&B)"), 2460);
    closeButton->setObjectName(QStringLiteral("Command6"));
    helpButton = menus::makeHelpButton(this, 5460, 3060, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{clearButton, closeButton})
        fields::Validator::noValidation(b);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setGeometry(twips(120), twips(3780), twips(6045), twips(60));

    countCaptionLabel = new QLabel(this);
    countCaptionLabel->setObjectName(QStringLiteral("Label10"));
    countCaptionLabel->setGeometry(twips(4440), twips(3960), twips(780), twips(285));
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("Label11"));
    countLabel->setGeometry(twips(5220), twips(3960), twips(900), twips(285));
    countLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {countCaptionLabel, countLabel}) l->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));

    result_ = new QStandardItemModel(this);
    resultGrid = new QTableView(this);
    resultGrid->setObjectName(QStringLiteral("DataGrid1"));
    resultGrid->setGeometry(twips(120), twips(3960), twips(4200), twips(2640));
    // The view does not take ownership of the model; the dialog does, as its parent.
    resultGrid->setModel(result_);
    resultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    resultGrid->verticalHeader()->setDefaultSectionSize(20);
    fields::enterMovesOn(this);
}

// No combo has a chosen code yet on a new form, so fillCombo leaves each without a selection and
// none of them narrows the first search by accident.
void EmployeeSearchForm::loadMasters() {
    ui::attempt([&] {
        for (int i = 0; i < wage::intake::kOrgMasterCount; ++i)
            fillCombo(orgCombos[i], wage::intake::masterItems(company::connection(), OrgMaster(i)));
    });
}

bool EmployeeSearchForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // The position found in orgCombos is also the OrgMaster value: the combo at index 2 asks
        // for OrgMaster(2).
        const auto found = std::find(orgCombos.begin(), orgCombos.end(), watched);
        if (found != orgCombos.end() && fields::isEntryByUserOrForm(static_cast<QFocusEvent*>(e)))
            offerMasterRows(OrgMaster(found - orgCombos.begin()));
    }
    // The event goes on to the combo in any case; the filter only adds the refill.
    return QDialog::eventFilter(watched, e);
}

// The chosen division is passed for every master, not just for one that depends on it. An empty
// answer still replaces the list, so the combo has lost its earlier choice by the time the message
// appears.
void EmployeeSearchForm::offerMasterRows(OrgMaster master) {
    ui::attempt([&] {
        const QString division = orgCombo(OrgMaster::Division)->currentData().toString();
        const auto items = wage::intake::masterItems(company::connection(), master, dates_.reference, division);
        fillCombo(orgCombo(master), items);
        if (items.isEmpty())
            ui::message(QStringLiteral("条件に合致するデータはありません。"), kError, ui::Icon::Critical);
    });
}

// The code box is left out on purpose: it has to stay usable so that emptying it can enable the
// others again.
void EmployeeSearchForm::setCriteriaEnabled(bool enabled) {
    fields::setFieldEnabled(readingEdit, enabled);
    for (QAbstractButton* o : sexButtons_->buttons()) o->setEnabled(enabled);
    for (QComboBox* c : orgCombos) fields::setFieldEnabled(c, enabled);
}

void EmployeeSearchForm::applyCodeToCriteria() { setCriteriaEnabled(codeEdit->text().isEmpty()); }

// Reads every box whether or not it is enabled. A combo without a selection yields an invalid
// variant and so an empty string.
wage::intake::SearchCriteria EmployeeSearchForm::criteria() const {
    wage::intake::SearchCriteria c;
    c.code = codeEdit->text();
    c.reading = readingEdit->text();
    // checkedId() is -1 while no option is checked, and the sex is then left unset. 男 has id 1 and
    // gives "2"; － has id 0 and gives "1".
    if (sexButtons_->checkedId() >= 0) c.sex = QString::number(sexButtons_->checkedId() + 1);
    for (int i = 0; i < wage::intake::kOrgMasterCount; ++i) c.org[i] = orgCombos[i]->currentData().toString();
    return c;
}

// Without a current cell the row is -1, which gives the empty code that chooseEmployee turns into
// a message.
QString EmployeeSearchForm::selectedCode() const {
    const int row = resultGrid->currentIndex().row();
    return row >= 0 && row < found_.size() ? found_[row].code : QString();
}

void EmployeeSearchForm::showResult(const QVector<wage::intake::FoundEmployee>& rows) {
    found_ = rows;
    // clear() removes the headers and columns along with the rows, so the labels and the column
    // widths are set again for each result.
    result_->clear();
    result_->setHorizontalHeaderLabels({QStringLiteral("社員Code"), QStringLiteral("氏名")});
    for (const wage::intake::FoundEmployee& f : rows)
        result_->appendRow({new QStandardItem(f.code), new QStandardItem(f.name)});
    resultGrid->setColumnWidth(0, twips(1875));
    resultGrid->setColumnWidth(1, twips(1875));
    // Making the first row current lets the user go on to the next screen without clicking in the
    // grid.
    if (!rows.isEmpty()) resultGrid->setCurrentIndex(result_->index(0, 0));
    countCaptionLabel->setText(QStringLiteral("対象者数："));
    countLabel->setText(QString::number(rows.size()) + QStringLiteral(" 人"));
}

void EmployeeSearchForm::listEmployees() {
    ui::BusyCursor busy(this);
    const bool done = ui::attempt([&] {
        showResult(wage::intake::searchEmployees(company::connection(), criteria(), dates_.reference, dates_.age,
                                                 dates_.service));
    }, &busy);
    // A failed query never reaches showResult, so the earlier list and found_ are still in place
    // and still match.
    if (!done) return;
    if (found_.isEmpty()) {
        ui::message(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"), ui::Icon::Critical);
        return;
    }
    resultGrid->setFocus();
}

void EmployeeSearchForm::clearCriteria() {
    // Emptying the code box from code is not the same as leaving it, so the other criteria are
    // enabled here directly.
    setCriteriaEnabled(true);
    codeEdit->clear();
    readingEdit->clear();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all options are cleared.
    sexButtons_->setExclusive(false);
    for (QAbstractButton* o : sexButtons_->buttons()) o->setChecked(false);
    sexButtons_->setExclusive(true);
    for (QComboBox* c : orgCombos) c->setCurrentIndex(-1);
    found_.clear();
    result_->clear();
    countCaptionLabel->setText(QStringLiteral("対象者数："));
    countLabel->clear();
    validator_->clearPending();
}

void EmployeeSearchForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4084); }

void EmployeeSearchForm::chooseEmployee() {
    const QString code = selectedCode();
    if (code.isEmpty()) {
        ui::message(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
        return;
    }
    {
        ui::BusyCursor busy(this);
        // The code is recorded before the hand-on, so chosenCode() reports it even when the
        // subclass opens no screen.
        chosenCode_ = code;
        openNextScreen(code);
    }
    resultGrid->setFocus();
}
