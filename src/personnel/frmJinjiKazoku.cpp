/*
 * Shows the family rows of the employee named by gPersonnelCode and lets one row at a time be
 * added, changed or deleted. The constructor builds the controls and then loads the input
 * switches, the relationship list, the grid and the rows of adoPrimaryRS. That recordset is what
 * showCurrent displays, beginEdit takes the old key from, and store falls back on for values the
 * user did not enter. A row is identified by employee code and 続柄, so the relationship must stay
 * unique per employee, and the old one is needed to update a row whose relationship changes.
 */
#include "personnel/frmJinjiKazoku.h"

#include "platform/dates.h"
#include "platform/readingCapture.h"
#include "personnel/family.h"
#include "personnel/formParts.h"
#include "personnel/personnelState.h"
#include "personnel/recordGrid.h"
#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/help.h"
#include "platform/text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using frame::twips;
using personnel::inputError;
namespace family = personnel::family;

namespace {

// These are column names of the row as well as frame titles: showCurrent and store read the
// recordset by them. The order must match kGroupCaptions, groups_ and the codes array in store.
const char* const kGroupColumns[4] = {"性別", "扶養", "同居", "障害"};
// The position of a caption decides its code, which is the position plus one. In 性別, "男" at
// position 1 is stored as code 2, so reordering captions would change the meaning of stored rows.
const char* const kGroupCaptions[4][3] = {
    {"－", "男", "女"}, {"－", "扶養", "非扶養"}, {"－", "同居", "別居"}, {"－", "有", "無"}};
// Indexed by the number of the kana option, so the order must follow the modes array in setupUi.
const int kReadingModes[3] = {8, 4, 36};

QLabel* caption(QWidget* parent, const QString& text, int top) {
    return personnel::captionLabel(parent, text, 120, top, 1260);
}

QLabel* orangeValue(QWidget* parent, int top) { return personnel::orangeLabel(parent, 1500, top, 3300); }

}  // namespace

// setupUi has to run first, because Form_Load writes into labels and boxes that are null until
// then.
frmJinjiKazoku::frmJinjiKazoku(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Personnel, 3003) {
    setupUi();
    Form_Load();
}

void frmJinjiKazoku::setupUi() {
    setObjectName(QStringLiteral("frmJinjiKazoku"));
    setWindowTitle(QStringLiteral("家族情報"));
    QWidget* c = content();

    caption(c, QStringLiteral("社員Code:"), 120);
    Label1 = orangeValue(c, 120);
    caption(c, QStringLiteral("社員氏名:"), 480);
    Label2 = orangeValue(c, 480);

    caption(c, QStringLiteral("氏名:"), 780);
    txtFields2 = new QLineEdit(c);
    txtFields2->setGeometry(twips(1440), twips(780), twips(2895), twips(285));
    caption(c, QStringLiteral("フリガナ:"), 1140);
    txtFields3 = new QLineEdit(c);
    txtFields3->setGeometry(twips(1440), twips(1140), twips(2895), twips(285));

    auto* format = new QGroupBox(QStringLiteral("「フリガナ」の書式"), c);
    // As wide as the option frames below, so that the three captions fit.
    format->setGeometry(twips(480), twips(1440), twips(4815), twips(495));
    format->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    const char* modes[3] = {"半角ｶﾀｶﾅ", "全角カタカナ", "全角ひらがな"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(modes[i]), format);
        // The options start at 90, 1650 and 3210; the last one ends at 4760, just inside the
        // frame's width of 4815.
        option->setGeometry(twips(90 + i * 1560), twips(210), twips(1550), twips(270));
        option->setFocusPolicy(Qt::NoFocus);  // a setting, not a field: Tab and Enter pass it by
        // i is captured by value because the handler runs long after the loop has ended.
        connect(option, &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
        optMode << option;
    }
    // setChecked does not emit clicked, so this marks the first option without calling
    // optMode_Click.
    optMode[0]->setChecked(true);

    caption(c, QStringLiteral("続柄:"), 2040);
    DataCombo1 = new CodeCombo(c);
    DataCombo1->setGeometry(twips(1440), twips(2040), twips(3135), twips(300));

    caption(c, QStringLiteral("生年月日:"), 2400);
    txtFields6 = new QLineEdit(c);
    txtFields6->setGeometry(twips(1440), twips(2400), twips(1695), twips(285));
    // Without the input method, keystrokes reach the date box directly and digits and slashes need
    // no conversion.
    txtFields6->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* Label3 = new QLabel(QStringLiteral("入力例： 2000/4/1"), c);
    Label3->setGeometry(twips(3300), twips(2400), twips(2000), twips(285));
    Label3->setStyleSheet(QStringLiteral("color: blue;"));

    // The frames are 1260 apart and 1035 wide. The last one ends at 5295, the same right edge as
    // the kana frame above (480 + 4815).
    const int lefts[4] = {480, 1740, 3000, 4260};
    for (int k = 0; k < 4; ++k) {
        auto* frame = new QGroupBox(QString::fromUtf8(kGroupColumns[k]), c);
        frame->setGeometry(twips(lefts[k]), twips(2820), twips(1035), twips(1155));
        QRadioButton* buttons[3];
        for (int b = 0; b < 3; ++b) {
            buttons[b] = new QRadioButton(QString::fromUtf8(kGroupCaptions[k][b]), frame);
            buttons[b]->setGeometry(twips(120), twips(270 + b * 285), twips(900), twips(270));
            // Every button of a frame reports the same group number k, so Enter acts alike
            // whichever of the three has the focus.
            personnel::onEnter(buttons[b], [this, k] { optionEnter(k); });
        }
        Option1 << buttons[0];
        Option2 << buttons[1];
        Option3 << buttons[2];
        // The argument order fixes the codes: the first button is code 1, the third code 3.
        groups_[size_t(k)] = personnel::OptionGroup(buttons[0], buttons[1], buttons[2]);
    }

    DataGrid1 = new QTableView(c);
    DataGrid1->setGeometry(twips(480), twips(4020), twips(4875), twips(2355));
    DataGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255,255,192); }"));

    setupFrame(5775, 7035);

    fields::enterMovesOn(this);
    for (QLineEdit* box : {txtFields2, txtFields3, txtFields6}) fields::selectAllOnFocus(box);
    // CheckInputError answers true for refused content, while the validator wants true for
    // accepted content, hence the negation. The option groups are not registered; store copes with
    // a group that has no choice.
    for (QWidget* control : std::initializer_list<QWidget*>{txtFields2, txtFields3, DataCombo1, txtFields6})
        validator.add(control, [this, control] { return !CheckInputError(control); });
}

