#pragma once
// The allowance design tables, one per table kind, each holding versions of an allowance's
// rows by 基準日 (手当名称 holds the allowance's Code): what the design screens enter, read and
// store, in the columns the per-person pricing and the printed tables read.
//
//   C手当一律金額 (Flat)             金額
//   C手当区分指定 (Category)         Code (the category, chosen on a person's row), 支給区分, 金額
//   C手当マトリックス (Matrix)       Code (rule number), 18 conditions (empty = any), 金額; the
//                                   conditions used in C手当マトリックスＹＮ
//   C手当家族 (Family)               Code, 続柄グループ区分, 扶養区分, 同居区分, 障害区分, 下限, 上限, 金額
//   C手当資格 (Qualification)        Code, 資格・免許, 業務必要性, 金額
#include "company/organisation.h"
#include "platform/codeList.h"
#include "wage/design/designItems.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <vector>

namespace wage::design {

// The table kinds of allowances (AllowanceTableKind), whose designed tables share one layout
// per kind; flat, category and matrix basic pay use the same layouts.
enum class AllowanceKind { Flat, Category, Matrix, Family, Qualification, PerPersonAmount };
// nullopt for the kinds of basic pay only and Unknown.
std::optional<AllowanceKind> allowanceKindOf(TableKind kind);
// The design table of a kind that has one (every kind but PerPersonAmount).
QString allowanceTableOf(AllowanceKind kind);

// Where the versions of a kind are kept: the allowance table of the kind (item column 手当名称),
// or for the flat, category and matrix kinds of basic pay the basic-pay table of the same
// layout (C基本給一律金額, C基本給区分指定, C基本給マトリックス; item column 基本給名称). The
// matrix tables name the conditions a version uses in their ＹＮ table; empty for other kinds.
struct PayTableSource {
    QString table;
    QString itemColumn;
    QString usedConditions;
};
// Empty table for a kind the side keeps no table of (per-person amounts; basic-pay family and
// qualification).
PayTableSource payTableSource(PaySide side, AllowanceKind kind);

// How a column of a design screen is entered.
enum class CellType {
    Code,    // the category's Code: digits, 1 to 99, unique in the version
    Text,    // free text within a byte limit (high)
    Choice,  // a code of a master, chosen by its name
    Number,  // digits from low to high
    Amount,  // whole yen, 0 to 99,999,999
};

struct AllowanceColumn {
    QString name;     // the column of the design table
    QString heading;  // the grid's heading
    CellType type = CellType::Choice;
    bool required = false;
    int low = 0, high = 0;  // Number: the range; Text: high is the byte limit
    QString master;         // Choice: the master table and its name column
    QString masterName;
    // A dated master: its rows are offered from their 設定年月日 on, a code named as at a date.
    std::optional<company::OrgMaster> datedMaster;
};
// The columns the design screen of a kind enters, in their order; the amount comes last.
const QVector<AllowanceColumn>& allowanceColumns(AllowanceKind kind);

// One row as entered: a value per column of allowanceColumns(kind) (codes, digits, text; empty
// for none).
using AllowanceRow = QStringList;

// The rows of the allowance's version dated the day, in the order they are printed and
// entered (the category table in stored order, the rule tables by Code).
std::vector<AllowanceRow> allowanceRowsAt(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance,
                                          const QDate& day);
// The same for the item of either side.
std::vector<AllowanceRow> payTableRowsAt(const QSqlDatabase& db, PaySide side, AllowanceKind kind, const QString& item,
                                         const QDate& day);
// Whether the allowance has a version on or before the date.
bool hasAllowanceVersion(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance, const QDate& date);

struct AllowanceVersion {
    QDate date;  // the version the rows come from; invalid when there is none
    std::vector<AllowanceRow> rows;
};
// What a design screen starts from at the date: the version dated the date, else a copy of the
// latest version before it, else nothing.
AllowanceVersion startingVersion(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance,
                                 const QDate& date);

// Why rows cannot be stored: the message (title "入力エラー") and the cell to correct.
struct RowsRefusal {
    QString text;
    int row = -1;
    int column = -1;
};
// The first refusal of the rows, or nullopt: a version needs a row, every required cell a
// value, numbers and amounts their ranges, a category code unique, a lower age bound not above
// the upper one.
std::optional<RowsRefusal> allowanceRowsRefusal(AllowanceKind kind, const std::vector<AllowanceRow>& rows);
// The same, as the design screen says it: a required list left empty (the family allowance's
// 続柄区分, the qualification allowance's 資格・免許) while its master has no row is also told
// where to register one (company::withEmptyMasterAdvice). Throws Failure.
std::optional<RowsRefusal> allowanceRowsRefusal(const QSqlDatabase& db, AllowanceKind kind,
                                                const std::vector<AllowanceRow>& rows);

// Replaces the allowance's version dated the day with the rows (the rule tables numbered 1, 2,
// ... in their order), and for the matrix its row of C手当マトリックスＹＮ with the conditions
// the rows use. One transaction. Throws Failure (nothing stored).
void saveAllowanceVersion(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance, const QDate& day,
                          const std::vector<AllowanceRow>& rows);

// The codes a Choice column offers at the date, once each, with their names, in numeric order
// of Code: of a dated master the codes with a row in force, named as at the date.
CodeList allowanceChoices(const QSqlDatabase& db, const AllowanceColumn& column, const QDate& date);
// The name of every code of a Choice column's master: of a dated master as at the date
// (company::namesInForce), else by the first row of a code that the master holds twice.
QHash<QString, QString> allowanceChoiceNames(const QSqlDatabase& db, const AllowanceColumn& column, const QDate& date);

// The titles of the five free items (自由マスタ1-5 of 会社テーブル); empty for an item not in use
// ("未設定") and when the company has no row.
QStringList freeItemTitles(const QSqlDatabase& db);

}  // namespace wage::design
