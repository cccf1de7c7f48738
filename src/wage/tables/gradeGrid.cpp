/*
 * Reads one version of a grade table, picked by item code and reference date, into its design
 * range, amount grids and grade headings. gradeDesignRange comes first: gradeHeadings needs its
 * standard steps and printRanges splits its grades. payStepGrid and evaluationGrid differ in their
 * query and in how a key becomes a column; cellRows then collects the rows and gridOf lays them
 * out. Queries run in ID order, so where rows repeat the first stored one counts. A missing design
 * or an unusable grade range throws Failure, while missing headings become notices.
 */
#include "wage/tables/gradeGrid.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "wage/design/gradeDesign.h"

#include <QSqlQuery>
#include <algorithm>

namespace wage::tables {
namespace {

// Starts with a space because it is appended straight to a table name. versionOf supplies its two
// values in this order, and further conditions may follow.
const QString kVersion = QStringLiteral(" WHERE 基本給名称 = ? AND date(基準日) = ?");

QVariantList versionOf(const GradeTableRef& t) { return {t.code, dates::iso(t.date)}; }

// A whole number stored as text or number ("3", 3, "-2"); nullopt for anything else.
std::optional<int> wholeNumber(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const QString text = v.toString().trimmed();
    const int n = text.toInt(&ok);
    if (ok) return n;
    // Catches whole numbers written with a fraction, which toInt refuses: "3.0" gives 3, while
    // "3.5" and blank text give nullopt.
    const double d = text.toDouble(&ok);
    if (ok && d == double(qint64(d)) && d >= -32768 && d <= 32767) return int(d);
    return std::nullopt;
}

// The cells of one query's rows: (step, column, amount), the first stored row of a cell
// winning; then the grid of the steps from the lowest to the highest.
struct CellRow {
    // The column is zero-based. An empty amount stands for a stored row whose amount is NULL, and
    // such a row still claims its cell.
    int step;
    int column;
    std::optional<Money> amount;
};

StepGrid gridOf(int columns, const std::vector<CellRow>& rows) {
    StepGrid g;
    g.columns = columns;
    if (rows.empty()) return g;
    int lowest = rows.front().step, highest = rows.front().step;
    for (const CellRow& r : rows) {
        lowest = std::min(lowest, r.step);
        highest = std::max(highest, r.step);
    }
    // The steps are made contiguous so that a step's row is simply its distance from the first.
    // Steps 3 to 5 give rows 1 to 5, steps -2 to 4 give -2 to 4, and steps -3 to -1 give -3 to 0.
    const int from = lowest <= 0 ? lowest : 1;
    const int to = lowest <= 0 ? std::max(highest, 0) : highest;
    for (int s = from; s <= to; ++s) g.steps.push_back(s);
    g.cells.assign(g.steps.size() * size_t(columns), std::nullopt);
    std::vector<bool> filled(g.cells.size(), false);
    for (const CellRow& r : rows) {
        if (r.column < 0 || r.column >= columns) continue;
        // Row after row: with 20 columns and steps from 1, step 3 in column 4 lands at 2 * 20 + 4
        // = 44.
        const size_t at = size_t(r.step - from) * size_t(columns) + size_t(r.column);
        // The flag is kept apart from the amount because a first row with a NULL amount must also
        // shut out later duplicates.
        if (filled[at]) continue;
        filled[at] = true;
        g.cells[at] = r.amount;
        // Taken after the duplicate check, so ignored rows don't count. It stays unset when no
        // cell has an amount, which is what StepGrid::empty() tests.
        if (r.amount && (!g.highest || *r.amount > *g.highest)) g.highest = r.amount;
    }
    return g;
}

std::optional<Money> amountOf(const sql::RowReader& rows, int column) {
    if (rows.isNull(column)) return std::nullopt;
    if (rows.type(column) == sql::RowReader::Type::Integer) return Money::yen(rows.integer(column));
    return Money::fromVariant(rows.value(column));
}

// The whole-number cells of a reader's first two columns (key, step) and amount (third).
template <class ColumnOf>
std::vector<CellRow> cellRows(sql::RowReader& rows, ColumnOf columnOf) {
    std::vector<CellRow> out;
    while (rows.next()) {
        bool stepOk = false;
        const int step = rows.text(1).trimmed().toInt(&stepOk);
        if (!stepOk) continue;
        const int column = columnOf(rows);
        // The mapping answers -1 for a grade or letter without a column. Dropping the row here
        // also keeps its step from stretching the grid in gridOf.
        if (column < 0) continue;
        out.push_back({step, column, amountOf(rows, 2)});
    }
    return out;
}

}  // namespace

GradeDesignRange gradeDesignRange(const QSqlDatabase& db, const GradeTableRef& t) {
    const QString table = design::tablesOf(t.type).header;
    // At most one type matches, so the extra column, when selected, is value 2 of the row; it is
    // read below under the same two conditions.
    QString extra;
    if (t.type == GradeTableType::PayStepsCumulativeEvaluation) extra = QStringLiteral(", 設計上標準昇号");
    if (t.type == GradeTableType::EvaluationPitch) extra = QStringLiteral(", 評価段階");
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 最低等級, 最高等級") + extra + QStringLiteral(" FROM ") + sql::ident(table) +
                                kVersion + QStringLiteral(" ORDER BY ID LIMIT 1"),
                            versionOf(t));
    if (!q.next())
        throw Failure(QStringLiteral("『%1』の等級表の設計がありません。").arg(t.title),
                      table + QStringLiteral(" ") + t.code + QStringLiteral(" ") + dates::iso(t.date));
    const std::optional<int> first = wholeNumber(q.value(0)), last = wholeNumber(q.value(1));
    if (!first || !last)
        throw Failure(QStringLiteral("『%1』の等級表の設計で、等級の範囲が正しくありません。").arg(t.title),
                      table + QStringLiteral(" 最低等級 ") + q.value(0).toString() + QStringLiteral(" 最高等級 ") +
                          q.value(1).toString());
    GradeDesignRange d{*first, *last, 0, {}};
    // Empty or unusable text becomes 0, which gradeHeadings takes as having no pitch to show.
    if (t.type == GradeTableType::PayStepsCumulativeEvaluation) d.standardSteps = wholeNumber(q.value(2)).value_or(0);
    if (t.type == GradeTableType::EvaluationPitch) d.scaleCode = q.value(2).toString().trimmed();
    return d;
}

