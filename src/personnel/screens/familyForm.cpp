/*
 * Shows and edits the family members of one employee, where the relationship code 続柄 is the key
 * that may occur once per employee. The constructor builds the widgets and then starts the base's
 * load, which calls back into readFormData, rowsStatement, applySwitches and setInputsEnabled.
 * Showing a row fills the inputs from records; storing gathers them into a family::Row that is
 * inserted, or written over the row found by its old key. Three text boxes depend on input
 * switches: one that is off stays blank and unchecked, and an edit keeps its stored value.
 */
#include "personnel/screens/familyForm.h"

#include "company/fixedMasters.h"
#include "personnel/family.h"
#include "personnel/screens/formParts.h"
#include "platform/dates.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/readingCapture.h"
#include "platform/text.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using frame::twips;
using personnel::refuseField;
namespace family = personnel::family;

namespace {

// Indexed by OptionItem, so the order must match that enum and the codes array in store. Each
// entry serves as the record column, the frame's title and the name under which the button
// captions are fetched.
const char* const kGroupColumns[FamilyForm::OptionItemCount] = {"性別", "扶養", "同居", "障害"};

QLabel* caption(QWidget* parent, const QString& text, int top) {
    return personnel::captionLabel(parent, text, 120, top, 1260);
}

// The index only goes into the object name: 6 gives "txtFields(6)". It does not give the box's
// place in any array.
QLineEdit* textBox(QWidget* parent, int index, int top, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("txtFields(%1)").arg(index));
    box->setGeometry(twips(1440), twips(top), twips(width), twips(285));
    return box;
}

}  // namespace

// The load writes into the labels, the combo, the grid and the text boxes, so setupUi has to
// create them first.
FamilyForm::FamilyForm(const personnel::ShownEmployee& employee, QWidget* parent)
    : EmployeeSubForm(employee, parent, 3003) {
    setupUi();
    loadEmployeeRows();
}

void FamilyForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiKazoku"));
    setWindowTitle(QStringLiteral("家族情報"));
    QWidget* c = content();
    addEmployeeHeader(QStringLiteral("社員氏名:"),
                      {.captionWidth = 1260, .valueLeft = 1500, .codeWidth = 3300, .nameWidth = 3300});

    caption(c, QStringLiteral("氏名:"), 780);
    nameEdit = textBox(c, 2, 780, 2895);
    caption(c, QStringLiteral("フリガナ:"), 1140);
    readingEdit = textBox(c, 3, 1140, 2895);

    auto* format = new QGroupBox(QStringLiteral("「フリガナ」の書式"), c);
    // As wide as the option frames below, so that the three captions fit.
    format->setGeometry(twips(480), twips(1440), twips(4815), twips(570));
    format->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    readingForms = personnel::addReadingFormButtons(format);
    // The buttons start at 90, 1650 and 3210; the third ends at 4760, just inside the frame's
    // width of 4815.
    int left = 90;
    for (QRadioButton* option : readingForms.all()) {
        option->setGeometry(twips(left), twips(255), twips(1550), twips(285));
        option->setFocusPolicy(Qt::NoFocus);  // a setting, not a field: Tab and Enter pass it by
        left += 1560;
    }

    caption(c, QStringLiteral("続柄:"), 2040);
    relationshipCombo = new CodeCombo(c);
    relationshipCombo->setObjectName(QStringLiteral("DataCombo1"));
    relationshipCombo->setGeometry(twips(1440), twips(2040), twips(3135), twips(300));

    caption(c, QStringLiteral("生年月日:"), 2400);
    birthDateEdit = textBox(c, 6, 2400, 1695);
    fields::dateBox(birthDateEdit);
    QLabel* example = personnel::hintLabel(c, QStringLiteral("入力例： 2000/4/1"), 3300, 2400, 2000, 285);
    example->setObjectName(QStringLiteral("Label3"));

    // Frames of 1035 at steps of 1260 leave gaps of 225. The last one ends at 5295, level with the
    // right edge of the reading format frame (480 + 4815).
    const int lefts[OptionItemCount] = {480, 1740, 3000, 4260};
    for (int k = 0; k < OptionItemCount; ++k) {
        const QString column = QString::fromUtf8(kGroupColumns[k]);
        // Should the list hold fewer than three names, value(b) gives an empty caption instead of
        // reading past its end.
        const QStringList captions = company::fixedCodeNames(column);
        auto* frame = new QGroupBox(column, c);
        frame->setGeometry(twips(lefts[k]), twips(2820), twips(1035), twips(1155));
        QRadioButton* buttons[3];
        // The button at position b stands for code b + 1, so the first is the "－" that clearForAdd
        // selects. The tops are 270, 555 and 840, and the last button ends at 1110 within the
        // frame's 1155.
        for (int b = 0; b < 3; ++b) {
            buttons[b] = new QRadioButton(captions.value(b), frame);
            buttons[b]->setObjectName(QStringLiteral("Option%1(%2)").arg(b + 1).arg(k));
            buttons[b]->setGeometry(twips(120), twips(270 + b * 285), twips(900), twips(270));
            personnel::onEnter(buttons[b], [this, k] { moveOnFromOption(OptionItem(k)); });
        }
        optionGroups[size_t(k)] = personnel::OptionGroup(buttons[0], buttons[1], buttons[2]);
    }

    addRowGrid(480, 4020, 4875, 2355);

    setupFrame(5775, 7035);

    fields::enterMovesOn(this);
    for (QLineEdit* box : {nameEdit, readingEdit, birthDateEdit}) fields::selectAllOnFocus(box);
    // The option groups have no check: a group without a chosen button is accepted, and store then
    // falls back on the row's own value.
    checkOnLeave({nameEdit, readingEdit, relationshipCombo, birthDateEdit});
}

