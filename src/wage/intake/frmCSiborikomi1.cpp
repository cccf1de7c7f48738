/*
 * Gives the shared search its name and caption; openNextScreen does nothing unless
 * wage::gPreviousWageEntry is set.
 */
#include "wage/intake/frmCSiborikomi1.h"

#include "wage/intake/wageState.h"
#include "platform/navigation.h"

frmCSiborikomi1::frmCSiborikomi1(QWidget* parent)
    : frmCSiborikomi(QStringLiteral("frmCSiborikomi1"), QStringLiteral("社員検索条件"), parent) {}

void frmCSiborikomi1::openNextScreen() {
    if (wage::gPreviousWageEntry) navigation::open(navigation::Screen::PreviousWageEntry, this);
}
