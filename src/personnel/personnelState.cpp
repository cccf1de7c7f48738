/*
 * Puts the menu mode, the open-all flag and the employee texts back to their initial values.
 */
#include "personnel/personnelState.h"

namespace personnel {

void resetState() {
    gPersonnelMode = PersonnelMode::None;
    gOpenAllListed = false;
    gPersonnelCode.clear();
    gPersonnelName.clear();
    gPersonnelJoinDate.clear();
    gPersonnelBirthDate.clear();
}

}  // namespace personnel
