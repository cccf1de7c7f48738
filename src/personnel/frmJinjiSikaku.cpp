/*
 * Shows the qualifications and licences of the employee named by gPersonnelCode and lets one row
 * at a time be added, changed or deleted. Loading fills the switches, the birth date, the
 * drop-down, the grid and adoPrimaryRS, the recordset that display, editing and deletion work
 * from. The qualification is the key within an employee: it must be unique, and its value before
 * an edit is kept to find the row on saving. The stored birth date serves as the lower limit for
 * the acquisition date.
 */
#include "personnel/frmJinjiSikaku.h"

#include "platform/dates.h"
#include "personnel/formParts.h"
#include "personnel/personnelState.h"
#include "personnel/qualifications.h"
#include "personnel/recordGrid.h"
#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/help.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using frame::twips;
using personnel::inputError;
namespace quals = personnel::qualifications;

namespace {

// Puts the captions in one column, from 120 to 1380, which leaves a small gap before the input
// controls at 1440.
QLabel* caption(QWidget* parent, const QString& text, int top) {
    return personnel::captionLabel(parent, text, 120, top, 1260);
}

QLabel* orangeValue(QWidget* parent, int top) { return personnel::orangeLabel(parent, 1500, top, 3300); }

}  // namespace

// The controls must exist before Form_Load fills them, so the order of the two calls matters.
frmJinjiSikaku::frmJinjiSikaku(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Personnel, 3006) {
    setupUi();
    Form_Load();
}

void frmJinjiSikaku::setupUi() {
    setObjectName(QStringLiteral("frmJinjiSikaku"));
    setWindowTitle(QStringLiteral("資格・免許保有状況"));
    QWidget* c = content();

    caption(c, QStringLiteral("社員Code:"), 120);
    Label1 = orangeValue(c, 120);
    caption(c, QStringLiteral("社員氏名:"), 480);
    Label2 = orangeValue(c, 480);

    caption(c, QStringLiteral("資格・免許:"), 780);
    DataCombo1 = new CodeCombo(c);
    DataCombo1->setGeometry(twips(1440), twips(780), twips(3135), twips(300));

    caption(c, QStringLiteral("取得年月日:"), 1140);
    Text1 = new QLineEdit(c);
    Text1->setGeometry(twips(1440), twips(1140), twips(1755), twips(285));
    // With the input method off, the digits and slashes of a date arrive as typed.
    Text1->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* Label3 = new QLabel(QStringLiteral("入力例： 2000/4/1"), c);
    Label3->setGeometry(twips(3300), twips(1140), twips(2000), twips(285));
    Label3->setStyleSheet(QStringLiteral("color: blue;"));

    caption(c, QStringLiteral("業務必要性:"), 1500);
    auto* Frame1 = new QGroupBox(c);
    Frame1->setGeometry(twips(1440), twips(1380), twips(3075), twips(435));
    Option1 = new QRadioButton(QStringLiteral("－"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("有"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("無"), Frame1);
    // The buttons start at 150, 1150 and 2150. The last one ends at 3050, within the frame's width
    // of 3075.
    int left = 150;
    for (QRadioButton* b : {Option1, Option2, Option3}) {
        b->setGeometry(twips(left), twips(90), twips(900), twips(270));
        personnel::onEnter(b, [this] { focusNextChild(); });  // Enter moves on as Tab does
        left += 1000;
    }
    // The order of the arguments gives the codes 1, 2 and 3 that are stored in 業務必要性.
    necessity_ = personnel::OptionGroup(Option1, Option2, Option3);

    DataGrid1 = new QTableView(c);
    DataGrid1->setGeometry(twips(1440), twips(2040), twips(3795), twips(4275));
    DataGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255,255,192); }"));

    // Never made visible in this form; it only carries the birth date as text from Form_Load to
    // gPersonnelBirthDate.
    Label4 = new QLabel(c);
    Label4->setVisible(false);

    setupFrame(5775, 7035);

    fields::enterMovesOn(this);
    fields::selectAllOnFocus(Text1);
    // The negation turns "refused" into the validator's "accepted". 業務必要性 has no check, since
    // store handles a missing choice.
    validator.add(DataCombo1, [this] { return !CheckInputError(DataCombo1); });
    validator.add(Text1, [this] { return !CheckInputError(Text1); });
}

