/*
 * Lists the pay items that keep a designed table, and finds, checks and deletes the dated versions
 * of one. kindTables turns a side and a kind into table names and an item column; versionDates,
 * versionExists and deleteVersion build their SQL from its answer, so a kind it maps to nothing
 * has no versions and nothing to delete. Table and column names go through sql::ident, while codes
 * and dates are bound as values.
 */
#include "wage/tables/catalogue.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "wage/design/gradeDesign.h"

#include <QSqlQuery>

namespace wage::tables {
namespace {

QString settingsTable(PaySide side) {
    return side == PaySide::BasicPay ? QStringLiteral("C基本給設定テーブル") : QStringLiteral("C手当設定テーブル");
}

// WHERE item = ? AND the date, on the kind's item column.
QString ofVersion(const QString& itemColumn) {
    // date() drops a time part, so a stored "2018-04-01 00:00:00" still matches the plain day.
    // Callers bind the code first, then the date.
    return QStringLiteral(" WHERE ") + sql::ident(itemColumn) + QStringLiteral(" = ? AND date(基準日) = ?");
}

}  // namespace

std::vector<CatalogueItem> catalogueItems(const QSqlDatabase& db, PaySide side) {
    const QString name = side == PaySide::BasicPay ? QStringLiteral("基本給名称") : QStringLiteral("手当名称");
    // Without coalesce a NULL 表種区分 would make the comparison NULL and drop the item from the list.
    // The cast puts code "10" after "9"; Code itself settles ties.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT Code, ") + sql::ident(name) + QStringLiteral(", 表種区分 FROM ") +
                                sql::ident(settingsTable(side)) +
                                QStringLiteral(" WHERE 表利用の有無 <> 0 AND coalesce(表種区分, '') <> ?"
                                               " ORDER BY CAST(Code AS INTEGER), Code"),
                            {design::storedCode(side, TableKind::PerPersonAmount)});
    std::vector<CatalogueItem> items;
    while (q.next()) items.push_back({q.value(0).toString(), q.value(1).toString(), design::tableKindOf(side, q.value(2).toString())});
    return items;
}

KindTables kindTables(PaySide side, TableKind kind) {
    if (!design::keepsTable(kind)) return {};
    if (const auto rule = design::allowanceKindOf(kind)) {
        const design::PayTableSource source = design::payTableSource(side, *rule);
        if (source.table.isEmpty()) return {};
        KindTables t{source.itemColumn, source.table, {source.table}};
        if (!source.usedConditions.isEmpty()) t.parts << source.usedConditions;
        return t;
    }
    // The kinds still left belong to basic pay alone, so the allowance side keeps no table for
    // them.
    if (side != PaySide::BasicPay) return {};
    const QString item = QStringLiteral("基本給名称");
    if (const auto ageService = design::ageServiceKindOf(kind)) {
        const design::AgeServiceTables& a = design::ageServiceTables(*ageService);
        // Versions are read from the pay table, so a design with rows only in the other tables
        // shows no date.
        return {item, a.payTable, {a.amounts, a.header, a.bands, a.payTable}};
    }
    // The dereference relies on the other table-keeping kinds having returned above; a new one
    // needs its own branch before this line.
    const design::GradeTables& g = design::tablesOf(*design::gradeTypeOf(kind));
    KindTables t{item, g.payTable, {g.steps, g.header, g.grades, g.payTable, g.payGrades}};
    // The evaluation stages or letters are part of the version: left behind, a later pricing
    // would take them for the item's latest letters.
    if (!g.extra.isEmpty()) t.parts << g.extra;
    return t;
}

std::vector<QDate> versionDates(const QSqlDatabase& db, PaySide side, TableKind kind, const QString& code) {
    const KindTables t = kindTables(side, kind);
    std::vector<QDate> out;
    if (t.versions.isEmpty()) return out;
    // A version has many rows, which DISTINCT folds into one date. Sorting the ISO text is sorting
    // by time.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT DISTINCT date(基準日) FROM ") + sql::ident(t.versions) +
                                QStringLiteral(" WHERE ") + sql::ident(t.itemColumn) +
                                QStringLiteral(" = ? AND 基準日 IS NOT NULL ORDER BY 1"),
                            {code});
    while (q.next()) out.push_back(dates::fromStored(q.value(0)));
    return out;
}

bool versionExists(const QSqlDatabase& db, const TableVersion& version) {
    const KindTables t = kindTables(version.side, version.kind);
    if (t.versions.isEmpty()) return false;
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(t.versions) + ofVersion(t.itemColumn) +
                           QStringLiteral(")"),
                       {version.code, dates::iso(version.date)})
        .toBool();
}

// The deletion of frmChinginhyou's Command3: every table of the kind, in one transaction.
void deleteVersion(const QSqlDatabase& db, const TableVersion& version) {
    const KindTables t = kindTables(version.side, version.kind);
    // A statement that throws skips the commit, so a version is never left half deleted.
    sql::Transaction transaction(db);
    for (const QString& table : t.parts)
        sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(table) + ofVersion(t.itemColumn),
                  {version.code, dates::iso(version.date)});
    transaction.commit();
}

QString deletionQuestion(const TableVersion& version) {
    return QStringLiteral(" ") + dates::longDate(version.date) + QStringLiteral(" ") + version.name +
           QStringLiteral(" を削除しますか？");
}

}  // namespace wage::tables
