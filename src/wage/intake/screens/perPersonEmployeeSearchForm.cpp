/*
 * Gives the shared employee search its caption and object name, and opens the per-person wage
 * screen for the chosen code only when constructed for processing without overtime; otherwise
 * choosing just records the code.
 */
#include "wage/intake/screens/perPersonEmployeeSearchForm.h"

#include "platform/screens/navigation.h"

PerPersonEmployeeSearchForm::PerPersonEmployeeSearchForm(bool withoutOvertime, const wage::intake::SearchDates& dates,
                                                         QWidget* parent)
    : EmployeeSearchForm(QStringLiteral("検索条件"), dates, parent), withoutOvertime_(withoutOvertime) {
    setObjectName(QStringLiteral("frmCSiborikomi2"));
}

void PerPersonEmployeeSearchForm::openNextScreen(const QString& employeeCode) {
    if (withoutOvertime_) navigation::open(navigation::Screen::PerPersonWage, this, employeeCode);
}
