/*
 * Takes search conditions, lists the employees that match, and hands one or all of them on to a
 * report, a workbook, the retirement form or the record form, as mode_ decides. search() fills
 * candidates_, the grid and the count together, and handOn() works from those stored candidates
 * without searching again. A search therefore has to come first, and changed conditions count only
 * after the next one; the date box alone is read afresh at the hand-on. A row number of the grid
 * is used as the index into candidates_, so both must stay in the same order.
 */
#include "personnel/screens/personnelSearchForm.h"

#include "company/companyState.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/formParts.h"
#include "personnel/screens/retirementForm.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/screens/ui.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using company::OrgMaster;
using frame::twips;
using personnel::named;

namespace {

// The order must follow OrgMaster, because one index picks the label, the combo box, the master
// loaded into it and the slot in SearchConditions::org.
const char* const kOrgLabels[company::kOrgMasterCount] = {"社員区分:", "所属大:", "所属小:", "役職:", "職種:", "コース:"};

// Replaces a box's list, keeping the chosen code when the new list still holds it.
void fillCombo(QComboBox* combo, const QVector<company::MasterItem>& items) {
    // Read before clear(), which drops the items together with their codes. It is empty when
    // nothing is chosen.
    const QString chosen = combo->currentData().toString();
    // Clearing and refilling pass through several current items; listeners must not take these for
    // choices of the user.
    QSignalBlocker block(combo);
    combo->clear();
    for (const company::MasterItem& m : items) combo->addItem(m.name, m.code);
    // findData() gives -1 when the new list no longer holds the code, so the box then shows no
    // choice. The call is needed for an empty choice too, since adding the first item to an empty
    // box makes that item current.
    combo->setCurrentIndex(chosen.isEmpty() ? -1 : combo->findData(chosen));
}

// Reads a box as a whole number, ignoring thousands commas: "1,200" gives 1200. Empty text, other
// characters or a value too large for an int give nullopt, which conditions() passes on as a limit
// not set. The text in the box itself is not changed.
std::optional<int> number(const QLineEdit* box) {
    bool ok = false;
    const int n = box->text().remove(QLatin1Char(',')).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

PersonnelSearchForm::PersonnelSearchForm(personnel::PersonnelMode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    // Must come first: it creates validator_ and the buttons used below. It also reads mode_,
    // which the initialiser list has already set.
    setupUi();
    validator_->onClick(searchButton, [this] { search(); });
    connect(clearButton, &QToolButton::clicked, this, &PersonnelSearchForm::clearConditions);
    connect(helpButton, &QToolButton::clicked, this, &PersonnelSearchForm::showHelp);
    validator_->onClick(allListedButton, [this] { handOnAll(); });
    validator_->onClick(oneEmployeeButton, [this] { handOnChosen(); });
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);
    frame::install(this);
    // Runs last, because it writes into the date box and the combo boxes.
    loadLists();
}

void PersonnelSearchForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiSiborikomi"));
    setWindowTitle(QStringLiteral("検索条件"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7740), twips(6735));
    validator_ = new fields::Validator(this);

    auto caption = [&](const QString& name, const QString& text, int left, int top, int width) {
        named(personnel::captionLabel(this, text, left, top, width), name);
    };
    auto unit = [&](const QString& name, const QString& text, int left, int top, int width) {
        named(new QLabel(text, this), name)->setGeometry(twips(left), twips(top), twips(width), twips(285));
    };
    auto box = [&](const QString& name, int left, int top, int width) {
        auto* b = named(new QLineEdit(this), name);
        b->setGeometry(twips(left), twips(top), twips(width), twips(285));
        fields::selectAllOnFocus(b);
        return b;
    };

    caption(QStringLiteral("Label1(0)"), QStringLiteral("社員Code:"), 120, 240, 1320);
    codeEdit = box(QStringLiteral("txtFields(0)"), 1500, 240, 3075);
    fields::digitsOnly(codeEdit, 6);
    validator_->add(codeEdit, [this] { return checkCode(); });

