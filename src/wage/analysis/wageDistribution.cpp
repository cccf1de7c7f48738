/*
 * Builds a table of one wage averaged by age or service band and by a second classification, and
 * lays it out as a printed report. wageDistribution() reads the employees with one query, sorts
 * each amount into accumulators for its column band, for everyone and for its row, and turns these
 * into averages, highest and lowest values at the end. wageDistributionLayout() creates the empty
 * controls, and wageDistributionReport() finds them again by name to fill them. The two therefore
 * share one numbering of "Label" and "Text" controls and one set of data column names, which have
 * to change together.
 */
#include "wage/analysis/wageDistribution.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <algorithm>
#include <map>
#include <variant>

namespace wage::analysis {
namespace {

const QString kDistributionTitle = QStringLiteral("賃金分布表");
const QString kDistributionAmountFormat = QStringLiteral("#,##0");
const QString kHidden = QStringLiteral("******");

// a / b rounded half away from zero (b > 0).
std::int64_t roundedDiv(std::int64_t a, std::int64_t b) {
    // C++ division cuts toward zero, so half of b is added first and a negative a is worked out as
    // its positive twin: 1500 / 1000 gives 2500 / 1000... cut to 2 from (1500 + 500) / 1000, and
    // -1500 gives -2.
    return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b);
}

// Yen as thousands of yen, kept to four decimals.
Money thousands(Money yen) { return Money::fromRaw(roundedDiv(yen.raw(), 1000)); }

// The average, highest and lowest of the amounts put in.
class Accumulator {
public:
    // The test for a count of zero makes the first amount both highest and lowest, so the starting
    // values of max_ and min_ never take part in a comparison.
    void add(Money m) {
        if (count_ == 0 || m > max_) max_ = m;
        if (count_ == 0 || m < min_) min_ = m;
        sum_ += m.raw();
        ++count_;
    }
    bool empty() const { return count_ == 0; }
    // Divides by the count, so it needs at least one amount; spread() inherits this. Callers
    // either ask empty() first or hold an accumulator that was created together with its first
    // amount.
    Money average() const { return Money::fromRaw(roundedDiv(sum_, count_)); }
    Spread spread() const { return {average(), max_, min_}; }

private:
    std::int64_t sum_ = 0;
    int count_ = 0;
    Money max_, min_;
};

// The accumulators of one table row. Every amount goes into one band and into the row's total, so
// the total is filled as soon as any band is.
struct RowCells {
    std::array<Accumulator, kBandCount> bands;
    Accumulator all;
    void add(int band, Money amount) {
        bands[size_t(band)].add(amount);
        all.add(amount);
    }
};

// The snapshot's column of a Direct word.
QString yearsColumn(Classification c) { return classificationWord(c); }

// A number of whole years as the snapshot holds it; none when empty or not a whole number.
std::optional<int> wholeYears(const sql::RowReader& row, int column) {
    // An integer column is taken as it is; any other type goes through its text, where " 34 "
    // gives 34 and "34.5" gives none.
    if (row.type(column) == sql::RowReader::Type::Integer) return int(row.integer(column));
    bool ok = false;
    const int years = row.text(column).trimmed().toInt(&ok);
    return ok ? std::optional<int>(years) : std::nullopt;
}

// The row key of an employee: the row band for a Direct word, the master name otherwise.
using RowKey = std::variant<int, QString>;

}  // namespace

