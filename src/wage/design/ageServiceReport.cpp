/*
 * Prints the pay table of one item at one date as a ruled list of years, amount and pitch.
 * ageServiceTableLayout() builds the controls without data, and ageServiceReport() reads the rows,
 * binds the fields to their columns and writes the captions, looking the controls up by name.
 * calculationDate() supplies the date shown in the header from one of two registries. The age and
 * the service table share one layout and differ only in the table and column names and a few
 * captions.
 */
#include "wage/design/ageServiceReport.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace wage::design {
namespace {

// Left and width of the three columns: years, amount, pitch; and the rules between them.
constexpr int kLeft[] = {100, 1300, 2660};
// Each column ends 100 twips before the rule to its right: 100 + 1000 = 1100 against 1200, 2460
// against 2560, 3820 against 3920.
constexpr int kWidth[] = {1000, 1160, 1160};
constexpr int kRules[] = {0, 1200, 2560, 3920};

}  // namespace

QDate calculationDate(const QSqlDatabase& db, AgeServiceKind kind, const QDate& date) {
    const QString column = kind == AgeServiceKind::Age ? QStringLiteral("年齢算出年月日") : QStringLiteral("勤続年数算出年月日");
    // The order of the list is the precedence: the second registry is asked only when the first
    // has no row for the date.
    for (const QString& registry : {QStringLiteral("Cデータ取込年月日設計"), QStringLiteral("Cデータ取込年月日改定")}) {
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT ") + sql::ident(column) + QStringLiteral(" FROM ") +
                                    sql::ident(registry) + QStringLiteral(" WHERE 基準日 = ?"),
                                {sql::dateValue(date)});
        if (q.next()) return dates::fromStored(q.value(0));
    }
    // Reached only when neither registry has a row; the detail text names both and the date looked
    // for.
    throw Failure(QStringLiteral("基準日が登録されていません。"),
                  QStringLiteral("Cデータ取込年月日設計 / Cデータ取込年月日改定 基準日 ") + dates::iso(date));
}

// Line names are numbered through the whole report: 1 to 7 in the page header, 8 to 11 in the
// detail and 12 at the end. Captions that depend on the item or kind stay empty here.
report::Report ageServiceTableLayout() {
    report::Report r;
    r.caption = QStringLiteral("年齢・勤続");
    auto& header = r.add(report::Band::ReportHeader, 1800);
    header.label(QStringLiteral("Label1"), 100, 0, 4535, 567).pt(20.25).bold();
    header.label(QStringLiteral("Label2"), 5685, 585, 3195, 240).right();
    header.label(QStringLiteral("Label3"), 5685, 825, 3195, 240).right();
    header.label(QStringLiteral("Label4"), 5115, 1155, 3765, 240).right();

    auto& page = r.add(report::Band::PageHeader, 300);
    const char* const headings[] = {"Label5", "Label6", "Label7"};
    for (int i = 0; i < 3; ++i) page.label(QString::fromUtf8(headings[i]), kLeft[i], 30, kWidth[i], 210).right();
    for (int i = 0; i < 4; ++i) page.vline(QStringLiteral("Line%1").arg(i + 1), kRules[i], 0, 300);
    page.hline(QStringLiteral("Line5"), 0, 0, 3920);
    page.hline(QStringLiteral("Line6"), 0, 270, 3920);
    page.hline(QStringLiteral("Line7"), 0, 300, 3920);

    auto& detail = r.add(report::Band::Detail, 270);
    const char* const fields[] = {"Text1", "Text2", "Text3"};
    // The years are printed as stored, while amount and pitch get a thousands separator.
    for (int i = 0; i < 3; ++i)
        detail.field(QString::fromUtf8(fields[i]), kLeft[i], 30, kWidth[i], 210, {}, i == 0 ? QString() : QStringLiteral("#,##0"))
            .right();
    // Rows have vertical rules only; the list is closed by Line12 in the report footer.
    for (int i = 0; i < 4; ++i) detail.vline(QStringLiteral("Line%1").arg(i + 8), kRules[i], 0, 270);

    auto& footer = r.add(report::Band::PageFooter, 780);
    footer.label(QStringLiteral("Label8"), 4305, 570, 1980, 210, QStringLiteral("- %p -"));
    auto& end = r.add(report::Band::ReportFooter, 150);
    end.hline(QStringLiteral("Line12"), 0, 0, 3920);
    return r;
}

report::Report ageServiceReport(const QSqlDatabase& db, AgeServiceKind kind, const QString& item, const QString& title,
                                const QDate& date, const QString& companyName) {
    const AgeServiceTables& t = ageServiceTables(kind);
    const bool age = kind == AgeServiceKind::Age;
    report::Report r = ageServiceTableLayout();
    // The years column is named 年齢 or 勤続年数 depending on the kind, so it is put into the statement
    // as an identifier, while item and date are bound as values.
    r.data = report::Rows::fromSql(db,
                                   QStringLiteral("SELECT ") + sql::ident(t.years) + QStringLiteral(", 金額, ピッチ FROM ") +
                                       sql::ident(t.payTable) +
                                       QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ? ORDER BY ID"),
                                   {item, sql::dateValue(date)});
    // Leaves before the calculation date is looked up, so a table not made at this date comes back
    // as an empty report and not as a Failure about the registries.
    if (r.data.empty()) return r;
    r.tag = age ? QStringLiteral("年齢別") : QStringLiteral("勤続年数別");
    // The field names must equal the columns selected above; the years column also serves as its
    // own heading.
    r.control(QStringLiteral("Text1")).dataField = t.years;
    r.control(QStringLiteral("Text2")).dataField = QStringLiteral("金額");
    r.control(QStringLiteral("Text3")).dataField = QStringLiteral("ピッチ");
    r.control(QStringLiteral("Label5")).caption = t.years;
    r.control(QStringLiteral("Label6")).caption = QStringLiteral("金額");
    r.control(QStringLiteral("Label7")).caption = QStringLiteral("ピッチ");
    r.control(QStringLiteral("Label1")).caption = title;
    r.control(QStringLiteral("Label2")).caption = QStringLiteral("適用開始日：") + dates::longDate(date);
    // The lookup throws when the date is in neither registry, so in that case no report is
    // returned even though rows were found.
    r.control(QStringLiteral("Label3")).caption =
        (age ? QStringLiteral("年齢算出年月日：") : QStringLiteral("勤続年数算出年月日：")) +
        dates::longDate(calculationDate(db, kind, date));
    r.control(QStringLiteral("Label4")).caption = companyName;
    return r;
}

}  // namespace wage::design