// --- loading ------------------------------------------------------------------------------------

void FamilyForm::readFormData(const QSqlDatabase& db) {
    // Runs inside the base's guarded load, before the rows are opened. If the list or the grid
    // cannot be read, the rows stay unopened too.
    relationshipCombo->setList(family::relationshipList(db));
    openGrid(db, family::gridStatement(), {{QStringLiteral("続柄"), 1875}, {QStringLiteral("扶養"), 1350}});
}

QString FamilyForm::rowsStatement() const { return family::rowsStatement(); }

void FamilyForm::applySwitches() {
    // A switched-off box is grey, shows nothing and stores nothing.
    for (QLineEdit* box : {nameEdit, readingEdit, birthDateEdit}) personnel::paintSwitchedOff(box, !boxOn(box));
    // The name's reading is captured into the reading box, unless either stores nothing.
    if (boxOn(nameEdit) && boxOn(readingEdit)) reading::hookReadingCapture(nameEdit, readingEdit);
}

// This is not the same as isEnabled: while browsing, a box whose switch is on is still disabled.
// Showing, checking and storing therefore ask this method. Any other box counts as on, having no
// switch here.
bool FamilyForm::boxOn(QLineEdit* box) const {
    if (box == nameEdit) return switchedOn("氏名");
    if (box == readingEdit) return switchedOn("フリガナ");
    if (box == birthDateEdit) return switchedOn("生年月日");
    return true;
}

// --- showing a row ------------------------------------------------------------------------------

void FamilyForm::showCurrent() {
    const Recordset& rs = records;
    nameEdit->setText(boxOn(nameEdit) ? rs.value(QStringLiteral("氏名")).toString() : QString());
    readingEdit->setText(boxOn(readingEdit) ? rs.value(QStringLiteral("フリガナ")).toString() : QString());
    birthDateEdit->setText(boxOn(birthDateEdit) ? personnel::shownDate(rs.value(QStringLiteral("生年月日"))) : QString());
    relationshipCombo->setCode(rs.value(QStringLiteral("続柄")));
    // An empty or unknown code selects no button (not the previous row's).
    for (int k = 0; k < OptionItemCount; ++k) optionGroups[size_t(k)].setCode(rs.value(QString::fromUtf8(kGroupColumns[k])));
}

void FamilyForm::setInputsEnabled(bool enabled) {
    for (QLineEdit* box : {nameEdit, readingEdit, birthDateEdit}) box->setEnabled(enabled && boxOn(box));
    relationshipCombo->setEnabled(enabled);
    for (auto& group : optionGroups) group.setEnabled(enabled);
    // The grid chooses rows only while browsing.
    rowGrid->setEnabled(!enabled);
    if (!enabled) return;
    // Focus goes to the first input that can be used. The relationship list has no switch, so it
    // takes the focus when both the name and the reading are switched off.
    for (QWidget* w : std::initializer_list<QWidget*>{nameEdit, readingEdit, relationshipCombo})
        if (w->isEnabled()) {
            w->setFocus();
            break;
        }
}

// The buttons for the reading's format keep their choice, since they are a setting and not part of
// the row.
void FamilyForm::clearForAdd() {
    nameEdit->clear();
    readingEdit->clear();
    birthDateEdit->clear();
    relationshipCombo->clearCode();
    // A new member starts on "－" in every group, the code of "not stated".
    for (auto& group : optionGroups) group.setCode(1);
}

// --- checks -------------------------------------------------------------------------------------

