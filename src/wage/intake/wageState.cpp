#include "wage/intake/wageState.h"

namespace wage {

void resetState() {
    gWorkMode = WorkMode::None;
    gReferenceDate = gAgeDate = gServiceDate = gFamilyAgeDate = QDate();
    gEmployeeCode.clear();
    gPayTableKey.clear();
    gPayTableTitle.clear();
    gGradeTableType = GradeTableType::None;
    gAllowanceCode.clear();
    gAllowanceName.clear();
    gAllowanceTableKind.clear();
    gSelectOnePerson = gExcludeOvertime = gPreviousWageEntry = false;
}

}  // namespace wage
