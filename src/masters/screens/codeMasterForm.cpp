/*
 * Builds and runs the part the master editors share: boxes with their checks, the grid, and the
 * switch between browsing and editing. A derived constructor calls setupCodeAndName(), adds its
 * own fields, then finishSetup() and loadEntries(). The fields and their checks sit in one ordered
 * list, which drives enabling, clearing, the validator and the checks on saving. The derived
 * form's codeRefusal() and nameRefusal() decide what is refused; this class shows the message and
 * keeps the old code for comparison.
 */
#include "masters/screens/codeMasterForm.h"

#include "company/companyState.h"
#include "company/masterCodes.h"
#include "masters/codeMasters.h"
#include "platform/dates.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/recordGrid.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using frame::twips;

namespace masters {
namespace {

const QString kInputError = QStringLiteral("入力エラー");

// Whether two codes are the same whole number ("1" and "01").
bool sameNumber(const QString& a, const QString& b) {
    // The flags matter because toInt() returns 0 for text that is no number. Without them an empty
    // code would equal "0", or another empty code.
    bool aNumber = false, bNumber = false;
    const int x = a.toInt(&aNumber), y = b.toInt(&bNumber);
    return aNumber && bNumber && x == y;
}

}  // namespace

// Builds no widgets and loads nothing. Loading needs nameColumn(), which is still pure virtual
// while this constructor runs, so the derived constructors do both.
CodeMasterForm::CodeMasterForm(QWidget* parent, int helpTopic, const EditorRules& rules)
    : RecordFormBase(parent, help::HelpArea::Personnel, helpTopic), rules_(rules) {}

QLabel* CodeMasterForm::addCaption(const QString& text, int top, const QString& objectName) {
    auto* l = new QLabel(text, content());
    l->setObjectName(objectName);
    l->setGeometry(twips(120), twips(top), twips(1215), twips(255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);  // a title as the company wrote it
    return l;
}

void CodeMasterForm::setupCodeAndName(const QString& nameCaption, int codeDigits) {
    QWidget* c = content();
    addCaption(QStringLiteral("Code:"), 120, QStringLiteral("lblLabels(0)"));
    nameLabel = addCaption(nameCaption, 480, QStringLiteral("lblLabels(1)"));
    codeEdit = new QLineEdit(c);
    codeEdit->setObjectName(QStringLiteral("txtFields(0)"));
    codeEdit->setGeometry(twips(1440), twips(60), twips(1755), twips(285));
    fields::digitsOnly(codeEdit, codeDigits);
    nameEdit = new QLineEdit(c);
    nameEdit->setObjectName(QStringLiteral("txtFields(1)"));
    nameEdit->setGeometry(twips(1440), twips(420), twips(3375), twips(285));
    const QString highest = codeDigits > 2 ? QStringLiteral("9999") : QStringLiteral("99");
    auto* note = new QLabel(QStringLiteral("数字で1～") + highest, c);
    note->setObjectName(QStringLiteral("Label1"));
    note->setGeometry(twips(3300), twips(120), twips(1395), twips(255));
    note->setStyleSheet(QStringLiteral("color: blue;"));
    entryGrid = new QTableView(c);
    entryGrid->setObjectName(QStringLiteral("DataGrid1"));
    // The code is registered first and the name second, so they are also checked in that order,
    // ahead of the fields a form adds later.
    addCheckedField(codeEdit, [this] { return isCodeValid(); });
    addCheckedField(nameEdit, [this] { return isNameValid(); });
}

void CodeMasterForm::addDateField() {
    addCaption(QStringLiteral("設定年月日:"), 840, QStringLiteral("lblLabels(2)"));
    dateEdit = new QLineEdit(content());
    dateEdit->setObjectName(QStringLiteral("txtFields(2)"));
    dateEdit->setGeometry(twips(1440), twips(780), twips(1755), twips(285));
    fields::dateBox(dateEdit);
    auto* example = new QLabel(QStringLiteral("入力例： 2000/4/1"), content());
    example->setObjectName(QStringLiteral("Label2"));
    example->setGeometry(twips(3300), twips(840), twips(1800), twips(255));
    example->setStyleSheet(QStringLiteral("color: blue;"));
    addCheckedField(dateEdit, [this] { return isDateValid(); });
}

void CodeMasterForm::addCheckedField(QWidget* field, std::function<bool()> check) {
    checkedFields_.push_back({field, std::move(check)});
}

void CodeMasterForm::finishSetup(int gridTop, int height) {
    entryGrid->setGeometry(twips(240), twips(gridTop), twips(5355), twips(2355));
    setupFrame(7650, height);
    fields::enterMovesOn(this);
    // A field registered after this loop would still be enabled, cleared and checked on saving,
    // but the validator would not know it. All addCheckedField() calls therefore come before
    // finishSetup().
    for (const auto& [field, check] : checkedFields_) {
        if (auto* box = qobject_cast<QLineEdit*>(field)) fields::selectAllOnFocus(box);
        validator.add(field, check);
    }
}

QSqlDatabase CodeMasterForm::connection() const { return company::connection(); }

void CodeMasterForm::loadEntries(const QString& statement, const QString& gridStatement,
                                 const QVector<std::pair<QString, int>>& gridColumns) {
    ui::attempt([&] {
        const QSqlDatabase db = connection();
        records.open(db, statement);
        gridRows.open(db, gridStatement);
        bindRecordGrid(entryGrid, &gridRows, &records, gridColumns);
        // The evaluation and bonus files are attached now, before any transaction of the editor.
        carrier_.attach(db, company::openFolderName());
    });
    // The form opens in the browsing state: boxes locked, grid visible, the current entry shown.
    setInputsEnabled(false);
    refreshButtons();
    showCurrent();
}

void CodeMasterForm::showCurrent() {
    codeEdit->setText(records.value(QStringLiteral("Code")).toString());
    nameEdit->setText(records.value(nameColumn()).toString());
    // dateEdit stays null in a master without addDateField(), so the date column is read only
    // where the box exists.
    if (dateEdit) {
        const QVariant since = records.value(QStringLiteral("設定年月日"));
        const QDate d = dates::fromStored(since);
        // A stored value that is no valid date is shown as its raw text, so the user sees what the
        // row holds instead of an empty box.
        dateEdit->setText(d.isValid() ? dates::longDate(d) : since.toString());
    }
}

void CodeMasterForm::setInputsEnabled(bool enabled) {
    for (const auto& [field, check] : checkedFields_) field->setEnabled(enabled);
    entryGrid->setVisible(!enabled);
    // Focus is set after the boxes are enabled, because a disabled box cannot take it.
    if (enabled) codeEdit->setFocus();
}

void CodeMasterForm::clearForAdd() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    for (const auto& [field, check] : checkedFields_) {
        // Line edits and code combos are the two kinds cleared here. A field of another type would
        // keep the last entry's value when adding, and needs its own case.
        if (auto* box = qobject_cast<QLineEdit*>(field)) box->clear();
        if (auto* combo = qobject_cast<CodeCombo*>(field)) combo->clearCode();
    }
    codeBeforeEdit_.clear();
}

void CodeMasterForm::beginEdit() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    // Taken from the box as showCurrent() filled it, before the user types. isCodeValid() compares
    // against it to see whether the code was changed.
    codeBeforeEdit_ = codeEdit->text();
}

