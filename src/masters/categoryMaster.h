#pragma once
// The employee-category master (社員区分マスタ) without a window: its rows, the rules of its
// three fields, and storing and deleting a category together with the rows of the wage,
// evaluation and bonus files and the transfer history that name its code.
#include "company/codeCarryOver.h"
#include "platform/errors.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace masters {

// The categories in the numeric order of their codes: Code, 社員区分, 設定年月日.
QString categoryStatement();

// The refusal of a typed code (title "入力エラー") or nullopt: as the two-digit code lists
// check it, an empty box passing while the master has no rows (hasRows false); the duplicate
// test only when checkDuplicate.
std::optional<QString> categoryCodeRefusal(const QSqlDatabase& db, const QString& typed, bool hasRows, bool checkDuplicate);
// The refusal of the name (title "入力のエラー") or nullopt: not empty, no quotes, 16 bytes.
// The date box is checked as every dated master's (sinceDateRefusal of codeMasters.h).
std::optional<QString> categoryNameRefusal(const QString& name);

// One category as the master stores it.
struct Category {
    QString code;  // "01" to "99"
    QString name;
    QDate since;   // 設定年月日
};

// The columns that hold a category code: the matrices (and their copies of the wage revision)
// and the group settings of the wage file, the evaluation file's group tables, the bonus file's
// coefficients; a rename also reaches the transfer history (異動テーブル) and the snapshot of
// the reference-date intake (IdoChuusyutsuMax2), whose rows keep the category in use.
const QVector<company::CodeColumn>& categoryCodeColumns();

// Stores a category, new (codeBefore empty) or the one that had codeBefore; every rule is
// checked again (a Refusal names the broken one) and a changed code is carried into every
// column of categoryCodeColumns(), all in one transaction. Throws Refusal or Failure with
// nothing written.
void storeCategory(const company::CodeCarrier& carrier, const QSqlDatabase& db, const Category& category,
                   const QString& codeBefore);
// The refusal of deleting a category that a transfer row or the snapshot still holds ("異動データ
// に使用中…", "取込データに使用中…", title "削除制限"), or nullopt.
std::optional<Refusal> categoryDeleteRefusal(const QSqlDatabase& db, const QString& code);
// Deletes a category and the rows of the wage, evaluation and bonus files that name it, in one
// transaction. A category still in use is refused (categoryDeleteRefusal).
// Throws Refusal or Failure with nothing deleted.
void deleteCategory(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& code);

}  // namespace masters
