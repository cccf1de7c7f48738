// The grade tables' outputs: the grids read from the pay tables, the print ranges, the header
// values and pitches, the printed pages and the sheets, and the print and the sheet of one
// design read back from their files.
#include "tablesData.h"
#include "fixtures/company.h"
#include "fixtures/pdfText.h"
#include "fixtures/xlsxCells.h"
#include "platform/db.h"
#include "wage/tables/gradeGrid.h"
#include "wage/tables/gradeReports.h"
#include "wage/tables/gradeSheets.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace wage::tables;
using namespace tablesdata;
using wage::GradeTableType;

const GradeTableRef kType1{"05", "職能給", GradeTableType::PayStepsNoEvaluation, QDate(2018, 4, 1)};
const GradeTableRef kType2{"05", "職能給", GradeTableType::PayStepsCumulativeEvaluation, QDate(2018, 4, 1)};
const GradeTableRef kType3{"05", "職能給", GradeTableType::EvaluationPitch, QDate(2018, 4, 1)};

class GradeOutputsTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    // The page of the range as printed.
    report::Document printed(const GradeTableRef& t, const GradeRange& range, GradeHeaderOptions options = {}) {
        const GradeDesignRange design = gradeDesignRange(db(), t);
        return report::layout(payStepGradeReport(t, payStepGrid(db(), t), gradeHeadings(db(), t, design, range), range,
                                                 options, "テスト株式会社"));
    }
    // A type-1 design of the grades first to last (none when the last is below the first) in
    // place of the one before: amounts at steps 1 and 2 for the grades first to the higher of
    // first and last, grade g with the promotion raise g × 1,000 and the pitch g × 100.
    void designOfGrades(int first, int last) {
        for (const char* table : {"C2014Toukyuu1", "C2014Toukyuu1_table2", "C基本給等級別1設計テーブル1"})
            sql::exec(db(), QString("DELETE FROM ") + table);
        gradeDesign(db(), {.first = first, .last = std::max(first, last), .low = 1, .high = 2});
        sql::exec(db(), "UPDATE C基本給等級別1設計テーブル1 SET 最高等級 = ?", {last});
        for (int g = first; g <= last; ++g) gradeParameters(db(), 1, "05", "2018-04-01", g, 1000 * g, 100 * g);
    }
    fixtures::TempCompany company;
};

QStringList steps(const StepGrid& g) {
    QStringList out;
    for (int s : g.steps) out << QString::number(s);
    return out;
}

}  // namespace

TEST_F(GradeOutputsTest, TheGridRunsFromTheLowerOfZeroAndTheLowestStepToTheHighest) {
    struct Case {
        int low, high;
        QStringList steps;
    } cases[] = {
        {-3, 5, {"-3", "-2", "-1", "0", "1", "2", "3", "4", "5"}},
        {3, 6, {"1", "2", "3", "4", "5", "6"}},
        {-2, -1, {"-2", "-1", "0"}},
        {0, 2, {"0", "1", "2"}},
    };
    for (const Case& c : cases) {
        sql::exec(db(), "DELETE FROM C2014Toukyuu1");
        gradeDesign(db(), {.first = 2, .last = 3, .low = c.low, .high = c.high});
        const StepGrid g = payStepGrid(db(), kType1);
        EXPECT_EQ(steps(g), c.steps) << c.low << ".." << c.high;
        // Grade 2 is column 1; a step below the lowest has no amount.
        const size_t lowest = size_t(c.low - g.steps.front());
        EXPECT_EQ(g.at(lowest, 1), Money::yen(gradeAmount(2, c.low)));
        if (lowest > 0) EXPECT_EQ(g.at(0, 1), std::nullopt);
        EXPECT_EQ(g.at(lowest, 0), std::nullopt);  // grade 1 is not designed
        EXPECT_EQ(g.highest, Money::yen(gradeAmount(3, c.high)));
    }
}

TEST_F(GradeOutputsTest, ATableWithoutAmountsIsNotMade) {
    EXPECT_TRUE(payStepGrid(db(), kType1).empty());
    basicPayRow(db(), "C2014Toukyuu1", "05", "2018-04-01", {{"等級", "1"}, {"号俸", "1"}, {"金額", QVariant()}});
    EXPECT_TRUE(payStepGrid(db(), kType1).empty());
}

