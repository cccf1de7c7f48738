#pragma once
// The printed age or length-of-service pay table of an item at a date: title, the date the
// table applies from, the age (or service) calculation date of that reference date and the
// company name above a ruled list of years, amount and pitch. The wage-table catalogue fills
// the same layout.
#include "platform/report.h"
#include "wage/design/ageServiceTables.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace wage::design {

// The age or service calculation date registered with the reference date: the design
// registry first, then the revision registry. Failure when neither holds the date.
QDate calculationDate(const QSqlDatabase& db, AgeServiceKind kind, const QDate& date);

// The layout, unfilled (DataReportCSEKihonNenKin).
report::Report ageServiceTableLayout();

// The layout filled with the item's pay-table rows at the date (stored order; none when the
// table was not made at that date: report.data.empty()). The calculation date comes from the
// design registry, else the revision registry; Failure when neither holds the date.
report::Report ageServiceReport(const QSqlDatabase& db, AgeServiceKind kind, const QString& item, const QString& title,
                                const QDate& date, const QString& companyName);

}  // namespace wage::design
