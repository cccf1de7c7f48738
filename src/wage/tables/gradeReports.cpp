#include "wage/tables/gradeReports.h"

#include "platform/dates.h"

namespace wage::tables {
namespace {

// The grid of both layouts: a heading column and ten columns of 750, rules between them.
constexpr int kColumns = kGradeColumnsPerPage;
constexpr int kCellWidth = 750, kCellHeight = 180;
constexpr int kRuleLeft = 50, kFullWidth = 8900;
constexpr int kRowTops[] = {30, 270, 510, 750};
// The cells print at 9 pt while every amount fits their 750 twips at that size: "999,999"
// takes 727 twips in the report's face, "1,000,000" 887, which would run over the column's
// rules; larger amounts print at the layout's 6.75 pt (665 twips for seven digits).
const Money kLargestAtNinePoints = Money::yen(999999);

int columnLeft(int k) { return 950 + 800 * (k - 1); }           // column k, 1-based
int ruleAfter(int k) { return k == kColumns ? 8950 : 1725 + 800 * (k - 1); }
int widthTo(int columns) { return 875 + 800 * columns; }         // a rule from 50 to the rule after the column

QString label(int n) { return QStringLiteral("Label%1").arg(n); }
QString line(int n) { return QStringLiteral("Line%1").arg(n); }
QString text(int n) { return QStringLiteral("Text%1").arg(n); }

// The header row labels: heading, then the cells of columns 1 to 10 (Label5 + 11 × row ...).
int headingLabel(int row) { return 5 + 11 * row; }
int cellLabel(int row, int k) { return headingLabel(row) + k; }

// The five bands, with `rows` header rows (3: grade, promotion, pitch; 4: and the letters).
report::Report gradeLayout(int rows, const QString& caption) {
    report::Report r;
    r.caption = caption;
    r.font = {QStringLiteral("ＭＳ Ｐゴシック"), 9};
    r.marginTop = r.marginBottom = 720;
    auto& header = r.add(report::Band::ReportHeader, 1500);
    header.label(QStringLiteral("Label1"), 0, 0, 4530, 570).pt(20.25).bold();
    header.label(QStringLiteral("Label2"), 5685, 585, 3195, 210).right();
    if (rows == 4) header.label(QStringLiteral("Label3"), 5685, 795, 3195, 210).right().pt(6.75);
    header.label(QStringLiteral("Label4"), 5115, 1095, 3765, 210).right();

    const int height = kRowTops[rows - 1] + 240;  // 750 or 990
    auto& page = r.add(report::Band::PageHeader, height);
    for (int row = 0; row < rows; ++row) {
        const bool amounts = row == 1 || row == 2;
        auto& heading = page.label(label(headingLabel(row)), 100, kRowTops[row], kCellWidth, kCellHeight).pt(6.75);
        if (rows == 3) heading.center();
        for (int k = 1; k <= kColumns; ++k) {
            auto& cell = page.label(label(cellLabel(row, k)), columnLeft(k), kRowTops[row], kCellWidth, kCellHeight).pt(6.75);
            if (amounts) cell.right();
            else cell.center();
        }
    }
    // Horizontal rules: the top, between the rows, and the double rule under the header.
    page.hline(line(1), kRuleLeft, 0, kFullWidth);
    for (int row = 1; row < rows; ++row) page.hline(line(28 + row), kRuleLeft, 240 * row, kFullWidth);
    page.hline(line(2), kRuleLeft, height - 30, kFullWidth);
    page.hline(line(3), kRuleLeft, height, kFullWidth);
    page.vline(line(5), kRuleLeft, 0, height);
    page.vline(line(6), 900, 0, height);
    for (int k = 1; k <= kColumns; ++k) page.vline(line(6 + k), ruleAfter(k), 0, height);

    auto& detail = r.add(report::Band::Detail, 240);
    detail.field(text(1), 100, 30, kCellWidth, kCellHeight).right().pt(6.75);
    for (int k = 1; k <= kColumns; ++k)
        detail.field(text(1 + k), columnLeft(k), 30, kCellWidth, kCellHeight, {}, QStringLiteral("#,##0")).right().pt(6.75);
    detail.vline(line(17), kRuleLeft, 0, 240);
    detail.vline(line(18), 900, 0, 240);
    for (int k = 1; k <= kColumns; ++k) detail.vline(line(18 + k), ruleAfter(k), 0, 240);

    auto& footer = r.add(report::Band::PageFooter, 780);
    footer.label(QStringLiteral("Label100"), 4305, 570, 1980, 210, QStringLiteral("- %p -"));
    auto& end = r.add(report::Band::ReportFooter, 150);
    end.hline(line(4), kRuleLeft, 0, kFullWidth);
    return r;
}

QString amountText(const std::optional<Money>& m) { return m ? m->format(QStringLiteral("##,##0")) : QString(); }

// What both printouts set alike: the title lines, the ruled columns (the rules after the last
// one hidden, the horizontal rules ending on it), the font by the highest amount, the hidden
// rows, and the rows of the printed columns, column k showing the grid's column
// gridColumns[k - 1] under the name columnNames[k - 1].
void finish(report::Report& r, const GradeTableRef& t, int rows, int ruledColumns, const StepGrid& grid,
            const std::vector<int>& gridColumns, const QStringList& columnNames, const GradeHeaderOptions& options,
            const QString& companyName) {
    r.control(QStringLiteral("Label1")).caption = t.title;
    r.control(QStringLiteral("Label2")).caption = QStringLiteral("適用開始日：") + dates::longDate(t.date);
    r.control(QStringLiteral("Label4")).caption = companyName;

    for (int k = int(columnNames.size()) + 1; k <= kColumns; ++k) r.control(text(1 + k)).visible = false;
    if (ruledColumns < kColumns) {
        for (int k = ruledColumns + 1; k <= kColumns; ++k) {
            r.control(line(6 + k)).visible = false;
            r.control(line(18 + k)).visible = false;
        }
        QList<int> horizontal{1, 2, 3, 4};
        for (int row = 1; row < rows; ++row) horizontal << 28 + row;
        for (int n : horizontal) r.control(line(n)).width = widthTo(ruledColumns);
    }
    if (grid.highest && *grid.highest <= kLargestAtNinePoints) {
        for (int n = 1; n <= 1 + kColumns; ++n) r.control(text(n)).font.size = 9;
        for (int n = headingLabel(0); n <= cellLabel(rows - 1, kColumns); ++n) r.control(label(n)).font.size = 9;
    }
    for (int k = 0; k <= kColumns; ++k) {
        if (options.hidePromotion) r.control(label(headingLabel(1) + k)).visible = false;
        if (options.hidePitch) r.control(label(headingLabel(2) + k)).visible = false;
    }

    r.control(label(headingLabel(0))).caption = QStringLiteral("等　　級");
    r.control(label(headingLabel(1))).caption = QStringLiteral("昇格金額");
    r.control(label(headingLabel(2))).caption = QStringLiteral("ピ ッ チ");

    r.data = report::Rows(QStringList{QStringLiteral("号俸")} + columnNames);
    r.control(text(1)).dataField = QStringLiteral("号俸");
    for (int k = 1; k <= int(columnNames.size()); ++k) r.control(text(1 + k)).dataField = columnNames[k - 1];
    for (size_t row = 0; row < grid.steps.size(); ++row) {
        QVariantList values{QString::number(grid.steps[row])};
        for (int column : gridColumns) {
            const std::optional<Money> amount = grid.at(row, column);
            values << (amount ? amount->toVariant() : QVariant());
        }
        r.data.append(values);
    }
}

}  // namespace

report::Report payStepGradeTableLayout() { return gradeLayout(3, QStringLiteral("等級別")); }

report::Report evaluationGradeTableLayout() { return gradeLayout(4, QStringLiteral("等級3")); }

report::Report payStepGradeReport(const GradeTableRef& t, const StepGrid& grid, const GradeHeadings& headings,
                                  const GradeRange& range, const GradeHeaderOptions& options,
                                  const QString& companyName) {
    report::Report r = payStepGradeTableLayout();
    r.caption = t.type == GradeTableType::PayStepsCumulativeEvaluation ? QStringLiteral("等級別：評価累積")
                                                                       : QStringLiteral("等級別：評価無");
    // Column 1 always prints the first grade's amounts; the header values only stand over the
    // grades up to the last.
    const int grades = range.last - range.first + 1;
    std::vector<int> gridColumns;
    QStringList names;
    for (int k = 1; k <= std::clamp(grades, 1, kColumns); ++k) {
        const int grade = range.first + k - 1;
        gridColumns.push_back(grid.gradeColumn(grade));
        names << QStringLiteral("等級%1").arg(grade);
        if (grade > range.last) continue;
        const auto found = headings.byGrade.find(grade);
        const GradeHeading h = found == headings.byGrade.end() ? GradeHeading{} : found->second;
        r.control(label(cellLabel(0, k))).caption = QString::number(grade);
        r.control(label(cellLabel(1, k))).caption = amountText(h.promotion);
        r.control(label(cellLabel(2, k))).caption = amountText(h.pitch);
    }
    finish(r, t, 3, grades >= 1 && grades < kColumns ? grades : kColumns, grid, gridColumns, names, options,
           companyName);
    return r;
}

report::Report evaluationGradeReport(const GradeTableRef& t, const EvaluationScale& scale, int grade,
                                     const StepGrid& grid, const GradeHeading& heading,
                                     const GradeHeaderOptions& options, const QString& companyName) {
    report::Report r = evaluationGradeTableLayout();
    r.caption = QStringLiteral("等級別：評価洗替");
    const int n = int(scale.letters.size());
    const int m = scale.middleColumn();
    r.control(label(cellLabel(0, m))).caption = QString::number(grade);
    r.control(label(cellLabel(1, m))).caption = amountText(heading.promotion);
    r.control(label(cellLabel(2, m))).caption = amountText(heading.pitch);
    r.control(label(headingLabel(3))).caption = QStringLiteral("評　　価");
    std::vector<int> gridColumns;
    for (int k = 1; k <= n; ++k) {
        r.control(label(cellLabel(3, k))).caption = scale.letters[k - 1];
        gridColumns.push_back(int(gridLetters().indexOf(scale.letters[k - 1])));
    }
    // The grade, promotion and pitch rows read as one cell across the scale's columns: the
    // rules between the columns divide the letters' row only.
    for (int k = 1; k < n; ++k) {
        report::Control& rule = r.control(line(6 + k));
        rule.top = 720;
        rule.height = 270;
    }
    finish(r, t, 4, n, grid, gridColumns, scale.letters, options, companyName);
    return r;
}

}  // namespace wage::tables
