/*
 * Builds the printable list of a mode's registered dates in two steps. registeredDatesLayout
 * places named controls without data or headings, and registeredDatesList picks the ListSpec of
 * the mode, loads the rows and fills in fields, captions and widths by control name. The names are
 * the only link between the two functions, so a control renamed in one must be renamed in the
 * other.
 */
#include "wage/intake/registeredDateLists.h"

#include "platform/db.h"

namespace wage::intake {

namespace {
// Month and day have no leading zero: 5 April 2024 reads 2024年4月5日.
const QString kLongDateFormat = QStringLiteral("yyyy\"年\"M\"月\"d\"日\"");

// What differs between the lists. fifthHeading may be null only where fourthColumn is false,
// because it is read only when that flag is set.
struct ListSpec {
    const char* table;
    const char* content;
    const char* tag;
    const char* title;
    bool fourthColumn;
    const char* fifthHeading;
    int ruleWidth;
};

// Diagnosis, Design (with the addition and change), PerPerson, Revision.
const ListSpec kLists[4] = {
    {"Cデータ取込年月日診断", "診断の内容", "賃金診断 人事データ取込年月日", "《賃金診断》人事データ取込年月日", false, nullptr, 5880},
    {"Cデータ取込年月日設計", "設計の内容", "賃金設計 人事データ取込年月日", "《賃金設計》人事データ取込年月日", true, "設計の内容", 9000},
    {"Cデータ取込年月日個人別", "個人別の内容", "個人別賃金 人事データ取込年月日", "《個人別賃金》人事データ取込年月日", true, "備考", 9000},
    {"Cデータ取込年月日改定", "改定の内容", "賃金改定 人事データ取込年月日", "《賃金改定》人事データ取込年月日", true, "改定の内容", 9000},
};
// The indexes follow the order of kLists. Design and AddChange both reach the default branch and
// share entry 1, and so does None, which is not refused here.
const ListSpec& listOf(WorkMode mode) {
    switch (mode) {
    case WorkMode::Diagnosis: return kLists[0];
    case WorkMode::PerPerson: return kLists[2];
    case WorkMode::Revision: return kLists[3];
    default: return kLists[1];
    }
}

}  // namespace

report::Report registeredDatesLayout() {
    report::Report r;
    auto& rh = r.add(report::Band::ReportHeader, 1200);
    rh.label(QStringLiteral("Label4"), 0, 120, 9000, 480).pt(16).bold().center();
    rh.label(QStringLiteral("Label6"), 5235, 900, 3760, 240).right();
    auto& ph = r.add(report::Band::PageHeader, 360);
    ph.label(QStringLiteral("Label1"), 0, 0, 1440, 240);
    ph.label(QStringLiteral("Label2"), 2000, 0, 1440, 240);
    ph.label(QStringLiteral("Label3"), 4000, 0, 1880, 240);
    ph.label(QStringLiteral("Label7"), 6000, 0, 1880, 240);
    ph.label(QStringLiteral("Label8"), 8000, 0, 960, 240);
    // The width 7880 of both rules is provisional; registeredDatesList replaces it for each list.
    ph.hline(QStringLiteral("Line1"), 0, 300, 7880);
    auto& d = r.add(report::Band::Detail, 360);
    d.field(QStringLiteral("Text1"), 0, 45, 1440, 240, {}, kLongDateFormat);
    d.field(QStringLiteral("Text2"), 2000, 45, 1440, 240, {}, kLongDateFormat);
    d.field(QStringLiteral("Text3"), 4000, 45, 1440, 240, {}, kLongDateFormat);
    d.field(QStringLiteral("Text4"), 6000, 45, 1440, 240, {}, kLongDateFormat);
    d.field(QStringLiteral("Text5"), 8000, 45, 975, 240, {}, kLongDateFormat);
    d.hline(QStringLiteral("Line2"), 0, 300, 7880);
    r.add(report::Band::PageFooter, 540).label(QStringLiteral("Label5"), 3780, 240, 1440, 240, QStringLiteral("- %p -")).center();
    return r;
}

report::Report registeredDatesList(const QSqlDatabase& db, WorkMode mode, const QString& companyName) {
    const ListSpec& spec = listOf(mode);
    const QString table = QString::fromUtf8(spec.table);
    report::Report r = registeredDatesLayout();
    r.tag = QString::fromUtf8(spec.tag);
    r.caption = r.tag;
    // All columns are selected because the content column has a different name in each registry;
    // Text5 is bound to it by name below. The table name comes from the fixed kLists and is quoted
    // as an identifier.
    r.data = report::Rows::fromSql(db, QStringLiteral("SELECT * FROM ") + sql::ident(table) +
                                                        QStringLiteral(" ORDER BY 基準日"));
    r.control(QStringLiteral("Text1")).dataField = QStringLiteral("基準日");
    r.control(QStringLiteral("Text2")).dataField = QStringLiteral("年齢算出年月日");
    r.control(QStringLiteral("Text3")).dataField = QStringLiteral("勤続年数算出年月日");
    r.control(QStringLiteral("Text4")).dataField = QStringLiteral("家族年齢算出年月日");
    r.control(QStringLiteral("Text5")).dataField = QString::fromUtf8(spec.content);
    r.control(QStringLiteral("Label1")).caption = QStringLiteral("基準日");
    r.control(QStringLiteral("Label2")).caption = QStringLiteral("年齢算出年月日");
    r.control(QStringLiteral("Label3")).caption = QStringLiteral("勤続年数算出年月日");
    if (spec.fourthColumn) {
        r.control(QStringLiteral("Label7")).caption = QStringLiteral("家族年齢算出年月日");
        r.control(QStringLiteral("Label8")).caption = QString::fromUtf8(spec.fifthHeading);
    } else {
        r.control(QStringLiteral("Text4")).visible = false;
        r.control(QStringLiteral("Label7")).visible = false;
        r.control(QStringLiteral("Label8")).visible = false;
    }
    // The rule follows the visible headings: 5880 is where the third one ends (4000 + 1880), while
    // 9000 reaches past the fifth column, whose field ends at 8000 + 975 = 8975.
    r.control(QStringLiteral("Line1")).width = spec.ruleWidth;
    r.control(QStringLiteral("Line2")).width = spec.ruleWidth;
    r.control(QStringLiteral("Label4")).caption = QString::fromUtf8(spec.title);
    r.control(QStringLiteral("Label6")).caption = companyName;
    return r;
}

}  // namespace wage::intake
