/*
 * Builds the printable list of any master as a report: layout, rows and captions. A table indexed
 * by Master gives the names and a shape, and the shape decides the columns read, the layout and
 * the control that takes the company name. The layout functions place controls without data;
 * masterList() picks one, attaches the rows and then binds fields and headings to the controls by
 * name. Control names are therefore shared between the layouts and masterList(), and renaming one
 * in a single place breaks the binding.
 */
#include "masters/masterLists.h"

#include "platform/db.h"

#include <QSet>

namespace masters {
namespace {

// Single M and d print no leading zero: 1 April 2000 reads 2000年4月1日.
const QString kDateFormat = QStringLiteral("yyyy\"年\"M\"月\"d\"日\"");

// Dated adds 設定年月日 to code and name, Plain has those two alone, ThreeColumns adds the column named
// in thirdColumn, and Sections takes its rows from a join with the divisions.
enum class Shape { Dated, Plain, ThreeColumns, Sections };

struct ListSpec {
    const char* table;
    const char* nameColumn;  // also the title and the heading of the names
    Shape shape;
    // Null for the other shapes, so it may be read only after the shape has been checked.
    const char* thirdColumn;  // three-column lists
};

// In the order of Master.
const ListSpec kLists[kMasterCount] = {
    {"社員区分マスタ", "社員区分", Shape::Dated, nullptr},
    {"所属大マスタ", "所属大", Shape::Dated, nullptr},
    {"所属小マスタ", "所属小", Shape::Sections, nullptr},
    {"役職マスタ", "役職", Shape::Dated, nullptr},
    {"職種マスタ", "職種", Shape::Dated, nullptr},
    {"コースマスタ", "コース", Shape::Dated, nullptr},
    {"異動事由マスタ", "異動事由", Shape::Plain, nullptr},
    {"住宅区分マスタ", "住宅区分", Shape::Plain, nullptr},
    {"最終学歴マスタ", "最終学歴", Shape::ThreeColumns, "対応年齢"},
    {"採用区分マスタ", "採用区分", Shape::Plain, nullptr},
    {"資格・免許マスタ", "資格・免許", Shape::Plain, nullptr},
    {"続柄グループマスタ", "続柄グループ", Shape::Plain, nullptr},
    {"続柄マスタ", "続柄", Shape::ThreeColumns, "続柄グループ"},
    {"出身地マスタ", "出身地", Shape::Plain, nullptr},
    {"自由マスタ1", "自由1", Shape::Plain, nullptr},
    {"自由マスタ2", "自由2", Shape::Plain, nullptr},
    {"自由マスタ3", "自由3", Shape::Plain, nullptr},
    {"自由マスタ4", "自由4", Shape::Plain, nullptr},
    {"自由マスタ5", "自由5", Shape::Plain, nullptr},
};

// The bands every list shares: the title and the company name once at the top, the page
// number at the foot of every page, an empty report footer.
report::Report frame(int titleWidth, const char* companyLabel) {
    // The title's text here is a placeholder that masterList() replaces. The company label's name
    // is a parameter because Label3 is a column heading in the layouts with three or more columns,
    // which use Label6 for the company, while the plain layout uses Label3 itself.
    report::Report r;
    r.marginBottom = 720;
    auto& rh = r.add(report::Band::ReportHeader, 1500);
    rh.label(QStringLiteral("Label4"), 567, 0, titleWidth, 567, QStringLiteral("%i")).pt(20.25).bold();
    rh.label(QString::fromLatin1(companyLabel), 5235, 900, 3760, 240).right();
    r.add(report::Band::PageHeader, 300);
    r.add(report::Band::Detail, 270);
    r.add(report::Band::PageFooter, 840).label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -"));
    r.add(report::Band::ReportFooter, 0);
    return r;
}

// frame() passes no names for its bands, so this lookup and the next rely on the names the report
// itself gives them.
report::Section& pageHeader(report::Report& r) { return r.section(QStringLiteral("Section2")); }
report::Section& detail(report::Report& r) { return r.section(QStringLiteral("Section1")); }

// The rows of a list: Code, the name and the third column, in the numeric order of the code.
QString listStatement(const ListSpec& spec) {
    const QString table = sql::ident(QString::fromUtf8(spec.table));
    QString columns = QStringLiteral("Code, ") + sql::ident(QString::fromUtf8(spec.nameColumn));
    if (spec.shape == Shape::Dated) columns += QStringLiteral(", 設定年月日");
    if (spec.shape == Shape::ThreeColumns) columns += QStringLiteral(", ") + sql::ident(QString::fromUtf8(spec.thirdColumn));
    // Codes are stored as text; without the cast 100 would sort before 20.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
           QStringLiteral(" ORDER BY CAST(Code AS INTEGER)");
}

// Every section whose division exists, by the division's code and then its own; the division's
// name only on the first row that carries it.
report::Rows sectionRows(const QSqlDatabase& db) {
    // The inner join drops a section whose division code matches no division, and repeats a
    // section for each row when its division is stored in several dated rows.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 所属大マスタ.所属大, 所属小マスタ.Code, 所属小マスタ.所属小, 所属小マスタ.設定年月日 "
                                               "FROM 所属小マスタ INNER JOIN 所属大マスタ ON 所属小マスタ.所属大 = 所属大マスタ.Code "
                                               "ORDER BY CAST(所属大マスタ.Code AS INTEGER), CAST(所属小マスタ.Code AS INTEGER)"));
    report::Rows rows({QStringLiteral("所属大"), QStringLiteral("Code"), QStringLiteral("所属小"), QStringLiteral("設定年月日")});
    // A set rather than a comparison with the previous row: when a division has two rows with
    // different names, their sections come interleaved, and each name must still print once.
    // Sections 1 and 2 of 営業 followed by section 3 of 総務 give 営業, an empty cell, 総務.
    QSet<QString> named;
    while (q.next()) {
        const QString division = q.value(0).toString();
        const bool first = !named.contains(division);
        named.insert(division);
        rows.append({first ? q.value(0) : QVariant(QString()), q.value(1), q.value(2), q.value(3)});
    }
    return rows;
}

}  // namespace