QSqlDatabase frmJinjiKazoku::connection() const { return company::connection(); }

// Loads everything inside one try block, so a failure at any step leaves loaded_ false and
// addAllowed() then refuses new rows.
void frmJinjiKazoku::Form_Load() {
    Label1->setText(personnel::gPersonnelCode);
    Label2->setText(personnel::gPersonnelName);
    bool loaded = false;
    try {
        const QSqlDatabase db = connection();
        switches_ = personnel::readInputSwitches(db);
        DataCombo1->setList(family::relationshipList(db));
        gridList.open(db, family::gridStatement(), {personnel::gPersonnelCode});
        // The grid is bound to both recordsets before adoPrimaryRS is opened, so the link exists
        // by the time the rows arrive.
        personnel::bindRecordGrid(DataGrid1, &gridList, &adoPrimaryRS, {{QStringLiteral("続柄"), 1875}, {QStringLiteral("扶養"), 1350}});
        adoPrimaryRS.open(db, family::rowsStatement(), {personnel::gPersonnelCode});
        loaded = true;
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
    }
    // From here on the steps run after a failed load too, so the form still comes up in its
    // browsing state with the inputs disabled.
    loaded_ = loaded;
    // A switched-off box is grey, shows nothing and stores nothing.
    personnel::paintSwitchedOff(txtFields2, !boxOn(txtFields2));
    personnel::paintSwitchedOff(txtFields3, !boxOn(txtFields3));
    personnel::paintSwitchedOff(txtFields6, !boxOn(txtFields6));
    hookReadingCapture();
    setInputsEnabled(false);
    refreshButtons();
}

// Ties each text box to the switch named after its column. The answer depends on switches_, so it
// counts only once Form_Load has read them. A box without a switch is treated as on.
bool frmJinjiKazoku::boxOn(QLineEdit* box) const {
    if (box == txtFields2) return switches_.on(QStringLiteral("氏名"));
    if (box == txtFields3) return switches_.on(QStringLiteral("フリガナ"));
    if (box == txtFields6) return switches_.on(QStringLiteral("生年月日"));
    return true;
}

// Call this after switches_ has been read, since the switches of both boxes decide whether the
// capture is installed.
void frmJinjiKazoku::hookReadingCapture() {
    // A reading box that stores nothing is not filled.
    if (boxOn(txtFields2) && boxOn(txtFields3)) reading::hookReadingCapture(txtFields2, txtFields3);
}

