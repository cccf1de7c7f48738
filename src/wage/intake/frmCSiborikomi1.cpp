#include "wage/intake/frmCSiborikomi1.h"

#include "app/shellActions.h"
#include "wage/wageGlobals.h"

frmCSiborikomi1::frmCSiborikomi1(QWidget* parent)
    : frmCSiborikomi(QStringLiteral("frmCSiborikomi1"), QStringLiteral("社員検索条件"), parent) {}

void frmCSiborikomi1::openNextScreen() {
    if (gPreviousWageEntry) app::notAvailableYet("従前賃金登録");
}
