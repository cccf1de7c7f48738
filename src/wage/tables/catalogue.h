#pragma once
// The catalogue of designed wage tables (frmChinginhyou's engine): the basic-pay items and
// allowances in use that keep a table, the dates of the versions stored for one of them, and
// the deletion of one version from every table of its kind.
#include "wage/design/allowanceTables.h"
#include "wage/design/ageServiceTables.h"
#include "wage/design/designItems.h"
#include "wage/intake/wageState.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace wage::tables {

using design::PaySide;

// The kinds of table a version belongs to, on either side (表種区分 of C基本給設定テーブル:
// "01", "02", "03", "10", "11", "20", "21", "23"; of C手当設定テーブル: "1" to "5").
enum class TableKind {
    Flat,
    Category,
    Matrix,
    Family,         // allowances only
    Qualification,  // allowances only
    Age,            // basic pay only, and the three grade kinds
    Service,
    GradeNoEvaluation,
    GradeCumulativeEvaluation,
    GradeEvaluationPitch,
};
// The kind of a side's 表種区分; nullopt for the per-person kinds ("99", "9") and unknown codes.
std::optional<TableKind> tableKindOf(PaySide side, const QString& code);

// For the kinds that share the allowance tables' layouts (flat, category, matrix, family,
// qualification).
std::optional<design::AllowanceKind> ruleKindOf(TableKind kind);
std::optional<design::AgeServiceKind> ageServiceKindOf(TableKind kind);
std::optional<GradeTableType> gradeTypeOf(TableKind kind);

struct CatalogueItem {
    QString code;      // Code of the settings table
    QString name;      // 基本給名称 / 手当名称
    QString kindCode;  // 表種区分 as stored
};
// The items of the side in use whose kind keeps a table (not per person), in numeric order
// of Code.
std::vector<CatalogueItem> catalogueItems(const QSqlDatabase& db, PaySide side);

// One version of one item's table: what the outputs and the deletion work on.
struct TableVersion {
    PaySide side = PaySide::BasicPay;
    QString code;  // the item's Code, as the design tables hold it
    QString name;  // the item's name, the title of every output
    TableKind kind = TableKind::Flat;
    QDate date;    // 基準日 of the version
};

// The table whose rows make the versions of a kind (their dates), and every table that holds a
// part of a version, in the order they are deleted.
struct KindTables {
    QString itemColumn;  // 基本給名称 / 手当名称
    QString versions;
    QStringList parts;
};
KindTables kindTables(PaySide side, TableKind kind);

// The dates of the item's stored versions, oldest first.
std::vector<QDate> versionDates(const QSqlDatabase& db, PaySide side, TableKind kind, const QString& code);
// Whether the version has rows in the kind's version table.
bool versionExists(const QSqlDatabase& db, const TableVersion& version);

// Deletes the version's rows (item and date) from every table of its kind, in one
// transaction; Failure leaves every table as it was.
void deleteVersion(const QSqlDatabase& db, const TableVersion& version);

// The question before a deletion: " 2018年4月1日 〈name〉 を削除しますか？".
QString deletionQuestion(const TableVersion& version);

}  // namespace wage::tables
