// The chart data read in memory: the items a classification offers, who is charted in which
// series, and the footer.
#include "chartFixture.h"
#include "fixtures/company.h"
#include "wage/analysis/chartData.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;
// The chart's classifications and wage kinds, named with their namespace: those of the tables
// (wage::analysis) have the same names.
namespace charts = wage::analysis::charts;
using charts::AgeAmount;
using charts::chartFooter;
using charts::ClassificationItem;
using charts::ItemOffer;
using charts::itemWageSeries;
using charts::statisticSeries;
using charts::WageSeries;
using namespace chartfixture;

// Each test fills a temporary company through the fixture helpers, reads it back through
// classificationItems, categoryWageSeries, statisticSeries or itemWageSeries, and compares the
// result as short texts. The items offered for a classification are also the input of
// itemWageSeries, which gives one series per item in the same order; the division test passes a
// real offer on, the others write their items by hand. kReference decides which row of a dated
// master is in force and who is still in service, so the dates around it test both sides of that
// limit.
const QDate kReference(2019, 4, 1);

class ChartDataTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    // The name column is called like the table without its last three characters: 役職マスタ gives 役職.
    // A table whose name does not end in マスタ cannot be filled this way. The date column is written
    // only when a date is passed, because an undated master such as 性別マスタ goes without one.
    void master(const QString& table, const QString& code, const QString& name, const QVariant& from = {}) {
        QVariantMap row{{"Code", code}, {table.chopped(3), name}};
        if (from.isValid()) row.insert("設定年月日", from);
        fixtures::insert(db(), table, row);
    }
    static QStringList captions(const ItemOffer& offer) {
        QStringList out;
        for (const ClassificationItem& i : offer.items) out << i.caption;
        return out;
    }
    // Writes each point as age:amount, for example 25:200000, so that one list comparison checks
    // ages, amounts and order together. The cast gives plain digits; a fraction in an amount would
    // not show.
    static QStringList pointsOf(const WageSeries& s) {
        QStringList out;
        for (const AgeAmount& p : s.points) out << QStringLiteral("%1:%2").arg(p.age).arg(qint64(p.amount));
        return out;
    }

    // GoogleTest builds a new fixture object for every TEST_F, so each test has its own company
    // and sees no rows of another.
    fixtures::TempCompany company;
};

}  // namespace

TEST_F(ChartDataTest, AClassificationOffersItsMasterRowsOrItsGrades) {
    master("性別マスタ", "0", "未回答");  // after the codes every company holds, listed first by its code
    ItemOffer sex = classificationItems(db(), charts::Classification::Sex, kReference);
    EXPECT_EQ(sex.outcome, ItemOffer::Outcome::Items);
    EXPECT_EQ(captions(sex), (QStringList{"0 未回答", "1 －", "2 男", "3 女"}));
    EXPECT_EQ(sex.items.first().name, "未回答");

    // A plain master without rows offers no item; a dated one without a row in force has no data.
    EXPECT_EQ(classificationItems(db(), charts::Classification::HiringCategory, kReference).outcome, ItemOffer::Outcome::Items);
    // In force only from the day after kReference, so the master has a row but the offer has no
    // data.
    master("役職マスタ", "02", "課長", "2019-04-02");
    EXPECT_EQ(classificationItems(db(), charts::Classification::Position, kReference).outcome, ItemOffer::Outcome::NoData);
    // Dated on kReference itself: the first day counts as in force. 課長, which starts a day later,
    // stays out of the offer.
    master("役職マスタ", "01", "部長", "2019-04-01");
    EXPECT_EQ(captions(classificationItems(db(), charts::Classification::Position, kReference)), QStringList{"01 部長"});

    // Grades from the lowest to the highest of the whole snapshot, grade g in slot g - 1.
    EXPECT_EQ(classificationItems(db(), charts::Classification::Grade, kReference).outcome, ItemOffer::Outcome::NoData);
    // Neither grade 21 nor a null grade counts. With only these two employees there is still no
    // data, and further down the 21 does not stretch the range.
    addSnapshotEmployee(db(), {.code = "000009", .grade = "21"});
    addSnapshotEmployee(db(), {.code = "000008", .grade = {}});
    EXPECT_EQ(classificationItems(db(), charts::Classification::Grade, kReference).outcome, ItemOffer::Outcome::NoData);
    // These employees are in category 02, so the range of grades does not depend on one category.
    // The codes 000003, 000005 and 000007 do not meet the two above.
    for (const char* g : {"3", "5", "7"}) addSnapshotEmployee(db(), {.code = QString("00000") + g, .category = "02", .grade = g});
    const ItemOffer grades = classificationItems(db(), charts::Classification::Grade, kReference);
    // Only 3, 5 and 7 are held; 4 and 6 are filled in, so the items run without a gap from lowest
    // to highest. The first slot is 3 - 1 = 2.
    EXPECT_EQ(captions(grades), (QStringList{"3", "4", "5", "6", "7"}));
    EXPECT_EQ(grades.firstSlot, 2);

    // All 21 rows are in force since 2000, so it is their number and not their dates that leads to
    // TooMany.
    for (int i = 1; i <= 21; ++i) master("職種マスタ", QString::number(i), QStringLiteral("職種%1").arg(i), "2000-01-01");
    EXPECT_EQ(classificationItems(db(), charts::Classification::JobType, kReference).outcome, ItemOffer::Outcome::TooMany);
}

