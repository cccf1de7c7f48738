#include "personnel/rowWrites.h"

#include "platform/db.h"

namespace personnel {

QVariant orNull(const QVariant& value) {
    if (value.isNull() || value.toString().isEmpty()) return QVariant();
    return value;
}

void execOneRow(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    const int changed = sql::execCount(db, statement, binds);
    if (changed != 1)
        throw sql::Error(QStringLiteral("対象の行が見つかりません（%1 行が該当）。").arg(changed));
}

}  // namespace personnel
