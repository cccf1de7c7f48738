/*
 * Keeps one wage state, created on first use, reset in place.
 */
#include "wage/intake/wageState.h"

namespace wage {

WorkState& work() {
    static WorkState state;
    return state;
}

void resetState() {
    work() = WorkState();
}

}  // namespace wage
