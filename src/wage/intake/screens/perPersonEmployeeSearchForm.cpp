#include "wage/intake/screens/perPersonEmployeeSearchForm.h"

#include "platform/screens/navigation.h"
#include "wage/intake/wageState.h"

PerPersonEmployeeSearchForm::PerPersonEmployeeSearchForm(QWidget* parent)
    : EmployeeSearchForm(QStringLiteral("検索条件"), parent) {
    setObjectName(QStringLiteral("frmCSiborikomi2"));
}

void PerPersonEmployeeSearchForm::openNextScreen() {
    // The processing with overtime has no screen of its own.
    if (wage::gSelectOnePerson && wage::gExcludeOvertime) navigation::open(navigation::Screen::PerPersonWage, this);
}