TEST_F(GradeOutputsTest, PrintRangesAreTenGradesAPage) {
    struct Case {
        int first, last;
        QStringList captions;
    } cases[] = {
        {3, 14, {"等級　3～12", "等級　13～14"}},
        {1, 10, {"等級　1～10"}},
        {1, 11, {"等級　1～10", "等級　11～11"}},
        {1, 20, {"等級　1～10", "等級　11～20"}},
        {1, 7, {"等級　1～7"}},
    };
    for (const Case& c : cases) {
        QStringList captions;
        for (const GradeRange& r : printRanges({c.first, c.last, 0, {}})) captions << r.caption();
        EXPECT_EQ(captions, c.captions) << c.first << ".." << c.last;
    }
}

TEST_F(GradeOutputsTest, TheCumulativePitchIsTheInGradeRaiseSpreadOverTheStandardSteps) {
    struct Case {
        int raise, steps;
        std::optional<int> pitch;
    } cases[] = {{5000, 4, 1250}, {5000, 3, 1667}, {1001, 2, 501}, {999, 2, 500}, {12345, 7, 1764},
                 {0, 3, 0},       {4000, 1, 4000}, {4000, 0, std::nullopt}};
    for (const Case& c : cases) {
        const std::optional<Money> pitch = stepPitch(Money::yen(c.raise), c.steps);
        EXPECT_EQ(pitch, c.pitch ? std::optional<Money>(Money::yen(*c.pitch)) : std::nullopt) << c.raise << "/" << c.steps;
    }
}

TEST_F(GradeOutputsTest, HeaderValuesThatCannotBeShownAreLeftBlankAndSaid) {
    gradeDesign(db(), {.type = 2, .first = 1, .last = 3, .standardSteps = QVariant()});
    gradeParameters(db(), 2, "05", "2018-04-01", 1, 12000, 5000);
    gradeParameters(db(), 2, "05", "2018-04-01", 3, 9000, 3000);
    const GradeDesignRange design = gradeDesignRange(db(), kType2);
    EXPECT_EQ(design.standardSteps, 0);
    const GradeHeadings h = gradeHeadings(db(), kType2, design, {1, 3});
    EXPECT_EQ(h.byGrade.at(1).promotion, Money::yen(12000));
    EXPECT_EQ(h.byGrade.at(1).pitch, std::nullopt);
    EXPECT_EQ(h.byGrade.at(2).promotion, std::nullopt);
    EXPECT_EQ(h.notices, (QStringList{"等級 2 の昇格昇給額と級内昇給額が登録されていないため、空欄で表示します。",
                                      "設計上標準昇号が 0 または未設定のため、ピッチを空欄で表示します。"}));
}

TEST_F(GradeOutputsTest, APageShowsItsGradesWithTheirHeaderRowsAndClosesAfterTheLast) {
    gradeDesign(db(), {.type = 2, .first = 3, .last = 14, .low = -1, .high = 2, .standardSteps = 4});
    for (int g = 3; g <= 14; ++g) gradeParameters(db(), 2, "05", "2018-04-01", g, 12000, 5000);
    const report::Document first = printed(kType2, {3, 12});
    EXPECT_EQ(first.texts("Label6"), QStringList{"3"});
    EXPECT_EQ(first.texts("Label15"), QStringList{"12"});
    EXPECT_EQ(first.texts("Label17"), QStringList{"12,000"});
    EXPECT_EQ(first.texts("Label28"), QStringList{"1,250"});
    EXPECT_EQ(first.texts("Text1"), (QStringList{"-1", "0", "1", "2"}));
    EXPECT_EQ(first.texts("Text2"), (QStringList{"299,000", "300,000", "301,000", "302,000"}));
    EXPECT_EQ(first.texts("Label2"), QStringList{"適用開始日：2018年4月1日"});

    const report::Document second = printed(kType2, {13, 14}, {.hidePromotion = true});
    EXPECT_EQ(second.texts("Label6"), QStringList{"13"});
    EXPECT_EQ(second.texts("Label7"), QStringList{"14"});
    EXPECT_TRUE(second.texts("Label17").isEmpty());  // hidden with its heading
    EXPECT_TRUE(second.texts("Label16").isEmpty());
    EXPECT_EQ(second.texts("Text3"), (QStringList{"1,399,000", "1,400,000", "1,401,000", "1,402,000"}));
    // Two grades: the rules after the second column are gone and the horizontal rules end there.
    const report::Page& page = second.pages.front();
    int lines = 0;
    for (const report::LineRun& l : page.lines) {
        EXPECT_NE(l.control, "Line9");
        EXPECT_NE(l.control, "Line21");
        if (l.control == "Line1") EXPECT_EQ(l.to.x() - l.from.x(), 875 + 800 * 2);
        ++lines;
    }
    EXPECT_GT(lines, 0);
}

