/*
 * Checks the table of allowance shares from the stored wages to the printed page. Each test fills
 * a temporary company, lets allowanceRatio group its people by one classification, and compares
 * the table's rows, the texts of the laid-out report, or both. The helpers at the top fix the
 * category, the reference date and the heading, and join the report's separate text fields into
 * one string per line, so that an expectation reads like the printout.
 */
#include "wage/analysis/allowanceRatio.h"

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

// Lies between the master names dated 2020 and 2030 in the organisation test, which decides the
// name expected there.
const QDate kRatioReference(2024, 4, 1);

// Category 1 is also what addPerson gives when a test names none, as those people are counted.
AllowanceRatioTerms terms(Classification c) {
    return {.categoryCode = QStringLiteral("1"), .classification = c, .referenceDate = kRatioReference};
}

// The printed report of a table, with its four amount columns and the share per line.
QStringList printedLines(const report::Document& doc) {
    // The columns are matched by position: the n-th text of each field makes line n. This works
    // because a blank cell still yields a text, as with the empty share of a group without pay.
    const QStringList names = doc.texts("Text5"), basic = doc.texts("Text1"), allowances = doc.texts("Text2"),
                      totals = doc.texts("Text3"), shares = doc.texts("Text4");
    QStringList out;
    for (qsizetype i = 0; i < names.size(); ++i)
        out << names[i] + QStringLiteral(": ") + basic[i] + QStringLiteral(" / ") + allowances[i] + QStringLiteral(" / ") +
                   totals[i] + QStringLiteral(" / ") + shares[i];
    return out;
}

QString closingLine(const report::Page& page) {
    QStringList cells;
    // A field the page lacks gives an empty cell, so the others keep their places: label, basic
    // pay, allowances, total, share.
    for (const char* c : {"Label6", "Function1", "Function2", "Function3", "Label10"})
        cells << (page.text(QString::fromLatin1(c)) ? page.text(QString::fromLatin1(c))->text : QString());
    return cells.join(QStringLiteral(" / "));
}

// The dates are the reference date, the day ages are counted at and the day service is counted at.
// All three differ from each other and from the reference date in the terms, so a test can tell
// which one was printed.
const TableHeading kHeading{.companyName = QStringLiteral("テスト株式会社"),
                            .categoryText = QStringLiteral("正社員"),
                            .dates = {QDate(2018, 4, 1), QDate(2018, 3, 31), QDate(2018, 12, 25)}};

}  // namespace

// The two people aged 30 share a line: 200,000 + 300,000 basic pay and 50,000 + 30,000 allowances
// make 580,000, and 80,000 of that is 13.79%. The closing share is 180,000 of 1,080,000, or
// 16.67%; the mean of the two line shares would be about 16.90%.
TEST(AllowanceRatio, RowsByAgeWithTheirSumsSharesAndTheCategoryTotals) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addPerson(db, {.code = QStringLiteral("000001"), .age = 30, .basicPay = 200000, .allowances = 50000});
    addPerson(db, {.code = QStringLiteral("000002"), .age = 30, .basicPay = 300000, .allowances = 30000});
    addPerson(db, {.code = QStringLiteral("000003"), .age = 45, .basicPay = 400000, .allowances = 100000});
    // Not counted: another category, no previous wages.
    addPerson(db, {.code = QStringLiteral("000004"), .category = QStringLiteral("2"), .age = 30});
    addPerson(db, {.code = QStringLiteral("000005"), .age = 30, .hasPreviousWages = false});

    const AllowanceRatioTable t = allowanceRatio(db, terms(Classification::Age));
    const report::Document doc = report::layout(allowanceRatioReport(t, kHeading));
    // The closing line is looked up on the first page below, so the table must fit on one.
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(printedLines(doc), QStringList({QStringLiteral("30: 500,000 / 80,000 / 580,000 / 13.79%"),
                                              QStringLiteral("45: 400,000 / 100,000 / 500,000 / 20.00%")}));
    const report::Page& page = doc.pages.front();
    EXPECT_EQ(closingLine(page), QStringLiteral("計 / 900,000 / 180,000 / 1,080,000 / 16.67%"));
    EXPECT_EQ(page.text("Label9")->text, QStringLiteral("年齢"));
    EXPECT_EQ(page.text("Label8")->text, QStringLiteral("基準日：2018年4月1日"));
    EXPECT_EQ(page.text("Label11")->text, QStringLiteral("年齢算出年月日：2018年3月31日"));
    EXPECT_EQ(page.text("Label12")->text, QStringLiteral("社員区分：正社員"));
    EXPECT_EQ(page.text("Label7")->text, QStringLiteral("テスト株式会社"));
    // Saved as PDF, the report reads back as printed (REPORT_PDF_DIR keeps it for a look).
    QTemporaryDir temp;
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    EXPECT_TRUE(fixtures::savedPdfReadsBack(allowanceRatioReport(t, kHeading), dir.filePath(QStringLiteral("allowanceRatio.pdf"))));
}

