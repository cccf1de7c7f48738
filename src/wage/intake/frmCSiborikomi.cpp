/*
 * Runs an employee search dialog from its criteria to a chosen code. The constructor builds the
 * widgets, wires the buttons and loads the combos; a combo that takes the focus is filled again
 * for the date in asOf_. Command1_Click gathers criteria(), searches and passes the rows to
 * showResult, which keeps found_ and the grid model in the same order. Command5_Click turns the
 * selected grid row back into a code, stores it in wage::gEmployeeCode and calls the derived
 * class's openNextScreen. Command2_Click puts criteria and result back to empty.
 */
#include "wage/intake/frmCSiborikomi.h"

#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"
#include "wage/intake/wageState.h"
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

using frame::twips;
using wage::intake::OrgMaster;

namespace {

// Indexed by OrgMaster: setupUi builds DataCombo1 in this order and the index is later cast to
// OrgMaster, so labels, combos and SearchCriteria::org must be reordered together.
const char* const kComboLabels[wage::intake::kOrgMasterCount] = {"社員区分:", "所属大:", "所属小:",
                                                                 "役職:",     "職種:",   "コース:"};
const char* const kSexCaptions[3] = {"－", "男", "女"};
const QString kError = QStringLiteral("入力エラー");

// Fills a combo with a master's rows (name shown, Code kept), keeping the chosen code when
// the new list still holds it.
void fillCombo(QComboBox* combo, const QVector<wage::intake::MasterItem>& items) {
    // The choice has to be read before clear() drops it. An empty string stands for no selection.
    const QString chosen = combo->currentData().toString();
    // Clearing and refilling moves the current index, and the blocker keeps those passing changes
    // from being signalled.
    QSignalBlocker block(combo);
    combo->clear();
    for (const wage::intake::MasterItem& m : items) combo->addItem(m.name, m.code);
    // Qt makes the first item added to an empty combo current, so -1 is set explicitly when
    // nothing was chosen. findData also gives -1 when the old code has left the list, which drops
    // the choice.
    combo->setCurrentIndex(chosen.isEmpty() ? -1 : combo->findData(chosen));
}

// Sets both palette roles because the function serves line edits as well as combos: white when
// enabled, grey when disabled.
void paint(QWidget* w, bool enabled) {
    w->setEnabled(enabled);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, enabled ? QColor(255, 255, 255) : QColor(192, 192, 192));
    p.setColor(QPalette::Button, enabled ? QColor(255, 255, 255) : QColor(192, 192, 192));
    w->setPalette(p);
}

}  // namespace

