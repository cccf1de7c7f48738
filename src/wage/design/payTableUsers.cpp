/*
 * Pairs the basic-pay items or allowances in use with the employees who currently have them. One
 * query lists the items and records the position of each code; a second walks the employees' rows
 * and appends each one to its item through that index. Both queries are shared by the two sides,
 * which differ only in the table and column names chosen beforehand.
 */
#include "wage/design/payTableUsers.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <QHash>
#include <QSqlQuery>

namespace wage::design {
namespace {

struct SideTables {
    QString settings, nameColumn, kinds, rows, itemColumn;
};

SideTables tablesOf(PaySide side) {
    if (side == PaySide::BasicPay)
        return {QStringLiteral("C基本給設定テーブル"), QStringLiteral("基本給名称"), QStringLiteral("C基本給タイプマスタ"),
                QStringLiteral("C新賃金体系基本給"), QStringLiteral("基本給")};
    return {QStringLiteral("C手当設定テーブル"), QStringLiteral("手当名称"), QStringLiteral("C手当タイプマスタ"),
            QStringLiteral("C新賃金体系手当"), QStringLiteral("手当")};
}

}  // namespace

QVector<PayTableUsage> payTableUsage(const QSqlDatabase& db, PaySide side, const QDate& date) {
    const SideTables t = tablesOf(side);
    QVector<PayTableUsage> items;
    QHash<QString, int> byCode;
    // The kind text comes from a subquery and not a join, so an item whose kind is not listed
    // still appears.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT s.Code, s.") + sql::ident(t.nameColumn) + QStringLiteral(", (SELECT k.表種区分 FROM ") +
                                    sql::ident(t.kinds) + QStringLiteral(" k WHERE k.Code = s.表種区分 LIMIT 1) FROM ") +
                                    sql::ident(t.settings) +
                                    QStringLiteral(" s WHERE s.表利用の有無 <> 0 ORDER BY CAST(s.Code AS INTEGER), s.ID"));
    while (q.next()) {
        const QString code = q.value(0).toString();
        // If a code occurs twice, the index keeps the first position, and users are added there.
        if (!byCode.contains(code)) byCode.insert(code, int(items.size()));
        items.push_back({code, q.value(1).toString(), q.value(2).toString(), {}});
    }

    // Each snapshot employee's rows of his latest date on or before the reference date.
    const QString rows = sql::ident(t.rows);
    // The latest day is found per employee, not per item: with A and B in April and only A in
    // October, a December date yields A alone. Several rows on that day all count.
    QSqlQuery u = sql::exec(
        db,
        QStringLiteral("SELECT s.社員Code, (SELECT r.氏名 FROM 履歴書テーブル r WHERE r.社員Code = s.社員Code LIMIT 1), p.") +
            sql::ident(t.itemColumn) + QStringLiteral(", p.基準日 FROM IdoChuusyutsuMax2 s JOIN (SELECT 社員Code AS code,"
                                                     " max(date(基準日)) AS day FROM ") +
            rows + QStringLiteral(" WHERE date(基準日) <= ? GROUP BY 社員Code) latest ON latest.code = s.社員Code JOIN ") + rows +
            QStringLiteral(" p ON p.社員Code = s.社員Code AND date(p.基準日) = latest.day ORDER BY s.rowid, p.ID"),
        {dates::iso(date)});
    while (u.next()) {
        const QVariant item = u.value(2);
        if (item.isNull()) continue;
        const auto found = byCode.constFind(item.toString());
        // Rows naming an item that is not in use are skipped.
        if (found == byCode.constEnd()) continue;
        items[*found].users.push_back({u.value(0).toString(), u.value(1).toString(), dates::fromStored(u.value(3))});
    }
    return items;
}

}  // namespace wage::design