TEST_F(ChartDataTest, TheCategorySeriesHoldsTheCategorysEmployeesWithPreviousWages) {
    addChartedEmployee(db(), {.code = "000001", .age = 25}, 200000);
    addChartedEmployee(db(), {.code = "000002", .age = 25}, 210000);
    addChartedEmployee(db(), {.code = "000003", .age = 40}, {});         // no amount: counted, no point
    addSnapshotEmployee(db(), {.code = "000004"});                       // no previous wages
    addPreviousWage(db(), "000005", 999999);                             // not in the snapshot
    addChartedEmployee(db(), {.code = "000006", .category = "02"}, 300000);

    // Of the six codes only 000001 and 000002 give points. 000003 appears solely in withoutAmount,
    // and the striking 999999 of 000005 would show at once if wages were read without the
    // snapshot.
    const WageSeries scheduled = categoryWageSeries(db(), "01", charts::WageKind::ScheduledPay);
    EXPECT_EQ(scheduled.name, "自社賃金");
    EXPECT_EQ(pointsOf(scheduled), (QStringList{"25:200000", "25:210000"}));
    EXPECT_EQ(scheduled.withoutAmount, 1);
    // The fixture derives the other kinds from the scheduled wage, so a wrong column is noticed:
    // 200000 + 30000 = 230000 with overtime, and 200000 * 8 / 10 = 160000 as basic pay.
    EXPECT_EQ(pointsOf(categoryWageSeries(db(), "01", charts::WageKind::PayWithOvertime)), (QStringList{"25:230000", "25:240000"}));
    EXPECT_EQ(pointsOf(categoryWageSeries(db(), "01", charts::WageKind::BasicPay)), (QStringList{"25:160000", "25:168000"}));

    // Stored with age 30 first, to show that the series comes back in order of age.
    addStatistic(db(), "0001", "全産業", {{30, 300000}, {20, 200000}});
    EXPECT_EQ(pointsOf(statisticSeries(db(), "0001")), (QStringList{"20:200000", "30:300000"}));
}

