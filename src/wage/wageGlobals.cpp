/*
 * Keeps the wage work mode as five separate flags behind one enum, and clears the module-level
 * values of the wage side together.
 */
#include "wage/wageGlobals.h"

namespace wage {

void setWorkMode(WorkMode mode) {
    gWorkModeDiagnosis = mode == WorkMode::Diagnosis;
    gWorkModeDesign = mode == WorkMode::Design;
    gWorkModeAddChange = mode == WorkMode::AddChange;
    gWorkModePerPerson = mode == WorkMode::PerPerson;
    gWorkModeRevision = mode == WorkMode::Revision;
}

WorkMode workMode() {
    if (gWorkModeDiagnosis) return WorkMode::Diagnosis;
    if (gWorkModeDesign) return WorkMode::Design;
    if (gWorkModeAddChange) return WorkMode::AddChange;
    if (gWorkModePerPerson) return WorkMode::PerPerson;
    if (gWorkModeRevision) return WorkMode::Revision;
    return WorkMode::None;
}

void resetGlobals() {
    // None matches none of the five comparisons, so every mode flag is cleared.
    setWorkMode(WorkMode::None);
    // A default-constructed QDate is null, so isValid() is false until a date is set again.
    gReferenceDate = gAgeDate = gServiceDate = gFamilyAgeDate = QDate();
    gEmployeeCode.clear();
    gPayTableKey.clear();
    gPayTableTitle.clear();
    gGradeType1 = gGradeType2 = gGradeType3 = false;
    gSelectOnePerson = gExcludeOvertime = gPreviousWageEntry = false;
}

}  // namespace wage