int freeNumber(Master master) {
    // Needs the free masters to stand last and in sequence in Master: the third gives 3, and a
    // master before Free1 gives 0.
    return master >= Master::Free1 ? int(master) - int(Master::Free1) + 1 : 0;
}

QString masterTable(Master master) { return QString::fromUtf8(kLists[int(master)].table); }
QString masterNameColumn(Master master) { return QString::fromUtf8(kLists[int(master)].nameColumn); }

report::Report datedMasterLayout() {
    report::Report r = frame(4533, "Label6");
    auto& ph = pageHeader(r);
    ph.label(QStringLiteral("Label1"), 567, 0, 1440, 240);
    ph.label(QStringLiteral("Label2"), 2835, 0, 1440, 240);
    ph.label(QStringLiteral("Label3"), 5102, 0, 1440, 240);
    ph.hline(QStringLiteral("Line1"), 495, 255, 6000);
    auto& d = detail(r);
    // Codes print with at least two digits, so 5 appears as 05. The captions and data fields stay
    // unset until masterList() fills them.
    d.field(QStringLiteral("Text1"), 567, 0, 1440, 240, {}, QStringLiteral("00"));
    d.field(QStringLiteral("Text2"), 2835, 0, 1440, 240);
    d.field(QStringLiteral("Text3"), 5102, 0, 1440, 240, {}, kDateFormat);
    return r;
}

report::Report plainMasterLayout() {
    report::Report r = frame(6228, "Label3");
    auto& ph = pageHeader(r);
    ph.label(QStringLiteral("Label1"), 567, 0, 1440, 240);
    ph.label(QStringLiteral("Label2"), 2835, 0, 1440, 240);
    ph.hline(QStringLiteral("Line1"), 495, 255, 6000);
    auto& d = detail(r);
    d.field(QStringLiteral("Text1"), 567, 0, 1440, 240, {}, QStringLiteral("00"));
    // With no third column to leave room for, the name gets 3990 instead of the 1440 of the other
    // layouts.
    d.field(QStringLiteral("Text2"), 2835, 0, 3990, 240);
    return r;
}

report::Report threeColumnMasterLayout() {
    report::Report r = frame(2268, "Label6");
    auto& ph = pageHeader(r);
    ph.label(QStringLiteral("Label1"), 567, 0, 1440, 240);
    ph.label(QStringLiteral("Label2"), 2835, 0, 1440, 240);
    ph.label(QStringLiteral("Label3"), 5102, 0, 1440, 240);
    ph.hline(QStringLiteral("Line1"), 495, 255, 6000);
    auto& d = detail(r);
    d.field(QStringLiteral("Text1"), 567, 0, 1440, 240, {}, QStringLiteral("00"));
    d.field(QStringLiteral("Text2"), 2835, 0, 1440, 240);
    // Set for numbers, as the ages of 最終学歴: right-aligned, ending at 4425 + 1440 = 5865, beneath a
    // heading that starts at 5102. masterList() changes this control for the relationships, whose
    // third column is a name.
    d.field(QStringLiteral("Text3"), 4425, 0, 1440, 240, {}, QStringLiteral("0")).right();
    return r;
}