// setupUi must come first, since the connections and Form_Load use the widgets it creates.
// Command1 and Command5 are bound through the validator, while Command2 and Command6 are plain
// clicks that setupUi marks with noValidation. openNextScreen is pure virtual and must not be
// reached from here; it is called from a click, once the derived object is complete.
frmCSiborikomi::frmCSiborikomi(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setupUi(caption);
    validator_->onClick(Command1, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &frmCSiborikomi::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &frmCSiborikomi::Command3_Click);
    validator_->onClick(Command5, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    frame::install(this);
    Form_Load();
}

void frmCSiborikomi::setupUi(const QString& caption) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(6285), twips(6735));
    validator_ = new fields::Validator(this);

    auto label = [this](const QString& text, int top) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twips(120), twips(top), twips(1000), twips(285));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    label(QStringLiteral("社員Code:"), 240);
    label(QStringLiteral("フリガナ:"), 600);
    for (int i = 0; i < 2; ++i) {
        auto* box = new QLineEdit(this);
        box->setGeometry(twips(1200), twips(240 + i * 360), twips(i == 0 ? 1200 : 2400), twips(285));
        fields::selectAllOnFocus(box);
        txtFields << box;
    }
    // Only the code box has a check; its result decides whether the other criteria can be used.
    validator_->add(txtFields[0], [this] { return txtFields0_Validate(); });

    label(QStringLiteral("性別:"), 1020);
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(twips(1200), twips(930), twips(2400), twips(420));
    sexGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kSexCaptions[i]), Frame1);
        option->setGeometry(twips(120 + i * 760), twips(60), twips(700), twips(300));
        // The button id is the caption's index, and criteria() derives the sex value from it.
        sexGroup_->addButton(option, i);
        Option1 << option;
    }

    for (int i = 0; i < wage::intake::kOrgMasterCount; ++i) {
        // Rows are 360 twips apart: the first combo starts at 1500 and the sixth at 1500 + 5 * 360
        // = 3300, ending at 3600, above the rule at 3780.
        const int top = 1500 + i * 360;
        label(QString::fromUtf8(kComboLabels[i]), top);
        auto* combo = new QComboBox(this);
        combo->setGeometry(twips(1200), twips(top), twips(2400), twips(300));
        // Routes the combo's focus events through eventFilter, which reloads its list.
        combo->installEventFilter(this);
        DataCombo1 << combo;
    }

    Command1 = new QPushButton(QStringLiteral("対象者リストの表示(&F)"), this);
    Command1->setGeometry(twips(3960), twips(240), twips(2175), twips(555));
    Command2 = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    Command2->setGeometry(twips(3960), twips(900), twips(2175), twips(555));
    Command5 = new QPushButton(QStringLiteral("対象者を選択　次へ(&I)"), this);
    Command5->setGeometry(twips(3960), twips(1800), twips(2175), twips(555));
    Command6 = new QPushButton(QStringLiteral("閉じる(&B)"), this);
    Command6->setGeometry(twips(3960), twips(2460), twips(2175), twips(555));
    Command3 = menus::makeHelpButton(this, 5460, 3060, 675, 675);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{Command2, Command6}) fields::Validator::noValidation(b);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setGeometry(twips(120), twips(3780), twips(6045), twips(60));

    Label10 = new QLabel(this);
    Label10->setGeometry(twips(4440), twips(3960), twips(1000), twips(285));
    Label11 = new QLabel(this);
    Label11->setGeometry(twips(5220), twips(3960), twips(900), twips(285));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* l : {Label10, Label11}) l->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));

    result_ = new QStandardItemModel(this);
    DataGrid1 = new QTableView(this);
    DataGrid1->setGeometry(twips(120), twips(3960), twips(4200), twips(2640));
    DataGrid1->setModel(result_);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->verticalHeader()->setDefaultSectionSize(20);
    fields::enterMovesOn(this);
}

void frmCSiborikomi::Form_Load() {
    asOf_ = wage::gReferenceDate;
    try {
        // This first fill passes no date or division; DataCombo1_GotFocus narrows the list later.
        // With nothing chosen yet, fillCombo leaves each combo unselected.
        for (int i = 0; i < wage::intake::kOrgMasterCount; ++i)
            fillCombo(DataCombo1[i], wage::intake::masterItems(company::connection(), OrgMaster(i)));
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
}

// Reloads a combo's list before the combo itself handles the focus event. For an object that is
// not one of the combos the lookup gives -1 and nothing is loaded. The event is passed on in
// either case, so normal focus handling still takes place. Skipping ActiveWindowFocusReason also
// keeps the empty-list message from coming up again when its box closes and the focus returns.
bool frmCSiborikomi::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        const int index = DataCombo1.indexOf(qobject_cast<QComboBox*>(watched));
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // Not when the focus only comes back from the combo's own list or from a message box.
        if (index >= 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            DataCombo1_GotFocus(index);
    }
    return QDialog::eventFilter(watched, e);
}

