#include "wage/person/wageStatement.h"

#include "company/companyInfo.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "wage/person/wageList.h"

#include <QHash>
#include <QSqlQuery>

namespace wage::person {
namespace {

const QString kStatementAmountFormat = QStringLiteral("##,##0");
constexpr int kStatementWidth = 9000;     // the statement's width within the page body
constexpr int kStatementRow = 300;        // a line of the attribute and amount tables
constexpr int kCaptionWidth = 2100;  // an attribute's caption
constexpr int kItemWidth = 3000;     // an item's name
constexpr int kAmountWidth = 2000;
constexpr int kCellInset = 80;       // a table's text off the lines of its cell

// The three totals that the previous wage is set beside: the column of the list, the column of
// C従前賃金 that compares with it, and the statement's name of the total.
struct Total {
    int listColumn;
    const char* previousColumn;
    const char* name;
};
constexpr Total kTotals[] = {{BasicTotalColumn, "基本計", "基本給計"},
                             {AllowanceTotalColumn, "手当計", "手当計"},
                             {WageTotalColumn, "所定内賃金", "賃金計"}};

// The previous wage's three totals of every employee that has one, by 社員Code.
QHash<QString, std::array<Amount, 3>> previousTotals(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 社員Code, 基本計, 手当計, 所定内賃金 FROM C従前賃金"));
    QHash<QString, std::array<Amount, 3>> out;
    while (q.next()) {
        std::array<Amount, 3> totals;
        for (int i = 0; i < 3; ++i)
            if (!q.value(i + 1).isNull()) totals[size_t(i)] = Money::fromVariant(q.value(i + 1));
        out.insert(q.value(0).toString(), totals);
    }
    return out;
}

QVariant amountValue(const Amount& a) { return a ? a->toVariant() : QVariant(); }

// The detail's data columns: the list's columns the statement prints under the list's own
// names, the addressee, and the previous totals with their differences.
QStringList statementColumns() {
    QStringList columns{QStringLiteral("宛名")};
    const QStringList& list = wageListColumns();
    for (int c = CodeColumn; c < WageListColumnCount; ++c)
        if (c != NameColumn && c != SexColumn && c != PatternNameColumn) columns << list[c];
    for (const Total& t : kTotals)
        columns << QStringLiteral("従前") + QString::fromUtf8(t.name) << QStringLiteral("差額") + QString::fromUtf8(t.name);
    return columns;
}

report::Rows statementRows(const QSqlDatabase& db, const WageList& list) {
    const QHash<QString, std::array<Amount, 3>> previous = previousTotals(db);
    report::Rows rows(statementColumns());
    for (const WageListRow& person : list.rows) {
        if (!person.hasDecision) continue;
        QVariantList values{person.name() + QStringLiteral("　殿")};
        for (int c = CodeColumn; c < WageListColumnCount; ++c)
            if (c != NameColumn && c != SexColumn && c != PatternNameColumn) values << person.value(c);
        const std::array<Amount, 3> before = previous.value(person.code());
        for (size_t i = 0; i < std::size(kTotals); ++i) {
            const Amount now = person.amount(kTotals[i].listColumn);
            values << amountValue(before[i]) << amountValue(now && before[i] ? Amount(*now - *before[i]) : Amount());
        }
        rows.append(values);
    }
    return rows;
}

// Lays the statement out down the detail band, a line at a time.
class StatementLayout {
public:
    StatementLayout(report::Section& band, const StatementOptions& options) : band_(band), options_(options) {}

    bool shows(StatementOption option) const { return options_.shown[size_t(option)]; }

