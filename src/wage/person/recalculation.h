#pragma once
// The recalculation of every per-person wage at a reference date, in one transaction: for each
// employee of the snapshot (IdoChuusyutsuMax2), with nothing carried over from the employee
// before,
//   - the adjustment row in force (C修正基本給) is carried to the date as the per-person screen
//     carries it when it opens (an employee without one gets none);
//   - the employee's saved basic-pay and allowance rows of their latest date on or before the
//     reference date are restored (an allowance switched off stays out) and priced again by the
//     pricing engine, a category or per-person item with the saved category or amount;
//   - the rows at the date are replaced by those whose item is in use, as the per-person
//     screen's save writes them (an item no longer in use is priced and counted, not written).
// A saved item missing from the settings, more saved rows at one date than the screen has,
// or any failing statement rolls the whole run back with a failure that names the employee; one
// whose cause lies in the company's files (sql::liesInTheFiles) names those files instead.
#include "wage/person/pricing.h"
#include "wage/person/wageDecision.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace wage::person {

// What the run wrote for one employee.
struct RecalculatedEmployee {
    QString employeeCode;
    // As the per-person screen totals the rows (an item no longer in use counted too), the
    // wage with the adjustment pay at the date.
    Totals totals;
    int basicPayRows = 0, allowanceRows = 0;  // rows written
};

// A message of the pricing and the employees it came up for, in the order met: those the
// per-person screen shows, and the grade-table items priced 0 for an empty grade, pay step or
// evaluation (Priced::emptyKey), which that screen shows as the empty input itself.
struct RecalculationNotice {
    Notice notice;
    QStringList employees;
    QStringList names;  // 氏名 of each of the employees, in their order
};

struct RecalculationResult {
    bool cancelled = false;  // the caller stopped the run: nothing was written
    int employees = 0;       // employees recalculated
    std::vector<RecalculationNotice> notices;  // each message once
};

struct RecalculationHooks {
    // After the employees are read (done 0) and after each employee; returning false stops the
    // run and rolls everything back.
    std::function<bool(int done, int total)> progress = {};
    // After each employee's rows are written (inside the transaction).
    std::function<void(const RecalculatedEmployee&)> employeeDone = {};
};

// How many persons the run reads at a time: enough that a read costs little per person, few
// enough that a large company's run holds little.
inline constexpr int kPersonsPerRead = 1000;

// Runs the recalculation at the reference date, the persons in 社員Code order, read
// personsPerRead at a time; commits unless stopped. Throws Failure (with everything rolled
// back).
RecalculationResult recalculateAll(const QSqlDatabase& db, const QDate& referenceDate,
                                   const RecalculationHooks& hooks = {}, int personsPerRead = kPersonsPerRead);

}  // namespace wage::person