void frmCSiborikomi::DataCombo1_GotFocus(int index) {
    try {
        // The selected division's code goes along for whichever combo is loaded; it is empty while
        // no division is selected.
        const QString division = DataCombo1[int(OrgMaster::Division)]->currentData().toString();
        const auto items = wage::intake::masterItems(company::connection(), OrgMaster(index), asOf_, division);
        fillCombo(DataCombo1[index], items);
        if (items.isEmpty())
            ui::message(QStringLiteral("条件に合致するデータはありません。"), kError, ui::Icon::Critical);
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
}

// The code box is left out on purpose: it must stay editable so that emptying it can enable the
// rest again. Disabling keeps the values of the other boxes.
void frmCSiborikomi::setCriteriaEnabled(bool enabled) {
    paint(txtFields[1], enabled);
    for (QRadioButton* o : Option1) o->setEnabled(enabled);
    for (QComboBox* c : DataCombo1) paint(c, enabled);
}

bool frmCSiborikomi::txtFields0_Validate() {
    setCriteriaEnabled(txtFields[0]->text().isEmpty());
    // The check never refuses the entry; it runs for its effect on the other criteria.
    return true;
}

wage::intake::SearchCriteria frmCSiborikomi::criteria() const {
    wage::intake::SearchCriteria c;
    c.code = txtFields[0]->text();
    c.reading = txtFields[1]->text();
    // checkedId() is -1 while no option is checked, and sex then keeps its default. Otherwise ids
    // 0, 1 and 2 become "1", "2" and "3", so 男 (id 1) is sent as "2".
    if (sexGroup_->checkedId() >= 0) c.sex = QString::number(sexGroup_->checkedId() + 1);
    for (int i = 0; i < wage::intake::kOrgMasterCount; ++i) c.org[i] = DataCombo1[i]->currentData().toString();
    return c;
}

QString frmCSiborikomi::selectedCode() const {
    // An invalid current index has row -1, so an empty grid or no selection gives an empty code.
    // The row indexes found_ directly, which holds only while the grid shows the rows in that
    // order.
    const int row = DataGrid1->currentIndex().row();
    return row >= 0 && row < found_.size() ? found_[row].code : QString();
}

void frmCSiborikomi::showResult(const QVector<wage::intake::FoundEmployee>& rows) {
    found_ = rows;
    // clear() removes the headings and columns too, so the labels are set again before the column
    // widths, which need existing columns.
    result_->clear();
    result_->setHorizontalHeaderLabels({QStringLiteral("社員Code"), QStringLiteral("氏名")});
    for (const wage::intake::FoundEmployee& f : rows)
        result_->appendRow({new QStandardItem(f.code), new QStandardItem(f.name)});
    DataGrid1->setColumnWidth(0, twips(1875));
    DataGrid1->setColumnWidth(1, twips(1875));
    // Selecting the first row lets Command5 go on at once without a click in the grid.
    if (!rows.isEmpty()) DataGrid1->setCurrentIndex(result_->index(0, 0));
    Label10->setText(QStringLiteral("対象者数："));
    Label11->setText(QString::number(rows.size()) + QStringLiteral(" 人"));
}

void frmCSiborikomi::Command1_Click() {
    ui::setFormWaitCursor(this);
    try {
        // The search runs before showResult is entered, so when it throws, the previous list and
        // found_ stay as they were. The dates are read from the wage globals at the click.
        showResult(wage::intake::searchEmployees(company::connection(), criteria(), wage::gReferenceDate, wage::gAgeDate, wage::gServiceDate));
    } catch (const Error& e) {
        // The cursor is restored before the message so that the user does not answer it under a
        // wait cursor.
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
        return;
    }
    if (found_.isEmpty()) {
        ui::message(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"), ui::Icon::Critical);
        ui::restoreFormCursor(this);
        return;
    }
    DataGrid1->setFocus();
    ui::restoreFormCursor(this);
}

void frmCSiborikomi::Command2_Click() {
    setCriteriaEnabled(true);
    for (QLineEdit* box : txtFields) box->clear();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the options are cleared.
    sexGroup_->setExclusive(false);
    for (QRadioButton* o : Option1) o->setChecked(false);
    sexGroup_->setExclusive(true);
    for (QComboBox* c : DataCombo1) c->setCurrentIndex(-1);
    // found_ and the model are emptied together, so selectedCode() cannot return an employee who
    // is no longer listed.
    found_.clear();
    result_->clear();
    Label10->setText(QStringLiteral("対象者数："));
    Label11->clear();
    validator_->clearPending();
}

void frmCSiborikomi::Command3_Click() { help::showTopic(this, help::HelpArea::Wage, 4084); }

void frmCSiborikomi::Command5_Click() {
    const QString code = selectedCode();
    if (code.isEmpty()) {
        ui::message(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
        return;
    }
    ui::setFormWaitCursor(this);
    // Must be set before openNextScreen(), which takes no argument: the global is how the next
    // screen learns the employee.
    wage::gEmployeeCode = code;
    openNextScreen();
    ui::restoreFormCursor(this);
    DataGrid1->setFocus();
}
