#pragma once
// A designed grade table as its printouts and sheets show it: the design's grade range, the
// amounts of its pay table as a grid of pay steps by grade (the pay-step types) or by
// evaluation letter (one grade of the evaluation type), and each grade's promotion raise and
// pitch. Each grid comes from one query of the pay table; the print and the export read the
// same grid, so they cannot disagree.
#include "platform/money.h"
#include "wage/intake/wageState.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace wage::tables {

// One version of a grade table: what the grade-table forms are opened on.
struct GradeTableRef {
    QString code;   // the basic-pay item's Code (基本給名称 of the grade tables)
    QString title;  // its name, the title of every output
    GradeTableType type = GradeTableType::PayStepsNoEvaluation;
    QDate date;     // 基準日 of the version
};

// The design header of the version (C基本給等級別N設計テーブル1).
struct GradeDesignRange {
    int firstGrade = 0;        // 最低等級
    int lastGrade = 0;         // 最高等級
    int standardSteps = 0;     // type 2: 設計上標準昇号; 0 when empty, zero or not a whole number
    QString scaleCode;         // type 3: the evaluation scale "1" to "6" (評価段階)

    int gradeCount() const { return lastGrade - firstGrade + 1; }
};
// Failure when the version has no design header or its grades are not whole numbers.
GradeDesignRange gradeDesignRange(const QSqlDatabase& db, const GradeTableRef& table);

// The evaluation scales: the letters across an evaluation table, by the scale's code.
struct EvaluationScale {
    const char* code;
    QStringList letters;
    bool fromS() const { return letters.value(0) == QLatin1String("S"); }
    int middleColumn() const { return int(letters.size() + 1) / 2; }  // 1-based
};
// nullopt for a code that names no scale.
std::optional<EvaluationScale> evaluationScale(const QString& code);
// The letters of an evaluation grid's columns: S, then A to I.
const QStringList& gridLetters();

// Amounts by pay step (rows, ascending) and column: grades 1 to 20, or the letters of
// gridLetters(). The steps run from the lower of the lowest step and 0 (from 1 when the lowest
// is 1 or more) to the highest step; a step or column without an amount is empty.
struct StepGrid {
    int columns = 0;
    std::vector<int> steps;
    std::vector<std::optional<Money>> cells;  // steps.size() * columns, row after row
    std::optional<Money> highest;             // the highest amount of the grid; none when empty

    // The amount of the row in the column; none in the column -1 (a grade without a column).
    std::optional<Money> at(size_t row, int column) const {
        if (column < 0) return std::nullopt;
        return cells[row * size_t(columns) + size_t(column)];
    }
    // The column of a grade in a pay-step grid, -1 for a grade outside it.
    int gradeColumn(int grade) const { return grade >= 1 && grade <= columns ? grade - 1 : -1; }
    // A grid without one amount is a table not made.
    bool empty() const { return !highest.has_value(); }
};
// Every grade of a pay-step table (types 1 and 2): column g - 1 is grade g.
StepGrid payStepGrid(const QSqlDatabase& db, const GradeTableRef& table);
// One grade of an evaluation table (type 3): column i is gridLetters()[i].
StepGrid evaluationGrid(const QSqlDatabase& db, const GradeTableRef& table, int grade);

// The grade ranges of the print: ten grades a page; the second range only for a design of
// more than ten grades.
struct GradeRange {
    int first = 0, last = 0;
    QString caption() const;  // "等級　3～12"
    // The grades of the range that an output of that many grade columns heads: from the first,
    // at most that many.
    GradeRange upTo(int columns) const { return {first, std::min(last, first + columns - 1)}; }
};
std::vector<GradeRange> printRanges(const GradeDesignRange& design);

// A grade's header values: its promotion raise and its pitch (the in-grade raise; for type 2
// the in-grade raise spread over the design's standard steps, half up to whole yen).
struct GradeHeading {
    std::optional<Money> promotion;
    std::optional<Money> pitch;
};
struct GradeHeadings {
    std::map<int, GradeHeading> byGrade;
    QStringList notices;  // what cannot be shown, told to the user before the output
};
// The header values of the grades of the range (C2014ToukyuuN_table2, one query). A grade
// without its row, or a type-2 design without a usable standard step count, leaves its cells
// empty and says so in the notices.
GradeHeadings gradeHeadings(const QSqlDatabase& db, const GradeTableRef& table, const GradeDesignRange& design,
                            const GradeRange& grades);

// The type-2 pitch: amount / steps + 0.5, the fraction dropped; nullopt for steps of 0.
std::optional<Money> stepPitch(Money inGradeRaise, int steps);


}  // namespace wage::tables
