/*
 * Lists the stored previous wages of the employees in the snapshot, as a printed report or as a
 * worksheet. previousWageListRows runs one query, and its rows feed either previousWageListReport
 * or previousWageWorkbook. Both outputs are driven by kColumns, which ties a result column to its
 * controls and headings. The index in that table also selects the place on the page, the sheet
 * column and the amount format, so a change of order affects all of these.
 */
#include "wage/analysis/previousWageList.h"

#include "company/organisation.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/money.h"

#include <QStringList>

namespace wage::analysis {

namespace {

// The name of a code from a master without dates, by its first row; empty without a row.
QString masterName(const QString& master, const QString& codeExpression, const QString& alias) {
    // A subquery yields at most one value, so a code found twice in the master can't double the
    // employee's line, and a missing one gives NULL instead of dropping it. codeExpression goes
    // into the SQL as it stands and must be a column reference, not data.
    return QStringLiteral("(SELECT m.") + sql::ident(alias) + QStringLiteral(" FROM ") + sql::ident(master) +
           QStringLiteral(" m WHERE m.Code = ") + codeExpression + QStringLiteral(" LIMIT 1) AS ") + sql::ident(alias);
}

const QString kDateFormat = QStringLiteral("yyyy\"年\"M\"月\"d\"日\"");
const QString kListAmountFormat = QStringLiteral("#,##0");

// The fifteen columns: the field of the report, the column, the report's heading, the sheet's.
struct ListColumn {
    // field and label are names of controls, column is the name in the query result. The two
    // headings may differ: 基本計 is headed 基本給計 in print and 基本給 on the sheet.
    const char* field;
    const char* column;
    const char* heading;
    const char* label;
    const char* sheetHeading;
};
// The label numbers jump from 16 to 18 because Label17 is the page number in the footer.
const ListColumn kColumns[] = {
    {"Text1", "社員Code", "社員Code", "Label3", "社員Code"},
    {"Text2", "氏名", "氏　　名", "Label4", "氏名"},
    {"Text3", "性別", "性　　別", "Label5", "性別"},
    {"Text4", "入社日", "入 社 日", "Label6", "入社日"},
    {"Text5", "社員区分", "社員区分", "Label7", "社員区分"},
    {"Text6", "所属大", "所 属 大", "Label8", "所属大"},
    {"Text7", "役職", "役    職", "Label9", "役職"},
    {"Text8", "基本計", "基本給計", "Label10", "基本給"},
    {"Text9", "手当計", "手 当 計", "Label11", "手当"},
    {"Text10", "所定内賃金", "所定内賃金", "Label12", "所定内賃金"},
    {"Text11", "時間外手当", "時間外手当", "Label13", "時間外手当"},
    {"Text12", "合計", "合    計", "Label14", "合計"},
    {"Text13", "賞与計", "賞 与 計", "Label15", "賞与計"},
    {"Text14", "残業無年収", "残業無年収", "Label16", "残業無年収"},
    {"Text15", "年収", "年    収", "Label18", "年収"},
};
// Counted from 0: entry 7 is 基本計, and it and all entries after it are amounts. A text column
// inserted before it means raising this number.
constexpr int kFirstAmountColumn = 7;

// The place of each field and its heading: line top, left, width.
struct Place {
    // The top comes first here, whereas label() and field() take the left edge first.
    int top, left, width;
};
// Entry i belongs to kColumns[i], so both arrays need the same length and order. The tops 60, 300
// and 540 are the three lines of a block.
const Place kPlaces[] = {
    {60, 100, 870},  {300, 100, 1880}, {540, 100, 870},   {60, 2220, 1440}, {60, 3900, 1440},
    {60, 5580, 1440}, {60, 7260, 1440}, {300, 2220, 1140}, {300, 3600, 1140}, {300, 4980, 1140},
    {300, 6360, 1140}, {300, 7740, 1140}, {540, 4980, 1140}, {540, 6360, 1140}, {540, 7740, 1140},
};

// The ruling of a block of three lines: a left cell for code, name and sex, and a right area.
void rule(report::Section& s, int firstLine) {
    // One block uses six line names, so the header takes Line1 to Line6 and the detail, starting
    // at 7, Line7 to Line12.
    auto name = [&firstLine](int i) { return QStringLiteral("Line%1").arg(firstLine + i); };
    s.vline(name(0), 0, 0, s.height);
    s.vline(name(1), 2100, 0, s.height);
    s.vline(name(2), 8980, 0, s.height);
    s.hline(name(3), 0, 0, 8980);
    s.hline(name(4), 0, 780, 8980);
    // Starts at the inner vertical line and ends at the right border, 2100 + 6880 = 8980. It parts
    // the first line of the block from the amounts.
    s.hline(name(5), 2100, 270, 6880);
}

}  // namespace

report::Rows previousWageListRows(const QSqlDatabase& db, const QDate& referenceDate) {
    QString names, joins;
    QVariantList binds;
    for (const company::OrgMaster master :
         {company::OrgMaster::Category, company::OrgMaster::Division, company::OrgMaster::Position}) {
        const QString column = company::orgMaster(master).codeColumn;
        // The number of the master in the alias keeps the three joins apart in one statement. The
        // codes are taken from the snapshot row s.
        const company::NameJoin named = company::nameJoin(master, sql::ident(QStringLiteral("s"), column),
                                                          QStringLiteral("n") + QString::number(int(master)), referenceDate);
        // The name is returned under the name of the code column, and that is how kColumns asks
        // for it.
        names += QStringLiteral(", ") + named.name + QStringLiteral(" AS ") + sql::ident(column);
        joins += named.join;
        // Positional values have to be added in the same order as the joins that use them.
        binds += named.binds;
    }
    // The inner joins list an employee only when the wage, the snapshot and the personal record
    // all exist. Sorting by the number puts 9 before 10; the code as text then settles ties such
    // as 007 and 7.
    const QString statement =
        QStringLiteral("SELECT j.社員Code, r.氏名, ") + masterName(QStringLiteral("性別マスタ"), QStringLiteral("r.性別"), QStringLiteral("性別")) +
        QStringLiteral(", r.入社日") + names +
        QStringLiteral(", j.基本計, j.手当計, j.所定内賃金, j.時間外手当, j.合計, j.賞与計, j.残業無年収, j.年収"
                       " FROM C従前賃金 j JOIN IdoChuusyutsuMax2 s ON s.社員Code = j.社員Code"
                       " JOIN 履歴書テーブル r ON r.社員Code = j.社員Code") +
        joins + QStringLiteral(" ORDER BY CAST(j.社員Code AS INTEGER), j.社員Code");
    return report::Rows::fromSql(db, statement, binds);
}

report::Report previousWageListLayout() {
    report::Report r;
    r.marginLeft = 1440;
    r.marginRight = 1440;
    r.marginTop = 1440;
    r.marginBottom = 720;
    auto& rh = r.add(report::Band::ReportHeader, 1500);
    rh.label(QStringLiteral("Label1"), 0, 0, 5100, 570).pt(20.25).bold();
    rh.label(QStringLiteral("Label2"), 5235, 900, 3765, 240).right();
    auto& ph = r.add(report::Band::PageHeader, 810);
    auto& d = r.add(report::Band::Detail, 780);
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        const Place& p = kPlaces[i];
        const bool amount = int(i) >= kFirstAmountColumn;
        // The headings of the code and the sex start 5 units to the right of their fields; the
        // others share the field's left edge.
        const int headingLeft = (i == 0 || i == 2) ? 105 : p.left;
        report::Control& heading = ph.label(QString::fromUtf8(kColumns[i].label), headingLeft, p.top, p.width, 210);
        report::Control& field = d.field(QString::fromUtf8(kColumns[i].field), p.left, p.top, p.width, 210, {},
                                         amount ? kListAmountFormat : i == 3 ? kDateFormat : QString());
        // Heading and figure are both set to the right, so that they line up in the same width.
        if (amount) {
            heading.right();
            field.right();
        }
    }
    rule(ph, 1);
    rule(d, 7);
    r.add(report::Band::PageFooter, 540).label(QStringLiteral("Label17"), 4300, 300, 1440, 240, QStringLiteral("- %p -"));
    return r;
}