bool CodeMasterForm::passes(const std::optional<QString>& refusal, const QString& title) {
    if (!refusal) return true;
    ui::message(*refusal, title, ui::Icon::Critical);
    return false;
}

bool CodeMasterForm::passes(const std::function<std::optional<Refusal>()>& check) {
    try {
        if (const auto refusal = check()) {
            ui::reportFailure(*refusal);
            return false;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        return false;
    }
    return true;
}

// Checks the code and also rewrites its box in padded form. With the range test first, a typed "0"
// is refused before the box is touched; with padding first, it becomes "00" and is then refused. A
// valid "5" ends as "05" either way, and the final test runs on that form.
bool CodeMasterForm::isCodeValid() {
    QString code = codeEdit->text();
    try {
        if (!rules_.padBeforeRangeTest && !passes(codeRefusal(code, false), kInputError)) return false;
        code = company::paddedTwoDigitCode(code);
        // Undoes the padding for an unchanged number: with "1" stored, a typed "1" or "01" is
        // padded to "01" and then put back to "1". It must stand before the comparison below, or
        // the entry would count as renamed and be searched for as a duplicate.
        if (rules_.keepsStoredCodeForm && isEditing && sameNumber(code, codeBeforeEdit_)) code = codeBeforeEdit_;
        codeEdit->setText(code);
        // A code left as it was needs no search for a duplicate.
        const bool checkDuplicate = isAdding || (isEditing && code != codeBeforeEdit_);
        return passes(codeRefusal(code, checkDuplicate), kInputError);
    } catch (const Error& e) {
        ui::reportFailure(e);
        return false;
    }
}

QString CodeMasterForm::nameMessageLabel() const { return nameLabel->text(); }

bool CodeMasterForm::isNameValid() { return passes(nameRefusal(nameEdit->text()), QStringLiteral("入力のエラー")); }

bool CodeMasterForm::isDateValid() { return passes(sinceDateRefusal(dateEdit->text()), kInputError); }

bool CodeMasterForm::checkAll() {
    if (rules_.saveTestsEmptyBoxes) {
        for (const auto& [box, label] : {std::pair{codeEdit, QStringLiteral("Code")}, std::pair{nameEdit, nameMessageLabel()}}) {
            if (!box->text().isEmpty()) continue;
            ui::message(QStringLiteral("未入力は許されません。･･･") + label, kInputError, ui::Icon::Critical);
            box->setFocus();
            return false;
        }
    }
    // Stops at the first refusal and puts the focus there, so one save shows one message. The
    // code's check may rewrite its box, so a box read after this holds the final form.
    for (const auto& [field, check] : checkedFields_) {
        if (!check()) {
            field->setFocus();
            return false;
        }
    }
    return true;
}

}  // namespace masters