TEST_F(ChartDataTest, EachEmployeeIsInTheSeriesOfTheItemHeHolds) {
    // A master with two rows under one code offers the code once, under its name in force,
    // and counts nobody twice.
    master("所属大マスタ", "01", "本社（旧）", "1990-01-01");
    master("所属大マスタ", "01", "本社", "2000-01-01");
    master("所属大マスタ", "02", "工場", "2000-01-01");
    addChartedEmployee(db(), {.code = "000001", .age = 30, .division = "01"}, 300000);
    addChartedEmployee(db(), {.code = "000002", .age = 35, .division = "02"}, 350000);
    addChartedEmployee(db(), {.code = "000003", .age = 50, .division = "03"}, 500000);  // no master row: no item
    // Holds division 01 but belongs to category 02; if the category were ignored, the first series
    // would get a second point, 30:1.
    addChartedEmployee(db(), {.code = "000004", .category = "02", .division = "01"}, 1);

    const ItemOffer offer = classificationItems(db(), charts::Classification::Division, kReference);
    ASSERT_EQ(offer.items.size(), 2);
    EXPECT_EQ(offer.items[0].caption, "01 本社");
    QVector<WageSeries> series = itemWageSeries(db(), {"01", charts::Classification::Division, charts::WageKind::ScheduledPay, kReference, offer.items});
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(pointsOf(series[0]), QStringList{"30:300000"});
    EXPECT_EQ(pointsOf(series[1]), QStringList{"35:350000"});

    // Grades compare the grade's text.
    series = itemWageSeries(db(), {"01", charts::Classification::Grade, charts::WageKind::AnnualPay, kReference,
                                   {{"3", "3", "3"}, {"4", "4", "4"}}});
    // The three employees of category 01 all have the fixture's default grade 3. 000003 is among
    // them, since the division that kept him out above plays no part here.
    EXPECT_EQ(series[0].points.size(), 3);
    EXPECT_EQ(series[0].points.first().amount, 300000 * 14);
    EXPECT_TRUE(series[1].points.isEmpty());
}

TEST_F(ChartDataTest, TheRecordsClassificationsTakeOnlyEmployeesInServiceOnTheReferenceDate) {
    struct Case { QString code; bool retired; QVariant retiredOn; bool charted; };
    // The limit is the reference date, 2019-04-01: retired the day before is out, retired on the
    // day itself is still in, and retired without a date is out.
    const Case cases[] = {{"000001", false, {}, true},
                          {"000002", true, "2019-03-31", false},
                          {"000003", true, "2019-04-01", true},
                          {"000004", true, {}, false}};
    for (const Case& c : cases) {
        fixtures::addEmployee(db(), {.code = c.code, .sex = "2", .retired = c.retired, .retiredOn = c.retiredOn});
        // The amount carries the code, 100000 + 3 = 100003 for 000003, so the points tell who was
        // charted. Age and division are in the snapshot row; sex and retirement come from the
        // employee record added just before.
        addChartedEmployee(db(), {.code = c.code, .division = "02"}, 100000 + c.code.toInt());
    }
    const QVector<WageSeries> series = itemWageSeries(db(), {"01", charts::Classification::Sex, charts::WageKind::ScheduledPay, kReference,
                                                             {{"2", "男", "2 男"}, {"3", "女", "3 女"}}});
    EXPECT_EQ(pointsOf(series[0]), (QStringList{"30:100001", "30:100003"}));
    EXPECT_TRUE(series[1].points.isEmpty());
}

TEST_F(ChartDataTest, TheFooterCountsThePersonsAndNamesTheChoices) {
    // Month and day are printed without leading zeros, and the choices follow on a second line,
    // joined by " / " in the order given.
    EXPECT_EQ(chartFooter(3, QDate(2019, 4, 1), {"正社員", "所定内賃金", "【統計賃金】全産業"}),
              "対象者数 : 3 人 / 年齢算出年月日 : 2019年4月1日\n正社員 / 所定内賃金 / 【統計賃金】全産業");
    // section takes the text before the line break only, so this case checks the count and a date
    // with two-digit month and day.
    EXPECT_EQ(chartFooter(35, QDate(2019, 12, 10), {"正社員", "役職", "所定内賃金"}).section('\n', 0, 0),
              "対象者数 : 35 人 / 年齢算出年月日 : 2019年12月10日");
}