// A seven-digit amount is wider than its cell at 9 pt in the report's face, so the cells keep
// 9 pt only up to six digits, on every page of the design alike.
TEST_F(GradeOutputsTest, TheHighestAmountChoosesTheCellFontOnEveryPage) {
    for (long long highest : {999999LL, 1000000LL}) {
        sql::exec(db(), "DELETE FROM C2014Toukyuu1");
        sql::exec(db(), "DELETE FROM C基本給等級別1設計テーブル1");
        gradeDesign(db(), {.first = 1, .last = 12, .low = 1, .high = 2});
        sql::exec(db(), "UPDATE C2014Toukyuu1 SET 金額 = 500000");
        sql::exec(db(), "UPDATE C2014Toukyuu1 SET 金額 = ? WHERE 等級 = '12' AND 号俸 = '2'", {highest});
        const double size = highest <= 999999 ? 9 : 6.75;
        for (const GradeRange& range : {GradeRange{1, 10}, GradeRange{11, 12}}) {
            const report::Document doc = printed(kType1, range);
            EXPECT_EQ(doc.pages.front().text("Text2")->size, size) << highest;
            EXPECT_EQ(doc.pages.front().text("Label6")->size, size) << highest;
        }
    }
}

TEST_F(GradeOutputsTest, AnEvaluationGradeGoesOnTheSheetUnderItsScalesLetters) {
    gradeDesign(db(), {.type = 3, .first = 4, .last = 6, .low = 1, .high = 3, .scale = "1"});
    gradeParameters(db(), 3, "05", "2018-04-01", 5, 12000, 1500);
    const GradeDesignRange design = gradeDesignRange(db(), kType3);
    const std::optional<EvaluationScale> scale = evaluationScale(design.scaleCode);
    ASSERT_TRUE(scale);
    spreadsheet::Workbook book;
    spreadsheet::Sheet& sheet = book.addSheet();
    writeEvaluationGradeSheet(kType3, *scale, 5, evaluationGrid(db(), kType3, 5),
                              gradeHeadings(db(), kType3, design, {5, 5}).byGrade.at(5), {}, sheet);
    EXPECT_EQ(sheet.text(1, 1), "職能給");
    EXPECT_EQ(sheet.text(1, 4), "適用開始日：2018年4月1日");
    EXPECT_EQ(sheet.text(3, 1), "等　　級");
    EXPECT_EQ(sheet.text(6, 1), "評　　価");
    EXPECT_TRUE(sheet.cell(3, 6)->isNumber());
    EXPECT_EQ(sheet.text(3, 6), "5");
    EXPECT_EQ(sheet.cell(4, 6)->value.toDouble(), 12000);
    EXPECT_EQ(sheet.cell(5, 6)->value.toDouble(), 1500);
    QStringList letters;
    for (int c = 2; c <= 10; ++c) letters << sheet.text(6, c);
    EXPECT_EQ(letters, (QStringList{"S", "A", "B", "C", "D", "E", "F", "G", "H"}));
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(sheet.text(6 + step, 1), QString::number(step));
        EXPECT_EQ(sheet.cell(6 + step, 2)->value.toDouble(), gradeAmount(5, step) + 900);  // S
        EXPECT_EQ(sheet.cell(6 + step, 10)->value.toDouble(), gradeAmount(5, step) + 100);  // H
        EXPECT_EQ(sheet.cell(6 + step, 2)->numberFormat, "#,##0");
        EXPECT_EQ(sheet.cell(6 + step, 11), nullptr);
    }
    EXPECT_EQ(sheet.rowCount(), 9);
}

TEST_F(GradeOutputsTest, EachScaleIsItsLettersAndItsMiddleColumn) {
    struct Case {
        const char* code;
        const char* letters;
        int middle;
    } cases[] = {{"1", "SABCDEFGH", 5}, {"2", "SABCDEF", 4}, {"3", "SABCD", 3},
                 {"4", "ABCDEFG", 4},   {"5", "ABCDE", 3},   {"6", "ABC", 2}};
    for (const Case& c : cases) {
        const std::optional<EvaluationScale> s = evaluationScale(c.code);
        ASSERT_TRUE(s) << c.code;
        EXPECT_EQ(s->letters.join(""), c.letters);
        EXPECT_EQ(s->middleColumn(), c.middle);
    }
    for (const char* code : {"0", "7", "", "S"}) EXPECT_FALSE(evaluationScale(code)) << code;
}