report::Report previousWageListReport(report::Rows rows, const QString& companyName) {
    report::Report r = previousWageListLayout();
    r.tag = QStringLiteral("従前賃金一覧表");
    r.caption = r.tag;
    r.data = std::move(rows);
    // Every name in kColumns must exist in the layout, which creates its controls from the same
    // table.
    for (const ListColumn& c : kColumns) {
        r.control(QString::fromUtf8(c.field)).dataField = QString::fromUtf8(c.column);
        r.control(QString::fromUtf8(c.label)).caption = QString::fromUtf8(c.heading);
    }
    r.control(QStringLiteral("Label1")).caption = QStringLiteral("従前賃金一覧表");
    r.control(QStringLiteral("Label2")).caption = companyName;
    return r;
}

spreadsheet::Workbook previousWageWorkbook(const report::Rows& rows) {
    spreadsheet::Workbook book;
    spreadsheet::Sheet& sheet = book.addSheet(QStringLiteral("従前賃金一覧表"));
    for (std::size_t c = 0; c < std::size(kColumns); ++c) sheet.setText(1, int(c) + 1, QString::fromUtf8(kColumns[c].sheetHeading));
    // Sheet rows and columns count from 1 and row 1 has the headings, so result row 0 goes to
    // sheet row 2.
    for (int row = 0; row < rows.size(); ++row) {
        for (std::size_t c = 0; c < std::size(kColumns); ++c) {
            const int column = int(c) + 1;
            const QVariant value = rows.value(row, QString::fromUtf8(kColumns[c].column));
            // Amounts are written as money with a number format. The entry date, index 3, is
            // written as formatted text, not as a date value.
            if (int(c) >= kFirstAmountColumn) sheet.setMoney(row + 2, column, Money::fromVariant(value), kListAmountFormat);
            else if (c == 3) sheet.setText(row + 2, column, dates::longDate(dates::fromStored(value)));
            else sheet.setText(row + 2, column, value.toString());
        }
    }
    return book;
}

}  // namespace wage::analysis
