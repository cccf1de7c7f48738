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

std::optional<OrgMaster> orgMasterOf(const QString& codeColumn) {
    for (int k = 0; k < kOrgMasterCount; ++k)
        if (orgMaster(OrgMaster(k)).codeColumn == codeColumn) return OrgMaster(k);
    return std::nullopt;
}

NamesTable namesInForceTable(OrgMaster master, const QDate& date, bool byDivision) {
    const OrgMasterSpec& spec = orgMaster(master);
    const QString keys = byDivision ? QStringLiteral("所属大, Code") : QStringLiteral("Code");
    // The limit is the day after, exclusive, so that a stored time of day does not matter.
    const QString setOn = QStringLiteral("IFNULL(設定年月日, '')");
    const QString inForce = QStringLiteral("(") + setOn + QStringLiteral(" < ?)");
    const QVariant limit = dates::iso(date.addDays(1));
    return {QStringLiteral("SELECT ") + keys + QStringLiteral(", nm, inForce FROM (SELECT ") + keys + QStringLiteral(", ") +
                sql::ident(spec.codeColumn) + QStringLiteral(" AS nm, ") + inForce +
                QStringLiteral(" AS inForce, ROW_NUMBER() OVER (PARTITION BY ") + keys + QStringLiteral(" ORDER BY ") +
                inForce + QStringLiteral(" DESC, CASE WHEN ") + inForce + QStringLiteral(" THEN ") + setOn +
                QStringLiteral(" END DESC, ") + setOn + QStringLiteral(", rowid) AS rk FROM ") + sql::ident(spec.table) +
                QStringLiteral(") WHERE rk = 1"),
            {limit, limit, limit}};
}

NameJoin nameJoin(OrgMaster master, const QString& codeExpression, const QString& alias, const QDate& date) {
    const NamesTable names = namesInForceTable(master, date);
    return {QStringLiteral(" LEFT JOIN (") + names.statement + QStringLiteral(") ") + alias + QStringLiteral(" ON ") + alias +
                QStringLiteral(".Code = ") + codeExpression,
            names.binds, alias + QStringLiteral(".nm")};
}

QHash<QString, QString> namesInForce(const QSqlDatabase& db, OrgMaster master, const QDate& date) {
    const NamesTable names = namesInForceTable(master, date);
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, nm FROM (") + names.statement + QStringLiteral(")"), names.binds);
    QHash<QString, QString> out;
    while (q.next()) out.insert(q.value(0).toString(), q.value(1).toString());
    return out;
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
