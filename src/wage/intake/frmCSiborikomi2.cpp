#include "wage/intake/frmCSiborikomi2.h"

#include "wage/intake/wageState.h"
#include "platform/navigation.h"

frmCSiborikomi2::frmCSiborikomi2(QWidget* parent)
    : frmCSiborikomi(QStringLiteral("frmCSiborikomi2"), QStringLiteral("検索条件"), parent) {}

void frmCSiborikomi2::openNextScreen() {
    // The processing with overtime has no screen of its own.
    if (wage::gSelectOnePerson && wage::gExcludeOvertime) navigation::open(navigation::Screen::PerPersonWage, this);
}
