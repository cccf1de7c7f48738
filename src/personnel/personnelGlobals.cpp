/*
 * Clears and sets the globals that carry the chosen mode and the shown employee between the
 * personnel forms. Each setter takes a flag by reference, clears a whole group and then raises
 * that flag.
 */
#include "personnel/personnelGlobals.h"

namespace personnel {
void resetGlobals() {
    gPersonnelModeEditAll = gPersonnelModeEditSelected = gPersonnelModeEmployeeLedger = false;
    gPersonnelModeEmployeesToExcel = gPersonnelModeFamilyReport = gPersonnelModeFamilyToExcel = false;
    gPersonnelModeQualificationReport = gPersonnelModeQualificationsToExcel = false;
    gPersonnelModeRetirementDueList = gPersonnelModeRetire = false;
    gPersonnelModeRetiredList = gPersonnelModeReinstate = false;
    gOpenAllListed = false;
    gPersonnelCode.clear();
    gPersonnelName.clear();
    gPersonnelJoinDate.clear();
    gPersonnelBirthDate.clear();
}

void setSearchModeFlag(bool& flag) {
    // A mode flag missing from this list would stay on beside the newly chosen one.
    for (bool* f : {&gPersonnelModeEditAll, &gPersonnelModeEditSelected, &gPersonnelModeEmployeeLedger,
                    &gPersonnelModeEmployeesToExcel, &gPersonnelModeFamilyReport, &gPersonnelModeFamilyToExcel,
                    &gPersonnelModeQualificationReport, &gPersonnelModeQualificationsToExcel,
                    &gPersonnelModeRetirementDueList, &gPersonnelModeRetire})
        *f = false;
    // Set last, since flag is itself one of the globals the loop clears.
    flag = true;
}

void setRetireeModeFlag(bool& flag) {
    gPersonnelModeRetiredList = false;
    gPersonnelModeReinstate = false;
    flag = true;
}
}  // namespace personnel
