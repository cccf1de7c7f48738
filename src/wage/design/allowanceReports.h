#pragma once
// The printed pay tables of one version: a flat amount (A), a category table (B), a matrix (C),
// a family-allowance table (D) and a qualification-allowance table (E), each headed by the
// table's title, the date it applies from and the company name. The allowance-table choice
// prints an allowance's version with them; the wage-table catalogue fills the same layouts.
#include "platform/report.h"
#include "wage/design/allowanceTables.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace wage::design {

// The layouts, unfilled.
report::Report flatTableLayout();                // DataReportCSETeateA
report::Report categoryTableLayout();            // DataReportCSETeateB
report::Report matrixTableLayout();              // DataReportCSETeateC
report::Report familyAllowanceTableLayout();     // DataReportCSETeateD
report::Report qualificationAllowanceTableLayout();  // DataReportCSETeateE

// The report header of every layout: the title, "適用開始日：" with the version's date in the
// Japanese long format, a blank line and the company name.
void setTableHeader(report::Report& r, const QString& title, const QDate& date, const QString& companyName);

// The layout of the allowance's kind filled with its version dated exactly the date (no rows
// when there is none: report.data.empty()); codes print as their masters' names, empty when a
// master has no row of the code. The matrix heads its free-item columns with the titles of
// the free items in use. Throws Failure.
report::Report allowanceTableReport(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance,
                                    const QString& title, const QDate& date, const QString& companyName);
// The same for a basic-pay item's flat, category or matrix table, or an allowance's table.
report::Report payTableReport(const QSqlDatabase& db, PaySide side, AllowanceKind kind, const QString& item,
                              const QString& title, const QDate& date, const QString& companyName);

}  // namespace wage::design
