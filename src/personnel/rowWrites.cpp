/*
 * Runs a statement and compares its row count with one; the failure carries the count and the SQL
 * text.
 */
#include "personnel/rowWrites.h"

#include "platform/db.h"

namespace personnel {

void execOneRow(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    const int changed = sql::execCount(db, statement, binds);
    if (changed != 1)
        throw Failure(QStringLiteral("対象の行が見つかりません。"),
                      QStringLiteral("%1 行が該当: %2").arg(changed).arg(statement));
}

}  // namespace personnel