// The index must be 0 to 2, as it is not checked here. A click on the third option, index 2,
// passes 36 on.
void frmJinjiKazoku::optMode_Click(int index) { reading::setReadingMode(kReadingModes[index]); }

// --- showing a row ------------------------------------------------------------------------------

void frmJinjiKazoku::showCurrent() {
    const Recordset& rs = adoPrimaryRS;
    // A switched-off box stays empty even if the row holds a value. That value is not lost on
    // saving, because store then takes it from the row.
    txtFields2->setText(boxOn(txtFields2) ? rs.value(QStringLiteral("氏名")).toString() : QString());
    txtFields3->setText(boxOn(txtFields3) ? rs.value(QStringLiteral("フリガナ")).toString() : QString());
    const QVariant born = rs.value(QStringLiteral("生年月日"));
    const QDate bornDate = dates::fromStored(born);
    // Three cases: a switched-off box is empty, a readable date is shown with slashes, and a
    // stored value that is no valid date is shown as it stands so that the user can see and
    // correct it.
    txtFields6->setText(!boxOn(txtFields6) ? QString() : bornDate.isValid() ? dates::slash(bornDate) : born.toString());
    DataCombo1->setCode(rs.value(QStringLiteral("続柄")));
    // An empty or unknown code selects no button (not the previous row's).
    for (int k = 0; k < 4; ++k) groups_[size_t(k)].setCode(rs.value(QString::fromUtf8(kGroupColumns[k])));
}

// Switches between browsing and entry. A switched-off box stays disabled even during entry, which
// is why boxOn is combined with the argument.
void frmJinjiKazoku::setInputsEnabled(bool enabled) {
    for (QLineEdit* box : {txtFields2, txtFields3, txtFields6}) box->setEnabled(enabled && boxOn(box));
    DataCombo1->setEnabled(enabled);
    for (auto& group : groups_) group.setEnabled(enabled);
    // The grid chooses rows only while browsing.
    DataGrid1->setEnabled(!enabled);
    if (!enabled) return;
    // The focus goes to the first control that can take input. With 氏名 off and フリガナ on it lands in
    // the reading box; DataCombo1 has no switch and so is the last resort.
    for (QWidget* w : std::initializer_list<QWidget*>{txtFields2, txtFields3, DataCombo1})
        if (w->isEnabled()) {
            w->setFocus();
            break;
        }
}

void frmJinjiKazoku::clearForAdd() {
    txtFields2->clear();
    txtFields3->clear();
    txtFields6->clear();
    DataCombo1->clearCode();
    // A new member starts on "－" in every group, the code of "not stated".
    for (auto& group : groups_) group.setCode(1);
    // A new row has no earlier relationship, so one left over from a previous edit must not
    // remain.
    relationshipBeforeEdit.clear();
}

// Takes the key from the row and not from the drop-down, because the user may pick another
// relationship before store needs the old one to find the row.
void frmJinjiKazoku::beginEdit() { relationshipBeforeEdit = adoPrimaryRS.value(QStringLiteral("続柄")).toString(); }

// --- checks -------------------------------------------------------------------------------------

bool frmJinjiKazoku::CheckInputError(QWidget* control) {
    if (control == txtFields2 || control == txtFields3) {
        auto* box = static_cast<QLineEdit*>(control);
        // A switched-off box cannot be filled in, so refusing it would make saving impossible.
        if (!boxOn(box)) return false;
        // As the employee's own name and reading: required, at most 20 bytes, no quote marks.
        return !text::checkFreeText(box->text(), 20, false,
                                       box == txtFields2 ? QStringLiteral("･･･氏名") : QStringLiteral("･･･フリガナ"));
    }
    if (control == DataCombo1) {
        const QString chosen = DataCombo1->chosenCode();
        const QString title = QStringLiteral("続柄選択エラー");
        if (chosen.isEmpty()) return inputError(QStringLiteral("続柄を選択してください。"), title);
        // An unchanged relationship is not looked up while editing, because the row would be found
        // as its own duplicate. With "3" stored, leaving "3" skips the query and choosing "5" runs
        // it.
        if (isAdding || (isEditing && chosen != relationshipBeforeEdit)) {
            try {
                if (family::relationshipTaken(connection(), personnel::gPersonnelCode, chosen))
                    return inputError(QStringLiteral("続柄が重複しています。"), title);
            } catch (const Error& e) {
                // If the lookup fails, uniqueness is unproven, so the control counts as refused.
                ui::reportFailure(e);
                return true;
            }
        }
        return false;
    }
    if (control == txtFields6) {
        if (!boxOn(txtFields6)) return false;
        const QString text = txtFields6->text().trimmed();
        if (text.isEmpty()) return inputError(QStringLiteral("生年月日を入力してください。"));
        const auto date = dates::parse(text);
        if (!date) return inputError(QStringLiteral("日付の入力が正しくありません。･･･生年月日"));
        // The comparison is strict: today's date passes and tomorrow's is refused.
        if (*date > QDate::currentDate())
            return inputError(QStringLiteral("現在の日付より古い日付を入力してください。･･･生年月日"));
        return false;
    }
    return false;
}

