/*
 * Answers whether an item has a version in a design table and copies its latest earlier version to
 * a new date. The column list of a copy comes from the schema, so one statement serves tables of
 * different layouts as long as they have 基本給名称 and 基準日. The checks and the copy work on one table
 * at a time; keeping several tables in step is up to the caller's transaction.
 */
#include "wage/design/designVersions.h"

#include "company/schema.h"
#include "platform/db.h"

#include <QStringList>

namespace wage::design {
namespace {

// The columns of a wage table that a copy writes: all but the counter, in their order.
QStringList copiedColumns(const QString& table) {
    const schema::Table* t = schema::find(schema::Database::Wage, table);
    if (!t) throw Failure(QStringLiteral("設計テーブルがありません。"), table);
    QStringList out;
    for (const schema::Column& c : t->columns)
        if (c.type != schema::Type::Counter) out << c.name;
    return out;
}

}  // namespace

bool hasVersionAt(const QSqlDatabase& db, const QString& table, const QString& item, const QDate& date) {
    return sql::scalar(db,
                       QStringLiteral("SELECT count(*) FROM ") + sql::ident(table) +
                           QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ?"),
                       {item, sql::dateValue(date)})
               .toInt() > 0;
}

bool hasVersionOnOrBefore(const QSqlDatabase& db, const QString& table, const QString& item, const QDate& date) {
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(table) +
                           QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 <= ?)"),
                       {item, sql::dateValue(date)})
        .toBool();
}

int carryVersionForward(const QSqlDatabase& db, const QString& table, const QString& item, const QDate& date,
                        const CopyOrder& order) {
    // Without this test a second call for the same date would add the rows again.
    if (hasVersionAt(db, table, item, date)) return 0;
    const QStringList columns = copiedColumns(table);
    QStringList targets, sources;
    for (const QString& c : columns) {
        targets << sql::ident(c);
        // The date column selects a bound value in place of its own, which makes this the first
        // placeholder of the statement.
        sources << (c == QStringLiteral("基準日") ? QStringLiteral("?") : sql::ident(c));
    }
    const QString t = sql::ident(table);
    // With no earlier version max() yields null, the comparison matches no row and the count is 0.
    QString statement = QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + targets.join(QStringLiteral(", ")) +
                        QStringLiteral(") SELECT ") + sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t +
                        QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = (SELECT max(基準日) FROM ") + t +
                        QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 < ?) ORDER BY ") + order.orderBy;
    if (order.firstRowOnly) statement += QStringLiteral(" LIMIT 1");
    // The binds follow the placeholders: the new date in the select list, the item for the outer
    // and inner condition, then the date that the version must precede.
    return sql::execCount(db, statement, {sql::dateValue(date), item, item, sql::dateValue(date)});
}

}  // namespace wage::design
