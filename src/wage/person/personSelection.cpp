/*
 * Lists the employees in service at a date, narrowed to a group or to a pay pattern, and the
 * patterns on offer. Both employee lists put a condition beginning with AND between the shared
 * kInService and kCodeOrder, and persons() turns the rows into ListedPerson. Bound values follow
 * the text: the service date first, then those of the added condition.
 */
#include "wage/person/personSelection.h"

#include "platform/db.h"

#include <QSqlQuery>

namespace wage::person {
namespace {

// The snapshot's employees in service on the date (bound first), with their names.
const QString kInService = QStringLiteral(
    "SELECT s.社員Code, r.氏名 FROM IdoChuusyutsuMax2 s JOIN 履歴書テーブル r ON r.社員Code = s.社員Code"
    " WHERE (r.退職フラグ IS NULL OR r.退職フラグ = 0 OR r.退職日 >= ?)");
// "9" sorts before "10"; the text then orders codes of equal number, such as "7" and "007".
const QString kCodeOrder = QStringLiteral(" ORDER BY CAST(s.社員Code AS INTEGER), s.社員Code");

std::vector<ListedPerson> persons(QSqlQuery q) {
    std::vector<ListedPerson> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

}  // namespace

std::vector<ListedPerson> groupPersons(const QSqlDatabase& db, const QDate& referenceDate,
                                       const GroupCondition& group) {
    return persons(sql::exec(db, kInService + group.sql(QStringLiteral("s")) + kCodeOrder,
                             QVariantList{sql::dateValue(referenceDate)} + group.binds()));
}

// The latest header is picked before its pattern is compared, so a pattern that only an older
// header carries does not match. Without a header the subquery is NULL and the employee is left
// out.
std::vector<ListedPerson> patternPersons(const QSqlDatabase& db, const QDate& referenceDate,
                                         const QString& patternCode) {
    // The header in force: the latest 基準日 before the day after the date (a stored time of
    // day does not matter).
    return persons(sql::exec(db,
                             kInService +
                                 QStringLiteral(" AND (SELECT h.基本給パターンナンバー FROM C修正基本給 h"
                                                " WHERE h.社員Code = s.社員Code AND h.基準日 < ?"
                                                " ORDER BY h.基準日 DESC LIMIT 1) = ?") +
                                 kCodeOrder,
                             {sql::dateValue(referenceDate), sql::dateValue(referenceDate.addDays(1)), patternCode}));
}

std::vector<PayPattern> offeredPatterns(const QSqlDatabase& db) {
    // In SQL a NULL 表示の有無 does not satisfy <> 0, so such a pattern is not offered.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, 基本給組合せパターン名称 FROM C基本給組合せパターン名称"
                                               " WHERE 表示の有無 <> 0 ORDER BY CAST(Code AS INTEGER), Code"));
    std::vector<PayPattern> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

}  // namespace wage::person
