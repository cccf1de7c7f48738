#pragma once
// The personnel side's builds of the employee snapshot as of a date chosen in its search
// forms. In service means the retirement flag off, whatever the dates; age and service are
// both counted at the date itself; no family ages are built; the builds for the listed
// employees also fill the six organisation names.
#include "company/snapshot.h"

#include <QDate>

namespace personnel::snapshot {

// A search with an organisation condition (SelectIntoX): every employee not retired with
// age and service, and the transfer rows in force with them.
company::snapshot::Request forOrganisationSearch(const QDate& date);
// A search with other conditions (SelectIntoY): age and service only.
company::snapshot::Request forAgeSearch(const QDate& date);
// The listed employees of the selection table, before their lists and sheets (SelectIntoZ,
// SelectIntoZZ): age and service, transfer rows in force with grade, pay step and
// evaluation, and the organisation names as of the date.
company::snapshot::Request forListedEmployees(const QDate& date);
// The listed retirees of the selection table, before their list: transfer rows in force and
// organisation names as of the date (no age or service: they are not in service).
company::snapshot::Request forListedRetirees(const QDate& date);

}  // namespace personnel::snapshot