// Collects everything in one pass over the query and derives the averages only afterwards. Column
// bands and the overall figures are accumulated before the row is decided, so an employee who fits
// no row still counts in them.
DistributionTable wageDistribution(const QSqlDatabase& db, const DistributionTerms& terms) {
    DistributionTable table;
    table.terms = terms;
    const BandSet columnSet = bandSetOf(terms.columns);
    const ClassificationFamily family = familyOf(terms.rows);
    const QString word = sql::ident(classificationWord(terms.rows));

    // The employees of the category with a previous-wage row: the wage, the column's years and
    // what decides the row (the other years, or the code of the row's master).
    const QString rowValue = family == ClassificationFamily::PersonalRecord
                                 ? QStringLiteral("r.") + word + QStringLiteral(", r.社員Code IS NOT NULL")
                                 : QStringLiteral("s.") + word + QStringLiteral(", 1");
    // The result columns are read by position below: 0 the wage, 1 the years for the column band,
    // 2 the row's years or code, 3 whether the employee can have a row. The employee record is
    // joined from the left so that somebody without one stays in the result, with 0 in column 3;
    // for the other families column 3 is the constant 1.
    const QString statement =
        QStringLiteral("SELECT w.") + sql::ident(wageColumn(terms.wageKind)) + QStringLiteral(", s.") +
        sql::ident(yearsColumn(terms.columns)) + QStringLiteral(", ") + rowValue +
        QStringLiteral(" FROM C従前賃金 AS w JOIN IdoChuusyutsuMax2 AS s ON s.社員Code = w.社員Code") +
        (family == ClassificationFamily::PersonalRecord
             ? QStringLiteral(" LEFT JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code")
             : QString()) +
        QStringLiteral(" WHERE s.社員区分 = ?");
    // The names are read once, as of the reference date, and serve twice: to turn each employee's
    // code into a row key and to find each row's code again.
    const QHash<QString, QString> names = codeNames(db, terms.rows, terms.referenceDate);

    std::array<Accumulator, kBandCount> columnBands;
    Accumulator everyone;
    std::map<RowKey, RowCells> rows;
    sql::RowReader q(db, statement, {terms.categoryCode});
    while (q.next()) {
        const std::optional<int> years = wholeYears(q, 1);
        // Without a wage or without years for the column there is no cell to put the employee in,
        // so nothing at all is accumulated, neither in the bands nor in the overall figures.
        if (q.isNull(0) || !years) continue;
        // Converted per employee before accumulating, so averages, highest and lowest values are
        // all in thousands of yen.
        const Money amount = thousands(Money::fromVariant(q.value(0)));
        const int band = bandOf(columnSet, *years);
        columnBands[size_t(band)].add(amount);
        everyone.add(amount);

        if (family == ClassificationFamily::Direct) {
            const std::optional<int> rowYears = wholeYears(q, 2);
            // An employee whose second number of years is missing gets no row but has already been
            // counted in the column band and in the overall figures.
            if (rowYears) rows[RowKey(bandOf(bandSetOf(terms.rows), *rowYears))].add(band, amount);
        } else if (q.integer(3) != 0) {  // by the employee record only when there is one
            // The key is the name and not the code, so codes sharing a name fall into one row. A
            // code the master does not name yields an empty string, which gathers all such
            // employees in the row without a name.
            rows[RowKey(names.value(q.text(2)))].add(band, amount);
        }
    }

    // Each master name is coded with the lowest code that carries it.
    const QHash<QString, QString> codeOfName = nameCodes(names);
    // The map's own order does not matter here, since the rows are sorted by code below.
    for (const auto& [key, cells] : rows) {
        DistributionRow row;
        if (const int* band = std::get_if<int>(&key)) {
            // Bands are numbered from 0 but coded from 1, so the first band gets "1" and the last
            // "9"; sorting by code then gives the bands in rising order.
            row.code = QString::number(*band + 1);
            row.name = bandCaption(bandSetOf(terms.rows), *band);
        } else {
            row.name = std::get<QString>(key);
            row.code = row.name.isEmpty() ? QStringLiteral("0") : codeOfName.value(row.name);
        }
        // A band without employees keeps an empty optional, which is printed as a blank; asking
        // for its average would divide by zero.
        for (int b = 0; b < kBandCount; ++b)
            if (!cells.bands[size_t(b)].empty()) row.bandAverages[size_t(b)] = cells.bands[size_t(b)].average();
        // Needs no test for emptiness: a row comes into being only when an amount is added to it.
        row.spread = cells.all.spread();
        table.rows.push_back(row);
    }
    std::sort(table.rows.begin(), table.rows.end(), [](const DistributionRow& a, const DistributionRow& b) {
        return rowLess(a.code, a.name, b.code, b.name);
    });
    for (int b = 0; b < kBandCount; ++b)
        if (!columnBands[size_t(b)].empty()) table.bands[size_t(b)] = columnBands[size_t(b)].spread();
    // When nobody was counted, the overall spread keeps its default values and the table has no
    // rows.
    if (!everyone.empty()) table.all = everyone.spread();
    return table;
}

// --- The report ------------------------------------------------------------------------------

