/*
 * Finds the basic-pay items in use of the given table kinds with a single query, binding one
 * placeholder per kind.
 */
#include "wage/design/designItems.h"

#include "platform/db.h"

#include <QSqlQuery>

namespace wage::design {

QVector<PayItem> itemsInUse(const QSqlDatabase& db, std::initializer_list<TableKind> kinds) {
    QStringList marks;
    QVariantList binds;
    for (TableKind k : kinds) {
        marks << QStringLiteral("?");
        binds << storedCode(PaySide::BasicPay, k);
    }
    // Codes are stored as text, so the CAST puts 2 before 10; the plain Code then settles the
    // order of codes with equal numbers.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT Code, 基本給名称 FROM C基本給設定テーブル WHERE 表利用の有無 <> 0 AND 表種区分 IN (") +
                                marks.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY CAST(Code AS INTEGER), Code"),
                            binds);
    QVector<PayItem> out;
    while (q.next()) out << PayItem{q.value(0).toString(), q.value(1).toString()};
    return out;
}

}  // namespace wage::design
