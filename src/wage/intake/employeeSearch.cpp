/*
 * Finds employees with one SELECT whose conditions and bound values are gathered side by side.
 * Placeholders are positional, so a condition with a placeholder must be added together with its
 * value and in the same order. A search by code, or without criteria, reads the snapshot as it
 * stands; other criteria rebuild it first.
 */
#include "wage/intake/employeeSearch.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "company/snapshot.h"

#include <QSqlQuery>

namespace wage::intake {
namespace {

// In service on the date: the retirement flag off, or a retirement date on or after it.
const QString kInService = QStringLiteral("(r.退職フラグ IS NULL OR r.退職フラグ = 0 OR r.退職日 >= ?)");

}  // namespace

bool SearchCriteria::hasOtherCriteria() const {
    if (!reading.isEmpty() || !sex.isEmpty()) return true;
    for (const QString& c : org)
        if (!c.isEmpty()) return true;
    return false;
}

QVector<FoundEmployee> searchEmployees(const QSqlDatabase& db, const SearchCriteria& criteria,
                                       const QDate& referenceDate, const QDate& ageDate, const QDate& serviceDate) {
    if (!referenceDate.isValid()) throw Refusal(QStringLiteral("基準日が決まっていません。"));
    // kInService holds the first placeholder, so the reference date is the first bound value.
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
            where << sql::readingBeginsWith(QStringLiteral("r.フリガナ"));
            binds << sql::readingPrefix(criteria.reading);
        }
        if (!criteria.sex.isEmpty()) {
            where << QStringLiteral("r.性別 = ?");
            binds << criteria.sex;
        }
        // The index serves both as place in org and as OrgMaster value, so the codes must be
        // filled in the order of that enum.
        for (int i = 0; i < kOrgMasterCount; ++i) {
            if (criteria.org[i].isEmpty()) continue;
            where << sql::ident(QStringLiteral("s"), company::orgMaster(OrgMaster(i)).codeColumn) + QStringLiteral(" = ?");
            binds << criteria.org[i];
        }
    }
    // The join drops employees without a snapshot row. Codes are text, so they are cast for
    // sorting; otherwise "10" would come before "9".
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