namespace {

constexpr int kValueColumns = 12;  // the nine bands, 平均値, 最大値, 最小値
// Columns are 680 twips apart and 600 wide. Column 9 starts at 7020 and ends at 7620, before the
// rule at 7660; column 10 starts at 7700, and column 12 ends at 9660, inside the right rule at
// 9700.
int valueLeft(int column) { return 1580 + 680 * (column - 1); }  // column 1 to 12
// These names link the detail fields of the layout to the data columns the filled report creates,
// so both use this one array.
const QString kSetColumns[kBandCount] = {
    QStringLiteral("セット１"), QStringLiteral("セット２"), QStringLiteral("セット３"),
    QStringLiteral("セット４"), QStringLiteral("セット５"), QStringLiteral("セット６"),
    QStringLiteral("セット７"), QStringLiteral("セット８"), QStringLiteral("セット９"),
};
const QString kSpreadCaptions[3] = {QStringLiteral("平均値"), QStringLiteral("最大値"), QStringLiteral("最小値")};

QString numbered(const char* prefix, int n) { return QString::fromLatin1(prefix) + QString::number(n); }

// The ruled grid of a band: the four vertical lines over its height, and horizontal lines.
void ruleGrid(report::Section& s, const QString& prefix, int height, std::initializer_list<int> rows) {
    // One counter runs through both loops: the vertical lines take the numbers 1 to 4 and the
    // horizontal ones go on from 5. The prefix keeps the names of different sections apart.
    int n = 0;
    for (int left : {0, 1540, 7660, 9700}) s.vline(prefix + QString::number(++n), left, 0, height);
    for (int top : rows) s.hline(prefix + QString::number(++n), 0, top, 9700);
}

QString amountText(const std::optional<Money>& m) {
    return m ? report::formatValue(m->toVariant(), kDistributionAmountFormat) : QString();
}

// Hands over the unformatted value, because the detail field applies the amount format itself; an
// empty optional becomes a null value and not a zero.
QVariant amountValue(const std::optional<Money>& m) { return m ? m->toVariant() : QVariant(); }

}  // namespace

// Label numbers are shared out by formula: 4 to 15 for the column headings, 21 to 23 for the
// captions of the closing block and 24 to 59 for its cells. The remaining labels have fixed
// numbers outside these ranges, and a new one must stay outside them too.
report::Report wageDistributionLayout() {
    report::Report r;
    r.caption = kDistributionTitle;
    r.font = {QStringLiteral("ＭＳ Ｐゴシック"), 9};
    // The table is 9720 twips wide: narrower side margins than the default let it fit on A4.
    r.marginLeft = r.marginRight = 1000;

    auto& header = r.add(report::Band::ReportHeader, 2115);
    header.label("Label1", 0, 0, 3390, 567).pt(20.25).bold();
    header.label("Label16", 6450, 585, 3195, 240).right();
    header.label("Label17", 6450, 825, 3195, 240).right();
    header.label("Label18", 6450, 1065, 3195, 240).right();
    header.label("Label19", 5880, 1415, 3765, 240).right();
    header.label("Label61", 60, 1415, 3240, 240);
    header.label("Label60", 60, 1765, 3360, 240);
    header.label("Label20", 6450, 1765, 3195, 240, QStringLiteral("【単位：千円】")).right();

    auto& headings = r.add(report::Band::PageHeader, 600);
    headings.label("Label2", 60, 60, 1440, 210);
    headings.label("Label3", 60, 330, 1440, 210);
    for (int j = 1; j <= kValueColumns; ++j) headings.label(numbered("Label", j + 3), valueLeft(j), 205, 600, 210).right();
    ruleGrid(headings, QStringLiteral("HeadingLine"), 600, {0, 600});

    auto& detail = r.add(report::Band::Detail, 330);
    detail.field("Text1", 60, 60, 1440, 210).center();
    // Text1 is the row's name, so value column j is Text(j + 1). Columns 1 to 9 take the band
    // columns, and 10 to 12 the three spread columns, with j = 10 giving index 0.
    for (int j = 1; j <= kValueColumns; ++j)
        detail.field(numbered("Text", j + 1), valueLeft(j), 60, 600, 210,
                     j <= kBandCount ? kSetColumns[j - 1] : kSpreadCaptions[j - kBandCount - 1], kDistributionAmountFormat)
            .right();
    // Only the bottom line is drawn; the line above a row is the bottom line of the heading or of
    // the row before.
    ruleGrid(detail, QStringLiteral("RowLine"), 330, {330});

    r.add(report::Band::PageFooter, 0);

    auto& footer = r.add(report::Band::ReportFooter, 1395);
    for (int row = 0; row < 3; ++row) {
        footer.label(numbered("Label", 21 + row), 60, 60 + 270 * row, 1440, 210).center();
        // Cells are numbered down each column: column 1 has Label24 to Label26, column 12 has
        // Label57 to Label59.
        for (int j = 1; j <= kValueColumns; ++j)
            footer.label(numbered("Label", 21 + 3 * j + row), valueLeft(j), 60 + 270 * row, 600, 210).right();
    }
    ruleGrid(footer, QStringLiteral("ClosingLine"), 850, {850});
    return r;
}