TEST_F(GradeOutputsTest, AnEvaluationGradePrintsItsScaleAndHeader) {
    gradeDesign(db(), {.type = 3, .first = 1, .last = 3, .low = 1, .high = 2, .scale = "6", .letters = {"A", "B", "C"}});
    gradeParameters(db(), 3, "05", "2018-04-01", 2, 15000, 2800);
    const EvaluationScale scale = *evaluationScale("6");
    const report::Document doc = report::layout(evaluationGradeReport(
        kType3, scale, 2, evaluationGrid(db(), kType3, 2), {Money::yen(15000), Money::yen(2800)}, {.hidePitch = true}, ""));
    EXPECT_EQ(doc.texts("Label7"), QStringList{"2"});  // the middle column
    EXPECT_EQ(doc.texts("Label18"), QStringList{"15,000"});
    EXPECT_TRUE(doc.texts("Label29").isEmpty());
    EXPECT_EQ(doc.texts("Label39") + doc.texts("Label40") + doc.texts("Label41"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(doc.texts("Label42").join(""), "");
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"201,300", "202,300"}));  // A
    EXPECT_TRUE(doc.texts("Text5").isEmpty());
}

// The print and the sheet of one design, each saved and read back from its file, hold the same
// amounts at the same places.
TEST_F(GradeOutputsTest, ThePrintAndTheSheetOfADesignReadBackAlike) {
    gradeDesign(db(), {.first = 2, .last = 4, .low = -1, .high = 2});
    for (int g = 2; g <= 4; ++g) gradeParameters(db(), 1, "05", "2018-04-01", g, 10000 * g, 1000 * g);
    const GradeDesignRange design = gradeDesignRange(db(), kType1);
    const StepGrid grid = payStepGrid(db(), kType1);
    const GradeHeadings headings = gradeHeadings(db(), kType1, design, {2, 4});
    QTemporaryDir dir;
    const report::Report r = payStepGradeReport(kType1, grid, headings, {2, 4}, {}, "テスト株式会社");
    ASSERT_TRUE(fixtures::savedPdfReadsBack(r, dir.filePath("grade.pdf")));
    const QStringList pages = fixtures::pdfPageTexts(dir.filePath("grade.pdf"));
    spreadsheet::Workbook book;
    writePayStepGradeSheet(kType1, design, grid, headings, {}, book.addSheet("職能給"));
    book.save(dir.filePath("grade.xlsx"));
    const auto cells = fixtures::readCells(dir.filePath("grade.xlsx"));
    const QString text = pages.join("\n");
    const QStringList lines = text.split('\n');
    // Each step's line of the page reads as its sheet row: the step, then the grades' amounts.
    for (int row = 6; row <= 9; ++row) {
        QStringList sheetRow{cells.at({row, 1})};
        for (int c = 2; c <= 4; ++c) sheetRow << QString::number(cells.at({row, c}).toLongLong()).replace(QRegularExpression("(\\d)(?=(\\d{3})+$)"), "\\1,");
        EXPECT_TRUE(lines.contains(sheetRow.join(" "))) << sheetRow.join(" ").toStdString() << "\n" << text.toStdString();
    }
    EXPECT_EQ(cells.at({3, 2}), "2");
    EXPECT_EQ(cells.at({4, 4}), "40000");
    EXPECT_TRUE(text.contains("40,000"));
}

namespace {

// The grades from first to last, and n empty columns ("") after them.
QStringList gradesThen(int first, int last, int empty = 0) {
    QStringList out;
    for (int g = first; g <= last; ++g) out << QString::number(g);
    for (int i = 0; i < empty; ++i) out << QString();
    return out;
}

}  // namespace

