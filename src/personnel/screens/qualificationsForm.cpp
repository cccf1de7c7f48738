/*
 * Edits the qualifications of one employee, a row at a time, building on EmployeeSubForm.
 * readFormData() loads the birth date, the choice list and the grid, showCurrent() and
 * clearForAdd() fill the inputs, isFieldValid() checks them and store() writes them. dateOn() runs
 * through these steps: while it is off, the acquisition date is not shown, not checked and kept as
 * stored. Within an employee a row is known by its qualification code, so changing that code
 * changes the key, and the old one has to be taken from keyBeforeEdit().
 */
#include "personnel/screens/qualificationsForm.h"

#include "company/fixedMasters.h"
#include "personnel/screens/formParts.h"
#include "personnel/qualifications.h"
#include "platform/dates.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using frame::twips;
using personnel::refuseField;
namespace quals = personnel::qualifications;

namespace {

// Keeps the captions in one column: 120 + 1260 ends at 1380, which leaves 60 before the inputs at
// 1440.
QLabel* qualificationCaption(QWidget* parent, const QString& text, int top) {
    return personnel::captionLabel(parent, text, 120, top, 1260);
}

}  // namespace

QualificationsForm::QualificationsForm(const personnel::ShownEmployee& employee, QWidget* parent)
    : EmployeeSubForm(employee, parent, 3006) {
    setupUi();
    // Comes after setupUi(), since loading fills the combo box, the label and the grid created
    // there.
    loadEmployeeRows();
}

void QualificationsForm::setupUi() {
    setObjectName(QStringLiteral("frmJinjiSikaku"));
    setWindowTitle(QStringLiteral("資格・免許保有状況"));
    QWidget* c = content();
    addEmployeeHeader(QStringLiteral("社員氏名:"),
                      {.captionWidth = 1260, .valueLeft = 1500, .codeWidth = 3300, .nameWidth = 3300});

    qualificationCaption(c, QStringLiteral("資格・免許:"), 780);
    qualificationCombo = new CodeCombo(c);
    qualificationCombo->setObjectName(QStringLiteral("DataCombo1"));
    qualificationCombo->setGeometry(twips(1440), twips(780), twips(3135), twips(300));

    qualificationCaption(c, QStringLiteral("取得年月日:"), 1140);
    acquiredDateEdit = new QLineEdit(c);
    acquiredDateEdit->setObjectName(QStringLiteral("Text1"));
    acquiredDateEdit->setGeometry(twips(1440), twips(1140), twips(1755), twips(285));
    fields::dateBox(acquiredDateEdit);
    QLabel* example = personnel::hintLabel(c, QStringLiteral("入力例： 2000/4/1"), 3300, 1140, 2000, 285);
    example->setObjectName(QStringLiteral("Label3"));

    qualificationCaption(c, QStringLiteral("業務必要性:"), 1500);
    auto* necessityFrame = new QGroupBox(c);
    necessityFrame->setObjectName(QStringLiteral("Frame1"));
    necessityFrame->setGeometry(twips(1440), twips(1440), twips(3075), twips(435));
    QRadioButton* buttons[3];
    // The names come from the fixed codes. Where the list holds fewer than three, value() below
    // gives an empty caption, while indexing would run past its end.
    const QStringList captions = company::fixedCodeNames(QStringLiteral("業務必要性"));
    for (int b = 0; b < 3; ++b) {
        buttons[b] = new QRadioButton(captions.value(b), necessityFrame);
        buttons[b]->setObjectName(QStringLiteral("Option%1").arg(b + 1));
        // The buttons stand at 150, 1150 and 2150 within the frame.
        buttons[b]->setGeometry(twips(150 + b * 1000), twips(75), twips(900), twips(285));
        personnel::onEnter(buttons[b], [this] { focusNextChild(); });  // Enter moves on as Tab does
    }
    necessityOptions = personnel::OptionGroup(buttons[0], buttons[1], buttons[2]);

    addRowGrid(1440, 2040, 3795, 4275);

    // Stays hidden. It carries the birth date as text for the message in isFieldValid().
    birthDateLabel = new QLabel(c);
    birthDateLabel->setObjectName(QStringLiteral("Label4"));
    birthDateLabel->setVisible(false);

    setupFrame(5775, 7035);

    fields::enterMovesOn(this);
    fields::selectAllOnFocus(acquiredDateEdit);
    checkOnLeave({qualificationCombo, acquiredDateEdit});
}

// --- loading ------------------------------------------------------------------------------------

void QualificationsForm::readFormData(const QSqlDatabase& db) {
    // The check of the acquisition date compares with the birth date as stored, whatever the
    // record form showed.
    birthDate_ = quals::storedBirthDate(db, employeeCode());
    birthDateLabel->setText(dates::slash(birthDate_));
    // The list is set before the grid is opened, so that a row's code can find its entry when
    // showCurrent() sets it.
    qualificationCombo->setList(quals::qualificationList(db));
    openGrid(db, quals::gridStatement(), {{QStringLiteral("資格・免許"), 1875}, {QStringLiteral("業務必要性"), 1350}});
}

QString QualificationsForm::rowsStatement() const { return quals::rowsStatement(); }