// Starts from a fresh layout, loads the table's rows as report data and then writes the captions
// that depend on the terms, the heading and the totals.
report::Report wageDistributionReport(const DistributionTable& table, const TableHeading& heading) {
    report::Report r = wageDistributionLayout();
    const DistributionTerms& terms = table.terms;
    const BandSet columnSet = bandSetOf(terms.columns);
    const QString rowWord = classificationWord(terms.rows);
    const QString nameColumn = rowWord + QStringLiteral("名称");

    // The order here is the order in which each row's values are appended below: code, name, nine
    // bands, then average, highest and lowest.
    QStringList columns{rowWord + QStringLiteral("Code"), nameColumn};
    for (const QString& c : kSetColumns) columns << c;
    for (const QString& c : kSpreadCaptions) columns << c;
    r.data = report::Rows(columns);
    for (const DistributionRow& row : table.rows) {
        QVariantList values{row.code, row.name.isEmpty() ? QVariant() : QVariant(row.name)};
        for (const std::optional<Money>& m : row.bandAverages) values << amountValue(m);
        values << row.spread.average.toVariant() << row.spread.maximum.toVariant() << row.spread.minimum.toVariant();
        r.data.append(values);
    }
    // Bound here and not in the layout, because the column's name depends on the classification
    // chosen for the rows.
    r.control("Text1").dataField = nameColumn;

    r.control("Label2").caption = QStringLiteral("列：") + classificationWord(terms.columns);
    r.control("Label3").caption = QStringLiteral("行：") + rowWord;
    for (int b = 0; b < kBandCount; ++b) r.control(numbered("Label", b + 4)).caption = bandCaption(columnSet, b);
    for (int s = 0; s < 3; ++s) r.control(numbered("Label", 13 + s)).caption = kSpreadCaptions[s];

    r.control("Label1").caption = kDistributionTitle;
    r.control("Label19").caption = heading.companyName;
    r.control("Label16").caption = QStringLiteral("基準日：") + dates::longDate(heading.dates.reference);
    r.control("Label17").caption = QStringLiteral("年齢年数算出年月日：") + dates::longDate(heading.dates.age);
    r.control("Label18").caption = QStringLiteral("勤続年数算出年月日：") + dates::longDate(heading.dates.service);
    r.control("Label60").caption = QStringLiteral("賃金区分：") + wageKindCaption(terms.wageKind);
    r.control("Label61").caption = QStringLiteral("社員区分：") + heading.categoryText;

    // The closing block: each band's average, highest and lowest; of everyone, only the
    // diagonal of the last three columns.
    for (int s = 0; s < 3; ++s) r.control(numbered("Label", 21 + s)).caption = kSpreadCaptions[s];
    // The last three columns stand for average, highest and lowest as the three lines do, so only
    // the cell where both agree has a meaning: column 11 on line s = 1 is Label55 and shows the
    // overall highest wage. The other six cells are masked, and a band without employees stays
    // blank.
    for (int j = 1; j <= kValueColumns; ++j) {
        for (int s = 0; s < 3; ++s) {
            QString text;
            if (j <= kBandCount) {
                const std::optional<Spread>& band = table.bands[size_t(j - 1)];
                if (band) text = amountText(s == 0 ? band->average : s == 1 ? band->maximum : band->minimum);
            } else if (j - kBandCount - 1 == s) {
                text = amountText(s == 0 ? table.all.average : s == 1 ? table.all.maximum : table.all.minimum);
            } else {
                text = kHidden;
            }
            r.control(numbered("Label", 21 + 3 * j + s)).caption = text;
        }
    }
    return r;
}

}  // namespace wage::analysis