    void header(const QString& title, const QDate& issueDate) {
        band_.label(QStringLiteral("Title"), 0, 0, kStatementWidth, 600, title).pt(18).bold().center();
        if (shows(IssueDateOption) && issueDate.isValid())
            band_.label(QStringLiteral("IssueDate"), kStatementWidth - 4000, 750, 4000, 270,
                        QStringLiteral("発行日：") + dates::longDate(issueDate))
                .right();
        int left = 0;
        if (shows(EmployeeCodeOption)) {
            band_.field(QStringLiteral("EmployeeCode"), 0, 1150, 1200, 330, wageListColumns()[CodeColumn]).pt(12);
            left = 1300;
        }
        band_.field(QStringLiteral("Addressee"), left, 1150, 5000, 330, QStringLiteral("宛名")).pt(12);
        top_ = 1650;
        if (shows(CommentOption)) {
            band_.label(QStringLiteral("Comment"), 0, top_, kStatementWidth, 270, options_.comment);
            top_ += 400;
        }
    }

    void referenceDate(const QDate& date) {
        if (!shows(ReferenceDateOption)) return;
        band_.label(QStringLiteral("ReferenceDate"), 0, top_, 4000, 270, QStringLiteral("基準日：") + dates::longDate(date));
        top_ += 400;
    }

    // His attributes, two to a line: caption and value.
    void attributes() {
        struct Attribute {
            const char* caption;
            int column;
            bool shown;
        };
        const Attribute all[] = {
            {"社員区分", FirstOrganisationColumn + int(GroupKey::EmployeeClass), true},
            {"所属", FirstOrganisationColumn + int(GroupKey::Division), true},
            {"役職", FirstOrganisationColumn + int(GroupKey::Position), true},
            {"職種", FirstOrganisationColumn + int(GroupKey::JobType), true},
            {"コース", FirstOrganisationColumn + int(GroupKey::Course), shows(CourseOption)},
            {"等級", GradeColumn, shows(GradeOption)},
            {"号俸", PayStepColumn, shows(PayStepOption)},
            {"評価", EvaluationColumn, shows(EvaluationOption)},
            {"年齢（歳）", AgeColumn, shows(ReferenceDateOption)},
            {"勤続年数（年）", ServiceColumn, shows(ReferenceDateOption)},
            {"みなし年齢（歳）", DeemedAgeColumn, shows(DeemedAgeOption)},
            {"みなし勤続年数（年）", DeemedServiceColumn, shows(DeemedServiceOption)},
        };
        int placed = 0;
        for (const Attribute& a : all) {
            if (!a.shown) continue;
            const int left = (placed % 2) * (kStatementWidth / 2);
            const int top = top_ + (placed / 2) * kStatementRow;
            const QString column = wageListColumns()[a.column];
            cell(band_.label(QStringLiteral("Caption") + column, left, top, kCaptionWidth, kStatementRow,
                             QString::fromUtf8(a.caption)));
            cell(band_.field(QStringLiteral("Value") + column, left + kCaptionWidth, top, kStatementWidth / 2 - kCaptionWidth,
                             kStatementRow, column));
            ++placed;
        }
        top_ += ((placed + 1) / 2) * kStatementRow + 300;
    }

    // The amounts: every item in use with its amount, each total after its items, the
    // adjustment pay and the wage total; the previous wage and the difference beside the totals.
    void amounts(const WageList& list) {
        const bool comparing = shows(ComparisonOption);
        heading(QStringLiteral("項目"), QStringLiteral("金額"), comparing);
        for (int slot = 0; slot < kItemSlots; ++slot)
            if (!list.basicHeads[size_t(slot)].isEmpty()) amountLine(list.basicHeads[size_t(slot)].name, FirstBasicColumn + slot);
        totalLine(kTotals[0], comparing);
        for (int slot = 0; slot < kItemSlots; ++slot)
            if (!list.allowanceHeads[size_t(slot)].isEmpty())
                amountLine(list.allowanceHeads[size_t(slot)].name, FirstAllowanceColumn + slot);
        totalLine(kTotals[1], comparing);
        amountLine(QStringLiteral("調整給"), AdjustmentColumn);
        totalLine(kTotals[2], comparing);
    }

