#pragma once
// The grade tables on a spreadsheet sheet, from the same grids and header values as the
// printouts: every grade of a pay-step table, or one grade of an evaluation table. Amounts are
// numbers shown "#,##0".
#include "platform/spreadsheet.h"
#include "wage/tables/gradeGrid.h"
#include "wage/tables/gradeReports.h"

namespace wage::tables {

// The grade columns of a pay-step sheet: B to U.
inline constexpr int kSheetGradeColumns = 20;

// A1 the title, D1 the start-date line; A3 to A5 the row headings, the grades of the design
// from column B, at most kSheetGradeColumns of them, with their numbers, promotion raises and
// pitches in rows 3 to 5; one row per pay step from row 6, its step in column A, then the
// amounts of the grades of the grid (a grade above the grid's last column has none). Column B
// always holds the first grade's amounts, also under a last grade below the first, which
// heads no column. A hidden row is left empty.
void writePayStepGradeSheet(const GradeTableRef& table, const GradeDesignRange& design, const StepGrid& grid,
                            const GradeHeadings& headings, const GradeHeaderOptions& options, spreadsheet::Sheet& sheet);

// A1 the title, D1 the start-date line; A3 to A6 the row headings; the grade, its promotion
// raise and pitch in the column of the scale's middle letter, the letters in row 6 from column
// B; one row per pay step from row 7.
void writeEvaluationGradeSheet(const GradeTableRef& table, const EvaluationScale& scale, int grade,
                               const StepGrid& grid, const GradeHeading& heading, const GradeHeaderOptions& options,
                               spreadsheet::Sheet& sheet);

}  // namespace wage::tables
