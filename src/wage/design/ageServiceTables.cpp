/*
 * Rebuilds the age or service pay table of an item from its unrounded design amounts.
 * ageServiceTables() maps the kind to its set of tables, so the same code serves both.
 * createPayTable() first makes sure the design has a version at the date, then checks the ceiling,
 * works out the pitches and replaces the pay rows, all before a single commit.
 */
#include "wage/design/ageServiceTables.h"

#include "platform/db.h"
#include "platform/money.h"
#include "wage/design/designSettings.h"
#include "wage/design/designVersions.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace wage::design {
namespace {

// One row of the unrounded amounts. Of the stored pitch only its presence is kept, because the
// value is worked out anew.
struct SourceRow {
    QString years;
    Money amount;
    bool withPitch = false;
};

}  // namespace

const AgeServiceTables& ageServiceTables(AgeServiceKind kind) {
    // The values follow the member order of the struct: header, bands, amounts, pay table, years
    // column. Being static, they outlive the references handed out.
    static const AgeServiceTables age{"C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2", "C基本給年齢別",
                                      "C2014Nenrei", "年齢"};
    static const AgeServiceTables service{"C基本給勤続年数別設計テーブル1", "C基本給勤続年数別設計テーブル2",
                                          "C基本給勤続年数別", "C2014Kinzoku", "勤続年数"};
    return kind == AgeServiceKind::Age ? age : service;
}

std::optional<AgeServiceKind> ageServiceKindOf(TableKind kind) {
    if (kind == TableKind::Age) return AgeServiceKind::Age;
    if (kind == TableKind::Service) return AgeServiceKind::Service;
    return std::nullopt;
}

TableKind itemKindInUse(const QSqlDatabase& db, const QString& item) {
    return tableKindOf(PaySide::BasicPay,
                       sql::scalar(db, QStringLiteral("SELECT 表種区分 FROM C基本給設定テーブル WHERE 表利用の有無 <> 0 AND Code = ?"),
                                   {item})
                           .toString());
}

bool isDesigned(const QSqlDatabase& db, AgeServiceKind kind, const QString& item, const QDate& date) {
    return hasVersionOnOrBefore(db, ageServiceTables(kind).payTable, item, date);
}

AgeServiceResult createPayTable(const QSqlDatabase& db, AgeServiceKind kind, const QString& item, const QDate& date) {
    const AgeServiceTables& t = ageServiceTables(kind);
    const QVariant day = sql::dateValue(date);
    AgeServiceResult result;
    // Failure and Refusal are both thrown before the commit at the end, so the copied design
    // versions and the new pay rows are committed together or not at all.
    sql::Transaction tx(db);

    // The design at the date: each table from its own latest earlier version.
    const std::pair<QString, CopyOrder> copies[] = {
        {t.header, {QStringLiteral("ID"), true}}, {t.bands, {}}, {t.amounts, {}}};
    // The check comes after the copying: a table that still has no version at the date had no
    // earlier one to copy from.
    for (const auto& [table, order] : copies) {
        result.carried += carryVersionForward(db, table, item, date, order);
        if (!hasVersionAt(db, table, item, date))
            throw Failure(QStringLiteral("基準日以前の設計データがありません。"),
                          table + QStringLiteral(" 基本給名称 ") + item + QStringLiteral(" 基準日 ") + day.toString());
    }

    const QString unit = roundingUnitFor(db, date);
    std::vector<SourceRow> rows;
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + sql::ident(t.years) + QStringLiteral(", 金額, ピッチ FROM ") +
                                sql::ident(t.amounts) + QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ? ORDER BY ID"),
                            {item, day});
    while (q.next())
        rows.push_back({q.value(0).toString(), Money::fromVariant(q.value(1)), !q.value(2).toString().trimmed().isEmpty()});
    Money largest;
    for (const SourceRow& r : rows) largest = std::max(largest, r.amount);
    // Checked before the old pay rows are deleted.
    if (!rows.empty() && !rounding::withinCeiling(largest, unit))
        throw Refusal(rounding::ceilingText(unit), QStringLiteral("上限超過"), ui::Icon::Critical);

    // The pitch of a listed age: the rounded amount of the next higher listed age minus its
    // own. The highest age has no higher one, so it gets none.
    std::vector<int> order(rows.size());
    // Sorts positions and not the rows themselves, so rows and pitch keep the stored order in
    // which they are inserted below.
    for (int i = 0; i < int(rows.size()); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return rows[a].years.toInt() > rows[b].years.toInt(); });
    // Starts as null strings, so a row that gets no pitch is stored without one.
    std::vector<QVariant> pitch(rows.size(), QVariant(QMetaType(QMetaType::QString)));
    // order runs from the highest age down, so the entry before k is the next higher listed age,
    // even when years between are missing. With rounded amounts of 180000 at 20 and 183500 at 22,
    // the row for 20 gets 3500. Subtracting after rounding makes amount plus pitch meet the next
    // printed amount exactly.
    for (std::size_t k = 1; k < order.size(); ++k) {
        const SourceRow& own = rows[order[k]];
        if (own.withPitch)
            pitch[order[k]] = (rounding::roundToUnit(rows[order[k - 1]].amount, unit) -
                               rounding::roundToUnit(own.amount, unit))
                                  .format(QStringLiteral("0"));
    }

    // Clears only this item at this date, so repeating the run replaces its rows while other dates
    // keep theirs.
    sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(t.payTable) + QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ?"),
              {item, day});
    const QString insert = sql::insertStatement(
        t.payTable, {QStringLiteral("基本給名称"), QStringLiteral("基準日"), t.years, QStringLiteral("金額"), QStringLiteral("ピッチ")});
    // Inserted in the design's stored order.
    for (std::size_t i = 0; i < rows.size(); ++i)
        sql::exec(db, insert, {item, day, rows[i].years, rounding::roundToUnit(rows[i].amount, unit).toVariant(), pitch[i]});
    result.rows = int(rows.size());
    tx.commit();
    return result;
}

}  // namespace wage::design
