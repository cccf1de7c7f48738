#include "wage/intake/wageState.h"

namespace wage {

WorkState& work() {
    static WorkState state;
    return state;
}

void resetState() {
    work() = WorkState();
    gEmployeeCode.clear();
    gPayTableKey.clear();
    gPayTableTitle.clear();
    gGradeTableType = GradeTableType::None;
    gSelectOnePerson = gExcludeOvertime = false;
}

}  // namespace wage
