#include "wage/intake/frmCSiborikomi2.h"

#include "app/shellActions.h"
#include "wage/wageGlobals.h"

frmCSiborikomi2::frmCSiborikomi2(QWidget* parent)
    : frmCSiborikomi(QStringLiteral("frmCSiborikomi2"), QStringLiteral("検索条件"), parent) {}

void frmCSiborikomi2::openNextScreen() {
    // The processing with overtime has no screen of its own.
    if (gSelectOnePerson && gExcludeOvertime) app::notAvailableYet("個人別賃金");
}
