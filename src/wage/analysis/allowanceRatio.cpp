/*
 * Sums basic pay and allowances per value of a classification and lays the result out as a report.
 * allowanceRatio reads one row per employee, adds it to both its group and the category totals,
 * then gives the groups codes and sorts them. allowanceRatioReport takes the bare layout from
 * allowanceRatioLayout and fills it by control name, so the names in the two functions must stay
 * in step.
 */
#include "wage/analysis/allowanceRatio.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <algorithm>

namespace wage::analysis {

std::optional<double> PayTotals::share() const {
    // Shares are always taken from summed amounts. Rows of 10,000 in 100,000 (10%) and 90,000 in
    // 300,000 (30%) give 100,000 in 400,000 for the category, 25% and not the 20% a mean of the
    // shares would give.
    if (total.raw() == 0) return std::nullopt;
    return double(allowances.raw()) / double(total.raw());
}

namespace {

const QString kRatioTitle = QStringLiteral("諸手当割合表");

// Basic pay and allowances go into the total in the same step, so total stays equal to their sum:
// 240,000 and 60,000 add 300,000.
void add(PayTotals& to, Money basicPay, Money allowances) {
    to.basicPay += basicPay;
    to.allowances += allowances;
    to.total += basicPay + allowances;
}

}  // namespace

AllowanceRatioTable allowanceRatio(const QSqlDatabase& db, const AllowanceRatioTerms& terms) {
    AllowanceRatioTable table;
    table.terms = terms;
    // The family decides two things below: whether the value is read from the employee record
    // (alias r) or the snapshot (alias s), and whether it is used directly as a number or looked
    // up as a master code.
    const ClassificationFamily family = familyOf(terms.classification);
    const QString word = sql::ident(classificationWord(terms.classification));
    // Each employee of the category with a previous-wage row (and, by the employee record, with
    // a record): the value that decides the row, basic pay and allowances.
    const QString statement =
        QStringLiteral("SELECT ") + (family == ClassificationFamily::PersonalRecord ? QStringLiteral("r.") : QStringLiteral("s.")) +
        word + QStringLiteral(", w.基本計, w.手当計 FROM C従前賃金 AS w JOIN IdoChuusyutsuMax2 AS s ON s.社員Code = w.社員Code") +
        (family == ClassificationFamily::PersonalRecord ? QStringLiteral(" JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code")
                                                        : QString()) +
        QStringLiteral(" WHERE s.社員区分 = ?");
    // Maps code to name as of the reference date. The lookup is done here and not by a join, so an
    // employee whose code has no name still counts, in the row without a name.
    const QHash<QString, QString> names = codeNames(db, terms.classification, terms.referenceDate);

    // Keyed by name and not by code, so two codes that carry the same name fall into one row.
    QHash<QString, PayTotals> groups;  // by the row's name
    sql::RowReader q(db, statement, {terms.categoryCode});
    while (q.next()) {
        QString name;
        if (family == ClassificationFamily::Direct) {
            bool whole = false;
            // Going through int gives one spelling per number: " 07" and "7" both become "7". A
            // value that is not a whole number leaves the name empty and joins the unnamed row.
            const int years = q.text(0).trimmed().toInt(&whole);
            if (whole) name = QString::number(years);
        } else {
            name = names.value(q.text(0));
        }
        const Money basicPay = Money::fromVariant(q.value(1));
        const Money allowances = Money::fromVariant(q.value(2));
        // operator[] creates a zeroed PayTotals the first time a name appears.
        add(groups[name], basicPay, allowances);
        // The same amounts go into the category totals in the same pass, so the totals equal the
        // sum of the rows.
        add(table.totals, basicPay, allowances);
    }

    // A master name is coded with the lowest code that carries it; an age or a length of
    // service is its own code.
    const QHash<QString, QString> codeOfName = nameCodes(names);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QString& name = it.key();
        // Order of the cases matters: an empty name gets "0" before the family is looked at,
        // because neither a number nor a master code exists for it.
        const QString code = name.isEmpty() ? QStringLiteral("0")
                             : family == ClassificationFamily::Direct ? name
                                                                      : codeOfName.value(name);
        table.rows.push_back({code, name, it.value()});
    }
    // QHash iterates in no defined order, so without this sort the rows could change places
    // between runs.
    std::sort(table.rows.begin(), table.rows.end(), [](const AllowanceRatioRow& a, const AllowanceRatioRow& b) {
        return rowLess(a.code, a.name, b.code, b.name);
    });
    return table;
}

// --- The report ------------------------------------------------------------------------------

namespace {

const QString kAmountFormat = QStringLiteral("#,##0");
constexpr int kColumnWidth = 1700;
// Columns start 1800 apart and are 1700 wide, which leaves a gap of 100. Column 3 starts at 3600;
// column 5 starts at 7200 and ends at 8900, inside the 9000 of the rules.
int columnLeft(int column) { return 1800 * (column - 1); }  // column 1 to 5

// An undefined share becomes an empty QVariant, so that a zero total is not shown as 0%.
QVariant shareValue(const std::optional<double>& share) { return share ? QVariant(*share) : QVariant(); }

}  // namespace

