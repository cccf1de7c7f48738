#include "wage/intake/screens/previousWageEmployeeSearchForm.h"

#include "platform/screens/navigation.h"
#include "wage/intake/wageState.h"

PreviousWageEmployeeSearchForm::PreviousWageEmployeeSearchForm(QWidget* parent)
    : EmployeeSearchForm(QStringLiteral("社員検索条件"), parent) {
    setObjectName(QStringLiteral("frmCSiborikomi1"));
}

void PreviousWageEmployeeSearchForm::openNextScreen(const QString& employeeCode) {
    if (wage::work().previousWageEntered) navigation::open(navigation::Screen::PreviousWageEntry, this, employeeCode);
}
