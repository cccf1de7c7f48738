/*
 * Runs a query and copies its first two columns into a CodeList, keeping the statement's row
 * order.
 */
#include "platform/codeList.h"

#include "platform/db.h"

CodeList readCodeList(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    CodeList list;
    while (q.next()) list.push_back({q.value(0).toString(), q.value(1).toString()});
    return list;
}