// 1,234,567 of 4,197,533 + 1,234,567 = 5,432,100 is 22.727%, printed as 22.73%. Grouping by
// service also switches the calculation date in the heading to the third one.
TEST(AllowanceRatio, TheCategoryShareComesFromItsTotals) {
    fixtures::TempCompany company;
    addPerson(company.db(), {.code = QStringLiteral("000001"), .service = 9, .basicPay = 4197533, .allowances = 1234567});
    const AllowanceRatioTable t = allowanceRatio(company.db(), terms(Classification::Service));
    const report::Page page = report::layout(allowanceRatioReport(t, kHeading)).pages.front();
    EXPECT_EQ(page.text("Label10")->text, QStringLiteral("22.73%"));
    EXPECT_EQ(page.text("Label11")->text, QStringLiteral("勤続年数算出年月日：2018年12月25日"));
}

// Separates two cases that look alike: missing allowances beside real pay are a share of 0.00%,
// while a total of zero leaves nothing to divide by and the share stays blank. Ages 9 and 10 show
// that the order is numeric, since as text "10" would come first.
TEST(AllowanceRatio, EmptyAmountsCountAsZeroAndAGroupWithoutPayHasNoShare) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addPerson(db, {.code = QStringLiteral("000001"), .age = 9, .basicPay = 100000, .allowances = QVariant()});
    addPerson(db, {.code = QStringLiteral("000002"), .age = 10, .basicPay = 0, .allowances = 0});
    addPerson(db, {.code = QStringLiteral("000003"), .age = QVariant(), .basicPay = 300000, .allowances = 100000});
    const AllowanceRatioTable t = allowanceRatio(db, terms(Classification::Age));
    const report::Document doc = report::layout(allowanceRatioReport(t, kHeading));
    // The person without an age first; 9 before 10; 基本給計 + 諸手当計 = 所定内賃金 on every line.
    EXPECT_EQ(printedLines(doc), QStringList({QStringLiteral(": 300,000 / 100,000 / 400,000 / 25.00%"),
                                              QStringLiteral("9: 100,000 / 0 / 100,000 / 0.00%"),
                                              QStringLiteral("10: 0 / 0 / 0 / ")}));
    // The group without an age carries the code "0" in the table although its printed name is
    // empty.
    EXPECT_EQ(t.rows.front().code, QStringLiteral("0"));
    EXPECT_EQ(closingLine(doc.pages.front()), QStringLiteral("計 / 400,000 / 100,000 / 500,000 / 20.00%"));
}

// The group keeps its row even with nothing paid; only the share is missing, in the table as an
// empty optional and on the page as empty text.
TEST(AllowanceRatio, AWholeCategoryWithoutPayHasAnEmptyShare) {
    fixtures::TempCompany company;
    addPerson(company.db(), {.code = QStringLiteral("000001"), .basicPay = 0, .allowances = 0});
    const AllowanceRatioTable t = allowanceRatio(company.db(), terms(Classification::Age));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_FALSE(t.totals.share().has_value());
    EXPECT_EQ(report::layout(allowanceRatioReport(t, kHeading)).pages.front().text("Label10")->text, QString());
}

