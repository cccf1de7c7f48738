/*
 * Checks how the wages of one employee category are summed up by bands of age or service, from the
 * years that pick a band up to the printed page. Employees and masters are put into a temporary
 * company, wageDistribution turns them into a table, and wageDistributionReport makes the report
 * that is laid out and read label by label. Several tests share the employees of addSmallCategory,
 * so a change there shifts the figures they expect. Wages go in as yen and are expected in
 * thousands of yen: 300,000 comes back as 300.00.
 */
#include "wage/analysis/wageDistribution.h"

#include "fixtures/company.h"
#include "fixtures/pdfText.h"
#include "wage/analysis/tableData.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wage::analysis;
using tabledata::addMaster;
using tabledata::addPerson;

namespace {

const QDate kDistributionReference(2024, 4, 1);

// The dash keeps a band without anyone apart from a wage of 0, which prints as 0.00. Two decimals
// hide the third, so 123.456 reads 123.46 and exact values are compared separately.
QString thousands(const std::optional<Money>& m) { return m ? m->format(QStringLiteral("##,##0.00")) : QStringLiteral("-"); }
// A row as "code name | nine bands | average/maximum/minimum", amounts to two decimals.
QString rowText(const DistributionRow& r) {
    QStringList bands;
    for (const auto& b : r.bandAverages) bands << thousands(b);
    return r.code + QLatin1Char(' ') + r.name + QStringLiteral(" | ") + bands.join(QLatin1Char(' ')) + QStringLiteral(" | ") +
           thousands(r.spread.average) + QLatin1Char('/') + thousands(r.spread.maximum) + QLatin1Char('/') +
           thousands(r.spread.minimum);
}
QStringList rowTexts(const DistributionTable& t) {
    QStringList out;
    for (const DistributionRow& r : t.rows) out << rowText(r);
    return out;
}

DistributionTerms terms(Classification columns, Classification rows, WageKind kind = WageKind::AnnualIncome) {
    return {.categoryCode = QStringLiteral("1"), .wageKind = kind, .columns = columns, .rows = rows,
            .referenceDate = kDistributionReference};
}

// Five employees of category 1 and two who do not count (another category; no previous wages).
// 年収 in yen: 123,456 (age 19, 男), 300,000 (20, 男), 0 (24, 女), 400,000 (54, no sex code),
// 500,500 (55, 女); the sexes are the codes every company holds.
void addSmallCategory(const QSqlDatabase& db) {
    // The ages sit on band edges: 19 and 20 fall on either side of the first edge, 54 and 55 on
    // either side of the last. The income of 0 checks that a zero wage counts as a wage.
    const struct {
        const char* code;
        int age, service;
        QVariant sex;
        qint64 income;
    } people[] = {
        {"000001", 19, 1, QStringLiteral("2"), 123456}, {"000002", 20, 2, QStringLiteral("2"), 300000},
        {"000003", 24, 5, QStringLiteral("3"), 0},      {"000004", 54, 30, QVariant(), 400000},
        {"000005", 55, 40, QStringLiteral("3"), 500500},
    };
    for (const auto& p : people) {
        addPerson(db, {.code = QString::fromLatin1(p.code), .age = p.age, .service = p.service, .annualIncome = p.income});
        fixtures::addEmployee(db, {.code = QString::fromLatin1(p.code), .sex = p.sex});
    }
    // At 9,000,000 this wage would become the maximum of everyone if the category were not
    // checked, so it cannot slip in unseen.
    addPerson(db, {.code = QStringLiteral("000006"), .category = QStringLiteral("2"), .age = 30, .annualIncome = 9000000});
    fixtures::addEmployee(db, {.code = QStringLiteral("000006")});
    addPerson(db, {.code = QStringLiteral("000007"), .age = 30, .hasPreviousWages = false});
    fixtures::addEmployee(db, {.code = QStringLiteral("000007")});
}

}  // namespace

