/*
 * Rebuilds the snapshot work tables with SQL assembled from a Request. build() opens one
 * transaction and runs the requested builders, each of which empties its table before refilling
 * it. buildLatestTransfer finds each employee's latest transfer date, and buildInForce joins that
 * date back to the transfer rows and, where asked, to the ages from buildInService. The order in
 * build() therefore matters. Ages are computed inside the database by the expression from
 * wholeYearsSql, and rows with unreadable dates are looked for after the insert, while the
 * transaction can still be abandoned.
 */
#include "company/snapshot.h"

#include "company/organisation.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace company::snapshot {
namespace {

// A stored date the age computation can read: "YYYY-MM-DD", possibly followed by a time.
const QString kIsoDate = QStringLiteral("[0-9][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9]*");

QVariant iso(const QDate& d) { return sql::dateValue(d); }

// The build's employees, as a condition on a column holding 社員Code (empty for all).
QString inScope(const Request& r, const QString& codeColumn) {
    // The condition begins with AND, so a caller must append it to a statement that already has a
    // WHERE clause. It adds no placeholder, which leaves the caller's bind list unchanged.
    if (r.scope == Scope::AllEmployees) return {};
    return QStringLiteral(" AND ") + codeColumn + QStringLiteral(" IN (SELECT 社員Code FROM 社員絞込)");
}

// The builders call this before their DELETE, so a missing date is reported by its label instead
// of being bound into a statement.
void require(const QDate& d, const char* what) {
    if (!d.isValid())
        throw Refusal(QStringLiteral("社員データの取込に必要な日付（%1）がありません。").arg(QString::fromUtf8(what)));
}

// Employees in service whose birth or hire date cannot be used.
void checkEmployeeDates(const QSqlDatabase& db) {
    // NULL needs its own test because NOT NULL GLOB ? yields NULL, which WHERE does not accept.
    // The limit is one more than the ten codes shown: with 12 bad employees, 11 codes are read and
    // the last becomes "…", telling the user that the list goes on.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 社員Code FROM IdoChuusyutsuNen"
                                           " WHERE 生年月日 IS NULL OR NOT 生年月日 GLOB ?"
                                           " OR 入社日 IS NULL OR NOT 入社日 GLOB ?"
                                           " ORDER BY CAST(社員Code AS INTEGER) LIMIT 11"),
                            {kIsoDate, kIsoDate});
    QStringList codes;
    while (q.next()) codes << q.value(0).toString();
    if (codes.isEmpty()) return;
    if (codes.size() > 10) codes.last() = QStringLiteral("…");
    throw Refusal(QStringLiteral("生年月日または入社日が登録されていない社員がいます。\n社員Code: ") +
                     codes.join(QStringLiteral(", ")));
}

// Unlike an employee, a family member may lack a birth date: an empty string fails the first
// condition, and NULL <> '' is not true either. DISTINCT names an employee once however many
// members have a bad date.
void checkFamilyDates(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT DISTINCT 社員Code FROM Kazokunenrei"
                                           " WHERE 生年月日 <> '' AND NOT 生年月日 GLOB ?"
                                           " ORDER BY CAST(社員Code AS INTEGER) LIMIT 11"),
                            {kIsoDate});
    QStringList codes;
    while (q.next()) codes << q.value(0).toString();
    if (codes.isEmpty()) return;
    if (codes.size() > 10) codes.last() = QStringLiteral("…");
    throw Refusal(QStringLiteral("家族の生年月日が日付でない社員がいます。\n社員Code: ") + codes.join(QStringLiteral(", ")));
}

