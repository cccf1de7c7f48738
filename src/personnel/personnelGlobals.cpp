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
}  // namespace personnel