// Sets positions, fonts and formats only. Whatever depends on the table, such as captions and the
// name column, is filled in by allowanceRatioReport.
report::Report allowanceRatioLayout() {
    report::Report r;
    r.caption = kRatioTitle;
    r.font = {QStringLiteral("ＭＳ Ｐゴシック"), 9};

    auto& header = r.add(report::Band::ReportHeader, 1800);
    header.label("Label1", 0, 0, 3405, 570).pt(20.25).bold();
    header.label("Label8", 5685, 585, 3195, 240).right();
    header.label("Label11", 5685, 825, 3195, 240).right();
    header.label("Label7", 5115, 1155, 3765, 240).right();
    header.label("Label12", 60, 1155, 3300, 240);

    auto& headings = r.add(report::Band::PageHeader, 300);
    headings.label("Label9", columnLeft(1), 0, kColumnWidth, 240).right();
    const char* const headingLabels[] = {"Label2", "Label3", "Label4", "Label5"};
    // The array starts at column 2, hence c - 2: column 2 takes "Label2" and column 5 takes
    // "Label5". Column 1 has its own label above.
    for (int c = 2; c <= 5; ++c) headings.label(QString::fromLatin1(headingLabels[c - 2]), columnLeft(c), 0, kColumnWidth, 240).right();
    headings.hline("Line1", 0, 255, 9000);

    auto& detail = r.add(report::Band::Detail, 270);
    // Has no data field yet, because the name column is called after the classification chosen.
    detail.field("Text5", columnLeft(1), 0, kColumnWidth, 240).right();
    detail.field("Text1", columnLeft(2), 0, kColumnWidth, 240, QStringLiteral("基本給計平均"), kAmountFormat).right();
    detail.field("Text2", columnLeft(3), 0, kColumnWidth, 240, QStringLiteral("手当計平均"), kAmountFormat).right();
    detail.field("Text3", columnLeft(4), 0, kColumnWidth, 240, QStringLiteral("合計平均"), kAmountFormat).right();
    detail.field("Text4", columnLeft(5), 0, kColumnWidth, 240, QStringLiteral("諸手当割合"), QStringLiteral("0.00%")).right();

    r.add(report::Band::PageFooter, 0);

    auto& footer = r.add(report::Band::ReportFooter, 720);
    footer.hline("Line2", 0, 60, 9000);
    footer.label("Label6", columnLeft(1), 120, kColumnWidth, 240).center();
    // The three sums are created without a field; allowanceRatioReport binds them to the same
    // columns as the detail fields above them.
    footer.sum("Function1", columnLeft(2), 120, kColumnWidth, 240, {}, kAmountFormat).right();
    footer.sum("Function2", columnLeft(3), 120, kColumnWidth, 240, {}, kAmountFormat).right();
    footer.sum("Function3", columnLeft(4), 120, kColumnWidth, 240, {}, kAmountFormat).right();
    // A plain label and not a sum, since adding up the rows' shares would give no meaningful
    // figure.
    footer.label("Label10", columnLeft(5), 120, kColumnWidth, 240).right();
    return r;
}

report::Report allowanceRatioReport(const AllowanceRatioTable& table, const TableHeading& heading) {
    report::Report r = allowanceRatioLayout();
    const Classification c = table.terms.classification;
    const QString word = classificationWord(c);
    const QString nameColumn = word + QStringLiteral("名称");

    // The columns named 平均 hold the sums of each row, not averages. The names must match the data
    // fields set in the layout, and the values appended below must keep this column order.
    r.data = report::Rows({QStringLiteral("Code"), nameColumn, QStringLiteral("基本給計平均"), QStringLiteral("手当計平均"),
                           QStringLiteral("合計平均"), QStringLiteral("諸手当割合")});
    for (const AllowanceRatioRow& row : table.rows)
        r.data.append({row.code, row.name.isEmpty() ? QVariant() : QVariant(row.name), row.pay.basicPay.toVariant(),
                       row.pay.allowances.toVariant(), row.pay.total.toVariant(), shareValue(row.pay.share())});

    r.control("Text5").dataField = nameColumn;
    r.control("Label2").caption = QStringLiteral("基本給計（円）");
    r.control("Label3").caption = QStringLiteral("諸手当計（円）");
    r.control("Label4").caption = QStringLiteral("所定内賃金（円）");
    r.control("Label5").caption = QStringLiteral("諸手当割合（％）");
    r.control("Label9").caption = word;

    r.control("Label1").caption = kRatioTitle;
    r.control("Label7").caption = heading.companyName;
    r.control("Label8").caption = QStringLiteral("基準日：") + dates::longDate(heading.dates.reference);
    // Only age and length of service depend on a calculation date of their own; for the other
    // classifications Label11 keeps what the layout gave it.
    if (c == Classification::Age)
        r.control("Label11").caption = QStringLiteral("年齢算出年月日：") + dates::longDate(heading.dates.age);
    else if (c == Classification::Service)
        r.control("Label11").caption = QStringLiteral("勤続年数算出年月日：") + dates::longDate(heading.dates.service);
    r.control("Label12").caption = QStringLiteral("社員区分：") + heading.categoryText;

    r.control("Label6").caption = QStringLiteral("計");
    r.control("Function1").dataField = QStringLiteral("基本給計平均");
    r.control("Function2").dataField = QStringLiteral("手当計平均");
    r.control("Function3").dataField = QStringLiteral("合計平均");
    // The category's share from its own totals, not from the rows' shares.
    r.control("Label10").caption = report::formatValue(shareValue(table.totals.share()), QStringLiteral("##,##0.00%"));
    return r;
}

}  // namespace wage::analysis
