/*
 * Runs the editor of any master that a CodeMasterSpec describes, so the masters differ by data and
 * not by class. The spec decides the code length, whether there is a date box, and whether a row
 * for an age or a parent code is added. The base form drives the checks and the display; this
 * class adds the extra field to both. Entries are addressed by RowId when stored or deleted,
 * because one Code may stand in several rows.
 */
#include "masters/screens/masterEditorForm.h"

#include "company/masterCodes.h"
#include "platform/dates.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

using frame::twips;

namespace masters {
namespace {

// The dated masters check their boxes as the employee-category master does (a one-digit code
// padded before its range test); every editor keeps a code as stored when it is typed as the
// same number, tests the empty boxes on saving and asks the delete question without an icon.
EditorRules rulesOf(const CodeMasterSpec& spec) {
    return {.padBeforeRangeTest = spec.dated, .saveTestsEmptyBoxes = true, .keepsStoredCodeForm = true,
            .deleteQuestionIcon = ui::Icon::None};
}

}  // namespace

// The base class is initialized before spec_, so its arguments look the spec up again instead of
// reading the member.
MasterEditorForm::MasterEditorForm(Master master, QWidget* parent)
    : CodeMasterForm(parent, codeMasterSpec(master).helpTopic, rulesOf(codeMasterSpec(master))),
      master_(master),
      spec_(codeMasterSpec(master)) {
    setupUi();
    load();
}

void MasterEditorForm::setupUi() {
    setObjectName(spec_.formName);
    setWindowTitle(spec_.table);
    setupCodeAndName(spec_.nameColumn + QStringLiteral(":"), spec_.codeDigits);
    if (spec_.dated) addDateField();
    if (spec_.extra == ExtraField::None) {
        finishSetup();
        return;
    }
    // The extra field in the row below the last one.
    const int row = spec_.dated ? 3 : 2;
    // Rows are 360 twips apart, starting at 60 for the code. An undated master's extra field is
    // row 2, at 780, where the date would be; a dated one's is row 3, at 1140.
    const int top = 60 + 360 * row;
    addCaption(spec_.extraColumn + QStringLiteral(":"), top + 60, QStringLiteral("lblLabels(%1)").arg(row));
    QWidget* field = nullptr;
    if (spec_.extra == ExtraField::Age) {
        ageEdit = new QLineEdit(content());
        ageEdit->setObjectName(QStringLiteral("txtFields(%1)").arg(row));
        ageEdit->setGeometry(twips(1440), twips(top), twips(1755), twips(285));
        fields::digitsOnly(ageEdit, 2);
        auto* note = new QLabel(QStringLiteral("数字で0～99（歳）"), content());
        note->setObjectName(QStringLiteral("Label3"));
        note->setGeometry(twips(3300), twips(top + 60), twips(1800), twips(255));
        note->setStyleSheet(QStringLiteral("color: blue;"));
        field = ageEdit;
    } else {
        parentCombo = new CodeCombo(content());
        parentCombo->setObjectName(QStringLiteral("DataCombo1"));
        parentCombo->setGeometry(twips(1440), twips(top), twips(3375), twips(300));
        field = parentCombo;
    }
    addCheckedField(field, [this] { return isExtraValid(); });
    // The grid and the form make room for the fourth row of a section.
    const int below = std::max(0, top + 300 + 135 - 1320);
    // For row 3, below is 1140 + 435 - 1320 = 255, so the grid starts at 1575 and the height is
    // 4545. For row 2 the sum is -105, which max() raises to 0, and the usual layout stays.
    finishSetup(1320 + below, 4290 + below);
}

void MasterEditorForm::load() {
    // The choices are read first, because loadEntries() ends in showCurrent(), which selects the
    // current entry's code in this combo.
    if (parentCombo) ui::attempt([&] { parentCombo->setList(readCodeList(connection(), extraChoicesStatement(master_))); });
    QVector<std::pair<QString, int>> columns{{QStringLiteral("Code"), 750}};
    switch (spec_.extra) {
    case ExtraField::None:
    case ExtraField::Age:
        columns << std::pair{spec_.nameColumn, 1875};
        if (spec_.dated) columns << std::pair{QStringLiteral("設定年月日"), 1875};
        if (spec_.extra == ExtraField::Age) columns << std::pair{spec_.extraColumn, 900};
        break;
    case ExtraField::Division:
        // Four columns in the grid's width.
        columns << std::pair{spec_.nameColumn, 1500} << std::pair{QStringLiteral("設定年月日"), 1300}
                << std::pair{spec_.extraColumn, 1500};
        break;
    case ExtraField::RelationshipGroup: columns << std::pair{spec_.nameColumn, 1875} << std::pair{spec_.extraColumn, 1875}; break;
    }
    // The record set and the grid use different statements: the first supplies the values for the
    // boxes, the second the columns as listed.
    loadEntries(entriesStatement(master_), entriesStatement(master_, EntryColumns::Listed), columns);
}

std::optional<QString> MasterEditorForm::codeRefusal(const QString& code, bool checkDuplicate) const {
    // The range alone for a code left as it was (and before a code is padded).
    if (!checkDuplicate) {
        // An empty code passes while the master has no entries, so an empty form raises no message
        // here. Saving still refuses it, through the empty-box test in checkAll().
        if (code.isEmpty() && records.isEmpty()) return std::nullopt;
        return company::codeRangeRefusal(code, spec_.codeDigits);
    }
    // The RowId tells the check which row is being edited; an added entry has no row yet and
    // passes null.
    return entryCodeRefusal(connection(), master_, code, !records.isEmpty(),
                            isAdding ? QVariant() : records.value(QStringLiteral("RowId")));
}

std::optional<QString> MasterEditorForm::nameRefusal(const QString& name) const { return entryNameRefusal(master_, name); }

QString MasterEditorForm::nameMessageLabel() const { return entryNameLabel(master_); }

// At most one of the two fields exists, as setupUi() builds one or neither. Without either the
// text is empty.
QString MasterEditorForm::extraText() const {
    if (ageEdit) return ageEdit->text();
    if (parentCombo) return parentCombo->chosenCode();
    return {};
}

bool MasterEditorForm::isExtraValid() {
    return passes([this] { return extraRefusal(connection(), master_, extraText()); });
}

void MasterEditorForm::showCurrent() {
    CodeMasterForm::showCurrent();
    const QVariant extra = records.value(spec_.extraColumn);
    if (ageEdit) ageEdit->setText(extra.toString());
    if (parentCombo) parentCombo->setCode(extra);
}

QVariant MasterEditorForm::store(const QSqlDatabase& db) {
    QDate since;
    // The date stays null for an undated master, and also when the text cannot be parsed.
    if (dateEdit) since = dates::parse(dateEdit->text()).value_or(QDate());
    const MasterEntry entry{codeEdit->text(), nameEdit->text(), since, extraText()};
    return storeEntry(carrier_.get(), db, master_, entry, isAdding ? QVariant() : records.value(QStringLiteral("RowId")));
}

bool MasterEditorForm::isDeletable() {
    const QVariant row = records.value(QStringLiteral("RowId"));
    return passes([&]() -> std::optional<Refusal> {
        // Looked up inside the check, so that a failing query is reported and refuses the
        // deletion. deleteQuestion() reads the result, so isDeletable() has to run first for the
        // same entry.
        codeStaysInOtherRows_ = codeHasOtherRows(connection(), master_, row);
        return entryDeleteRefusal(connection(), master_, row);
    });
}

QString MasterEditorForm::deleteQuestion() const {
    const QString code = records.value(QStringLiteral("Code")).toString();
    QString question = QStringLiteral(" %1 %2 を削除しますか？").arg(code, records.value(spec_.nameColumn).toString());
    // If two rows hold Code 05, deleting one adds the note that the other rows with 05 remain. The
    // code is filled in before the text is appended, so the name is not searched for placeholders.
    if (codeStaysInOtherRows_) question += QStringLiteral("\n（Code %1 の他の行は残ります。）").arg(code);
    return question;
}

void MasterEditorForm::deleteCurrent(const QSqlDatabase& db) {
    // Deletes by RowId, since the Code alone could match several rows. Unlike storeEntry(), this
    // call is given no carrier.
    deleteEntry(db, master_, records.value(QStringLiteral("RowId")));
}

}  // namespace masters
