#include "wage/intake/screens/perPersonEmployeeSearchForm.h"

#include "platform/screens/navigation.h"

PerPersonEmployeeSearchForm::PerPersonEmployeeSearchForm(bool withoutOvertime, QWidget* parent)
    : EmployeeSearchForm(QStringLiteral("検索条件"), parent), withoutOvertime_(withoutOvertime) {
    setObjectName(QStringLiteral("frmCSiborikomi2"));
}

void PerPersonEmployeeSearchForm::openNextScreen(const QString& employeeCode) {
    if (withoutOvertime_) navigation::open(navigation::Screen::PerPersonWage, this, employeeCode);
}