report::Report sectionListLayout() {
    report::Report r = frame(4533, "Label6");
    auto& ph = pageHeader(r);
    ph.label(QStringLiteral("Label1"), 567, 0, 1440, 240);
    ph.label(QStringLiteral("Label2"), 2835, 0, 1440, 240);
    ph.label(QStringLiteral("Label3"), 5102, 0, 1440, 240);
    ph.label(QStringLiteral("Label7"), 7370, 0, 1440, 240);
    ph.hline(QStringLiteral("Line1"), 495, 255, 8370);
    auto& d = detail(r);
    // The division stands leftmost but is Text4; Text1 to Text3 remain code, name and date as in
    // the dated layout, which is why masterList() needs a separate control order for sections.
    d.field(QStringLiteral("Text4"), 567, 0, 1440, 240);
    d.field(QStringLiteral("Text1"), 2835, 0, 1440, 240, {}, QStringLiteral("0000"));
    d.field(QStringLiteral("Text2"), 5102, 0, 1440, 240);
    d.field(QStringLiteral("Text3"), 7370, 0, 1440, 240, {}, kDateFormat);
    return r;
}

report::Report masterList(const QSqlDatabase& db, Master master, const QString& companyName, const QString& freeTitle) {
    const ListSpec& spec = kLists[int(master)];
    const QString name = QString::fromUtf8(spec.nameColumn);
    // The title is for headings and captions; the data field stays bound to the stored column. For
    // 自由2 the rows are read from 自由2 while the heading shows the company's own title. freeTitle is
    // ignored for the other masters.
    const QString title = freeNumber(master) > 0 ? freeTitle : name;
    report::Report r;
    QStringList fields{QStringLiteral("Code"), name};
    QStringList headings{QStringLiteral("Code"), title};
    switch (spec.shape) {
    case Shape::Dated:
        r = datedMasterLayout();
        fields << QStringLiteral("設定年月日");
        headings << QStringLiteral("設定年月日");
        break;
    case Shape::Plain: r = plainMasterLayout(); break;
    case Shape::ThreeColumns:
        r = threeColumnMasterLayout();
        fields << QString::fromUtf8(spec.thirdColumn);
        headings << QString::fromUtf8(spec.thirdColumn);
        break;
    case Shape::Sections:
        r = sectionListLayout();
        // Must follow the layout, because assigning r replaces the whole report, its data
        // included.
        r.data = sectionRows(db);
        fields = QStringList{QStringLiteral("所属大"), QStringLiteral("Code"), QStringLiteral("所属小"), QStringLiteral("設定年月日")};
        headings = fields;
        break;
    }
    // Handled apart from the general statement, which would deliver the group's code instead of
    // its name. The joined column is also called 続柄グループ, so the field bound below fits both.
    if (master == Master::Relationship) {
        // The group's name under its heading, left-aligned; a group code that names no group
        // leaves it empty.
        r.data = report::Rows::fromSql(db, QStringLiteral("SELECT 続柄マスタ.Code, 続柄マスタ.続柄, 続柄グループマスタ.続柄グループ "
                                                          "FROM 続柄マスタ LEFT JOIN 続柄グループマスタ "
                                                          "ON 続柄マスタ.続柄グループ = 続柄グループマスタ.Code "
                                                          "ORDER BY CAST(続柄マスタ.Code AS INTEGER)"));
        report::Control& group = r.control(QStringLiteral("Text3"));
        group.left = 5102;
        group.align = report::Align::Left;
        // The number format of the three-column layout does not suit a name.
        group.format.clear();
    } else if (spec.shape != Shape::Sections) {
        r.data = report::Rows::fromSql(db, listStatement(spec));
    }
    const QStringList fieldControls = spec.shape == Shape::Sections
                                          ? QStringList{QStringLiteral("Text4"), QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")}
                                          : QStringList{QStringLiteral("Text1"), QStringLiteral("Text2"), QStringLiteral("Text3")};
    const QStringList headingControls{QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label7")};
    // fields, headings and both control lists run in parallel, position by position; the two to
    // four fields decide how many controls are bound. For a section list, position 0 binds 所属大 to
    // Text4 under Label1.
    for (int i = 0; i < fields.size(); ++i) {
        r.control(fieldControls[i]).dataField = fields[i];
        r.control(headingControls[i]).caption = headings[i];
    }
    r.caption = title;
    r.control(QStringLiteral("Label4")).caption = title;
    // Must name the same label that the layout passed to frame(); in the other layouts Label3 is
    // the third heading, and the company name would overwrite it.
    r.control(spec.shape == Shape::Plain ? QStringLiteral("Label3") : QStringLiteral("Label6")).caption = companyName;
    return r;
}

}  // namespace masters
