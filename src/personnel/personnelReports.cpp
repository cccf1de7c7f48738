/*
 * Lays out and fills the printed personnel lists. Each list function takes one of three layouts,
 * whose controls have fixed names such as Text1 and Label1, binds columns and headings to them,
 * and lets filled() add the title, the company name and the rows of lists::rows(). The control
 * numbers tie a layout to the function that fills it, so renumbering one side alone puts values
 * under the wrong heading. The selection table, and for employee lists the snapshot, must be ready
 * beforehand.
 */
#include "personnel/personnelReports.h"

#include "personnel/personnelLists.h"

namespace personnel::reports {

namespace {

const QString kDateFormat = QStringLiteral("yyyy\"年\"M\"月\"d\"日\"");
const QString kCodeFormat = QStringLiteral("000000");
constexpr double kTitlePoints = 20.25;

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// The report header of the three layouts: the title and, right-aligned under it, the lines
// of the as-of date and the company name.
void titleLabel(report::Section& header, const char* name, int width) {
    // The caption stays %i: filled() puts the title in the report's own caption and never writes
    // to this label.
    header.label(s(name), 567, 0, width, 567, QStringLiteral("%i")).pt(kTitlePoints).bold();
}

void pageNumber(report::Report& r, int height, const char* name, int top) {
    // The label is 240 high and stays inside the band: 300 + 240 just fills the 540 of the
    // employee layout, and 585 + 240 = 825 fits the 840 of the other two.
    r.add(report::Band::PageFooter, height).label(s(name), 4300, top, 1440, 240, QStringLiteral("- %p -"));
    r.add(report::Band::ReportFooter, 0);
}

// The six two-line columns of the employee layout: left and width.
struct Column {
    int left, width;
};
constexpr Column kEmployeeColumns[6] = {{0, 870}, {1000, 1880}, {3000, 1440}, {4500, 1440}, {6000, 1440}, {7500, 1440}};
// Column c lies between rules c and c + 1: the second column spans 1000 to 2880, between 935 and
// 2940. Moving a column means moving its rules too.
constexpr int kEmployeeRules[7] = {0, 935, 2940, 4440, 5940, 7440, 8940};

// Sets the bound column of each text box and the caption of each heading, by number.
void bind(report::Report& r, const QStringList& fields, const QList<int>& labels, const QStringList& captions) {
    // Fields are numbered without gaps from Text1, while label numbers are passed in because some
    // layouts skip from 3 to 7. The captions are indexed by the label count, so that list must not
    // be shorter than labels.
    for (int i = 0; i < fields.size(); ++i) r.control(QStringLiteral("Text%1").arg(i + 1)).dataField = fields[i];
    for (int i = 0; i < labels.size(); ++i) r.control(QStringLiteral("Label%1").arg(labels[i])).caption = captions[i];
}

// The employee layout's twelve fields in their order on the page (役職 before 所属大) with
// their headings; the sixth is the join date of the register or the retirement date of the
// retiree list.
void bindEmployeeList(report::Report& r, const char* sixthField, const char* sixthHeading) {
    // Fields go in pairs, upper line then lower line of a column: 社員Code over 性別, フリガナ over 氏名,
    // 生年月日 over the sixth field.
    bind(r,
         {s("社員Code"), s("性別"), s("フリガナ"), s("氏名"), s("生年月日"), s(sixthField), s("社員区分名"), s("役職名"),
          s("所属大名"), s("職種名"), s("所属小名"), s("コース名")},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {s("Code"), s("性別"), s("フリガナ"), s("氏　　名"), s("生年月日"), s(sixthHeading), s("社員区分"), s("役　　職"),
          s("所 属 大"), s("職　　種"), s("所 属 小"), s("コ ー ス")});
}

// The caller names the company label because it differs by layout: Label16 in the employee layout,
// Label6 in the other two.
report::Report filled(report::Report r, const QString& title, const QString& companyLabel, const QString& company,
                      report::Rows rows) {
    r.caption = title;
    r.data = std::move(rows);
    r.control(companyLabel).caption = company;
    return r;
}

}  // namespace

report::Report employeeListLayout() {
    report::Report r;
    auto& rh = r.add(report::Band::ReportHeader, 1320);
    titleLabel(rh, "Label13", 4560);
    rh.label(s("Label15"), 5205, 600, 3765, 240).right();
    rh.label(s("Label16"), 5205, 900, 3765, 240).right();

    auto& ph = r.add(report::Band::PageHeader, 690);
    // The page header is still drawn on after this add(), so adding a band must leave references
    // to earlier bands valid.
    auto& d = r.add(report::Band::Detail, 660);
    for (int c = 0; c < 6; ++c) {
        const Column col = kEmployeeColumns[c];
        for (int line = 0; line < 2; ++line) {
            const int n = c * 2 + line + 1;
            const int top = line == 0 ? 60 : 360;
            ph.label(QStringLiteral("Label%1").arg(n), col.left, top, col.width, 240).center();
            auto& field = d.field(QStringLiteral("Text%1").arg(n), col.left, top, col.width, 240);
            if (c == 0) field.center();
            // Counted from 0, column 2 holds both dates, Text5 and Text6.
            if (c == 2) field.format = kDateFormat;
        }
    }
    for (int i = 0; i < 7; ++i) {
        // The vertical rules take Line1 to Line7 here and Line11 to Line17 in the detail band. The
        // horizontal ones use the numbers left over, 8 to 10 and 18, so no name occurs twice in
        // the report.
        ph.vline(QStringLiteral("Line%1").arg(i + 1), kEmployeeRules[i], 0, 690);
        d.vline(QStringLiteral("Line%1").arg(i + 11), kEmployeeRules[i], 0, 660);
    }
    ph.hline(s("Line8"), 0, 0, 8940);
    ph.hline(s("Line9"), 0, 660, 8940);
    ph.hline(s("Line10"), 0, 690, 8940);
    d.hline(s("Line18"), 0, 660, 8940);
    pageNumber(r, 540, "Label14", 300);
    return r;
}

report::Report familyListLayout() {
    report::Report r;
    auto& rh = r.add(report::Band::ReportHeader, 1500);
    titleLabel(rh, "Label4", 6078);
    rh.label(s("Label6"), 5235, 900, 3760, 240).right();

    constexpr int lefts[5] = {570, 2850, 5130, 6310, 8150};
    // The two lines differ in width only in the first column, where the code takes 870 and the
    // employee's name below it 1880.
    constexpr int firstWidths[5] = {870, 1880, 780, 1440, 780};
    constexpr int secondWidths[5] = {1880, 1880, 780, 1440, 780};
    // The numbers 4 to 6 are skipped because the title, the page number and the company line use
    // them.
    constexpr int firstLabels[5] = {1, 2, 3, 7, 8};
    auto& ph = r.add(report::Band::PageHeader, 600);
    auto& d = r.add(report::Band::Detail, 570);
    for (int c = 0; c < 5; ++c) {
        auto& first = ph.label(QStringLiteral("Label%1").arg(firstLabels[c]), lefts[c], 0, firstWidths[c], 240);
        if (c > 0) first.center();
        ph.label(QStringLiteral("Label%1").arg(c + 9), lefts[c], 270, secondWidths[c], 240).center();
        d.field(QStringLiteral("Text%1").arg(c + 1), lefts[c], 0, firstWidths[c], 240);
        // Numbering here runs along a line, not down a column: Text2, the member's reading, stands
        // over Text7, the member's name.
        d.field(QStringLiteral("Text%1").arg(c + 6), lefts[c], 270, secondWidths[c], 240);
    }
    // These formats rely on the field order in familyList(), which makes Text1 the employee code
    // and Text4 the birth date.
    r.control(s("Text1")).format = kCodeFormat;
    r.control(s("Text4")).format = kDateFormat;
    ph.hline(s("Line1"), 495, 525, 8505);
    ph.hline(s("Line2"), 495, 555, 8505);
    d.hline(s("Line3"), 495, 525, 8505);
    pageNumber(r, 840, "Label5", 585);
    return r;
}

report::Report qualificationListLayout() {
    report::Report r;
    auto& rh = r.add(report::Band::ReportHeader, 1500);
    titleLabel(rh, "Label4", 7578);
    rh.label(s("Label6"), 5235, 900, 3760, 240).right();

    constexpr int lefts[5] = {570, 1740, 3920, 6100, 7400};
    constexpr int widths[5] = {870, 1880, 1880, 1000, 1600};
    // The same numbers must appear in the bind() call of qualificationList().
    constexpr int labels[5] = {1, 2, 3, 7, 8};
    auto& ph = r.add(report::Band::PageHeader, 300);
    auto& d = r.add(report::Band::Detail, 270);
    for (int c = 0; c < 5; ++c) {
        ph.label(QStringLiteral("Label%1").arg(labels[c]), lefts[c], 0, widths[c], 240).center();
        d.field(QStringLiteral("Text%1").arg(c + 1), lefts[c], 0, widths[c], 240);
    }
    r.control(s("Text1")).format = kCodeFormat;
    // Text5 is the date obtained, the last field that qualificationList() binds.
    r.control(s("Text5")).format = kDateFormat;
    ph.hline(s("Line1"), 495, 255, 8505);
    pageNumber(r, 840, "Label5", 585);
    return r;
}

QString asOfLine(const QDate& asOf) { return QStringLiteral("基準日：") + report::formatValue(asOf, kDateFormat); }

QString retireeRangeLine(const std::optional<QDate>& firstDay, const QDate& lastDay) {
    return (firstDay ? report::formatValue(*firstDay, kDateFormat) : QString()) + QStringLiteral("～") +
           report::formatValue(lastDay, kDateFormat) + QStringLiteral("の退職者");
}

// The date only reaches the heading. The organisation names come from the snapshot as it stands,
// so it must have been built for the same date, as prepareHandOn() does.
report::Report employeeRegister(const QSqlDatabase& db, const QString& title, const QDate& asOf,
                                const ListScope& scope) {
    report::Report r = employeeListLayout();
    bindEmployeeList(r, "入社日", "入 社 日");
    r.control(s("Label15")).caption = asOfLine(asOf);
    return filled(std::move(r), title, s("Label16"), scope.companyName,
                  lists::rows(db, lists::List::Register, scope.oneCode));
}

// The range is printed, not applied: each retired employee in the selection is listed whatever his
// retirement date, so the selection must already match the range.
report::Report retireeList(const QSqlDatabase& db, const std::optional<QDate>& firstDay, const QDate& lastDay,
                           const ListScope& scope) {
    report::Report r = employeeListLayout();
    bindEmployeeList(r, "退職日", "退 職 日");
    r.control(s("Label15")).caption = retireeRangeLine(firstDay, lastDay);
    return filled(std::move(r), s("退職者一覧"), s("Label16"), scope.companyName,
                  lists::rows(db, lists::List::Retirees, scope.oneCode));
}

report::Report familyList(const QSqlDatabase& db, const ListScope& scope) {
    report::Report r = familyListLayout();
    // The first five fields fill the upper line and the other five the lower one, as the layout
    // numbers them. 氏名 is the employee, 家族氏名 the member.
    bind(r,
         {s("社員Code"), s("フリガナ"), s("続柄"), s("生年月日"), s("同居"), s("氏名"), s("家族氏名"), s("性別"), s("扶養"),
          s("障害")},
         {1, 2, 3, 7, 8, 9, 10, 11, 12, 13},
         {s("社員Code"), s("フリガナ"), s("続柄"), s("生年月日"), s("同居"), s("氏名"), s("家族氏名"), s("性別"), s("扶養"),
          s("障害")});
    return filled(std::move(r), s("家族情報一覧"), s("Label6"), scope.companyName,
                  lists::rows(db, lists::List::Family, scope.oneCode));
}

report::Report qualificationList(const QSqlDatabase& db, const ListScope& scope) {
    report::Report r = qualificationListLayout();
    // 資格・免許 and 業務必要性 are the aliases under which the query returns the master names, so the names
    // print and not the codes.
    bind(r, {s("社員Code"), s("氏名"), s("資格・免許"), s("業務必要性"), s("取得年月日")}, {1, 2, 3, 7, 8},
         {s("社員Code"), s("氏名"), s("資格・免許"), s("業務必要性"), s("取得年月日")});
    return filled(std::move(r), s("資格・免許保有状況一覧"), s("Label6"), scope.companyName,
                  lists::rows(db, lists::List::Qualifications, scope.oneCode));
}

}  // namespace personnel::reports
