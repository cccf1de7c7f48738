#include "wage/intake/employeeSearch.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "company/snapshot.h"

#include <QSqlQuery>

namespace wage::intake {
namespace {

// The master's name column bears the name of the code column of the transfer row in force.
struct MasterSpec {
    const char* table;
    const char* column;
};
const MasterSpec kMasters[kOrgMasterCount] = {
    {"社員区分マスタ", "社員区分"}, {"所属大マスタ", "所属大"}, {"所属小マスタ", "所属小"},
    {"役職マスタ", "役職"},         {"職種マスタ", "職種"},     {"コースマスタ", "コース"},
};

QString u(const char* s) { return QString::fromUtf8(s); }

// In service on the date: the retirement flag off, or a retirement date on or after it.
const QString kInService = QStringLiteral("(r.退職フラグ IS NULL OR r.退職フラグ = 0 OR r.退職日 >= ?)");

}  // namespace

QVector<MasterItem> masterItems(const QSqlDatabase& db, OrgMaster master, const QDate& asOf, const QString& division) {
    const MasterSpec& spec = kMasters[int(master)];
    QString statement = QStringLiteral("SELECT Code, ") + sql::ident(u(spec.column)) + QStringLiteral(" FROM ") +
                        sql::ident(u(spec.table));
    QStringList where;
    QVariantList binds;
    if (master == OrgMaster::Section && asOf.isValid()) {
        where << QStringLiteral("所属大 = ?");
        binds << division;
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

bool SearchCriteria::hasOtherCriteria() const {
    if (!reading.isEmpty() || !sex.isEmpty()) return true;
    for (const QString& c : org)
        if (!c.isEmpty()) return true;
    return false;
}

QString prefixPattern(const QString& prefix) {
    QString p = prefix;
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p + QLatin1Char('%');
}

QVector<FoundEmployee> searchEmployees(const QSqlDatabase& db, const SearchCriteria& criteria,
                                       const QDate& referenceDate, const QDate& ageDate, const QDate& serviceDate) {
    if (!referenceDate.isValid()) throw Refusal(QStringLiteral("基準日が決まっていません。"));
    QStringList where{kInService};
    QVariantList binds{dates::iso(referenceDate)};
    if (!criteria.code.isEmpty()) {
        where << QStringLiteral("r.社員Code = ?");
        binds << criteria.code;
    } else if (criteria.hasOtherCriteria()) {
        // The organisation is that of the transfer row in force at the reference date.
        company::snapshot::build(db, {referenceDate, company::snapshot::Cutoff::OnOrBefore, ageDate, serviceDate, {},
                             company::snapshot::InService | company::snapshot::LatestTransfer | company::snapshot::InForce});
        if (!criteria.reading.isEmpty()) {
            where << QStringLiteral("r.フリガナ LIKE ? ESCAPE '\\'");
            binds << prefixPattern(criteria.reading);
        }
        if (!criteria.sex.isEmpty()) {
            where << QStringLiteral("r.性別 = ?");
            binds << criteria.sex;
        }
        for (int i = 0; i < kOrgMasterCount; ++i) {
            if (criteria.org[i].isEmpty()) continue;
            where << sql::ident(QStringLiteral("s"), u(kMasters[i].column)) + QStringLiteral(" = ?");
            binds << criteria.org[i];
        }
    }
    const QString statement = QStringLiteral("SELECT r.社員Code, r.氏名 FROM 履歴書テーブル r"
                                             " JOIN IdoChuusyutsuMax2 s ON s.社員Code = r.社員Code WHERE ") +
                              where.join(QStringLiteral(" AND ")) +
                              QStringLiteral(" ORDER BY CAST(r.社員Code AS INTEGER)");
    QSqlQuery q = sql::exec(db, statement, binds);
    QVector<FoundEmployee> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

}  // namespace wage::intake
