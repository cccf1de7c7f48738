#pragma once
// The printed grade tables: a page of a pay-step table (ten grades across, pay steps down,
// with each grade's number, promotion raise and pitch above) and one grade of an evaluation
// table (the scale's letters across). Both come from the grids of gradeGrid.h.
#include "platform/report.h"
#include "wage/tables/gradeGrid.h"

#include <QString>

namespace wage::tables {

// What the user chose to leave out of the header rows (the forms' two check boxes).
struct GradeHeaderOptions {
    bool hidePromotion = false;  // the row 昇格金額
    bool hidePitch = false;      // the row ピ ッ チ
};

// The grade columns of a printed page.
inline constexpr int kGradeColumnsPerPage = 10;

// The layouts, unfilled.
report::Report payStepGradeTableLayout();     // DataReportCSEKihonToukyuuA
report::Report evaluationGradeTableLayout();  // DataReportCSEKihonToukyuuB

// The grades of the range of a pay-step table: at 9 pt while the table's highest amount has at
// most six digits (999,999), else at 6.75 pt, so that every amount stays within its column;
// the rules end after the last grade of a page of one to nine grades. A range whose last grade
// is below its first prints the first grade's amounts in column 1, without its header values,
// between the rules of all ten columns. The evaluation grade follows the same font rule on its
// own highest amount.
report::Report payStepGradeReport(const GradeTableRef& table, const StepGrid& grid, const GradeHeadings& headings,
                                  const GradeRange& range, const GradeHeaderOptions& options,
                                  const QString& companyName);

// One grade of an evaluation table on its scale: the grade, its promotion raise and pitch over
// the middle letter, the letters across, their amounts down.
report::Report evaluationGradeReport(const GradeTableRef& table, const EvaluationScale& scale, int grade,
                                     const StepGrid& grid, const GradeHeading& heading,
                                     const GradeHeaderOptions& options, const QString& companyName);

}  // namespace wage::tables
