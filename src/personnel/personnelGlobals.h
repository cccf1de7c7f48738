#pragma once
// Module-level values of the personnel side. The personnel menus set one mode flag before they
// open the next form; the record forms hand the shown employee to their sub-forms.
#include <QString>

// The personnel menu modes. The first ten form the search group (one set at a time), the last
// two the retiree pair.
inline bool gPersonnelModeEditAll = false;
inline bool gPersonnelModeEditSelected = false;
inline bool gPersonnelModeEmployeeLedger = false;
inline bool gPersonnelModeEmployeesToExcel = false;
inline bool gPersonnelModeFamilyReport = false;
inline bool gPersonnelModeFamilyToExcel = false;
inline bool gPersonnelModeQualificationReport = false;
inline bool gPersonnelModeQualificationsToExcel = false;
inline bool gPersonnelModeRetirementDueList = false;
inline bool gPersonnelModeRetire = false;
inline bool gPersonnelModeRetiredList = false;
inline bool gPersonnelModeReinstate = false;

// The record form opens on every employee listed by the last personnel search.
inline bool gOpenAllListed = false;
// The employee the record form hands to its sub-forms (and the search to the record form),
// with the texts of its name, join date and birth date boxes as shown.
inline QString gPersonnelCode;
inline QString gPersonnelName;
inline QString gPersonnelJoinDate;
inline QString gPersonnelBirthDate;

namespace personnel {
void resetGlobals();

// A button of the search group: its flag set, the other nine of the group cleared; the retiree
// pair is left as it is.
void setSearchModeFlag(bool& flag);
// A button of the retiree pair: its flag set, the other one cleared; the search group is left.
void setRetireeModeFlag(bool& flag);
}
