#include "company/organisation.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>
#include <QStringList>

namespace company {

const OrgMasterSpec& orgMaster(OrgMaster master) {
    static const OrgMasterSpec specs[kOrgMasterCount] = {
        {QStringLiteral("社員区分マスタ"), QStringLiteral("社員区分"), QStringLiteral("社員区分名")},
        {QStringLiteral("所属大マスタ"), QStringLiteral("所属大"), QStringLiteral("所属大名")},
        {QStringLiteral("所属小マスタ"), QStringLiteral("所属小"), QStringLiteral("所属小名")},
        {QStringLiteral("役職マスタ"), QStringLiteral("役職"), QStringLiteral("役職名")},
        {QStringLiteral("職種マスタ"), QStringLiteral("職種"), QStringLiteral("職種名")},
        {QStringLiteral("コースマスタ"), QStringLiteral("コース"), QStringLiteral("コース名")},
    };
    return specs[int(master)];
}

QVector<MasterItem> masterItems(const QSqlDatabase& db, OrgMaster master, const QDate& asOf,
                                const std::optional<QString>& division) {
    const OrgMasterSpec& spec = orgMaster(master);
    QString statement = QStringLiteral("SELECT Code, ") + sql::ident(spec.codeColumn) + QStringLiteral(" FROM ") +
                        sql::ident(spec.table);
    QStringList where;
    QVariantList binds;
    if (master == OrgMaster::Section && division) {
        where << QStringLiteral("所属大 = ?");
        binds << *division;
    }
    if (asOf.isValid()) {
        where << QStringLiteral("設定年月日 < ?");
        binds << dates::iso(asOf.addDays(1));
    }
    if (!where.isEmpty()) statement += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    statement += QStringLiteral(" ORDER BY CAST(Code AS INTEGER)");
    QSqlQuery q = sql::exec(db, statement, binds);
    QVector<MasterItem> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

}  // namespace company
