// The age and service pay tables: the design carried forward to the reference date, the pay
// table rebuilt rounded with its pitches, and its printout.
#include "fixtures/company.h"
#include "platform/report.h"
#include "wage/design/ageServiceReport.h"
#include "wage/design/ageServiceTables.h"
#include "wage/design/designData.h"
#include "sampleCompany.h"

#include <gtest/gtest.h>

using namespace designdata;
using namespace wage::design;

namespace {

// Drives createPayTable and ageServiceReport against a freshly built company and compares what
// ends up in the tables or on the printed page. Settings and design rows go in through SQL first,
// because createPayTable throws Failure when the date has no settings row. It then fills the pay
// table C2014Nenrei or C2014Kinzoku, which is the table the printout reads. Each test builds its
// own TempCompany, so no rows pass from one test to the next.
const QDate kDay(2019, 4, 1);

// One amount row of a design. The pitch member is only a mark, stored as "1" or NULL; the pitch in
// yen is worked out by createPayTable from the amounts.
struct Age {
    const char* years;
    qint64 amount;
    bool pitch;
};

// An age design of item "01" at a date: header, one band and the unrounded amounts.
void ageDesign(const QSqlDatabase& db, const QString& date, std::initializer_list<Age> ages,
               const QString& table = QStringLiteral("C基本給年齢別"), const QString& years = QStringLiteral("年齢")) {
    // The years column alone picks the header and band tables, while the table argument picks only
    // where the amounts go. A caller that wants a service design must therefore pass both, or the
    // rows end up split between the two kinds.
    const bool service = years != QStringLiteral("年齢");
    const QString design = service ? QStringLiteral("C基本給勤続年数別") : QStringLiteral("C基本給年齢別");
    sql::exec(db, "INSERT INTO " + sql::ident(design + "設計テーブル1") + " (基本給名称, 基準日, 最低金額, 最高年齢) VALUES ('01', ?, 100000, '60')",
              {date});
    sql::exec(db, "INSERT INTO " + sql::ident(design + "設計テーブル2") +
                      " (基本給名称, 基準日, 年齢下限, 年齢上限, 金額) VALUES ('01', ?, '18', '60', 2500)",
              {date});
    // The rows are inserted in the order given, which lets a test store ages out of order on
    // purpose.
    for (const Age& a : ages)
        sql::exec(db, "INSERT INTO " + sql::ident(table) + " (基本給名称, 基準日, " + sql::ident(years) + ", 金額, ピッチ) VALUES ('01', ?, ?, ?, ?)",
                  {date, a.years, a.amount, a.pitch ? QVariant("1") : QVariant()});
}

// Puts each table's name before its rows, so two equal results mean that none of the four tables
// changed. Only the age tables are covered, not the service ones.
QStringList everything(const QSqlDatabase& db) {
    QStringList out;
    for (const char* t : {"C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2", "C基本給年齢別", "C2014Nenrei"})
        out << t << dump(db, t);
    return out;
}

}  // namespace

// Pitches come from the rounded amounts. 299996 and 300004 both become 300000, so age 59 gets 0
// and age 58 gets 300000 - 297500 = 2500. The unrounded amounts would have given 8 and 2496.
TEST(AgeServiceTables, AmountsAreRoundedAndEachPitchIsTheRaiseToTheNextListedAge) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "1", "0");
    ageDesign(db, "2019-04-01", {{"58", 297500, true}, {"59", 299996, true}, {"60", 300004, false}});
    createPayTable(db, AgeServiceKind::Age, "01", kDay);
    EXPECT_EQ(rowsOf(db, "C2014Nenrei", "年齢, 金額, ピッチ", "01"),
              (QStringList{"58|297500|2500", "59|300000|0", "60|300000|null"}));
}

// The next age is the next one listed, not the next year, and the raise is not divided by the
// years between: 20 to 25 gives 160000 - 150000 = 10000. Sorted as text, 9 would come last and
// lose its pitch.
TEST(AgeServiceTables, PitchesFollowTheNumericOrderAndTheHighestAgeHasNone) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    // Stored out of order; 9 sorts above 10 as text. The highest age carries a design pitch.
    ageDesign(db, "2019-04-01", {{"10", 120000, true}, {"9", 110000, true}, {"20", 150000, true}, {"25", 160000, true}});
    createPayTable(db, AgeServiceKind::Age, "01", kDay);
    EXPECT_EQ(rowsOf(db, "C2014Nenrei", "年齢, ピッチ", "01"),
              (QStringList{"10|30000", "9|10000", "20|10000", "25|null"}));
}