QSqlDatabase frmJinjiSikaku::connection() const { return company::connection(); }

// loaded is set only after the last query has succeeded, so a partly loaded form does not allow
// adding. The remaining steps run in either case and leave the form browsing.
void frmJinjiSikaku::Form_Load() {
    Label1->setText(personnel::gPersonnelCode);
    Label2->setText(personnel::gPersonnelName);
    bool loaded = false;
    try {
        const QSqlDatabase db = connection();
        switches_ = personnel::readInputSwitches(db);
        // The check of the acquisition date compares with the birth date as stored, whatever
        // the record form showed.
        birthDate_ = quals::storedBirthDate(db, personnel::gPersonnelCode);
        Label4->setText(dates::slash(birthDate_));
        // Replaces the shared birth-date text with the stored date of this employee;
        // CheckInputError quotes it in its message, while the comparison itself uses birthDate_.
        personnel::gPersonnelBirthDate = Label4->text();
        DataCombo1->setList(quals::qualificationList(db));
        gridList.open(db, quals::gridStatement(), {personnel::gPersonnelCode});
        // The binding comes before adoPrimaryRS is opened, so the grid is already linked when the
        // rows arrive.
        personnel::bindRecordGrid(DataGrid1, &gridList, &adoPrimaryRS,
                                  {{QStringLiteral("資格・免許"), 1875}, {QStringLiteral("業務必要性"), 1350}});
        adoPrimaryRS.open(db, quals::rowsStatement(), {personnel::gPersonnelCode});
        loaded = true;
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
    }
    // On failure this stays false, and addAllowed() answers with it.
    loaded_ = loaded;
    // A switched-off date box is grey, shows nothing and stores nothing.
    personnel::paintSwitchedOff(Text1, !dateOn());
    setInputsEnabled(false);
    refreshButtons();
}

// --- showing a row ------------------------------------------------------------------------------

void frmJinjiSikaku::showCurrent() {
    const Recordset& rs = adoPrimaryRS;
    DataCombo1->setCode(rs.value(QStringLiteral("資格・免許")));
    const QVariant acquired = rs.value(QStringLiteral("取得年月日"));
    const QDate acquiredDate = dates::fromStored(acquired);
    // A switched-off box shows nothing, a valid date appears with slashes, and any other stored
    // value is shown unchanged so that it can be corrected.
    Text1->setText(!dateOn() ? QString() : acquiredDate.isValid() ? dates::slash(acquiredDate) : acquired.toString());
    // An empty or unknown code selects no button (not the previous row's).
    necessity_.setCode(rs.value(QStringLiteral("業務必要性")));
}

// The date box needs both entry mode and its switch. The qualification has no switch, so it can
// take the focus whenever entry begins.
void frmJinjiSikaku::setInputsEnabled(bool enabled) {
    DataCombo1->setEnabled(enabled);
    Text1->setEnabled(enabled && dateOn());
    necessity_.setEnabled(enabled);
    // The grid chooses rows only while browsing.
    DataGrid1->setEnabled(!enabled);
    if (enabled) DataCombo1->setFocus();
}

void frmJinjiSikaku::clearForAdd() {
    DataCombo1->clearCode();
    Text1->clear();
    // A new qualification starts on "－", the code of "not stated".
    necessity_.setCode(1);
    // Adding has no earlier key, so the one from a previous edit is dropped.
    qualificationBeforeEdit.clear();
}

void frmJinjiSikaku::beginEdit() {
    // Read from the row, as the drop-down may show another choice by the time store needs the old
    // key.
    qualificationBeforeEdit = adoPrimaryRS.value(QStringLiteral("資格・免許")).toString();
}

// --- checks -------------------------------------------------------------------------------------