void buildInService(const QSqlDatabase& db, const Request& r) {
    require(r.referenceDate, "基準日");
    require(r.ageDate, "年齢算出年月日");
    require(r.serviceDate, "勤続年数算出年月日");
    sql::exec(db, QStringLiteral("DELETE FROM IdoChuusyutsuNen"));
    // Under OnTheDate an employee who retires on the reference date itself still counts. A set
    // flag without a retirement date leaves the employee out, since a comparison with NULL is not
    // true.
    const QString inService = r.inService == InServiceRule::OnTheDate
                                  ? QStringLiteral("(r.退職フラグ IS NULL OR r.退職フラグ = 0 OR r.退職日 >= p.ref)")
                                  : QStringLiteral("IFNULL(r.退職フラグ, 0) = 0");
    // The one-row subquery p lets each date be bound once and used by name wherever it is needed.
    // Its placeholders stand in the order age, service, reference, and the bind list below must
    // keep that order.
    const QString statement =
        QStringLiteral("INSERT INTO IdoChuusyutsuNen (社員Code, 生年月日, 入社日, 年齢算出年月日, 勤続年数算出年月日,"
                       " 年齢, 勤続年数)"
                       " SELECT r.社員Code, r.生年月日, r.入社日, p.age, p.service, ") +
        wholeYearsSql(sql::ident("r", "生年月日"), sql::ident("p", "age")) + QStringLiteral(", ") +
        wholeYearsSql(sql::ident("r", "入社日"), sql::ident("p", "service")) +
        QStringLiteral(" FROM 履歴書テーブル r, (SELECT ? AS age, ? AS service, ? AS ref) p WHERE ") + inService +
        inScope(r, QStringLiteral("r.社員Code"));
    sql::exec(db, statement, {iso(r.ageDate), iso(r.serviceDate), iso(r.referenceDate)});
    // The ages above are only kept when every employee's dates could be read.
    checkEmployeeDates(db);
}

// The scope of the request is not applied here: family rows are built for all employees even when
// the other tables cover a selection.
void buildFamily(const QSqlDatabase& db, const Request& r) {
    require(r.familyAgeDate, "家族年齢算出年月日");
    sql::exec(db, QStringLiteral("DELETE FROM Kazokunenrei"));
    // Both joins are inner: a member whose relationship or its group is missing from the
    // masters is left out. A member without a birth date gets -1 and no calculation date.
    const QString statement =
        QStringLiteral("INSERT INTO Kazokunenrei (社員Code, 続柄, 続柄グループ, 性別, 生年月日, 扶養, 同居, 障害,"
                       " 年齢算出年月日, 家族年齢)"
                       " SELECT k.社員Code, k.続柄, g.Code, k.性別, k.生年月日, k.扶養, k.同居, k.障害,"
                       " CASE WHEN k.生年月日 IS NULL OR k.生年月日 = '' THEN NULL ELSE p.d END,"
                       " CASE WHEN k.生年月日 IS NULL OR k.生年月日 = '' THEN -1 ELSE ") +
        wholeYearsSql(sql::ident("k", "生年月日"), sql::ident("p", "d")) +
        QStringLiteral(" END FROM 続柄グループマスタ g"
                       " JOIN 続柄マスタ r ON g.Code = r.続柄グループ"
                       " JOIN 家族テーブル k ON r.Code = k.続柄,"
                       " (SELECT ? AS d) p");
    sql::exec(db, statement, {iso(r.familyAgeDate)});
    // The check reads the rows just inserted, so a bad date on a member left out by the joins does
    // not stop the build. Its exception leaves build() before the commit.
    checkFamilyDates(db);
}

void buildLatestTransfer(const QSqlDatabase& db, const Request& r) {
    require(r.referenceDate, "基準日");
    // A transfer dated on the reference date is in force except in the revision work. The
    // bound limit is exclusive, so that a stored time of day does not matter.
    const QDate limit = r.cutoff == Cutoff::OnOrBefore ? r.referenceDate.addDays(1) : r.referenceDate;
    sql::exec(db, QStringLiteral("DELETE FROM IdoChuusyutsuMax"));
    // With a reference date of 1 April, OnOrBefore gives the limit 2 April and takes in a transfer
    // stored as 1 April with a time; StrictlyBefore gives 1 April and stops at 31 March. An
    // employee with no transfer before the limit gets no row, and so none in IdoChuusyutsuMax2.
    sql::exec(db,
              QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi)"
                             " SELECT 社員Code, MAX(異動日) FROM 異動テーブル WHERE 異動日 < ?") +
                  inScope(r, QStringLiteral("社員Code")) + QStringLiteral(" GROUP BY 社員Code"),
              {iso(limit)});
}

