#pragma once
// The previous-wage list: one line per employee of the snapshot who has a previous wage, with
// the names of the employee's sex, category, division and position and the stored totals;
// printed as a report or written to a sheet of fifteen columns.
#include "platform/report.h"
#include "platform/spreadsheet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace wage::analysis {

// The rows in numeric order of the employee code: 社員Code, 氏名, 性別, 入社日, 社員区分, 所属大, 役職,
// 基本計, 手当計, 所定内賃金, 時間外手当, 合計, 賞与計, 残業無年収, 年収. The category, division and
// position are named as at the snapshot's reference date (company::namesInForce). A code without
// a master row leaves its name empty; the employee stays listed. Throws Failure.
report::Rows previousWageListRows(const QSqlDatabase& db, const QDate& referenceDate);

// The layout of the list (DataReportCJuzenchingin).
report::Report previousWageListLayout();
// The list of the rows, with the company name under its title.
report::Report previousWageListReport(report::Rows rows, const QString& companyName);

// The sheet of the rows: the headings in row 1, one row per employee below.
spreadsheet::Workbook previousWageWorkbook(const report::Rows& rows);

}  // namespace wage::analysis
