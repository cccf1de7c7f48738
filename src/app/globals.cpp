#include "app/globals.h"

#include "app/shell.h"
#include "platform/help.h"

namespace app {

void resetShellGlobals() {
    gWageConnection = QSqlDatabase();
    gHelpArea.clear();
    gCompanyName.clear();
    help::log().clear();
    resetShell();
}

void resetAllGlobals() { resetShellGlobals(); }

}  // namespace app
