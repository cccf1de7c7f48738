/*
 * Builds the printed pay tables. Each layout function returns a report with named controls and no
 * data; payTableReport picks one by kind, reads the rows with payTableRowsAt, swaps choice codes
 * for master names and fills in the captions. Names tie the parts together: a detail field shows
 * the data column it is given by name, and the header and free-item labels are found again by
 * their control names. A renamed column or label must therefore change in the layout and in the
 * filling code alike.
 */
#include "wage/design/allowanceReports.h"

#include "platform/dates.h"

#include <utility>

namespace wage::design {
namespace {

// The report header, the same in all five layouts.
report::Report withHeader() {
    report::Report r;
    r.caption = QStringLiteral("諸手当表");
    auto& h = r.add(report::Band::ReportHeader, 1800);
    // These four labels get no text here. setTableHeader looks them up by name and sets their
    // captions, so each layout has to start from this function for the filling to work.
    h.label(QStringLiteral("Label1"), 0, 0, 3405, 570).pt(20.25).bold();
    h.label(QStringLiteral("Label2"), 5685, 585, 3195, 240).right();
    h.label(QStringLiteral("Label3"), 5685, 820, 3195, 240).right();
    h.label(QStringLiteral("Label4"), 5115, 1155, 3765, 240).right();
    return r;
}

// The ruled two-column table of layouts B to E: conditions from 160 to 6800, the amount from
// 6800 to 8880. Returns the page header and the detail for the layout's own columns.
std::pair<report::Section*, report::Section*> withGrid(report::Report& r, int bandHeight, int amountTop,
                                                       int pageNumberLeft) {
    // The rules start at 160 and run 8720, so they end at 8880, on the right-hand vertical line.
    // amountTop centres a 210-high text in the band: (410 - 210) / 2 = 100 for the low bands,
    // (1170 - 210) / 2 = 480 for the matrix.
    auto& page = r.add(report::Band::PageHeader, bandHeight);
    page.hline(QStringLiteral("Line1"), 160, 0, 8720);
    page.vline(QStringLiteral("Line7"), 160, 0, bandHeight);
    page.vline(QStringLiteral("Line8"), 6800, 0, bandHeight);
    page.vline(QStringLiteral("Line9"), 8880, 0, bandHeight);
    // Label6, Label7 and Text2 are taken by the grid. The layouts number their own controls around
    // them (Label5, then Label8 onwards; Text1, then Text3 onwards) to keep names unique for the
    // lookup by name.
    page.label(QStringLiteral("Label6"), 7470, amountTop, 915, 210, QStringLiteral("金　　　　額")).center();
    auto& detail = r.add(report::Band::Detail, bandHeight);
    detail.hline(QStringLiteral("Line2"), 160, 0, 8720);
    detail.vline(QStringLiteral("Line4"), 160, 0, bandHeight);
    detail.vline(QStringLiteral("Line5"), 6800, 0, bandHeight);
    detail.vline(QStringLiteral("Line6"), 8880, 0, bandHeight);
    detail.field(QStringLiteral("Text2"), 7365, amountTop, 1140, 210, QStringLiteral("金額"), QStringLiteral("#,##0")).right();
    auto& footer = r.add(report::Band::PageFooter, 840);
    footer.label(QStringLiteral("Label7"), pageNumberLeft, 570, 1980, 210, QStringLiteral("- %p -"));
    // Each detail row draws only its top rule, so the last row needs this one to close the table
    // at the bottom.
    auto& end = r.add(report::Band::ReportFooter, 215);
    end.hline(QStringLiteral("Line3"), 160, 0, 8720);
    // The pointers lead into r's own sections. page and detail are also held across the later add
    // calls, so add must not move sections that already exist.
    return {&page, &detail};
}

report::Report layoutOf(AllowanceKind kind) {
    switch (kind) {
    case AllowanceKind::Flat: return flatTableLayout();
    case AllowanceKind::Category: return categoryTableLayout();
    case AllowanceKind::Matrix: return matrixTableLayout();
    case AllowanceKind::Family: return familyAllowanceTableLayout();
    case AllowanceKind::Qualification: return qualificationAllowanceTableLayout();
    // Per-person amounts have no table to print. The case leaves the switch and ends in the throw,
    // and with no default label a compiler can still warn about a kind that is not handled.
    case AllowanceKind::PerPersonAmount: break;
    }
    throw Failure(QStringLiteral("個人別の手当には表がありません。"), QStringLiteral("No layout for the per-person kind."));
}

}  // namespace

// The flat table does not use the grid. A row prints as one large line, 一律, the amount and 円,
// between rules at 105 and 585; the page header has no height because there are no column
// headings.
report::Report flatTableLayout() {
    report::Report r = withHeader();
    r.add(report::Band::PageHeader, 0);
    auto& d = r.add(report::Band::Detail, 1440);
    d.label(QStringLiteral("Label5"), 1755, 180, 1080, 360, QStringLiteral("一律")).right().pt(15.75);
    d.field(QStringLiteral("Text1"), 3405, 180, 2265, 360, QStringLiteral("金額"), QStringLiteral("#,##0")).right().pt(15.75);
    d.label(QStringLiteral("Label6"), 5955, 180, 570, 360, QStringLiteral("円")).pt(15.75);
    d.hline(QStringLiteral("Line1"), 1680, 105, 5130);
    d.hline(QStringLiteral("Line2"), 1695, 585, 5130);
    r.add(report::Band::PageFooter, 360);
    r.add(report::Band::ReportFooter, 360);
    return r;
}

// The rows also carry the category's Code, but no field here shows it; only 支給区分 and the grid's 金額
// print.
report::Report categoryTableLayout() {
    report::Report r = withHeader();
    auto [page, detail] = withGrid(r, 410, 100, 4300);
    page->label(QStringLiteral("Label5"), 2835, 100, 1125, 210, QStringLiteral("区　　　　分")).center();
    detail->field(QStringLiteral("Text1"), 750, 100, 3825, 210, QStringLiteral("支給区分"));
    return r;
}

report::Report matrixTableLayout() {
    report::Report r = withHeader();
    auto [page, detail] = withGrid(r, 1170, 480, 4300);
    struct Cell {
        const char* heading;
        const char* field;
        int left, top;
        const char* caption;
        const char* column;
        bool numeric;
    };
    // The last five captions are empty because payTableReport writes the company's free-item
    // titles into Label20 to Label24. Those labels must stay in the order 自由1 to 自由5.
    static const Cell cells[] = {
        {"Label5", "Text1", 280, 60, "（社員区分）", "社員区分", false},
        {"Label8", "Text3", 280, 270, "（年齢）", "年齢", true},
        {"Label9", "Text4", 280, 480, "（勤続年数）", "勤続年数", true},
        {"Label10", "Text5", 280, 690, "（最終学歴）", "最終学歴", false},
        {"Label11", "Text6", 1900, 60, "（所属大）", "所属大", false},
        {"Label12", "Text7", 1900, 270, "（所属小）", "所属小", false},
        {"Label13", "Text8", 1900, 480, "（役職）", "役職", false},
        {"Label14", "Text9", 1900, 690, "（職種）", "職種", false},
        {"Label15", "Text10", 1900, 900, "（コース）", "コース", false},
        {"Label16", "Text11", 3520, 60, "（等級）", "等級", true},
        {"Label17", "Text12", 3520, 270, "（世帯主区分）", "世帯主区分", false},
        {"Label18", "Text13", 3520, 480, "（住宅区分）", "住宅区分", false},
        {"Label19", "Text14", 3520, 690, "（婚姻区分）", "婚姻区分", false},
        {"Label20", "Text15", 5140, 60, "", "自由1", false},
        {"Label21", "Text16", 5140, 270, "", "自由2", false},
        {"Label22", "Text17", 5140, 480, "", "自由3", false},
        {"Label23", "Text18", 5140, 690, "", "自由4", false},
        {"Label24", "Text19", 5140, 900, "", "自由5", false},
    };
    for (const Cell& c : cells) {
        // The control names are plain ASCII, while captions and column names are Japanese text in
        // UTF-8 and would be garbled by fromLatin1.
        page->label(QString::fromLatin1(c.heading), c.left, c.top, 1440, 210, QString::fromUtf8(c.caption));
        // Numbers get a narrow right-aligned box at the left of the cell, so their digits line up
        // near the start of the heading.
        auto& field = detail->field(QString::fromLatin1(c.field), c.left, c.top, c.numeric ? 375 : 1440, 210,
                                    QString::fromUtf8(c.column));
        if (c.numeric) field.right();
    }
    return r;
}

report::Report familyAllowanceTableLayout() {
    report::Report r = withHeader();
    auto [page, detail] = withGrid(r, 410, 100, 4305);
    page->label(QStringLiteral("Label5"), 750, 100, 1460, 210, QStringLiteral("（続柄区分）"));
    // The field is bound to 続柄グループ, the master's name column, and not to the table's own 続柄グループ区分,
    // because payTableReport names a choice column after its master's name column. 扶養, 同居 and 障害
    // follow the same rule; 下限 and 上限 are numbers and keep the table's names.
    detail->field(QStringLiteral("Text1"), 750, 100, 1440, 210, QStringLiteral("続柄グループ"));
    page->label(QStringLiteral("Label8"), 2440, 100, 720, 210, QStringLiteral("（扶養）"));
    detail->field(QStringLiteral("Text3"), 2440, 100, 720, 210, QStringLiteral("扶養"));
    page->label(QStringLiteral("Label9"), 3410, 100, 720, 210, QStringLiteral("（同居）"));
    detail->field(QStringLiteral("Text4"), 3410, 100, 720, 210, QStringLiteral("同居"));
    page->label(QStringLiteral("Label10"), 4380, 100, 720, 210, QStringLiteral("（障害）"));
    detail->field(QStringLiteral("Text5"), 4380, 100, 720, 210, QStringLiteral("障害"));
    page->label(QStringLiteral("Label11"), 5350, 100, 1080, 210, QStringLiteral("（対象年齢）"));
    detail->field(QStringLiteral("Text6"), 5350, 100, 375, 210, QStringLiteral("下限")).right();
    // The ～ is a fixed label of the detail band between the two ages, so it does not depend on
    // whether the row has limits.
    detail->label(QStringLiteral("Label12"), 5760, 100, 250, 210, QStringLiteral("～")).center();
    detail->field(QStringLiteral("Text7"), 6050, 100, 375, 210, QStringLiteral("上限"));
    return r;
}

report::Report qualificationAllowanceTableLayout() {
    report::Report r = withHeader();
    // Both conditions are choices whose master name column is spelled like the table's own column,
    // so these field names match the data columns directly.
    auto [page, detail] = withGrid(r, 410, 100, 4300);
    page->label(QStringLiteral("Label5"), 750, 100, 1125, 210, QStringLiteral("（資格・免許）"));
    detail->field(QStringLiteral("Text1"), 750, 100, 2640, 210, QStringLiteral("資格・免許"));
    page->label(QStringLiteral("Label8"), 3980, 100, 1420, 210, QStringLiteral("（業務必要性）"));
    detail->field(QStringLiteral("Text3"), 3980, 100, 1140, 210, QStringLiteral("業務必要性"));
    return r;
}

void setTableHeader(report::Report& r, const QString& title, const QDate& date, const QString& companyName) {
    r.control(QStringLiteral("Label1")).caption = title;
    r.control(QStringLiteral("Label2")).caption = QStringLiteral("適用開始日：") + dates::longDate(date);
    r.control(QStringLiteral("Label3")).caption.clear();
    r.control(QStringLiteral("Label4")).caption = companyName;
}

report::Report allowanceTableReport(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance,
                                    const QString& title, const QDate& date, const QString& companyName) {
    return payTableReport(db, PaySide::Allowance, kind, allowance, title, date, companyName);
}

report::Report payTableReport(const QSqlDatabase& db, PaySide side, AllowanceKind kind, const QString& item,
                              const QString& title, const QDate& date, const QString& companyName) {
    // Choosing the layout first makes a kind without a table throw before anything is read from
    // the database.
    report::Report r = layoutOf(kind);
    const QVector<AllowanceColumn>& columns = allowanceColumns(kind);
    // The print's columns: the master's name column for a choice (続柄グループ, 扶養, ...), the
    // table's own column otherwise.
    QStringList names;
    // Indexed like columns, with an empty hash where the column is not a choice. Each master is
    // read once here, not once per row, with the names that apply on the version's date.
    QVector<QHash<QString, QString>> masterNames(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        const bool isChoice = columns[c].type == CellType::Choice;
        names << (isChoice ? columns[c].masterName : columns[c].name);
        if (isChoice) masterNames[c] = allowanceChoiceNames(db, columns[c], date);
    }
    report::Rows rows(names);
    for (const AllowanceRow& row : payTableRowsAt(db, side, kind, item, date)) {
        QVariantList values;
        // payTableRowsAt returns cells in the order of allowanceColumns, so index c means the same
        // column in the row, in masterNames and in names. A family row becomes 続柄グループ, 扶養, 同居, 障害,
        // 下限, 上限, 金額.
        for (int c = 0; c < columns.size(); ++c) {
            const QString value = row.value(c);
            // An amount is numeric text, which the amount fields format as its number.
            values << (columns[c].type == CellType::Choice ? masterNames[c].value(value) : value);
        }
        rows.append(values);
    }
    r.data = rows;
    setTableHeader(r, title, date, companyName);
    if (kind == AllowanceKind::Matrix) {
        const QStringList titles = freeItemTitles(db);
        // i = 0 sets Label20 above 自由1 and i = 4 sets Label24 above 自由5. freeItemTitles returns
        // five entries even without a company row, so the index stays in range; an item not in use
        // leaves its heading blank.
        for (int i = 0; i < 5; ++i) r.control(QStringLiteral("Label%1").arg(20 + i)).caption = titles[i];
    }
    return r;
}

}  // namespace wage::design