TEST(AgeServiceTables, TheDesignIsCarriedForwardTableByTableAndAgainNothingMore) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-10-01", "0", "0");
    ageDesign(db, "2018-04-01", {{"20", 200000, true}, {"21", 201000, false}});
    // A second header row at the earlier date: only the first is copied. The amounts have a
    // later own version; a version after the date plays no part.
    sql::exec(db, "INSERT INTO C基本給年齢別設計テーブル1 (基本給名称, 基準日, 最低金額, 最高年齢) VALUES ('01', '2018-04-01', 1, '99')");
    // Gives the amounts a newer version than the header and band, which stay at 2018-04-01. Each
    // table has to find its own latest version, so ages 20 and 21 must not reach the new date.
    sql::exec(db, "INSERT INTO C基本給年齢別 (基本給名称, 基準日, 年齢, 金額) VALUES ('01', '2019-04-01', '30', 250000)");
    sql::exec(db, "INSERT INTO C基本給年齢別 (基本給名称, 基準日, 年齢, 金額) VALUES ('01', '2020-04-01', '40', 1)");
    const AgeServiceResult r = createPayTable(db, AgeServiceKind::Age, "01", QDate(2019, 10, 1));
    // One header, one band and one amount row are copied to 2019-10-01, which makes 3.
    EXPECT_EQ(r.carried, 3);
    // The first header row stored, 100000 and 60, is the one copied; the second, 1 and 99, is left
    // behind.
    EXPECT_EQ(rowsOf(db, "C基本給年齢別設計テーブル1", "最低金額, 最高年齢", "01", "2019-10-01"), QStringList{"100000|60"});
    EXPECT_EQ(rowsOf(db, "C基本給年齢別設計テーブル2", "年齢下限, 金額", "01", "2019-10-01"), QStringList{"18|2500"});
    EXPECT_EQ(rowsOf(db, "C2014Nenrei", "年齢, 金額", "01", "2019-10-01"), QStringList{"30|250000"});

    const QStringList before = everything(db);
    const AgeServiceResult again = createPayTable(db, AgeServiceKind::Age, "01", QDate(2019, 10, 1));
    // After the first run every design table has its own version at the date, so nothing is left
    // to carry, and rebuilding the pay table must give the same rows again.
    EXPECT_EQ(again.carried, 0);
    EXPECT_EQ(everything(db), before);
}

TEST(AgeServiceTables, ARefusalOrAFailureUndoesTheCopiesToo) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-10-01", "1", "0");
    // The two amounts sit on either side of the limit after rounding: 99999994 becomes 99999990
    // and passes, 99999995 becomes 100000000 and is refused. The design is dated 2018, so copies
    // to 2019-10-01 are needed and have to be undone with the refusal.
    ageDesign(db, "2018-04-01", {{"20", 99999994, false}, {"21", 99999995, false}});
    const QStringList before = everything(db);
    try {
        createPayTable(db, AgeServiceKind::Age, "01", QDate(2019, 10, 1));
        // Without this line a call that returned normally would pass the test, since the checks of
        // the message stand in the catch block.
        FAIL() << "no refusal";
    } catch (const Refusal& e) {
        EXPECT_EQ(e.text(), "1～99,999,990を入力してください。");
        EXPECT_EQ(e.title(), "上限超過");
    }
    EXPECT_EQ(everything(db), before);

    // No rounding unit at the date.
    EXPECT_THROW(createPayTable(db, AgeServiceKind::Age, "01", QDate(2019, 11, 1)), Failure);
    // The settings of 2019-10-01 do not serve for 2019-11-01; the date needs a row of its own.
    EXPECT_EQ(everything(db), before);
    // No earlier version of a table.
    addSettings(db, "2017-04-01", "0", "0");
    // Settings now exist for 2017-04-01, so the failure comes from the design, whose oldest
    // version is dated 2018-04-01.
    EXPECT_THROW(createPayTable(db, AgeServiceKind::Age, "01", QDate(2017, 4, 1)), Failure);
    EXPECT_EQ(everything(db), before);
}

// Here the amounts round to hundreds: 1049 becomes 1000 and 2051 becomes 2100, with a pitch of
// 1100. The item code is "01" as in the age tests, so the empty age table shows that the kind
// decides where the rows go.
TEST(AgeServiceTables, ServiceItemsUseTheirOwnTables) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "2", "0");
    addItem(db, "03", "勤続給", "11");
    addItem(db, "01", "年齢給", "10", false);
    ageDesign(db, "2019-04-01", {{"0", 1049, true}, {"1", 2051, false}}, "C基本給勤続年数別", "勤続年数");
    createPayTable(db, AgeServiceKind::Service, "01", kDay);
    EXPECT_EQ(rowsOf(db, "C2014Kinzoku", "勤続年数, 金額, ピッチ", "01"), (QStringList{"0|1000|1100", "1|2100|null"}));
    EXPECT_TRUE(rowsOf(db, "C2014Nenrei", "年齢", "01").isEmpty());
    EXPECT_EQ(itemKindInUse(db, "03"), TableKind::Service);
    EXPECT_EQ(itemKindInUse(db, "01"), TableKind::Unknown);  // not in use
    // A design counts from its own date onward: it holds in 2020 but not on the day before
    // 2019-04-01.
    EXPECT_TRUE(isDesigned(db, AgeServiceKind::Service, "01", QDate(2020, 1, 1)));
    EXPECT_FALSE(isDesigned(db, AgeServiceKind::Service, "01", QDate(2019, 3, 31)));
}

