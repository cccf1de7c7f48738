#pragma once
// The allowances of the company (C手当設定テーブル): code "01"-"99", name, table kind (表種区分,
// an AllowanceTableKind of C手当タイプマスタ) and whether it is in use; at most ten in use. Every
// other wage table names an allowance by its code, so a changed or deleted code is carried into
// them with the settings row, in one transaction.
#include "company/codeCarryOver.h"
#include "platform/codeList.h"
#include "wage/design/designItems.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace wage::design {

// Allowances that may be in use at once: the per-person screen has ten allowance rows.
constexpr int kMaxAllowancesInUse = 10;

struct AllowanceSetting {
    QString code;  // two digits
    QString name;  // 手当名称
    QString kind;  // 表種区分
    bool inUse = false;
};

// The settings rows in numeric order of Code: Code, 手当名称, 表種区分, 表利用の有無.
QString allowanceSettingsStatement();
// The same rows for the list: the kind by its display text (empty when C手当タイプマスタ has no
// row of it) and the in-use flag as "True" / "False".
QString allowanceSettingsListStatement();
// The kinds of C手当タイプマスタ in numeric order: Code and display text.
CodeList allowanceKinds(const QSqlDatabase& db);

// A typed code as stored: one character gets a leading "0" ("7" -> "07").
QString paddedAllowanceCode(const QString& typed);
// The refusal of a typed code (shown under the title "入力エラー"), or nullopt: empty, not a
// number from 1 to 99, or (checkDuplicate) a code another allowance already has.
std::optional<QString> allowanceCodeRefusal(const QSqlDatabase& db, const QString& typed, bool checkDuplicate);

// The allowances in use (Code and 手当名称), in numeric order of Code.
QVector<PayItem> allowancesInUse(const QSqlDatabase& db);
// The table kind (表種区分) of an allowance, read afresh; Unknown when it has no settings row.
TableKind allowanceKind(const QSqlDatabase& db, const QString& code);
// Number of allowances in use, read afresh.
int allowancesInUseCount(const QSqlDatabase& db);

// Every column that holds an allowance code: the design tables, the matrix conditions used,
// the per-person rows, the model-wage and group tables of the wage file, and the bonus file's
// 基礎額 allowances.
const QVector<company::CodeColumn>& allowanceCodeColumns();

// Stores a settings row: a new one (codeBefore empty) or the row that had codeBefore; a changed
// code is carried into every allowance column. One transaction. Throws Failure.
void storeAllowanceSetting(const company::CodeCarrier& carrier, const QSqlDatabase& db, const AllowanceSetting& setting,
                           const QString& codeBefore);
// Deletes the allowance: its settings row and every row that names its code. One transaction.
// Throws Failure.
void deleteAllowance(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& code);

}  // namespace wage::design