void QualificationsForm::applySwitches() {
    // A switched-off date box is grey, shows nothing and stores nothing.
    personnel::paintSwitchedOff(acquiredDateEdit, !dateOn());
}

// --- showing a row ------------------------------------------------------------------------------

void QualificationsForm::showCurrent() {
    const Recordset& rs = records;
    qualificationCombo->setCode(rs.value(QStringLiteral("資格・免許")));
    acquiredDateEdit->setText(dateOn() ? personnel::shownDate(rs.value(QStringLiteral("取得年月日"))) : QString());
    // An empty or unknown code selects no button (not the previous row's).
    necessityOptions.setCode(rs.value(QStringLiteral("業務必要性")));
}

void QualificationsForm::setInputsEnabled(bool enabled) {
    qualificationCombo->setEnabled(enabled);
    // The date box needs both conditions: while the date is switched off, it stays disabled during
    // an edit too.
    acquiredDateEdit->setEnabled(enabled && dateOn());
    necessityOptions.setEnabled(enabled);
    // The grid chooses rows only while browsing.
    rowGrid->setEnabled(!enabled);
    // Has to follow the enabling above, because a disabled widget does not take the focus.
    if (enabled) qualificationCombo->setFocus();
}

void QualificationsForm::clearForAdd() {
    qualificationCombo->clearCode();
    acquiredDateEdit->clear();
    // A new qualification starts on "－", the code of "not stated".
    necessityOptions.setCode(1);
}

// --- checks -------------------------------------------------------------------------------------

bool QualificationsForm::isFieldValid(QWidget* field) {
    if (field == qualificationCombo) {
        const QString chosen = qualificationCombo->chosenCode();
        const QString title = QStringLiteral("資格・免許選択エラー");
        // A qualification is required, as it is part of the row's key.
        if (chosen.isEmpty())
            return personnel::refuseChoice(
                qualificationCombo,
                {QStringLiteral("資格・免許"), company::masterMenuButton(QStringLiteral("資格・免許マスタ"))}, title);
        // The first argument is false while the code is unchanged: a row whose date alone is
        // edited would otherwise meet its own stored code as a duplicate.
        return isKeyFree(chosen != keyBeforeEdit().toString(),
                         [&](const QSqlDatabase& db) { return quals::qualificationTaken(db, employeeCode(), chosen); },
                         QStringLiteral("資格・免許が重複しています。"), title);
    }
    if (field == acquiredDateEdit) {
        // A switched-off date box is empty, and the checks below would refuse it and block
        // storing.
        if (!dateOn()) return true;
        const QString text = acquiredDateEdit->text().trimmed();
        if (text.isEmpty()) return refuseField(QStringLiteral("取得年月日を入力してください。"));
        const auto date = dates::parse(text);
        if (!date) return refuseField(QStringLiteral("日付の入力が正しくありません。･･･取得年月日"));
        // Without a stored birth date there is no earliest date.
        if (birthDate_.isValid() && *date < birthDate_)
            return refuseField(QStringLiteral("生年月日") + birthDateLabel->text() +
                               QStringLiteral("より古い日付はありえません。･･･取得年月日"));
        // The birth date itself passes: with a birth date of 1980/5/1, 1980/4/30 is refused and
        // 1980/5/1 accepted.
        return true;
    }
    // Other fields have no rule here and pass.
    return true;
}

// Checks both inputs again as a whole, which also covers a box the user never entered and so never
// left.
bool QualificationsForm::checkAll() { return allFieldsValid({qualificationCombo, acquiredDateEdit}); }

// --- storing ------------------------------------------------------------------------------------

QVariant QualificationsForm::store(const QSqlDatabase& db) {
    // What the form does not show or the user did not choose stays as the row holds it.
    quals::Row row;
    row.qualification = qualificationCombo->code();
    // isFieldValid() refuses an empty or unreadable date, so value_or() is only a fallback that
    // avoids reading an empty optional.
    row.acquired = dateOn() ? QVariant(dates::iso(dates::parse(acquiredDateEdit->text()).value_or(QDate())))
                            : keptValue(QStringLiteral("取得年月日"));
    const QString chosen = necessityOptions.code();
    // No button is selected when the stored code is empty or unknown to the group. Storing that
    // empty choice would wipe the code, so the row's own value is used.
    row.necessity = chosen.isEmpty() ? keptValue(QStringLiteral("業務必要性")) : QVariant(chosen);
    // The update looks the row up by its key from before the edit, because row.qualification may
    // already hold a new code: after a change from "3" to "7" the stored row is still the one
    // under "3".
    if (isAdding) quals::insertRow(db, employeeCode(), row);
    else quals::updateRow(db, rowEmployee(), keyBeforeEdit().toString(), row);
    // Returns the key the row has now, which differs from keyBeforeEdit() when the code was
    // changed.
    return row.qualification;
}

QString QualificationsForm::deleteQuestion() const {
    return QStringLiteral("資格・免許「%1」を削除しますか？").arg(qualificationCombo->currentText());
}

void QualificationsForm::deleteCurrent(const QSqlDatabase& db) {
    // The key comes from the current record and not from the combo box, so the stored code decides
    // which row goes.
    quals::deleteRow(db, rowEmployee(), records.value(QStringLiteral("資格・免許")).toString());
}
