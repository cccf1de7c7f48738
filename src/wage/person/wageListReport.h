#pragma once
// The printed wage list "個人別賃金一覧表" (DataReportCSEKojinbetsu) and the wage list as a
// spreadsheet: one layout and one sheet for the lists of all employees, of one group and of
// one basic-pay pattern.
#include "platform/report.h"
#include "platform/spreadsheet.h"
#include "wage/person/wageList.h"

#include <QDate>
#include <QString>

namespace wage::person {

// The layout as designed: every control visible, the headings still placeholders.
report::Report wageListLayout();

// The list's rows as the report prints them, the columns named as wageListColumns().
report::Rows wageListRows(const WageList& list);

// The report of a list: the rows bound, the item slots' names as headings and footer labels,
// the amounts and totals of slots without an item hidden, the scope line under the title
// ("■全対象者一括", a group's caption, "■" and a pattern's name), the reference-date line and
// the company name in the page footer.
report::Report wageListReport(const WageList& list, const QString& scopeCaption, const QDate& referenceDate,
                              const QString& companyName);

// The list as one sheet: a header row and one row per person, 40 columns in the list's order.
// Codes and other texts stay text; amounts are numbers shown "#,##0"; an empty value leaves
// its cell empty.
spreadsheet::Workbook wageListWorkbook(const WageList& list);

}  // namespace wage::person