TEST(DistributionBands, YearsFallIntoTheirBandsAndPrintTheirCaptions) {
    struct Case { BandSet set; int years; QString caption; };
    const Case cases[] = {
        {BandSet::Age, -3, QStringLiteral("～19")},   {BandSet::Age, 0, QStringLiteral("～19")},
        {BandSet::Age, 19, QStringLiteral("～19")},   {BandSet::Age, 20, QStringLiteral("20～24")},
        {BandSet::Age, 24, QStringLiteral("20～24")}, {BandSet::Age, 25, QStringLiteral("25～29")},
        {BandSet::Age, 54, QStringLiteral("50～54")}, {BandSet::Age, 55, QStringLiteral("55～")},
        {BandSet::Age, 80, QStringLiteral("55～")},   {BandSet::Service, 0, QStringLiteral("～4")},
        {BandSet::Service, 4, QStringLiteral("～4")},  {BandSet::Service, 5, QStringLiteral("5～9")},
        {BandSet::Service, 39, QStringLiteral("35～39")}, {BandSet::Service, 40, QStringLiteral("40～")},
    };
    // The inner bands span five years and the ends are open: ages up to 19 share the first band,
    // even a negative one, and 55 and over the last. Age 54 gives band 7, 50～54, and 55 gives band
    // 8.
    for (const Case& c : cases)
        EXPECT_EQ(bandCaption(c.set, bandOf(c.set, c.years)), c.caption) << c.years;
    // The columns of the bands, in order: the first and the last of each set.
    EXPECT_EQ(bandOf(BandSet::Age, 19), 0);
    EXPECT_EQ(bandOf(BandSet::Age, 55), kBandCount - 1);
    EXPECT_EQ(bandOf(BandSet::Service, 40), kBandCount - 1);
}

TEST(WageDistribution, RowsByMasterNameWithTheirAveragesMaximaAndMinima) {
    fixtures::TempCompany company;
    addSmallCategory(company.db());
    const DistributionTable t = wageDistribution(company.db(), terms(Classification::Age, Classification::Sex));
    // The employee without a sex code first, coded "0"; then 男 and 女 by code. 123,456 yen is
    // 123.456 thousand; a wage of 0 counts.
    EXPECT_EQ(rowTexts(t), QStringList({
        QStringLiteral("0  | - - - - - - - 400.00 - | 400.00/400.00/400.00"),
        QStringLiteral("2 男 | 123.46 300.00 - - - - - - - | 211.73/300.00/123.46"),
        QStringLiteral("3 女 | - 0.00 - - - - - - 500.50 | 250.25/500.50/0.00"),
    }));
    // The raw value counts ten-thousandths, so 123.456 thousand is 1234560. This checks the figure
    // before it is rounded for display.
    EXPECT_EQ(t.rows[1].bandAverages[0], Money::fromRaw(1234560));
    EXPECT_EQ(t.rows[1].spread.average, Money::fromRaw(2117280));  // (123.456 + 300) / 2
    // Every employee of the category, whatever the rows.
    ASSERT_TRUE(t.bands[1].has_value());
    // Band 1 is 20～24 and takes 300 from the 男 row and 0 from the 女 row: average 150, minimum 0.
    EXPECT_EQ(t.bands[1]->average, Money::yen(150));
    EXPECT_EQ(t.bands[1]->minimum, Money::yen(0));
    EXPECT_FALSE(t.bands[2].has_value());
    // The mean over the five employees, 264.7912. Averaging the three row averages instead would
    // give about 287.33 and let small rows weigh too much.
    EXPECT_EQ(t.all.average, Money::fromRaw(2647912));  // 1,323.956 / 5
    EXPECT_EQ(t.all.maximum, Money::fromRaw(5005000));
    EXPECT_EQ(t.all.minimum, Money());
}