bool frmJinjiSikaku::CheckInputError(QWidget* control) {
    if (control == DataCombo1) {
        const QString chosen = DataCombo1->chosenCode();
        const QString title = QStringLiteral("資格・免許選択エラー");
        if (chosen.isEmpty()) return inputError(QStringLiteral("資格・免許を選択してください。"), title);
        // A new row is looked up every time, an edited one only if its qualification changed;
        // otherwise the row would clash with itself. With "12" stored, keeping "12" runs no query.
        if (isAdding || (isEditing && chosen != qualificationBeforeEdit)) {
            try {
                if (quals::qualificationTaken(connection(), personnel::gPersonnelCode, chosen))
                    return inputError(QStringLiteral("資格・免許が重複しています。"), title);
            } catch (const Error& e) {
                // A failed lookup proves nothing about duplicates, so the choice is refused.
                ui::reportFailure(e);
                return true;
            }
        }
        return false;
    }
    if (control == Text1) {
        // A switched-off date is accepted unseen, because the user has no way to enter one.
        if (!dateOn()) return false;
        const QString text = Text1->text().trimmed();
        if (text.isEmpty()) return inputError(QStringLiteral("取得年月日を入力してください。"));
        // The lower limit is strict: with a birth date of 2000/4/1, an acquisition on 2000/3/31 is
        // refused and one on 2000/4/1 passes.
        const auto date = dates::parse(text);
        if (!date) return inputError(QStringLiteral("日付の入力が正しくありません。･･･取得年月日"));
        // Without a stored birth date there is no earliest date.
        if (birthDate_.isValid() && *date < birthDate_)
            return inputError(QStringLiteral("生年月日") + personnel::gPersonnelBirthDate +
                              QStringLiteral("より古い日付はありえません。･･･取得年月日"));
        return false;
    }
    return false;
}

// Stops at the first refusal and moves the focus there, so messages do not pile up. The drop-down
// comes first, as on the screen.
bool frmJinjiSikaku::checkAll() {
    for (QWidget* control : std::initializer_list<QWidget*>{DataCombo1, Text1}) {
        if (CheckInputError(control)) {
            control->setFocus();
            return false;
        }
    }
    return true;
}

// --- storing ------------------------------------------------------------------------------------

QVariant frmJinjiSikaku::store(const QSqlDatabase& db) {
    // rs holds the row as loaded. kept reads it only while editing; for a new row it gives a null
    // value instead of data from the row shown before.
    const Recordset& rs = adoPrimaryRS;
    // What the form does not show or the user did not choose stays as the row holds it.
    auto kept = [this, &rs](const QString& column) { return isEditing ? rs.value(column) : QVariant(); };
    quals::Row row;
    row.qualification = DataCombo1->code();
    // The date is converted from the typed form to ISO text. Unreadable text becomes an invalid
    // QDate without a message, so the check has to come beforehand.
    row.acquired = dateOn() ? QVariant(dates::iso(dates::parse(Text1->text()).value_or(QDate())))
                            : kept(QStringLiteral("取得年月日"));
    const QString chosen = necessity_.code();
    // No selected button means that the row held an empty or unknown code and the user left it
    // alone, so that code is written back.
    row.necessity = chosen.isEmpty() ? kept(QStringLiteral("業務必要性")) : QVariant(chosen);
    // The update searches with the old qualification, because row.qualification may already hold
    // the new one.
    if (isAdding) quals::insertRow(db, personnel::gPersonnelCode, row);
    else quals::updateRow(db, rs.value(QStringLiteral("社員Code")).toString(), qualificationBeforeEdit, row);
    // Hands back the key as saved, which matches the column given by keyColumn().
    return row.qualification;
}

QString frmJinjiSikaku::deleteQuestion() const {
    // Uses the text of the drop-down, since the row itself holds only the code.
    return QStringLiteral("資格・免許「%1」を削除しますか？").arg(DataCombo1->currentText());
}

void frmJinjiSikaku::deleteCurrent(const QSqlDatabase& db) {
    // The key is read from the loaded row, independent of what the controls show.
    quals::deleteRow(db, adoPrimaryRS.value(QStringLiteral("社員Code")).toString(),
                     adoPrimaryRS.value(QStringLiteral("資格・免許")).toString());
}
