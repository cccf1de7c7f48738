/*
 * Returns the shared state to its starting values by calling each area's own reset; an area that
 * gains such state needs a call here.
 */
#include "shell/screens/resetState.h"

#include "company/companyState.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/readingCapture.h"
#include "wage/analysis/chartSize.h"
#include "wage/intake/wageState.h"

namespace shell {

void resetAllState() {
    help::reset();
    mainWindow::reset();
    reading::setReadingMode(0);
    company::resetState();
    wage::resetState();
    wage::analysis::resetChartSizeMemory();
}

}  // namespace shell
