#include "wage/wageGlobals.h"

namespace wage {
void resetGlobals() {
    gWorkModeDiagnosis = gWorkModeDesign = gWorkModeAddChange = gWorkModePerPerson = gWorkModeRevision = false;
    gReferenceDate = gAgeDate = gServiceDate = gFamilyAgeDate = QDate();
    gEmployeeCode.clear();
    gPayTableKey.clear();
    gPayTableTitle.clear();
    gGradeType1 = gGradeType2 = gGradeType3 = false;
}
}  // namespace wage