bool FamilyForm::isFieldValid(QWidget* field) {
    if (field == nameEdit || field == readingEdit) {
        auto* box = static_cast<QLineEdit*>(field);
        // A switched-off box is always blank, so without this exit the required test would refuse
        // every store.
        if (!boxOn(box)) return true;
        // As the employee's own name and reading: required, at most 20 bytes, no quote marks.
        return text::checkFreeText(box->text(), 20, false,
                                   box == nameEdit ? QStringLiteral("･･･氏名") : QStringLiteral("･･･フリガナ"));
    }
    if (field == relationshipCombo) {
        const QString chosen = relationshipCombo->chosenCode();
        const QString title = QStringLiteral("続柄選択エラー");
        if (chosen.isEmpty())
            return personnel::refuseChoice(
                relationshipCombo, {QStringLiteral("続柄"), company::masterMenuButton(QStringLiteral("続柄マスタ"))}, title);
        // With "2" stored, choosing "2" again passes without a look-up, while "3" is looked up
        // among this employee's rows. While adding, keyBeforeEdit may be null or left from an
        // earlier edit; that does no harm, because isKeyFree ignores the comparison for a new row.
        return isKeyFree(chosen != keyBeforeEdit().toString(),
                         [&](const QSqlDatabase& db) { return family::relationshipTaken(db, employeeCode(), chosen); },
                         QStringLiteral("続柄が重複しています。"), title);
    }
    if (field == birthDateEdit) {
        if (!boxOn(birthDateEdit)) return true;
        const QString text = birthDateEdit->text().trimmed();
        if (text.isEmpty()) return refuseField(QStringLiteral("生年月日を入力してください。"));
        const auto date = dates::parse(text);
        if (!date) return refuseField(QStringLiteral("日付の入力が正しくありません。･･･生年月日"));
        // Only a date after today is refused; today itself passes.
        if (*date > QDate::currentDate())
            return refuseField(QStringLiteral("現在の日付より古い日付を入力してください。･･･生年月日"));
        return true;
    }
    return true;
}

// Repeats the checks made on leaving, because a user can store without ever having entered a
// field, such as the relationship of a new row.
bool FamilyForm::checkAll() { return allFieldsValid({nameEdit, readingEdit, relationshipCombo, birthDateEdit}); }

void FamilyForm::moveOnFromOption(OptionItem item) {
    if (item != Disability) {
        focusNextChild();
        return;
    }
    // From the last group back to the top of the entry.
    const bool name = nameEdit->isEnabled();
    // With just one of the two boxes on, the focus is set to it directly; with neither, it goes to
    // the relationship list.
    const bool reading = readingEdit->isEnabled();
    if (name && reading) focusNextChild();
    else if (name) nameEdit->setFocus();
    else if (reading) readingEdit->setFocus();
    else relationshipCombo->setFocus();
}

// --- storing ------------------------------------------------------------------------------------

QVariant FamilyForm::store(const QSqlDatabase& db) {
    // What the form does not show or the user did not choose stays as the row holds it.
    family::Row row;
    // For a switched-off box, keptValue gives the stored value on an edit and null for a new row.
    // Taking the box's text instead would overwrite the stored name with a blank.
    row.name = boxOn(nameEdit) ? QVariant(nameEdit->text()) : keptValue(QStringLiteral("氏名"));
    row.reading = boxOn(readingEdit) ? QVariant(readingEdit->text()) : keptValue(QStringLiteral("フリガナ"));
    // checkAll refuses text that is no date, so the empty QDate is only a fallback for a parse
    // that yields nothing.
    row.birthDate = boxOn(birthDateEdit) ? QVariant(dates::iso(dates::parse(birthDateEdit->text()).value_or(QDate())))
                                         : keptValue(QStringLiteral("生年月日"));
    row.relationship = relationshipCombo->code();
    // Pointers to the row's fields in the order of kGroupColumns, so that one loop can fill all
    // four. Reordering one list without the other would store codes in the wrong columns.
    QVariant* codes[OptionItemCount] = {&row.sex, &row.dependant, &row.together, &row.disability};
    for (int k = 0; k < OptionItemCount; ++k) {
        // An empty code means no button is selected, as after showing a row whose code is unknown.
        // The unknown code is then written back unchanged instead of being lost.
        const QString chosen = optionGroups[size_t(k)].code();
        *codes[k] = chosen.isEmpty() ? keptValue(QString::fromUtf8(kGroupColumns[k])) : QVariant(chosen);
    }
    // The update finds its row by the key from before the edit, which lets the relationship itself
    // change: with "2" stored and "3" chosen, row "2" is looked for and receives "3".
    if (isAdding) family::insertRow(db, employeeCode(), row);
    else family::updateRow(db, rowEmployee(), keyBeforeEdit().toString(), row);
    // The key as now stored, which after an edit can differ from keyBeforeEdit.
    return row.relationship;
}

QString FamilyForm::deleteQuestion() const {
    QStringList what;
    // Empty parts are dropped so that no stray blank appears: 妻 without a name gives 「妻」. The name
    // comes from records, not from its box, so it is shown even when the box is switched off.
    for (const QString& s : {relationshipCombo->currentText(), records.value(QStringLiteral("氏名")).toString()})
        if (!s.isEmpty()) what << s;
    return QStringLiteral("家族「%1」を削除しますか？").arg(what.join(QLatin1Char(' ')));
}

void FamilyForm::deleteCurrent(const QSqlDatabase& db) {
    // The key is read from the current row. keyBeforeEdit is set only when an edit begins, so here
    // it could be null or belong to another row.
    family::deleteRow(db, rowEmployee(), records.value(QStringLiteral("続柄")).toString());
}
