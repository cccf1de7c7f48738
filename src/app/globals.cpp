/*
 * Returns module-level values to their defaults, shell first, then personnel and wage. The
 * connection handle is only dropped here; closeCompany does the closing.
 */
#include "app/globals.h"

#include "app/shell.h"
#include "personnel/personnelGlobals.h"
#include "platform/help.h"
#include "wage/wageGlobals.h"

namespace app {

void resetShellGlobals() {
    gWageConnection = QSqlDatabase();
    gHelpArea.clear();
    gCompanyName.clear();
    gImeReadingConversion = 0;
    help::log().clear();
    resetShell();
}

void resetAllGlobals() {
    resetShellGlobals();
    personnel::resetGlobals();
    wage::resetGlobals();
}

}  // namespace app