TEST(WageDistribution, TheOtherBandSetAsRowsAndTheChosenWage) {
    fixtures::TempCompany company;
    addSmallCategory(company.db());
    // Years of service as rows under age columns: only the bands that hold someone, in band order.
    const DistributionTable t = wageDistribution(company.db(), terms(Classification::Age, Classification::Service));
    // The row's code is the band's position counted from 1: 30～34 is the seventh service band, so
    // its code is 7, and the empty bands before it leave a gap. Services of 1 and 2 years share
    // the first row.
    EXPECT_EQ(rowTexts(t), QStringList({
        QStringLiteral("1 ～4 | 123.46 300.00 - - - - - - - | 211.73/300.00/123.46"),
        QStringLiteral("2 5～9 | - 0.00 - - - - - - - | 0.00/0.00/0.00"),
        QStringLiteral("7 30～34 | - - - - - - - 400.00 - | 400.00/400.00/400.00"),
        QStringLiteral("9 40～ | - - - - - - - - 500.50 | 500.50/500.50/500.50"),
    }));
    // Ages as rows under service columns, of the basic pay (200,000 yen each).
    const DistributionTable basic =
        wageDistribution(company.db(), terms(Classification::Service, Classification::Age, WageKind::BasicPay));
    // Five employees in four rows, as 20 and 24 share one band. The one aged 55 has 40 years of
    // service and so stands in the last column.
    ASSERT_EQ(basic.rows.size(), 4u);
    EXPECT_EQ(basic.rows.back().name, QStringLiteral("55～"));
    EXPECT_EQ(basic.rows.back().bandAverages[8], Money::yen(200));
}

TEST(WageDistribution, OrganisationRowsNameEachCodeByTheRowInForceAtTheReferenceDate) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const QString word = QStringLiteral("所属大");
    addMaster(db, word, QStringLiteral("10"), QStringLiteral("総務部"), QStringLiteral("2000-01-01"));
    addMaster(db, word, QStringLiteral("2"), QStringLiteral("営業部"), QStringLiteral("2000-01-01"));
    addMaster(db, word, QStringLiteral("2"), QStringLiteral("販売部"), QStringLiteral("2030-04-01"));  // later
    addMaster(db, word, QStringLiteral("3"), QStringLiteral("営業部"), QStringLiteral("2000-01-01"));  // same name
    addMaster(db, word, QStringLiteral("4"), QStringLiteral("開発部"), QStringLiteral("2030-04-01"));  // none yet
    addPerson(db, {.code = QStringLiteral("000001"), .division = QStringLiteral("10"), .annualIncome = 1000000});
    addPerson(db, {.code = QStringLiteral("000002"), .division = QStringLiteral("2"), .annualIncome = 2000000});
    addPerson(db, {.code = QStringLiteral("000003"), .division = QStringLiteral("3"), .annualIncome = 4000000});
    addPerson(db, {.code = QStringLiteral("000004"), .division = QStringLiteral("4"), .annualIncome = 5000000});
    // Code 99 has no master row at all; the employee is kept and goes into the nameless row coded
    // 0.
    addPerson(db, {.code = QStringLiteral("000005"), .division = QStringLiteral("99"), .annualIncome = 6000000});
    // Code 4 has only a future row and still takes its name, while code 2 keeps 営業部 because its
    // later name is not in force yet. Codes 2 and 3 merge by name: (2,000 + 4,000) / 2 = 3,000.
    // Rows follow the number, 2 and 4 before 10.
    const DistributionTable t = wageDistribution(db, terms(Classification::Age, Classification::Division));
    QStringList rows;
    for (const DistributionRow& r : t.rows) rows << r.code + QLatin1Char(' ') + r.name + QLatin1Char(' ') + thousands(r.spread.average);
    // Each employee counts once; the two codes of 営業部 make one row, coded with the lower.
    EXPECT_EQ(rows, QStringList({QStringLiteral("0  6,000.00"), QStringLiteral("2 営業部 3,000.00"),
                                 QStringLiteral("4 開発部 5,000.00"), QStringLiteral("10 総務部 1,000.00")}));
}

