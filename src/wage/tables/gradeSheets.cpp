/*
 * Fills a spreadsheet sheet with a grade table, either a whole pay-step table or one grade of an
 * evaluation table. Each writer puts down the title and headings, then the header values, while
 * noting which grid column belongs to each sheet column; that list then drives the step rows. The
 * sheet is only filled here, so the caller adds it to a workbook and saves it.
 */
#include "wage/tables/gradeSheets.h"

#include "platform/dates.h"

#include <algorithm>

namespace wage::tables {
namespace {

// An absent amount leaves its cell untouched, so it stays blank and does not show as 0.
void writeAmount(spreadsheet::Sheet& sheet, int row, int column, const std::optional<Money>& amount) {
    if (amount) sheet.setMoney(row, column, *amount);
}

// Title lines and the row headings from row 3 down.
void writeHead(const GradeTableRef& t, const QStringList& headings, const GradeHeaderOptions& options,
               spreadsheet::Sheet& sheet) {
    sheet.setText(1, 1, t.title);
    sheet.setText(1, 4, QStringLiteral("適用開始日：") + dates::longDate(t.date));
    for (int i = 0; i < headings.size(); ++i) {
        // A skipped heading keeps its row: with promotion hidden, i = 2 still lands in row 5.
        if ((i == 1 && options.hidePromotion) || (i == 2 && options.hidePitch)) continue;
        sheet.setText(3 + i, 1, headings[i]);
    }
}

// One row per pay step from the row: its step in column A, then the grid's columns.
void writeSteps(const StepGrid& grid, const std::vector<int>& gridColumns, int firstRow, spreadsheet::Sheet& sheet) {
    for (size_t row = 0; row < grid.steps.size(); ++row) {
        const int r = firstRow + int(row);
        sheet.setNumber(r, 1, grid.steps[row]);
        for (size_t c = 0; c < gridColumns.size(); ++c) writeAmount(sheet, r, 2 + int(c), grid.at(row, gridColumns[c]));
    }
}

const QStringList kHeadings{QStringLiteral("等　　級"), QStringLiteral("昇格金額"), QStringLiteral("ピ ッ チ")};

}  // namespace

void writePayStepGradeSheet(const GradeTableRef& t, const GradeDesignRange& design, const StepGrid& grid,
                            const GradeHeadings& headings, const GradeHeaderOptions& options, spreadsheet::Sheet& sheet) {
    writeHead(t, kHeadings, options, sheet);
    std::vector<int> gridColumns;
    for (int k = 0; k < std::clamp(design.gradeCount(), 1, kSheetGradeColumns); ++k) {
        const int grade = design.firstGrade + k, c = 2 + k;
        // Recorded before either continue below, so a grade without header values still gets its
        // amounts.
        gridColumns.push_back(grid.gradeColumn(grade));
        if (grade > design.lastGrade) continue;
        sheet.setNumber(3, c, grade);
        const auto found = headings.byGrade.find(grade);
        if (found == headings.byGrade.end()) continue;
        if (!options.hidePromotion) writeAmount(sheet, 4, c, found->second.promotion);
        if (!options.hidePitch) writeAmount(sheet, 5, c, found->second.pitch);
    }
    writeSteps(grid, gridColumns, 6, sheet);
}

void writeEvaluationGradeSheet(const GradeTableRef& t, const EvaluationScale& scale, int grade, const StepGrid& grid,
                               const GradeHeading& heading, const GradeHeaderOptions& options, spreadsheet::Sheet& sheet) {
    writeHead(t, kHeadings + QStringList{QStringLiteral("評　　価")}, options, sheet);
    // Letters start in column B, so a 1-based middle column of 3 is sheet column 4, D.
    const int h = scale.middleColumn() + 1;
    sheet.setNumber(3, h, grade);
    if (!options.hidePromotion) writeAmount(sheet, 4, h, heading.promotion);
    if (!options.hidePitch) writeAmount(sheet, 5, h, heading.pitch);
    std::vector<int> gridColumns;
    for (int k = 0; k < scale.letters.size(); ++k) {
        sheet.setText(6, 2 + k, scale.letters[k]);
        // The grid is indexed by the letter's place in gridLetters(), which need not be its place
        // in the scale.
        gridColumns.push_back(int(gridLetters().indexOf(scale.letters[k])));
    }
    writeSteps(grid, gridColumns, 7, sheet);
}

}  // namespace wage::tables