TEST(AgeServiceReport, ShowsTheTableWithItsDatesAndTheCompanyName) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    ageDesign(db, "2019-04-01", {{"20", 1234567, true}, {"21", 1237067, true}, {"22", 937067, false}});
    createPayTable(db, AgeServiceKind::Age, "01", kDay);
    // The two dates differ by a day so that Label3 shows which column was read; an age table must
    // take 2019-03-31.
    sql::exec(db, "INSERT INTO Cデータ取込年月日改定 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES ('2019-04-01', '2019-03-31', '2019-03-30')");

    const report::Report r = ageServiceReport(db, AgeServiceKind::Age, "01", "年齢給", kDay, "テスト株式会社");
    EXPECT_EQ(r.tag, "年齢別");
    const report::Document doc = report::layout(r);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages.front();
    EXPECT_EQ(page.text("Label1")->text, "年齢給");
    EXPECT_EQ(page.text("Label2")->text, "適用開始日：2019年4月1日");
    EXPECT_EQ(page.text("Label3")->text, "年齢算出年月日：2019年3月31日");  // from the revision registry
    EXPECT_EQ(page.text("Label4")->text, "テスト株式会社");
    EXPECT_EQ(page.text("Label5")->text, "年齢");
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"20", "21", "22"}));
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"1,234,567", "1,237,067", "937,067"}));
    // 1237067 - 1234567 gives 2,500, a fall in pay prints with a minus sign, and the NULL pitch of
    // the last age prints as an empty text.
    EXPECT_EQ(doc.texts("Text3"), (QStringList{"2,500", "-300,000", ""}));
    EXPECT_EQ(page.text("Label8")->text, "- 1 -");

    // The design registry comes first; a date in neither registry fails.
    sql::exec(db, "INSERT INTO Cデータ取込年月日設計 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES ('2019-04-01', '2019-04-01', '2019-04-01')");
    EXPECT_EQ(report::layout(ageServiceReport(db, AgeServiceKind::Age, "01", "年齢給", kDay, "")).pages[0].text("Label3")->text,
              "年齢算出年月日：2019年4月1日");
    // Moves the pay rows to a date that neither registry holds, so the failure is about the
    // registry and not about missing rows. It also leaves kDay without rows for the last check.
    sql::exec(db, "UPDATE C2014Nenrei SET 基準日 = '2019-05-01'");
    EXPECT_THROW(ageServiceReport(db, AgeServiceKind::Age, "01", "年齢給", QDate(2019, 5, 1), ""), Failure);
    // No pay table at the date: no rows.
    EXPECT_TRUE(ageServiceReport(db, AgeServiceKind::Age, "01", "年齢給", kDay, "").data.empty());
}

TEST(AgeServiceReport, LongTablesRepeatTheHeadingsOnEveryPage) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    // The report throws without a registry row for the date, so one is needed even though the pay
    // rows are inserted directly.
    sql::exec(db, "INSERT INTO Cデータ取込年月日設計 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES ('2019-04-01', '2019-04-01', '2019-04-01')");
    for (int age = 15; age <= 99; ++age)
        sql::exec(db, "INSERT INTO C2014Nenrei (基本給名称, 基準日, 年齢, 金額) VALUES ('01', '2019-04-01', ?, ?)", {QString::number(age), 100000 + age});
    const report::Document doc = report::layout(ageServiceReport(db, AgeServiceKind::Age, "01", "年齢給", kDay, ""));
    // Stops the test here if everything fits on one page, because pages[1] is read below.
    ASSERT_GT(doc.pages.size(), 1u);
    for (const report::Page& p : doc.pages) {
        EXPECT_NE(p.text("Label5"), nullptr);
        EXPECT_EQ(p.text("Label8")->text, QString("- %1 -").arg(p.number));
    }
    EXPECT_EQ(doc.pages[1].text("Label1"), nullptr);
    // Ages 15 to 99 make 85 rows; the count over all pages shows that none is lost or printed
    // twice at a page break.
    EXPECT_EQ(doc.texts("Text1").size(), 85);
}

TEST(AgeServiceTables, RebuildsTheSampleCompanysTablesAsTheyWereDesigned) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const sample::Options options;
    sample::fill(db, options);
    for (AgeServiceKind kind : {AgeServiceKind::Age, AgeServiceKind::Service}) {
        const AgeServiceTables& t = ageServiceTables(kind);
        // Takes the item code from the sample's own pay table, so the test does not depend on
        // which code the sample uses.
        const QString item = sql::scalar(db, "SELECT 基本給名称 FROM " + sql::ident(t.payTable)).toString();
        const QStringList before = dump(db, t.payTable);
        // Two empty dumps would compare equal and prove nothing.
        ASSERT_FALSE(before.isEmpty());
        const AgeServiceResult r = createPayTable(db, kind, item, options.referenceDate);
        // The sample's design is already dated at the reference date, so the rebuild has nothing
        // to carry.
        EXPECT_EQ(r.carried, 0);
        EXPECT_EQ(dump(db, t.payTable), before);
    }
}