// The order is the column order of an evaluation grid: evaluationGrid stores a letter at its index
// here, so moving one shifts the amounts.
const QStringList& gridLetters() {
    static const QStringList letters{"S", "A", "B", "C", "D", "E", "F", "G", "H", "I"};
    return letters;
}

// The code must match exactly, which is why gradeDesignRange trims it. Each scale is an unbroken
// run of gridLetters(), beginning at column 0 for S or column 1 for A.
std::optional<EvaluationScale> evaluationScale(const QString& code) {
    static const std::vector<EvaluationScale> scales{
        {"1", {"S", "A", "B", "C", "D", "E", "F", "G", "H"}},  // nine from S
        {"2", {"S", "A", "B", "C", "D", "E", "F"}},            // seven from S
        {"3", {"S", "A", "B", "C", "D"}},                      // five from S
        {"4", {"A", "B", "C", "D", "E", "F", "G"}},            // seven from A
        {"5", {"A", "B", "C", "D", "E"}},                      // five from A
        {"6", {"A", "B", "C"}},                                // three from A
    };
    for (const EvaluationScale& s : scales)
        if (code == QLatin1String(s.code)) return s;
    return std::nullopt;
}

StepGrid payStepGrid(const QSqlDatabase& db, const GradeTableRef& t) {
    sql::RowReader rows(db,
                        QStringLiteral("SELECT 等級, 号俸, 金額 FROM ") + sql::ident(design::tablesOf(t.type).payTable) +
                            kVersion + QStringLiteral(" ORDER BY ID"),
                        versionOf(t));
    // Grade 1 goes to column 0 and grade 20 to column 19; text that is no number, or a grade
    // beyond these, is left out.
    return gridOf(20, cellRows(rows, [](const sql::RowReader& r) {
                      bool ok = false;
                      const int grade = r.text(0).trimmed().toInt(&ok);
                      return ok && grade >= 1 && grade <= 20 ? grade - 1 : -1;
                  }));
}

