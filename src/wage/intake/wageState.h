#pragma once
// Module-level values of the wage side. The calling form sets them before it shows the next
// form; nothing is passed back through them. Forms read and write them; modules and engines
// take what they need as parameters.
#include <QDate>
#include <QString>

namespace wage {

// The work of the wage side; the wage menu chooses one (the original's five mode flags).
enum class WorkMode { None, Diagnosis, Design, AddChange, PerPerson, Revision };

inline WorkMode gWorkMode = WorkMode::None;

// The reference date of the current wage work and its calculation dates.
inline QDate gReferenceDate;
inline QDate gAgeDate;
inline QDate gServiceDate;
inline QDate gFamilyAgeDate;

// The employee the per-person screens work on (six-digit code).
inline QString gEmployeeCode;

// The pay table chosen in a selector: the item's code and name, and its grade-table type.
enum class GradeTableType { None, PayStepsNoEvaluation, PayStepsCumulativeEvaluation, EvaluationPitch };
inline QString gPayTableKey;
inline QString gPayTableTitle;
inline GradeTableType gGradeTableType = GradeTableType::None;

// The allowance chosen on the allowance-table choice screen: its Code, its name (手当名称) and
// its table kind (表種区分), for the design screen it opens.
inline QString gAllowanceCode;
inline QString gAllowanceName;
inline QString gAllowanceTableKind;

// The employee search was opened by the per-person menu's "one person" processing, of the
// kind without overtime; the previous-wage entry button has been used (never reset by it).
inline bool gSelectOnePerson = false;
inline bool gExcludeOvertime = false;
inline bool gPreviousWageEntry = false;

void resetState();

}  // namespace wage