TEST(WageDistribution, NoEmployeeOfTheCategoryGivesNoRows) {
    fixtures::TempCompany company;
    addSmallCategory(company.db());
    DistributionTerms other = terms(Classification::Age, Classification::Sex);
    other.categoryCode = QStringLiteral("3");
    EXPECT_TRUE(wageDistribution(company.db(), other).empty());
}

TEST(WageDistributionReport, PrintsTheRowsTheBandCaptionsAndTheClosingBlock) {
    fixtures::TempCompany company;
    addSmallCategory(company.db());
    const DistributionTable t = wageDistribution(company.db(), terms(Classification::Age, Classification::Sex));
    // The report prints the dates handed to it here, not the reference date of the terms, which
    // lies in 2024. All three differ, so a mixed-up pair would show.
    const report::Report r = wageDistributionReport(
        t, {.companyName = QStringLiteral("テスト株式会社"), .categoryText = QStringLiteral("正社員"),
            .dates = {QDate(2018, 4, 1), QDate(2018, 3, 31), QDate(2018, 12, 25)}});
    const report::Document doc = report::layout(r);
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages.front();
    EXPECT_EQ(page.text("Label16")->text, QStringLiteral("基準日：2018年4月1日"));
    EXPECT_EQ(page.text("Label17")->text, QStringLiteral("年齢年数算出年月日：2018年3月31日"));
    EXPECT_EQ(page.text("Label18")->text, QStringLiteral("勤続年数算出年月日：2018年12月25日"));
    EXPECT_EQ(page.text("Label61")->text, QStringLiteral("社員区分：正社員"));
    EXPECT_EQ(page.text("Label60")->text, QStringLiteral("賃金区分：年収"));
    EXPECT_EQ(page.text("Label2")->text, QStringLiteral("列：年齢"));
    EXPECT_EQ(page.text("Label3")->text, QStringLiteral("行：性別"));
    EXPECT_EQ(page.text("Label4")->text, QStringLiteral("～19"));
    EXPECT_EQ(page.text("Label12")->text, QStringLiteral("55～"));
    EXPECT_EQ(doc.texts("Text1"), QStringList({QString(), QStringLiteral("男"), QStringLiteral("女")}));
    // A missing average prints as blank, and amounts are rounded to whole thousands: 123.456 gives
    // 123, 211.728 gives 212.
    EXPECT_EQ(doc.texts("Text2"), QStringList({QString(), QStringLiteral("123"), QString()}));
    EXPECT_EQ(doc.texts("Text11"), QStringList({QStringLiteral("400"), QStringLiteral("212"), QStringLiteral("250")}));
    // Closing block: band 2 (label 27..29), an empty band, then the diagonal of everyone.
    EXPECT_EQ(page.text("Label27")->text, QStringLiteral("150"));
    EXPECT_EQ(page.text("Label28")->text, QStringLiteral("300"));
    EXPECT_EQ(page.text("Label29")->text, QStringLiteral("0"));
    EXPECT_EQ(page.text("Label30")->text, QString());  // no employee of 25～29
    // The figures of everyone: 264.7912 prints as 265 and 500.5 is rounded up to 501. The minimum
    // of 0 prints as 0, unlike the blank of an empty band.
    EXPECT_EQ(page.text("Label51")->text, QStringLiteral("265"));
    EXPECT_EQ(page.text("Label55")->text, QStringLiteral("501"));
    EXPECT_EQ(page.text("Label59")->text, QStringLiteral("0"));
    for (const char* hidden : {"Label52", "Label53", "Label54", "Label56", "Label57", "Label58"})
        EXPECT_EQ(page.text(QString::fromLatin1(hidden))->text, QStringLiteral("******")) << hidden;
    // Saved as PDF, the report reads back as printed (REPORT_PDF_DIR keeps it for a look).
    QTemporaryDir temp;
    // An unset or empty variable falls back to the temporary folder, which is deleted with temp at
    // the end of the test.
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    EXPECT_TRUE(fixtures::savedPdfReadsBack(r, dir.filePath(QStringLiteral("wageDistribution.pdf"))));
}