    // The company and its representative at the foot of the page.
    void issuer(const company::CompanyInfo& company, int bandHeight) {
        if (!shows(IssuerOption)) return;
        band_.label(QStringLiteral("Company"), kStatementWidth - 5000, bandHeight - 900, 5000, 330,
                    company.values[company::CompanyName])
            .pt(12)
            .right();
        const QString representative = company.values[company::Representative];
        band_.label(QStringLiteral("Representative"), kStatementWidth - 5000, bandHeight - 500, 5000, 270,
                    representative.isEmpty() ? QString() : QStringLiteral("代表者　") + representative)
            .right();
    }

private:
    // A cell of a table: its frame, and its text inside it, off the frame's lines.
    report::Control& cell(report::Control& text) {
        band_.box(QStringLiteral("Frame") + text.name, text.left, text.top, text.width, text.height);
        text.left += kCellInset;
        text.width -= 2 * kCellInset;
        return text;
    }

    // The left of the amount column `n` (0 the amount, 1 the previous wage, 2 the difference).
    static int amountLeft(int n) { return kItemWidth + n * kAmountWidth; }

    void heading(const QString& item, const QString& amount, bool comparing) {
        cell(band_.label(QStringLiteral("ItemHeading"), 0, top_, kItemWidth, kStatementRow, item)).center();
        cell(band_.label(QStringLiteral("AmountHeading"), amountLeft(0), top_, kAmountWidth, kStatementRow, amount)).center();
        if (comparing) {
            cell(band_.label(QStringLiteral("PreviousHeading"), amountLeft(1), top_, kAmountWidth, kStatementRow,
                             QStringLiteral("従前")))
                .center();
            cell(band_.label(QStringLiteral("DifferenceHeading"), amountLeft(2), top_, kAmountWidth, kStatementRow,
                             QStringLiteral("差額")))
                .center();
        }
        top_ += kStatementRow;
    }

    void amountLine(const QString& caption, int column) {
        const QString field = wageListColumns()[column];
        cell(band_.label(QStringLiteral("Caption") + field, 0, top_, kItemWidth, kStatementRow, caption));
        cell(band_.field(QStringLiteral("Value") + field, amountLeft(0), top_, kAmountWidth, kStatementRow, field,
                         kStatementAmountFormat))
            .right();
        top_ += kStatementRow;
    }

    void totalLine(const Total& total, bool comparing) {
        const QString name = QString::fromUtf8(total.name);
        const int top = top_;
        amountLine(QStringLiteral("【") + name + QStringLiteral("】"), total.listColumn);
        band_.control(QStringLiteral("Caption") + wageListColumns()[total.listColumn]).bold();
        band_.control(QStringLiteral("Value") + wageListColumns()[total.listColumn]).bold();
        if (!comparing) return;
        for (const auto& [prefix, n] : {std::pair{"従前", 1}, std::pair{"差額", 2}}) {
            const QString field = QString::fromUtf8(prefix) + name;
            cell(band_.field(QStringLiteral("Value") + field, amountLeft(n), top, kAmountWidth, kStatementRow, field,
                             kStatementAmountFormat))
                .right()
                .bold();
        }
    }

    report::Section& band_;
    const StatementOptions& options_;
    int top_ = 0;
};

}  // namespace

report::Report wageStatementReport(const QSqlDatabase& db, const StatementOptions& options, const QDate& referenceDate,
                                   const QDate& issueDate) {
    const WageList list = buildWageList(db, referenceDate, WageListFilter::allEmployees());
    report::Report r;
    r.caption = options.title;
    r.font = {QStringLiteral("ＭＳ Ｐゴシック"), 10.5};
    r.data = statementRows(db, list);
    if (r.data.empty())
        throw Refusal(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"), ui::Icon::Information);

    // One employee a page: the detail band fills the page body (a twip short of it, so that the
    // page's rounding never pushes it over), and no two fit on one page.
    const int bodyHeight = int(r.pageLayout().paintRectPoints().height()) * 20 - 20;
    report::Section& detail = r.add(report::Band::Detail, bodyHeight);
    StatementLayout layout(detail, options);
    layout.header(options.title, issueDate);
    layout.referenceDate(referenceDate);
    layout.attributes();
    layout.amounts(list);
    layout.issuer(company::readCompanyInfo(db), bodyHeight);
    return r;
}

}  // namespace wage::person