// Checks in screen order and stops at the first refusal, so the user gets one message and the
// focus is on the control it concerns.
bool frmJinjiKazoku::checkAll() {
    for (QWidget* control : std::initializer_list<QWidget*>{txtFields2, txtFields3, DataCombo1, txtFields6}) {
        if (CheckInputError(control)) {
            control->setFocus();
            return false;
        }
    }
    return true;
}

void frmJinjiKazoku::optionEnter(int group) {
    if (group < 3) {
        focusNextChild();
        return;
    }
    // From the last group back to the top of the entry.
    const bool name = txtFields2->isEnabled();
    const bool reading = txtFields3->isEnabled();
    // With both boxes on, the ordinary Tab step is taken. Otherwise the focus is set directly: to
    // the one box that is on, or to the relationship if neither is.
    if (name && reading) focusNextChild();
    else if (name) txtFields2->setFocus();
    else if (reading) txtFields3->setFocus();
    else DataCombo1->setFocus();
}

// --- storing ------------------------------------------------------------------------------------

QVariant frmJinjiKazoku::store(const QSqlDatabase& db) {
    // rs is the row as loaded, not the user's input. While adding, kept returns a null value, so
    // nothing of the row last shown leaks into the new one.
    const Recordset& rs = adoPrimaryRS;
    // What the form does not show or the user did not choose stays as the row holds it.
    auto kept = [this, &rs](const QString& column) { return isEditing ? rs.value(column) : QVariant(); };
    family::Row row;
    row.name = boxOn(txtFields2) ? QVariant(txtFields2->text()) : kept(QStringLiteral("氏名"));
    row.reading = boxOn(txtFields3) ? QVariant(txtFields3->text()) : kept(QStringLiteral("フリガナ"));
    // Text that cannot be parsed yields an invalid QDate here and raises no message; the refusal
    // belongs to CheckInputError.
    row.birthDate = boxOn(txtFields6) ? QVariant(dates::iso(dates::parse(txtFields6->text()).value_or(QDate())))
                                      : kept(QStringLiteral("生年月日"));
    row.relationship = DataCombo1->code();
    // The pointers stand in the order of kGroupColumns, so index 2 links row.together with 同居. A
    // group without a chosen button keeps the row's code.
    QVariant* codes[4] = {&row.sex, &row.dependant, &row.together, &row.disability};
    for (int k = 0; k < 4; ++k) {
        const QString chosen = groups_[size_t(k)].code();
        *codes[k] = chosen.isEmpty() ? kept(QString::fromUtf8(kGroupColumns[k])) : QVariant(chosen);
    }
    // A new row goes to the current employee. An update finds its row by the employee code stored
    // in it and the relationship before the edit.
    if (isAdding) family::insertRow(db, personnel::gPersonnelCode, row);
    else family::updateRow(db, rs.value(QStringLiteral("社員Code")).toString(), relationshipBeforeEdit, row);
    // The new key is returned, a value of the column that keyColumn() names.
    return row.relationship;
}

QString frmJinjiKazoku::deleteQuestion() const {
    // The name comes from the row because its box is empty when switched off. Empty parts are left
    // out, so "妻" without a name gives 家族「妻」 with no trailing space.
    QStringList what;
    for (const QString& s : {DataCombo1->currentText(), adoPrimaryRS.value(QStringLiteral("氏名")).toString()})
        if (!s.isEmpty()) what << s;
    return QStringLiteral("家族「%1」を削除しますか？").arg(what.join(QLatin1Char(' ')));
}

void frmJinjiKazoku::deleteCurrent(const QSqlDatabase& db) {
    // Both key parts come from the loaded row, so the controls have no influence on which row
    // goes.
    family::deleteRow(db, adoPrimaryRS.value(QStringLiteral("社員Code")).toString(),
                      adoPrimaryRS.value(QStringLiteral("続柄")).toString());
}
