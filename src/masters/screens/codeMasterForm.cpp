#include "masters/screens/codeMasterForm.h"

#include "company/companyState.h"
#include "company/masterCodes.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/recordGrid.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using frame::twips;

namespace masters {

CodeMasterForm::CodeMasterForm(QWidget* parent, int helpTopic) : RecordFormBase(parent, help::HelpArea::Personnel, helpTopic) {}

void CodeMasterForm::setupCodeAndName(const QString& nameCaption) {
    QWidget* c = content();
    const auto caption = [c](const QString& text, int top, const char* name) {
        auto* l = new QLabel(text, c);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(twips(120), twips(top), twips(1215), twips(255));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    caption(QStringLiteral("Code:"), 120, "lblLabels(0)");
    nameLabel = caption(nameCaption, 480, "lblLabels(1)");
    nameLabel->setTextFormat(Qt::PlainText);  // a title as the company wrote it
    codeEdit = new QLineEdit(c);
    codeEdit->setObjectName(QStringLiteral("txtFields(0)"));
    codeEdit->setGeometry(twips(1440), twips(60), twips(1755), twips(285));
    nameEdit = new QLineEdit(c);
    nameEdit->setObjectName(QStringLiteral("txtFields(1)"));
    nameEdit->setGeometry(twips(1440), twips(420), twips(3375), twips(285));
    auto* note = new QLabel(QStringLiteral("数字で1～99"), c);
    note->setObjectName(QStringLiteral("Label1"));
    note->setGeometry(twips(3300), twips(120), twips(1395), twips(255));
    note->setStyleSheet(QStringLiteral("color: blue;"));
    entryGrid = new QTableView(c);
    entryGrid->setObjectName(QStringLiteral("DataGrid1"));
    entryGrid->setGeometry(twips(240), twips(1320), twips(5355), twips(2355));
    checkedFields = {{codeEdit, [this] { return isCodeValid(); }}, {nameEdit, [this] { return isNameValid(); }}};
}

void CodeMasterForm::finishSetup() {
    setupFrame(7650, 4290);
    fields::digitsOnly(codeEdit, 2);
    codeEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    fields::enterMovesOn(this);
    for (const auto& [field, check] : checkedFields) {
        fields::selectAllOnFocus(field);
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
    setInputsEnabled(false);
    refreshButtons();
    showCurrent();
}

void CodeMasterForm::showCurrent() {
    codeEdit->setText(records.value(QStringLiteral("Code")).toString());
    nameEdit->setText(records.value(nameColumn()).toString());
}

void CodeMasterForm::setInputsEnabled(bool enabled) {
    for (const auto& [field, check] : checkedFields) field->setEnabled(enabled);
    entryGrid->setVisible(!enabled);
    if (enabled) codeEdit->setFocus();
}

void CodeMasterForm::clearForAdd() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    for (const auto& [field, check] : checkedFields) field->clear();
    codeBeforeEdit_.clear();
}

void CodeMasterForm::beginEdit() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    codeBeforeEdit_ = codeEdit->text();
}

bool CodeMasterForm::passes(const std::optional<QString>& refusal, const QString& title) {
    if (!refusal) return true;
    ui::message(*refusal, title, ui::Icon::Critical);
    return false;
}

bool CodeMasterForm::isCodeValid() {
    const QString code = company::paddedTwoDigitCode(codeEdit->text());
    codeEdit->setText(code);
    // A code left as it was needs no search for a duplicate.
    const bool checkDuplicate = isAdding || (isEditing && code != codeBeforeEdit_);
    try {
        return passes(codeRefusal(code, checkDuplicate), QStringLiteral("入力エラー"));
    } catch (const Error& e) {
        ui::reportFailure(e);
        return false;
    }
}

bool CodeMasterForm::isNameValid() { return passes(nameRefusal(nameEdit->text()), QStringLiteral("入力のエラー")); }

bool CodeMasterForm::checkAll() {
    for (const auto& [field, check] : checkedFields) {
        if (!check()) {
            field->setFocus();
            return false;
        }
    }
    return true;
}

bool CodeMasterForm::passesDeleteCheck(const std::function<std::optional<Refusal>()>& check) {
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

}  // namespace masters
