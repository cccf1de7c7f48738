#pragma once
// The outputs of one table version of the catalogue, for every kind but the grade tables
// (their own forms print and export them): the printed table in its kind's layout, and the same
// rows on a spreadsheet sheet. Both come from one read of the version, so they cannot disagree.
#include "platform/report.h"
#include "platform/spreadsheet.h"
#include "wage/tables/catalogue.h"

#include <QSqlDatabase>
#include <QString>

namespace wage::tables {

// The version in its kind's layout: title, "適用開始日：" and the date, the age or service
// calculation date where the kind has one, the company name; codes printed as their masters'
// names. No rows (report.data.empty()) when the version has none. Throws Failure.
report::Report versionReport(const QSqlDatabase& db, const TableVersion& version, const QString& companyName);

// The printed version's rows on the sheet: A1 the title, D1 the start-date line (D2 the
// calculation-date line of the age and service tables), headings in row 3, one row per table
// row from row 4 (the flat table: its amount beside its heading in B3). Amounts are numbers
// shown "#,##0". The matrix names in column A only the conditions its version uses (its ＹＮ
// row; every condition when there is none), each as " 【heading】value".
void writeVersionSheet(const QSqlDatabase& db, const TableVersion& version, const report::Report& printed,
                       spreadsheet::Sheet& sheet);

}  // namespace wage::tables