    caption(QStringLiteral("Label2"), QStringLiteral("フリガナ:"), 120, 600, 1320);
    readingEdit = box(QStringLiteral("txtFields(1)"), 1500, 600, 3075);

    caption(QStringLiteral("Label3"), QStringLiteral("性別:"), 120, 990, 1320);
    sexFrame = named(new QGroupBox(this), QStringLiteral("Frame1"));
    sexFrame->setGeometry(twips(1500), twips(900), twips(3075), twips(435));
    // Each option's id is the sex code it stands for.
    sexButtons_ = new QButtonGroup(this);
    auto option = [&](const char* text, int code) {
        auto* o = named(new QRadioButton(QString::fromUtf8(text), sexFrame), QStringLiteral("Option%1").arg(code));
        // Codes 1, 2 and 3 land at 120, 1080 and 2040 within the frame; code 3, for example, gives
        // 120 + 2 * 960.
        o->setGeometry(twips(120 + (code - 1) * 960), twips(75), twips(900), twips(285));
        sexButtons_->addButton(o, code);
        return o;
    };
    unspecifiedSexOption = option("－", 1);
    maleOption = option("男", 2);
    femaleOption = option("女", 3);

    for (int i = 0; i < company::kOrgMasterCount; ++i) {
        // The rows go down in steps of 360, from 1620 for i = 0 to 3420 for i = 5. The caption
        // names run on in the same way, from Label4 to Label9, and Label10 follows with the date.
        const int top = 1620 + i * 360;
        caption(QStringLiteral("Label%1").arg(i + 4), QString::fromUtf8(kOrgLabels[i]), 120, top, 1320);
        auto* combo = named(new QComboBox(this), QStringLiteral("DataCombo1(%1)").arg(i));
        combo->setGeometry(twips(1500), twips(top), twips(3135), twips(300));
        // Sends the box's events through eventFilter(), which renews the list when the box is
        // entered.
        combo->installEventFilter(this);
        orgCombos[size_t(i)] = combo;
    }

    caption(QStringLiteral("Label10"), QStringLiteral("基準日:"), 4860, 1320, 960);
    asOfEdit = box(QStringLiteral("Text1"), 5880, 1320, 1755);
    fields::dateBox(asOfEdit);
    validator_->add(asOfEdit, [this] { return checkAsOfDate(); });
    named(personnel::hintLabel(this, QStringLiteral("入力例： 2000/4/1"), 5880, 1020, 1755), QStringLiteral("Label17"));

    caption(QStringLiteral("Label11"), QStringLiteral("年齢:"), 4860, 1680, 960);
    ageFromEdit = box(QStringLiteral("Text2"), 5880, 1680, 480);
    unit(QStringLiteral("Label13"), QStringLiteral("歳～"), 6390, 1680, 420);
    ageToEdit = box(QStringLiteral("Text3"), 6840, 1680, 480);
    unit(QStringLiteral("Label14"), QStringLiteral("歳"), 7350, 1680, 300);
    caption(QStringLiteral("Label12"), QStringLiteral("勤続:"), 4860, 2040, 960);
    serviceFromEdit = box(QStringLiteral("Text4"), 5880, 2040, 480);
    unit(QStringLiteral("Label15"), QStringLiteral("年～"), 6390, 2040, 420);
    serviceToEdit = box(QStringLiteral("Text5"), 6840, 2040, 480);
    unit(QStringLiteral("Label16"), QStringLiteral("年"), 7350, 2040, 300);
    // The upper age limit takes three digits, so 100 and above can be entered; the other limits
    // end at 99.
    const std::pair<QLineEdit*, int> ranges[] = {{ageFromEdit, 2}, {ageToEdit, 3}, {serviceFromEdit, 2}, {serviceToEdit, 2}};
    for (const auto& [b, digits] : ranges) {
        fields::digitsOnly(b, digits);
        QLineEdit* rangeBox = b;
        validator_->add(rangeBox, [this, rangeBox] { return checkRange(rangeBox); });
    }