// Reads IdoChuusyutsuMax, and IdoChuusyutsuNen when inForceOfInService is set, as they stand at
// this moment. The column list and the select list grow side by side and must stay in the same
// order.
void buildInForce(const QSqlDatabase& db, const Request& r) {
    sql::exec(db, QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
    QString columns = QStringLiteral("社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, 年齢, 勤続年数,"
                                     " 等級, 号俸, 評語");
    // Without the join to IdoChuusyutsuNen the alias n does not exist, so literal NULLs keep the
    // two columns in place.
    QString select = QStringLiteral("m.社員Code, m.MAXIdoubi, i.社員区分, i.所属大, i.所属小, i.役職, i.職種, i.コース, ") +
                     (r.inForceOfInService ? QStringLiteral("n.年齢, n.勤続年数") : QStringLiteral("NULL, NULL")) +
                     QStringLiteral(", i.等級, i.号俸, i.評語");
    QString from =
        QStringLiteral("IdoChuusyutsuMax m JOIN 異動テーブル i ON i.社員Code = m.社員Code AND i.異動日 = m.MAXIdoubi");
    if (r.inForceOfInService) from += QStringLiteral(" JOIN IdoChuusyutsuNen n ON n.社員Code = m.社員Code");
    // Values are added in the same order as the join texts that hold their placeholders. Changing
    // one order without the other would bind values to the wrong joins.
    QVariantList binds;
    if (r.organisationNames) {
        for (int k = 0; k < kOrgMasterCount; ++k) {
            const OrgMaster master = OrgMaster(k);
            const OrgMasterSpec& spec = orgMaster(master);
            const QString alias = QStringLiteral("o%1").arg(k);
            const QString code = sql::ident(QStringLiteral("i"), spec.codeColumn);
            columns += QStringLiteral(", ") + sql::ident(spec.nameColumn);
            QString name = alias + QStringLiteral(".nm");  // nameJoin()'s name
            // A section is named among its division's sections first, by its code alone after.
            if (master == OrgMaster::Section) {
                // A section code may be named differently under each division, so this extra join
                // matches both division and code. COALESCE falls back to the join by code alone
                // when the division has no such row.
                const NamesTable ofDivision = namesInForceTable(master, r.referenceDate, true);
                from += QStringLiteral(" LEFT JOIN (") + ofDivision.statement +
                        QStringLiteral(") od ON od.所属大 = i.所属大 AND od.Code = ") + code;
                binds += ofDivision.binds;
                name = QStringLiteral("COALESCE(od.nm, ") + name + QStringLiteral(")");
            }
            // The alias carries the loop number (o0, o1 and so on), which keeps the joins of the
            // different masters apart in one statement.
            const NameJoin names = nameJoin(master, code, alias, r.referenceDate);
            from += names.join;
            binds += names.binds;
            select += QStringLiteral(", ") + name;
        }
    }
    sql::exec(db,
              QStringLiteral("INSERT INTO IdoChuusyutsuMax2 (") + columns + QStringLiteral(") SELECT ") + select +
                  QStringLiteral(" FROM ") + from,
              binds);
}

}  // namespace

QString wholeYearsSql(const QString& from, const QString& to) {
    // Comparing the month and day as text "MM-DD" is the anniversary rule: in a common year
    // no day lies between "02-29" and "03-01", so a 29 February counts from 1 March.
    const QString fromYear = QStringLiteral("CAST(substr(") + from + QStringLiteral(", 1, 4) AS INTEGER)");
    const QString toYear = QStringLiteral("CAST(substr(") + to + QStringLiteral(", 1, 4) AS INTEGER)");
    // SQLite yields 1 or 0 for the comparison, so a year is taken off while the anniversary is
    // still ahead. From 1990-06-15 to 2024-06-14 this gives 2024 - 1990 - 1 = 33, and a day later
    // 34. The outer parentheses let callers place the result inside a larger expression.
    return QStringLiteral("(") + toYear + QStringLiteral(" - ") + fromYear + QStringLiteral(" - (substr(") + from +
           QStringLiteral(", 6, 5) > substr(") + to + QStringLiteral(", 6, 5)))");
}

void build(const QSqlDatabase& db, const Request& request) {
    sql::Transaction tx(db);
    // The tables are bit flags, so any combination may be asked for. InForce comes last because it
    // joins tables filled above it; an exception from any step skips the commit.
    if (request.tables & InService) buildInService(db, request);
    if (request.tables & Family) buildFamily(db, request);
    if (request.tables & LatestTransfer) buildLatestTransfer(db, request);
    if (request.tables & InForce) buildInForce(db, request);
    tx.commit();
}


int inForceCount(const QSqlDatabase& db) {
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM IdoChuusyutsuMax2")).toInt();
}

}  // namespace company::snapshot