StepGrid evaluationGrid(const QSqlDatabase& db, const GradeTableRef& t, int grade) {
    // The cast lets a grade stored as text compare with the bound number. Its value must come
    // third, after the two of kVersion.
    sql::RowReader rows(db,
                        QStringLiteral("SELECT 評価, 号俸, 金額 FROM ") + sql::ident(design::tablesOf(t.type).payTable) + kVersion +
                            QStringLiteral(" AND CAST(等級 AS INTEGER) = ? ORDER BY ID"),
                        {t.code, dates::iso(t.date), grade});
    return gridOf(int(gridLetters().size()),
                  cellRows(rows, [](const sql::RowReader& r) { return int(gridLetters().indexOf(r.text(0).trimmed())); }));
}

std::optional<Money> stepPitch(Money inGradeRaise, int steps) {
    if (steps == 0) return std::nullopt;
    // (raise / steps + 0.5) with the fraction dropped, exact in 1/10000 yen.
    const std::int64_t perStep = std::int64_t(steps) * Money::kScale;
    // Numerator and denominator are doubled to add the half without fractions. For 10 yen over 4
    // steps: (200000 + 40000) / 80000 = 3, so 2.5 rounds up to 3 yen.
    return Money::yen((2 * inGradeRaise.raw() + perStep) / (2 * perStep));
}

GradeHeadings gradeHeadings(const QSqlDatabase& db, const GradeTableRef& t, const GradeDesignRange& design,
                            const GradeRange& grades) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 等級, 昇格昇給額, 級内昇給額 FROM ") +
                                sql::ident(design::tablesOf(t.type).payGrades) + kVersion + QStringLiteral(" ORDER BY ID"),
                            versionOf(t));
    std::map<int, std::pair<QVariant, QVariant>> stored;  // the first row of each grade
    while (q.next()) {
        const std::optional<int> grade = wholeNumber(q.value(0));
        if (grade && !stored.count(*grade)) stored[*grade] = {q.value(1), q.value(2)};
    }
    // Blank text counts as no amount, like NULL, so the heading stays empty instead of being
    // converted.
    const auto money = [](const QVariant& v) -> std::optional<Money> {
        if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
        return Money::fromVariant(v);
    };
    const bool perStep = t.type == GradeTableType::PayStepsCumulativeEvaluation;
    GradeHeadings h;
    QStringList missing;
    for (int grade = grades.first; grade <= grades.last; ++grade) {
        const auto found = stored.find(grade);
        if (found == stored.end()) {
            missing << QString::number(grade);
            // The empty entry gives byGrade a key for every grade of the range, with or without a
            // stored row.
            h.byGrade[grade] = {};
            continue;
        }
        GradeHeading g{money(found->second.first), money(found->second.second)};
        // Other types show the in-grade raise as stored. Here 6000 yen over 4 standard steps gives
        // 1500, and 0 steps clears the pitch, which the notice below explains.
        if (perStep && g.pitch) g.pitch = stepPitch(*g.pitch, design.standardSteps);
        h.byGrade[grade] = g;
    }
    if (!missing.isEmpty())
        h.notices << QStringLiteral("等級 %1 の昇格昇給額と級内昇給額が登録されていないため、空欄で表示します。")
                         .arg(missing.join(QStringLiteral("・")));
    // Told once for the whole design, since the step count is shared by its grades, and not at all
    // for an empty range.
    if (perStep && design.standardSteps == 0 && grades.first <= grades.last)
        h.notices << QStringLiteral("設計上標準昇号が 0 または未設定のため、ピッチを空欄で表示します。");
    return h;
}

QString GradeRange::caption() const {
    return QStringLiteral("等級　%1～%2").arg(first).arg(last);
}

// Grades 1 to 10 stay one range; grades 3 to 14 are twelve, so they split into 3 to 12 and 13 to
// 14.
std::vector<GradeRange> printRanges(const GradeDesignRange& d) {
    if (d.gradeCount() <= 10) return {{d.firstGrade, d.lastGrade}};
    return {{d.firstGrade, d.firstGrade + 9}, {d.firstGrade + 10, d.lastGrade}};
}

}  // namespace wage::tables