// Each person here has the default pay of 250,000 in total, so a row's amount tells how many
// people it holds. Codes 2 and 3 have the same name and merge into one row of 500,000 under the
// lower code. The person without an education and the one whose code 7 is not in the master share
// row "0", which has no name.
TEST(AllowanceRatio, RowsByTheEmployeeRecordsMasterInCodeOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const QString word = QStringLiteral("最終学歴");
    // Entered out of order on purpose for the check: the rows must come out as 1, 2, 10, which is
    // neither the order of entry nor that of text.
    addMaster(db, word, QStringLiteral("10"), QStringLiteral("院卒"));
    addMaster(db, word, QStringLiteral("2"), QStringLiteral("高卒"));
    addMaster(db, word, QStringLiteral("1"), QStringLiteral("大卒"));
    addMaster(db, word, QStringLiteral("3"), QStringLiteral("高卒"));  // a second code of one name
    const struct { const char* code; QVariant education; } people[] = {
        {"000001", QStringLiteral("10")}, {"000002", QStringLiteral("2")}, {"000003", QStringLiteral("3")},
        {"000004", QStringLiteral("1")},  {"000005", QVariant()},          {"000006", QStringLiteral("7")},
    };
    for (const auto& p : people) {
        addPerson(db, {.code = QString::fromLatin1(p.code)});
        fixtures::addEmployee(db, {.code = QString::fromLatin1(p.code), .education = p.education});
    }
    addPerson(db, {.code = QStringLiteral("000008")});  // no employee record: not counted
    const AllowanceRatioTable t = allowanceRatio(db, terms(Classification::Education));
    QStringList rows;
    for (const AllowanceRatioRow& r : t.rows) rows << r.code + QLatin1Char(' ') + r.name + QLatin1Char(' ') + r.pay.total.format();
    EXPECT_EQ(rows, QStringList({QStringLiteral("0  500,000"), QStringLiteral("1 大卒 250,000"),
                                 QStringLiteral("2 高卒 500,000"), QStringLiteral("10 院卒 250,000")}));
    // Six people at 250,000; the seventh, without an employee record, would make it 1,750,000.
    EXPECT_EQ(t.totals.total, Money::yen(1500000));
    const report::Page page = report::layout(allowanceRatioReport(t, kHeading)).pages.front();
    EXPECT_EQ(page.text("Label9")->text, word);
    EXPECT_EQ(page.text("Label11")->text, QString());  // a calculation date only by age or service
}

// One course code has three dated names. On the reference date of 1 April 2024 the name of 2020
// applies, as that of 2030 has not begun.
TEST(AllowanceRatio, OrganisationRowsCountEachEmployeeOnceUnderTheNameInForce) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const QString word = QStringLiteral("コース");
    addMaster(db, word, QStringLiteral("1"), QStringLiteral("総合職"), QStringLiteral("2000-01-01"));
    addMaster(db, word, QStringLiteral("1"), QStringLiteral("基幹職"), QStringLiteral("2020-04-01"));
    addMaster(db, word, QStringLiteral("1"), QStringLiteral("将来職"), QStringLiteral("2030-04-01"));
    addPerson(db, {.code = QStringLiteral("000001"), .course = QStringLiteral("1"), .basicPay = 100000, .allowances = 0});
    // An empty course code is grouped like a missing value, under "0" without a name.
    addPerson(db, {.code = QStringLiteral("000002"), .course = QString(), .basicPay = 200000, .allowances = 0});
    const AllowanceRatioTable t = allowanceRatio(db, terms(Classification::Course));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].code + t.rows[0].name, QStringLiteral("0"));
    EXPECT_EQ(t.rows[1].code + t.rows[1].name, QStringLiteral("1基幹職"));
    // 100,000 + 200,000: were the wages joined to every dated name of course 1, its 100,000 would
    // count three times and give 500,000.
    EXPECT_EQ(t.totals.basicPay, Money::yen(300000));
}