    auto button = [&](const QString& name, const QString& text, int top) {
        // As wide as the date box above them: "対象者全員を選択" on one line.
        return named(menus::makeButton(this, text, 5880, top, 1755, 555, menus::kGrey, QStyle::SP_CustomBase), name);
    };
    searchButton = button(QStringLiteral("Command1"), QStringLiteral("対象者リストの表示(&F)"), 2760);
    clearButton = button(QStringLiteral("Command2"), QStringLiteral("キャンセル(&C)"), 3360);
    fields::Validator::noValidation(clearButton);
    helpButton = named(menus::makeHelpButton(this, 6960, 120, 675, 675), QStringLiteral("Command3"));
    allListedButton = button(QStringLiteral("Command4"), QStringLiteral("対象者全員を選択　次へ(&Z)"), 4860);
    oneEmployeeButton = button(QStringLiteral("Command5"), QStringLiteral("対象者１名を選択　次へ(&I)"), 5460);
    closeButton = button(QStringLiteral("Command6"), QStringLiteral("閉じる(&B)"), 6060);
    fields::Validator::noValidation(closeButton);
    // The all-listed hand-on has no work in the retirement: one employee at a time.
    allListedButton->setVisible(mode_ != personnel::PersonnelMode::Retire);

    auto* rule = named(new QFrame(this), QStringLiteral("Line1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setGeometry(twips(0), twips(4050), twips(7740), twips(60));
    rule->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));

    countLabel = named(personnel::orangeLabel(this, 5160, 4380, 2415), QStringLiteral("Label18"));

    // The employees found. (The original's hidden name list DataList1 followed the grid's
    // current row; here the grid's current row is the chosen employee.)
    model_ = new QStandardItemModel(this);
    candidateGrid = named(personnel::candidateGrid(this, model_, 120, 4260, 4695, 2355), QStringLiteral("DataGrid1"));
    fields::enterMovesOn(this);
}

void PersonnelSearchForm::loadLists() {
    // Set outside the attempt below, so the box has its date even when reading the masters fails.
    // The lists are loaded here without a date or division; offerMasterRows() narrows them when a
    // box is entered.
    asOfEdit->setText(dates::slash(QDate::currentDate()));
    ui::attempt([&] {
        for (int i = 0; i < company::kOrgMasterCount; ++i)
            fillCombo(orgCombos[size_t(i)], company::masterItems(company::connection(), OrgMaster(i)));
    });
}

bool PersonnelSearchForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // orgCombos is indexed by OrgMaster, so the distance of the match from begin() is the
        // master to offer.
        const auto it = std::find(orgCombos.begin(), orgCombos.end(), watched);
        if (it != orgCombos.end() && fields::isEntryByUserOrForm(static_cast<QFocusEvent*>(e)))
            offerMasterRows(OrgMaster(it - orgCombos.begin()));
    }
    // The event is passed on after the list is renewed, so the box still handles its own focus;
    // returning true here would swallow it.
    return QDialog::eventFilter(watched, e);
}

void PersonnelSearchForm::offerMasterRows(OrgMaster master) {
    // Every row of the master when the box holds no date.
    const QDate asOf = dates::parse(asOfEdit->text()).value_or(QDate());
    std::optional<QString> division;
    // Only the sections depend on another box. With no division chosen, currentData() is invalid
    // and turns into an empty string, so the optional then holds an empty code and is not nullopt.
    if (master == OrgMaster::Section) division = orgCombo(OrgMaster::Division)->currentData().toString();
    ui::attempt([&] {
        const auto items = company::masterItems(company::connection(), master, asOf, division);
        // Runs for an empty result as well, so the old rows and the old choice are gone before the
        // message appears.
        fillCombo(orgCombo(master), items);
        if (items.isEmpty()) personnel::refuseField(QStringLiteral("条件に合致するデータはありません。"));
    });
}

// Leaves codeEdit out, since its content decides the switch: a typed code turns the other
// conditions off, and emptying it turns them on again. conditions() reads the boxes whether they
// are enabled or not.
void PersonnelSearchForm::setConditionsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{asOfEdit, ageFromEdit, ageToEdit, serviceFromEdit, serviceToEdit,
                                                      readingEdit})
        fields::setFieldEnabled(w, enabled);
    for (QAbstractButton* o : sexButtons_->buttons()) o->setEnabled(enabled);
    for (QComboBox* c : orgCombos) fields::setFieldEnabled(c, enabled);
}

