#pragma once
// Module-level values of the wage side. The calling form sets them before it shows the next
// form; nothing is passed back through them.
#include <QDate>
#include <QString>

// The work modes; the wage menu sets exactly one of them.
inline bool gWorkModeDiagnosis = false;
inline bool gWorkModeDesign = false;
inline bool gWorkModeAddChange = false;
inline bool gWorkModePerPerson = false;
inline bool gWorkModeRevision = false;

// The reference date of the current wage work and its calculation dates.
inline QDate gReferenceDate;
inline QDate gAgeDate;
inline QDate gServiceDate;
inline QDate gFamilyAgeDate;

// The employee the per-person screens work on (six-digit code).
inline QString gEmployeeCode;
// The pay table chosen in a selector: the item's code and name, and its grade-table type.
inline QString gPayTableKey;
inline QString gPayTableTitle;
inline bool gGradeType1 = false;
inline bool gGradeType2 = false;
inline bool gGradeType3 = false;

// The employee search was opened by the per-person menu's "one person" processing, of the
// kind without overtime; the previous-wage entry button has been used (never reset by it).
inline bool gSelectOnePerson = false;
inline bool gExcludeOvertime = false;
inline bool gPreviousWageEntry = false;

namespace wage {

enum class WorkMode { None, Diagnosis, Design, AddChange, PerPerson, Revision };

// Writes all five flags: the one of the mode set, the other four cleared.
void setWorkMode(WorkMode mode);
// The mode whose flag is set (the first in the order above when several are), None when none.
WorkMode workMode();

void resetGlobals();

}  // namespace wage
