#pragma once
// The list of the reference dates registered for a wage work mode, with their calculation
// dates (one layout shared by the four lists of the main menu).
#include "platform/report.h"
#include "wage/intake/wageState.h"

#include <QSqlDatabase>

namespace wage::intake {

// The layout of the lists (DataReportData).
report::Report registeredDatesLayout();

// The list of a mode's registry (the design and the addition and change share one): the rows
// ready to show, with the company name in the header. Throws Failure.
report::Report registeredDatesList(const QSqlDatabase& db, WorkMode mode, const QString& companyName);

}  // namespace wage::intake
