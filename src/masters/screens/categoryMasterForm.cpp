/*
 * Edits the employee categories on the shared code-master frame: the base form runs the checks and
 * shows the current row, and this class supplies the queries, refusals and database calls. Storing
 * and deleting go through the carrier that loadEntries() attaches, so the entries must be loaded
 * before either can run.
 */
#include "masters/screens/categoryMasterForm.h"

#include "masters/categoryMaster.h"
#include "platform/dates.h"

#include <QLineEdit>

namespace masters {

// The category master checks as it always has: a one-digit code is padded before its range
// test, the save runs the field checks alone, and the delete question asks with its icon.
CategoryMasterForm::CategoryMasterForm(QWidget* parent)
    : CodeMasterForm(parent, 3019, {.padBeforeRangeTest = true, .saveTestsEmptyBoxes = false, .deleteQuestionIcon = ui::Icon::Question}) {
    // The boxes must exist before loadEntries(), which fills them through showCurrent().
    setupUi();
    // The grid shows the dates as 2000/04/01.
    loadEntries(categoryStatement(),
                QStringLiteral("SELECT Code, 社員区分, replace(substr(設定年月日, 1, 10), '-', '/') AS 設定年月日 "
                               "FROM 社員区分マスタ ORDER BY CAST(Code AS INTEGER)"),
                {{QStringLiteral("Code"), 750}, {QStringLiteral("社員区分"), 1875}, {QStringLiteral("設定年月日"), 1875}});
}

void CategoryMasterForm::setupUi() {
    setObjectName(QStringLiteral("frmMastaSyain"));
    setWindowTitle(QStringLiteral("社員区分マスタ"));
    setupCodeAndName(QStringLiteral("社員区分:"));
    // Has to come before finishSetup(), which passes on only the checks registered so far.
    addDateField();
    finishSetup();
}

std::optional<QString> CategoryMasterForm::codeRefusal(const QString& code, bool checkDuplicate) const {
    return categoryCodeRefusal(connection(), code, !records.isEmpty(), checkDuplicate);
}

std::optional<QString> CategoryMasterForm::nameRefusal(const QString& name) const { return categoryNameRefusal(name); }

QVariant CategoryMasterForm::store(const QSqlDatabase& db) {
    const Category category{codeEdit->text(), nameEdit->text(), dates::parse(dateEdit->text()).value_or(QDate())};
    // An added category passes an empty old code. An edited one passes the code kept by
    // beginEdit(), so 05 retyped as 07 hands over both.
    storeCategory(carrier_.get(), db, category, isAdding ? QString() : codeBeforeEdit_);
    return category.code;
}

bool CategoryMasterForm::isDeletable() {
    return passes([this] { return categoryDeleteRefusal(connection(), records.value(QStringLiteral("Code")).toString()); });
}

QString CategoryMasterForm::deleteQuestion() const {
    // Both values go into one arg() call, so a "%1" inside a name is not taken for a placeholder.
    return QStringLiteral(" %1 %2 を削除しますか？\nこの社員区分を使う賃金表・評価・賞与の設定も削除されます。")
        .arg(records.value(QStringLiteral("Code")).toString(), records.value(QStringLiteral("社員区分")).toString());
}

void CategoryMasterForm::deleteCurrent(const QSqlDatabase& db) {
    deleteCategory(carrier_.get(), db, records.value(QStringLiteral("Code")).toString());
}

}  // namespace masters
