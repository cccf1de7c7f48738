/*
 * Gives the shared employee search its caption and object name, and opens the previous-wage entry
 * for the chosen code only when constructed with opensEntry set; otherwise choosing just records
 * the code.
 */
#include "wage/intake/screens/previousWageEmployeeSearchForm.h"

#include "platform/screens/navigation.h"

PreviousWageEmployeeSearchForm::PreviousWageEmployeeSearchForm(bool opensEntry, const wage::intake::SearchDates& dates,
                                                               QWidget* parent)
    : EmployeeSearchForm(QStringLiteral("社員検索条件"), dates, parent), opensEntry_(opensEntry) {
    setObjectName(QStringLiteral("frmCSiborikomi1"));
}

void PreviousWageEmployeeSearchForm::openNextScreen(const QString& employeeCode) {
    if (opensEntry_) navigation::open(navigation::Screen::PreviousWageEntry, this, employeeCode);
}
