/*
 * Turns a finished WageList into two outputs: a printable report and a spreadsheet. For the
 * report, a fixed layout of named controls is built first, without data; the list's table is then
 * attached, and captions, column bindings and visibility are set by looking the controls up by
 * name. The control names and the order of wageListColumns() are therefore the contract between
 * the layout, the field list and the binding code, and a change in one has to be carried through
 * the others. The workbook skips the layout and writes the rows cell by cell.
 */
#include "wage/person/wageListReport.h"

#include "platform/dates.h"

#include <tuple>

namespace wage::person {
namespace {

const QString kListTitle = QStringLiteral("個人別賃金一覧表");
// Groups thousands and keeps a zero visible: 1234567 prints as 1,234,567 and 0 as 0, so a stored
// zero stays distinct from an empty amount.
const QString kAmountFormat = QStringLiteral("#,##0");
// Shared by heading and detail of the two deemed values, which sets them apart from the snapshot's
// age and service printed beside them.
const QColor kDeemedColour(0, 128, 0);
constexpr double kPoints = 8.25;

// A cell of the grid that the page header and the detail share: the heading label and the
// detail field at the same place.
struct GridCell {
    // Control names, not captions: wageListReport looks the controls up by these to set the
    // heading text and the bound column.
    const char* label;
    const char* field;
    int left, top, width;
    // Right alignment goes to the heading and the detail field alike, so that a heading stands
    // flush over its figures.
    bool right;
    // Gives the detail field the amount format; the heading label is unaffected.
    bool amount;
};

// The attribute cells, the item cells and the totals, in the order of the list's columns
// (the deemed values excepted, whose cells differ between heading and detail).
std::vector<GridCell> gridCells() {
    std::vector<GridCell> cells{
        {"Label4", "Text1", 100, 30, 870, false, false},    {"Label5", "Text2", 100, 210, 1880, false, false},
        {"Label6", "Text3", 1470, 30, 525, false, false},   {"Label7", "Text4", 2180, 30, 400, true, false},
        {"Label8", "Text5", 2180, 210, 400, true, false},   {"Label9", "Text6", 3300, 30, 400, true, false},
        {"Label10", "Text7", 3800, 30, 400, true, false},   {"Label11", "Text8", 3800, 210, 400, true, false},
        {"Label12", "Text9", 4380, 30, 1440, false, false}, {"Label13", "Text10", 4380, 210, 1440, false, false},
        {"Label14", "Text11", 5920, 30, 1440, false, false}, {"Label15", "Text12", 5920, 210, 1440, false, false},
        {"Label16", "Text13", 7460, 30, 1440, false, false}, {"Label17", "Text14", 7460, 210, 1440, false, false},
    };
    // Label18 to Label27 and Text15 to Text24 belong to the basic-pay slots, the ten after them to
    // the allowances. wageListReport computes the same names from a slot number, so the numbering
    // must stay unbroken.
    static const char* const labels[] = {"Label18", "Label19", "Label20", "Label21", "Label22", "Label23", "Label24",
                                         "Label25", "Label26", "Label27", "Label28", "Label29", "Label30", "Label31",
                                         "Label32", "Label33", "Label34", "Label35", "Label36", "Label37"};
    static const char* const fields[] = {"Text15", "Text16", "Text17", "Text18", "Text19", "Text20", "Text21",
                                         "Text22", "Text23", "Text24", "Text25", "Text26", "Text27", "Text28",
                                         "Text29", "Text30", "Text31", "Text32", "Text33", "Text34"};
    // Five cells to a line, basic pay on the first two lines and allowances on the last two. Cell
    // 13, the fourth allowance, has i % 5 = 3 and i / 5 = 2, so it lies at left 5060, top 810 as
    // Label31 and Text28.
    for (int i = 0; i < 20; ++i)
        cells.push_back({labels[i], fields[i], 2180 + (i % 5) * 960, 450 + (i / 5) * 180, 860, true, true});
    // The totals stand right of the vertical rule at 6980. Their control numbers have gaps
    // (Text36, then Text38 and Text42), which detailFields() has to reproduce.
    cells.push_back({"Label38", "Text35", 7080, 450, 860, true, true});
    cells.push_back({"Label39", "Text36", 7080, 630, 860, true, true});
    cells.push_back({"Label41", "Text38", 7080, 990, 860, true, true});
    cells.push_back({"Label45", "Text42", 8040, 990, 860, true, true});
    return cells;
}

QString name(const char* n) { return QString::fromLatin1(n); }
QString numbered(const char* prefix, int n) { return name(prefix) + QString::number(n); }

// The detail field of each column of the list, in the list's order.
QStringList detailFields() {
    QStringList out;
    for (int i = 1; i <= 5; ++i) out << numbered("Text", i);
    out << QStringLiteral("Text100") << QStringLiteral("Text101");
    for (int i = 6; i <= 36; ++i) out << numbered("Text", i);
    out << QStringLiteral("Text38") << QStringLiteral("Text42");
    return out;
}

}  // namespace

// Builds the bands, controls and rules only. Most captions and all data bindings are left open
// here; wageListReport fills them in by control name, so renaming a control means changing that
// function too.
report::Report wageListLayout() {
    report::Report r;
    r.caption = kListTitle;
    r.previewSize = QSize(11880, 7245);
    r.font = {QStringLiteral("ＭＳ Ｐゴシック"), 9};

    auto& header = r.add(report::Band::ReportHeader, 850);
    header.keepTogether = false;
    header.label("Label1", 0, 0, 5102, 567).pt(20.25).bold();
    header.label("Label2", 0, 570, 9000, 180).pt(kPoints);

    // The headings band is still written to after the detail band has been added, so this relies
    // on Report::add leaving earlier bands where they are.
    auto& headings = r.add(report::Band::PageHeader, 1230);
    headings.keepTogether = false;
    auto& detail = r.add(report::Band::Detail, 1200);
    detail.keepTogether = true;
    // One pass places both the heading and the detail field of a cell at the same coordinates, so
    // moving a cell in gridCells() keeps them aligned.
    for (const GridCell& c : gridCells()) {
        auto& label = headings.label(name(c.label), c.left, c.top, c.width, 180).pt(kPoints);
        auto& field = detail.field(name(c.field), c.left, c.top, c.width, 180, {}, c.amount ? kAmountFormat : QString())
                          .pt(kPoints);
        if (c.right) {
            label.right();
            field.right();
        }
    }
    // These two are kept out of gridCells() because heading and detail differ in left edge and
    // width. The tops 30 and 210 put them on the lines of age (Text4) and service (Text5). Their
    // caption is fixed here, so wageListReport sets none.
    for (const auto& [label, field, top] : {std::tuple{"Label100", "Text100", 30}, std::tuple{"Label101", "Text101", 210}}) {
        headings.label(name(label), 2620, top, 570, 180, QStringLiteral("(みなし)")).pt(kPoints).right().color(kDeemedColour);
        detail.field(name(field), 2640, top, 400, 180).pt(kPoints).right().color(kDeemedColour);
    }
    // The vertical rules at 2080 and 6980 recur in the detail band, so that they run on from
    // heading to rows. The heading is 30 taller than a detail row, which leaves room for the
    // double rule at 1200 and 1230.
    headings.hline("Line1", 0, 0, 9000);
    headings.hline("Line2", 0, 1200, 9000);
    headings.hline("Line3", 0, 1230, 9000);
    headings.vline("Line4", 2080, 0, 1230);
    headings.hline("Line5", 2080, 420, 6920);
    headings.vline("Line6", 6980, 420, 810);
    headings.vline("Line12", 9000, 0, 1230);
    headings.vline("Line13", 0, 0, 1230);
    detail.hline("Line7", 0, 0, 9000);
    detail.hline("Line8", 0, 1200, 9000);
    detail.vline("Line9", 2080, 0, 1200);
    detail.hline("Line10", 2080, 420, 6920);
    detail.vline("Line11", 6980, 420, 780);
    detail.vline("Line14", 0, 0, 1200);
    detail.vline("Line15", 9000, 0, 1200);

    auto& footer = r.add(report::Band::PageFooter, 500);
    footer.keepTogether = false;
    footer.label("Label3", 0, 60, 3765, 180).pt(kPoints);
    footer.label("Label46", 4340, 300, 1440, 180, QStringLiteral("- %p -")).pt(kPoints);
    footer.label("Label47", 5235, 60, 3765, 180).pt(kPoints).right();

    auto& totals = r.add(report::Band::ReportFooter, 2115);
    totals.keepTogether = true;
    totals.label("Label48", 0, 60, 665, 180, QStringLiteral("【合計】")).pt(kPoints);
    // Each line holds one basic-pay slot on the left and the allowance slot of the same number on
    // the right. For n = 3 the top is 630, with Label51 and Function3 beside Label61 and
    // Function13. The tenth line ends at 2070, inside the band's 2115.
    for (int n = 1; n <= kItemSlots; ++n) {
        const int top = 270 + 180 * (n - 1);
        totals.label(numbered("Label", 48 + n), 200, top, 1050, 180).pt(kPoints).right();
        totals.sum(numbered("Function", n), 1400, top, 1050, 180, {}, kAmountFormat).pt(kPoints).right();
        totals.label(numbered("Label", 58 + n), 2600, top, 1050, 180).pt(kPoints).right();
        totals.sum(numbered("Function", 10 + n), 3800, top, 1050, 180, {}, kAmountFormat).pt(kPoints).right();
    }
    // Each caption stands 180 above its figure, sums in the left column and averages in the right.
    // The flag only decides which kind of control is made; the column it works on is bound later
    // through the Function name.
    const struct {
        const char* label;
        int left, top, width;
        const char* function;
        int functionLeft, functionTop;
        bool average;
    } sums[] = {{"Label69", 6400, 270, 1050, "Function21", 6400, 450, false},
                {"Label70", 6150, 720, 1300, "Function22", 6400, 900, false},
                {"Label71", 6400, 1170, 1050, "Function23", 6400, 1350, false},
                {"Label72", 6400, 1710, 1050, "Function24", 6400, 1890, false},
                {"Label73", 7850, 270, 1050, "Function25", 7850, 450, true},
                {"Label42", 7605, 720, 1295, "Function26", 7850, 900, true},
                {"Label43", 7850, 1170, 1050, "Function27", 7850, 1350, true},
                {"Label44", 7845, 1710, 1050, "Function28", 7850, 1890, true}};
    for (const auto& s : sums) {
        totals.label(name(s.label), s.left, s.top, s.width, 180).pt(kPoints).right();
        auto& f = s.average ? totals.average(name(s.function), s.functionLeft, s.functionTop, 1050, 180, {}, kAmountFormat)
                            : totals.sum(name(s.function), s.functionLeft, s.functionTop, 1050, 180, {}, kAmountFormat);
        f.pt(kPoints).right();
    }
    return r;
}

// Pairs the fixed column names with the list's table of values. Controls find their values by
// these names, so a dataField must be one of them and never an item's own name.
report::Rows wageListRows(const WageList& list) { return report::Rows(wageListColumns(), list.table); }

// Starts from a new layout on each call, so slots hidden for one list do not stay hidden for the
// next.
report::Report wageListReport(const WageList& list, const QString& scopeCaption, const QDate& referenceDate,
                              const QString& companyName) {
    report::Report r = wageListLayout();
    r.tag = kListTitle;
    r.data = wageListRows(list);
    const QStringList& columns = wageListColumns();
    const QStringList fields = detailFields();
    // Binds by position. detailFields() must supply at least as many names as there are columns,
    // or the index runs past its end.
    for (int c = 0; c < columns.size(); ++c) r.control(fields[c]).dataField = columns[c];

    // The headings of the attributes and totals; each item slot's heading, footer label and
    // footer total carry its name, and a slot without an item prints neither amounts nor total.
    const QString fixedHeadings[][2] = {{"Label4", "社員Code"}, {"Label5", "氏名"},     {"Label6", "性別"},
                                        {"Label7", "年齢"},     {"Label8", "勤続"},     {"Label9", "等級"},
                                        {"Label10", "号俸"},    {"Label11", "評価"},    {"Label12", "社員区分"},
                                        {"Label13", "所属大"},  {"Label14", "役職"},    {"Label15", "職種"},
                                        {"Label16", "コース"},  {"Label17", "基本給パターン"}, {"Label38", "調整給"},
                                        {"Label39", "基本給計"}, {"Label41", "手当計"}, {"Label45", "賃金計"}};
    for (const auto& [label, text] : fixedHeadings) r.control(label).caption = text;
    for (int k = 0; k < kItemSlots; ++k) {
        // The numbers are the first heading label, detail field, footer label, footer function and
        // list column of each block; 16 and 26 equal FirstBasicColumn and FirstAllowanceColumn and
        // must move with them. For allowance slot k = 3 this gives Label31, Text28, Label62,
        // Function14 and column 29.
        for (const auto& [heads, heading, field, footerLabel, function, column] :
             {std::tuple{&list.basicHeads, 18, 15, 49, 1, 16}, std::tuple{&list.allowanceHeads, 28, 25, 59, 11, 26}}) {
            const ItemHead& head = (*heads)[size_t(k)];
            r.control(numbered("Label", heading + k)).caption = head.name;
            r.control(numbered("Label", footerLabel + k)).caption = head.name;
            auto& sum = r.control(numbered("Function", function + k));
            // Bound to the slot's fixed column name rather than the item's name, so two items with
            // the same name still total separately.
            sum.dataField = columns[column + k];
            // Only the figures need hiding: the captions are already blank, since an empty slot
            // has an empty name.
            if (head.isEmpty()) {
                r.control(numbered("Text", field + k)).visible = false;
                sum.visible = false;
            }
        }
    }
    const QString totalCaptions[][3] = {{"Label69", "Function21", "調整給(合計)"}, {"Label70", "Function22", "基本給計(合計)"},
                                        {"Label71", "Function23", "手当計(合計)"}, {"Label72", "Function24", "賃金計(合計)"},
                                        {"Label73", "Function25", "調整給(平均)"}, {"Label42", "Function26", "基本給計(平均)"},
                                        {"Label43", "Function27", "手当計(平均)"}, {"Label44", "Function28", "賃金計(平均)"}};
    const QString totalColumns[] = {QStringLiteral("調整給"), QStringLiteral("基本給計"), QStringLiteral("手当計"),
                                    QStringLiteral("賃金計")};
    // The four sums come first and the four averages follow in the same order, so i % 4 picks the
    // column for both: i = 5 is Function26, the average of 基本給計.
    for (int i = 0; i < 8; ++i) {
        r.control(totalCaptions[i][0]).caption = totalCaptions[i][2];
        r.control(totalCaptions[i][1]).dataField = totalColumns[i % 4];
    }

    r.control(QStringLiteral("Label1")).caption = kListTitle;
    r.control(QStringLiteral("Label2")).caption = scopeCaption;
    r.control(QStringLiteral("Label3")).caption = QStringLiteral("基準年月日：") + dates::longDate(referenceDate);
    r.control(QStringLiteral("Label47")).caption = companyName;
    return r;
}

// Row 1 holds the headings and the people follow from row 2 in the order of list.rows; an empty
// list gives a sheet with headings alone.
spreadsheet::Workbook wageListWorkbook(const WageList& list) {
    spreadsheet::Workbook book;
    spreadsheet::Sheet& sheet = book.addSheet();
    const QStringList& columns = wageListColumns();
    constexpr int kFirstAmount = FirstBasicColumn;
    for (int c = 0; c < columns.size(); ++c) {
        QString heading = columns[c];
        // Item columns are headed by the item's name, the others by their column name. Column 16
        // takes basicHeads[0] and column 28 allowanceHeads[2]; from column 36 on, the totals keep
        // their own names.
        if (c >= kFirstAmount && c < kFirstAmount + kItemSlots) heading = list.basicHeads[size_t(c - kFirstAmount)].name;
        else if (c >= kFirstAmount + kItemSlots && c < kFirstAmount + 2 * kItemSlots)
            heading = list.allowanceHeads[size_t(c - kFirstAmount - kItemSlots)].name;
        // Sheet columns count from 1, list columns from 0. A slot without an item leaves its
        // heading cell unwritten but keeps its place, so later columns do not shift.
        if (!heading.isEmpty()) sheet.setText(1, c + 1, heading);
    }
    int sheetRow = 2;
    for (const WageListRow& row : list.rows) {
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant v = row.value(c);
            // Attributes are written as they come. Amounts go in as money, and a null one is
            // skipped so that its cell stays empty instead of showing a figure that was never
            // stored.
            if (c < kFirstAmount) sheet.setValue(sheetRow, c + 1, v);
            else if (!v.isNull()) sheet.setMoney(sheetRow, c + 1, Money::fromVariant(v), QStringLiteral("#,##0"));
        }
        ++sheetRow;
    }
    return book;
}

}  // namespace wage::person
