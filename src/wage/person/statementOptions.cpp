/*
 * Stores the switches, title and comment of each statement kind in that kind's own options table.
 * Reading and writing both build their column list by looping over the StatementOption values, so
 * the enum's order ties column names, query results and bound values together. Both first look up
 * the row to use through firstRowId, which makes an empty table a Failure instead of a silent
 * no-op.
 */
#include "wage/person/statementOptions.h"

#include "company/schema.h"
#include "platform/db.h"
#include "platform/errors.h"

#include <QSqlQuery>
#include <QStringList>

namespace wage::person {

QString optionColumn(StatementOption option) {
    // The array is indexed by the enum value, so its order must follow StatementOption;
    // StatementOptionCount itself is not a valid argument.
    static const char* const columns[StatementOptionCount] = {"発行日",     "社員Code", "コメント", "みなし年齢",
                                                              "みなし勤続年数", "コース", "等級",     "号俸",
                                                              "評価",       "※新旧比較等", "※基準日", "※発行者"};
    return QString::fromUtf8(columns[option]);
}

// The enum counts from 0 and the tables from 1: PersonalWage is 1 and gives Meisai_2.
QString optionsTable(StatementKind kind) { return QStringLiteral("Meisai_%1").arg(int(kind) + 1); }

int commentLimit(StatementKind kind) {
    return schema::textLimit(schema::Database::Wage, optionsTable(kind), QStringLiteral("テキストコメント"));
}

namespace {

QString switchColumns() {
    QStringList columns;
    for (int i = 0; i < StatementOptionCount; ++i) columns << sql::ident(optionColumn(StatementOption(i)));
    return columns.join(QStringLiteral(", "));
}

QVariant firstRowId(const QSqlDatabase& db, StatementKind kind) {
    // min() yields one NULL row on an empty table, so the missing row shows up as a null value.
    const QVariant id = sql::scalar(db, QStringLiteral("SELECT min(ID) FROM ") + sql::ident(optionsTable(kind)));
    if (id.isNull())
        throw Failure(QStringLiteral("明細の設定（%1）がありません。").arg(optionsTable(kind)),
                      QStringLiteral("%1 has no row.").arg(optionsTable(kind)));
    return id;
}

}  // namespace

StatementOptions readStatementOptions(const QSqlDatabase& db, StatementKind kind) {
    const QVariant id = firstRowId(db, kind);
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT テキスト名称, テキストコメント, ") + switchColumns() +
                                QStringLiteral(" FROM ") + sql::ident(optionsTable(kind)) + QStringLiteral(" WHERE ID = ?"),
                            {id});
    q.next();
    StatementOptions o;
    o.title = q.value(0).toString();
    o.comment = q.value(1).toString();
    // The switches follow the two text columns: CommentOption is 2 and is read from value 4. A
    // NULL column reads as 0, thus off.
    for (int i = 0; i < StatementOptionCount; ++i) o.shown[std::size_t(i)] = q.value(2 + i).toLongLong() != 0;
    return o;
}

void writeStatementOptions(const QSqlDatabase& db, StatementKind kind, const StatementOptions& options) {
    sql::Transaction t(db);
    QString assignments = QStringLiteral("テキスト名称 = ?, テキストコメント = ?");
    QVariantList binds{options.title, options.comment};
    for (int i = 0; i < StatementOptionCount; ++i) {
        assignments += QStringLiteral(", ") + sql::ident(optionColumn(StatementOption(i))) + QStringLiteral(" = ?");
        binds << (options.shown[std::size_t(i)] ? 1 : 0);
    }
    // The ID belongs to the last placeholder, the one in WHERE, so it is bound after the title,
    // the comment and the switches.
    binds << firstRowId(db, kind);
    sql::exec(db, QStringLiteral("UPDATE ") + sql::ident(optionsTable(kind)) + QStringLiteral(" SET ") + assignments +
                      QStringLiteral(" WHERE ID = ?"),
              binds);
    t.commit();
}

}  // namespace wage::person
