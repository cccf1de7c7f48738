#pragma once
// The list of the reference dates registered for a wage work mode, with their calculation
// dates (one layout shared by the four lists of the main menu).
#include "platform/report.h"

namespace reports {

report::Report DataReportData();

// The four lists: 0 diagnosis, 1 design, 2 per-person, 3 revision. Reads the registry and
// returns the report ready to show, with the company name in its header. Throws sql::Error.
report::Report intakeDateList(int which, const QString& companyName);

}  // namespace reports