// Does not refuse anything. It brings a typed code to its padded form and sets the other
// conditions on or off to match, also when the code has just been deleted.
bool PersonnelSearchForm::checkCode() {
    const bool empty = codeEdit->text().isEmpty();
    setConditionsEnabled(empty);
    if (!empty) codeEdit->setText(personnel::padEmployeeCode(codeEdit->text()));
    return true;
}

// Stricter than takeAsOfDate(): an empty box is refused here, while there it is filled with
// today's date. A readable date is written back in the common slash form.
bool PersonnelSearchForm::checkAsOfDate() {
    const QString text = asOfEdit->text().trimmed();
    if (text.isEmpty()) return personnel::refuseField(QStringLiteral("未入力は許されません。"));
    const auto date = dates::parse(text);
    if (!date) return personnel::refuseField(QStringLiteral("日付の入力が正しくありません。"));
    asOfEdit->setText(dates::slash(*date));
    return true;
}

// Tidies the number and does not refuse it: "05" becomes "5", and text that is no number stays as
// typed. The box is treated alone, without comparing the lower limit with the upper one.
bool PersonnelSearchForm::checkRange(QLineEdit* box) {
    if (const auto n = number(box)) box->setText(QString::number(*n));
    return true;
}

personnel::SearchConditions PersonnelSearchForm::conditions() const {
    personnel::SearchConditions c;
    c.code = codeEdit->text();
    c.reading = readingEdit->text();
    // checkedId() is -1 while no option is chosen, which leaves c.sex unset. The "－" option has id
    // 1 and so does set a condition, "1".
    if (sexButtons_->checkedId() > 0) c.sex = QString::number(sexButtons_->checkedId());
    // A box without a choice gives an empty string.
    for (int i = 0; i < company::kOrgMasterCount; ++i) c.org[size_t(i)] = orgCombos[size_t(i)]->currentData().toString();
    c.ageFrom = number(ageFromEdit);
    c.ageTo = number(ageToEdit);
    c.serviceFrom = number(serviceFromEdit);
    c.serviceTo = number(serviceToEdit);
    return c;
}

std::optional<QDate> PersonnelSearchForm::takeAsOfDate() {
    // The date is written into the box and not just used, so the user sees which date the search
    // or hand-on went by.
    if (asOfEdit->text().trimmed().isEmpty()) asOfEdit->setText(dates::slash(QDate::currentDate()));
    const auto date = dates::parse(asOfEdit->text());
    if (!date) personnel::refuseField(QStringLiteral("日付の入力が正しくありません。"));
    return date;
}

// Changes the stored candidates, the grid and the count together. Sorting the grid on its own
// would make chosenCode() return the wrong employee.
void PersonnelSearchForm::showCandidates(const QVector<personnel::Candidate>& rows) {
    candidates_ = rows;
    personnel::showCandidates(candidateGrid, model_, rows);
    countLabel->setText(personnel::countCaption(rows.size()));
}

// Empties the list only; handedCode_ keeps its value.
void PersonnelSearchForm::clearResult() {
    candidates_.clear();
    model_->clear();
    countLabel->setText(QStringLiteral("対象者数："));
}

QString PersonnelSearchForm::chosenCode() const {
    const int row = candidateGrid->currentIndex().row();
    // The row is -1 when the grid has no current row. The upper bound covers a grid row that has
    // no candidate behind it.
    return row >= 0 && row < candidates_.size() ? candidates_[row].code : QString();
}

