#include "masters/freeMasters.h"

#include "platform/db.h"

namespace masters {

std::array<QString, 5> freeMasterTitles(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 自由マスタ1, 自由マスタ2, 自由マスタ3, 自由マスタ4, 自由マスタ5 FROM 会社テーブル LIMIT 1"));
    if (!q.next())
        throw Failure(QStringLiteral("会社情報が登録されていません。"), QStringLiteral("会社テーブル has no row."));
    std::array<QString, 5> titles;
    for (int i = 0; i < 5; ++i) titles[size_t(i)] = q.value(i).toString();
    return titles;
}

bool isUsedTitle(const QString& title) { return title != QString::fromUtf8(kUnusedTitle); }

}  // namespace masters
