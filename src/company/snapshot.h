#pragma once
// The employee snapshot as of a date: the work tables that every wage screen reads.
//
//   IdoChuusyutsuNen   employees in service on the date, with age and length of service
//   IdoChuusyutsuMax   each employee's latest transfer date up to the cut-off
//   IdoChuusyutsuMax2  the transfer row in force of each employee in service, with age and
//                      service (and, where asked, the names of its six organisation codes)
//   Kazokunenrei       every family member whose relationship is in the masters, with age
//
// The wage work builds them for every employee in service on its reference date; the
// personnel search builds them as of its own date, for every employee whose retirement flag
// is off or for the employees it lists (its parameter sets are in personnel/).
//
// The tables are single shared copies: a build replaces what any earlier build left. Each
// build runs in one transaction, so a failure leaves the previous contents as they were.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace company::snapshot {

// Which transfer row is in force at the date: the latest one on or before it, or (in the
// revision work) the latest one strictly before it.
enum class Cutoff { OnOrBefore, StrictlyBefore };

// The tables a build refills. A table not named is left as it is and read as it stands by
// the ones that depend on it (IdoChuusyutsuMax2 joins the other two).
enum Table : unsigned {
    InService = 1,       // IdoChuusyutsuNen
    LatestTransfer = 2,  // IdoChuusyutsuMax
    InForce = 4,         // IdoChuusyutsuMax2
    Family = 8,          // Kazokunenrei
    AllTables = InService | LatestTransfer | InForce | Family,
};

// Who is in service (IdoChuusyutsuNen).
enum class InServiceRule {
    OnTheDate,  // the retirement flag off, or a retirement date on or after the reference date
    FlagOff,    // the retirement flag off, whatever the dates
};

// The employees a build covers (IdoChuusyutsuNen and IdoChuusyutsuMax).
enum class Scope {
    AllEmployees,
    Selection,  // the employees of the personnel side's selection table 社員絞込
};

struct Request {
    QDate referenceDate;  // who is in service; the transfer cut-off
    Cutoff cutoff = Cutoff::OnOrBefore;
    QDate ageDate;        // ages of the employees (InService)
    QDate serviceDate;    // lengths of service (InService)
    QDate familyAgeDate;  // family members' ages (Family)
    unsigned tables = AllTables;
    InServiceRule inService = InServiceRule::OnTheDate;
    Scope scope = Scope::AllEmployees;
    // IdoChuusyutsuMax2 holds the employees of IdoChuusyutsuNen with their age and service;
    // false: every employee of IdoChuusyutsuMax, age and service empty (retired employees).
    bool inForceOfInService = true;
    // Fills the six organisation names of IdoChuusyutsuMax2 from the master rows in force at
    // the reference date (for a section, a row under the transfer's division first); a code
    // without a master row leaves its name empty. False leaves all six empty.
    bool organisationNames = false;
};

// Rebuilds the requested tables in one transaction (joining the caller's transaction when
// one is open). Throws Failure, with the previous contents kept, when a statement fails,
// a date the request needs is missing, or an employee in service has no valid birth or hire
// date (the message names them).
void build(const QSqlDatabase& db, const Request& request);


// Rows of IdoChuusyutsuMax2.
int inForceCount(const QSqlDatabase& db);

// SQL for the whole years from one ISO date to another, the rule of dates::wholeYears (an
// anniversary on 29 February falls on 1 March in other years). The arguments are column
// names quoted with sql::ident whose values are valid ISO dates "YYYY-MM-DD...".
QString wholeYearsSql(const QString& from, const QString& to);

}  // namespace company::snapshot