void PersonnelSearchForm::search() {
    // Comes before the busy cursor, so the message about a bad date does not appear under it.
    const auto asOf = takeAsOfDate();
    if (!asOf) return;
    ui::BusyCursor busy(this);
    QVector<personnel::Candidate> found;
    // Caught here and not by ui::attempt(), because the old list has to go before the failure is
    // reported. Otherwise it would stand beside conditions it was not found by.
    try {
        found = personnel::searchCandidates(company::connection(), conditions(), *asOf);
    } catch (const Error& e) {
        clearResult();
        busy.release();
        ui::reportFailure(e);
        return;
    }
    // Comes before the test for an empty result, so that a search without a match also replaces
    // the previous list and count.
    showCandidates(found);
    if (found.isEmpty()) {
        busy.release();
        ui::message(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"), ui::Icon::Critical);
        return;
    }
    // Gives the record form an employee to start from when all are handed on, as handOn() then
    // sets no code of its own.
    handedCode_ = found.first().code;
    candidateGrid->setFocus();
}

void PersonnelSearchForm::clearConditions() {
    // codeEdit is emptied below, so the other conditions are turned on, the same state checkCode()
    // sets for an empty code.
    setConditionsEnabled(true);
    // The date box is not among them and keeps its date; checkAsOfDate() would refuse an empty
    // one.
    for (QLineEdit* b : {ageFromEdit, ageToEdit, serviceFromEdit, serviceToEdit, codeEdit, readingEdit}) b->clear();
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted for
    // the loop and restored after it.
    sexButtons_->setExclusive(false);
    for (QAbstractButton* o : sexButtons_->buttons()) o->setChecked(false);
    sexButtons_->setExclusive(true);
    for (QComboBox* c : orgCombos) c->setCurrentIndex(-1);
    clearResult();
    validator_->clearPending();
}

void PersonnelSearchForm::showHelp() { help::showTopic(this, help::HelpArea::Personnel, 3004); }

void PersonnelSearchForm::handOnAll() { handOn(QString()); }

void PersonnelSearchForm::handOnChosen() { handOn(chosenCode()); }

// Hands the listed employees on to the work of mode_. An empty oneCode stands for everyone listed,
// otherwise it names the one employee.
void PersonnelSearchForm::handOn(const QString& oneCode) {
    const int row = candidateGrid->currentIndex().row();
    // Tests the grid's current row and not oneCode, which is empty for a hand-on of all. Without a
    // current row neither kind goes ahead.
    if (chosenCode().isEmpty()) {
        ui::message(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
        return;
    }
    const auto asOf = takeAsOfDate();
    if (!asOf) return;
    const QSqlDatabase db = company::connection();
    const personnel::Output output = personnel::outputOf(mode_);
    // Handing on all leaves the earlier value: after a search that found A first, and a hand-on of
    // C, it is still C.
    if (!oneCode.isEmpty()) handedCode_ = oneCode;
    const bool done = ui::attempt([&] {
        // Over the whole program, to the preview: the listing takes its time on a large company.
        ui::BusyCursor busy;
        // Receives every listed code even when one employee was chosen. The narrowing comes later,
        // through oneCode for reports and workbooks and through handedCode_ for the forms.
        personnel::prepareHandOn(db, personnel::codesOf(candidates_), output, *asOf);
        if (personnel::isReport(output)) {
            report::show(personnel::outputReport(db, output, *asOf, {oneCode, mainWindow::companyName()}), &busy);
        } else if (personnel::isSheet(output)) {
            // The workbook is built under the busy cursor, which is released before the saving
            // starts.
            const spreadsheet::Workbook book = personnel::outputWorkbook(db, output, oneCode);
            busy.release();
            spreadsheet::saveAndOpen(book, personnel::outputFileName(output));
        } else if (output == personnel::Output::Retirement) {
            busy.release();
            RetirementForm form(handedCode_, this);
            ui::showModal(form);
        } else {
            busy.release();
            // The record source depends on the mode and on whether all or one are handed on;
            // handedCode_ names the employee in both cases.
            EmployeeRecordForm form(personnel::chooseRecordSource(mode_, oneCode.isEmpty()), handedCode_, this);
            ui::showModal(form);
        }
    });
    if (!done) return;
    // Returns the grid to the row it had before the work, so the next hand-on starts from the same
    // employee.
    candidateGrid->setCurrentIndex(model_->index(row, 0));
}