// The sheet heads the design's grades from column B, twenty at most, with their header values;
// a step row holds the amounts of the grades the grid has (1 to 20), column B always those of
// the first grade.
TEST_F(GradeOutputsTest, APayStepSheetHeadsTwentyGradesFromTheFirstAndFillsTheGradesOfTheGrid) {
    struct Case {
        int first, last;
        QStringList heads;    // row 3, columns B to V
        QStringList amounts;  // the grades whose amounts stand in the step row, columns B to V
    } cases[] = {
        {3, 30, gradesThen(3, 22, 1), gradesThen(3, 20, 3)},
        {1, 20, gradesThen(1, 20, 1), gradesThen(1, 20, 1)},
        {2, 4, gradesThen(2, 4, 18), gradesThen(2, 4, 18)},
        {5, 3, gradesThen(1, 0, 21), QStringList{"5"} + gradesThen(1, 0, 20)},
    };
    for (const Case& c : cases) {
        designOfGrades(c.first, c.last);
        const GradeDesignRange design = gradeDesignRange(db(), kType1);
        spreadsheet::Workbook book;
        spreadsheet::Sheet& sheet = book.addSheet();
        writePayStepGradeSheet(kType1, design, payStepGrid(db(), kType1),
                               gradeHeadings(db(), kType1, design, {c.first, c.last}), {}, sheet);
        // Row 3 the grades; rows 4 and 5 their promotion raises and pitches; row 6 (step 1) the
        // amounts, read back as their grades (grade g pays g × 100,000 + 1,000 at step 1).
        QStringList heads, promotions, pitches, amounts, expectedPromotions, expectedPitches;
        for (int col = 2; col <= 22; ++col) {
            const QString head = sheet.text(3, col);
            heads << head;
            promotions << sheet.text(4, col);
            pitches << sheet.text(5, col);
            expectedPromotions << (head.isEmpty() ? "" : QString::number(1000 * head.toInt()));
            expectedPitches << (head.isEmpty() ? "" : QString::number(100 * head.toInt()));
            const QString amount = sheet.text(6, col);
            amounts << (amount.isEmpty() ? "" : QString::number(amount.toLongLong() / 100000));
        }
        EXPECT_EQ(heads, c.heads) << c.first << ".." << c.last;
        EXPECT_EQ(promotions, expectedPromotions) << c.first << ".." << c.last;
        EXPECT_EQ(pitches, expectedPitches) << c.first << ".." << c.last;
        EXPECT_EQ(amounts, c.amounts) << c.first << ".." << c.last;
    }
}

// A page heads the grades of its range up to the last and prints the amounts of the grid's
// grades under them; the rules close after a page of one to nine grades and run the full ten
// columns otherwise, also under a last grade below the first, whose first grade's amounts
// stand in column 1 without its header values.
TEST_F(GradeOutputsTest, APageHeadsItsGradesPrintsTheirAmountsAndRulesItsColumns) {
    struct Case {
        int first, last;    // the design
        GradeRange range;   // the page
        QStringList heads;  // Label6 to Label15
        QStringList amounts;  // the grades whose amounts Text2 to Text11 print
        int ruled;          // the ruled grade columns
    } cases[] = {
        {1, 20, {11, 20}, gradesThen(11, 20), gradesThen(11, 20), 10},
        {3, 30, {13, 30}, gradesThen(13, 22), gradesThen(13, 20, 2), 10},
        {1, 3, {1, 3}, gradesThen(1, 3, 7), gradesThen(1, 3, 7), 3},
        {5, 3, {5, 3}, gradesThen(1, 0, 10), QStringList{"5"} + gradesThen(1, 0, 9), 10},
    };
    for (const Case& c : cases) {
        const QString name = QString("%1..%2 %3").arg(c.first).arg(c.last).arg(c.range.caption());
        designOfGrades(c.first, c.last);
        const report::Document doc = printed(kType1, c.range);
        QStringList heads, amounts;
        for (int k = 1; k <= 10; ++k) {
            heads << doc.texts(QString("Label%1").arg(5 + k)).join("");
            const QStringList column = doc.texts(QString("Text%1").arg(1 + k));
            const QString step1 = column.value(0).remove(',');
            amounts << (step1.isEmpty() ? "" : QString::number(step1.toLongLong() / 100000));
            EXPECT_EQ(column.value(1).isEmpty(), step1.isEmpty()) << name.toStdString() << " " << k;
        }
        EXPECT_EQ(heads, c.heads) << name.toStdString();
        EXPECT_EQ(amounts, c.amounts) << name.toStdString();
        // The vertical rules after the ruled columns are gone; the horizontal ones end on the last.
        QSet<QString> rules;
        for (const report::Page& page : doc.pages)
            for (const report::LineRun& l : page.lines) {
                rules << l.control;
                if (QStringList{"Line1", "Line2", "Line3", "Line4", "Line29", "Line30"}.contains(l.control))
                    EXPECT_EQ(l.to.x() - l.from.x(), c.ruled == 10 ? 8900 : 875 + 800 * c.ruled)
                        << name.toStdString() << " " << l.control.toStdString();
            }
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(rules.contains(QString("Line%1").arg(6 + k)), k <= c.ruled) << name.toStdString() << " " << k;
            EXPECT_EQ(rules.contains(QString("Line%1").arg(18 + k)), k <= c.ruled) << name.toStdString() << " " << k;
        }
        EXPECT_TRUE(rules.contains("Line4")) << name.toStdString();
    }
}
