// The previous-wage list: the employees of the snapshot with a previous wage, as a report and
// as a sheet.
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "wage/analysis/previousWageList.h"
#include "wage/analysis/previousWages.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;

// Both tests build the same small company and read its list once through previousWageListRows; the
// rows then go either to previousWageListReport or to previousWageWorkbook, so report and sheet
// show the same data. The list rests on the snapshot, which must be built after the employees and
// their transfers are in place. This one date serves as the reference date and as the date for
// age, service and family age.
const QDate kDate(2024, 4, 1);

// 000001 and 000010 with every name; 000002 whose category, division, position and sex have no
// master row; 000003 retired before the date; 000004 in service without a previous wage.
struct ListCompany {
    ListCompany() {
        const QSqlDatabase db = company.db();
        // The name column has the same name as the word before マスタ, and code 1 is named by that
        // word with 一, so a value in the wrong column is easy to see.
        for (const char* master : {"社員区分", "所属大", "役職"})
            fixtures::insert(db, QString::fromUtf8(master) + "マスタ",
                             {{"Code", "1"}, {QString::fromUtf8(master), QString::fromUtf8(master) + "一"}, {"設定年月日", "1980-01-01"}});
        // Added before 000001, so that the expected order by code cannot come from the order of
        // insertion.
        fixtures::addEmployee(db, {.code = "000010", .name = "高橋次郎", .hire = "2001-04-01"});
        fixtures::addEmployee(db, {.code = "000001", .name = "山田太郎", .hire = "2010-10-10"});
        fixtures::addEmployee(db, {.code = "000002", .name = "鈴木花子", .sex = "9"});
        fixtures::addEmployee(db, {.code = "000003", .name = "田中退職", .retired = true, .retiredOn = "2020-03-31"});
        fixtures::addEmployee(db, {.code = "000004", .name = "佐藤一郎"});
        for (const char* code : {"000001", "000002", "000003", "000004", "000010"}) {
            const bool noMaster = QString::fromUtf8(code) == "000002";
            // 000002 lacks its names in different ways, among them a category code 8 that no
            // master row has and a null position. The list must show blanks for them and still
            // keep the employee.
            fixtures::addTransfer(db, {.code = code, .date = "2005-04-01", .category = noMaster ? "8" : "1",
                                       .division = noMaster ? "" : "1", .position = noMaster ? QVariant() : QVariant("1")});
        }
        // Every other amount is zero, so all totals follow from 12345 alone.
        PreviousWageAmounts a{};
        a[FirstBasicAmount] = Money::yen(12345);
        // 000003 gets a wage too: what keeps him off the list is his retirement before kDate, not
        // a missing amount. 000004 is the opposite case.
        for (const char* code : {"000010", "000001", "000002", "000003"}) storePreviousWage(db, code, a);
        // Runs last, because it takes up the employees and transfers as they stand at this moment.
        company::snapshot::build(db, {.referenceDate = kDate, .ageDate = kDate, .serviceDate = kDate, .familyAgeDate = kDate});
    }
    fixtures::TempCompany company;
};

TEST(PreviousWageList, ListsTheSnapshotsEmployeesWithAPreviousWageKeepingThoseWithoutNames) {
    ListCompany c;
    const report::Rows rows = previousWageListRows(c.company.db());
    // Five employees less the retired one and the one without a wage. ASSERT, since the loop and
    // the report below build on these rows.
    ASSERT_EQ(rows.size(), 3);
    QStringList lines;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList values;
        for (int col = 0; col < 8; ++col) values << rows.value(r, col).toString();
        lines << values.join(u'|');
    }
    EXPECT_EQ(lines, (QStringList{"000001|山田太郎|男|2010-10-10|社員区分一|所属大一|役職一|12345",
                                  "000002|鈴木花子||2005-04-01||||12345",
                                  "000010|高橋次郎|男|2001-04-01|社員区分一|所属大一|役職一|12345"}));

    const report::Document doc = report::layout(previousWageListReport(rows, "A社"));
    EXPECT_EQ(doc.texts("Label1"), QStringList{"従前賃金一覧表"});
    EXPECT_EQ(doc.texts("Label2"), QStringList{"A社"});
    EXPECT_EQ(doc.texts("Text4"), (QStringList{"2010年10月10日", "2005年4月1日", "2001年4月1日"}));
    EXPECT_EQ(doc.texts("Text8"), (QStringList{"12,345", "12,345", "12,345"}));
    EXPECT_EQ(doc.texts("Text9"), (QStringList{"0", "0", "0"}));
    // The yearly amount without bonus or overtime: 12345 * 12 = 148140.
    EXPECT_EQ(doc.texts("Text15").front(), "148,140");
    EXPECT_EQ(doc.texts("Label10"), QStringList{"基本給計"});
    EXPECT_EQ(doc.texts("Label17"), QStringList{"- 1 -"});
}

TEST(PreviousWageList, TheSheetHasFifteenColumnsUnderItsHeadings) {
    ListCompany c;
    const spreadsheet::Workbook book = previousWageWorkbook(previousWageListRows(c.company.db()));
    ASSERT_EQ(book.sheets().size(), 1u);
    const spreadsheet::Sheet& sheet = book.sheets().front();
    QStringList headings;
    for (int col = 1; col <= 15; ++col) headings << sheet.text(1, col);
    EXPECT_EQ(headings, (QStringList{"社員Code", "氏名", "性別", "入社日", "社員区分", "所属大", "役職", "基本給", "手当",
                                     "所定内賃金", "時間外手当", "合計", "賞与計", "残業無年収", "年収"}));
    // Sheet rows count from 1 and the headings take the first, so three employees end in row 4,
    // where 000010 stands; 000002 with its blank category is in row 3.
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.text(4, 1), "000010");
    EXPECT_EQ(sheet.text(4, 4), "2001年4月1日");
    EXPECT_EQ(sheet.text(3, 5), "");
    ASSERT_TRUE(sheet.cell(2, 8));
    // Amounts must be real numbers with a display format, not text such as 12,345, for a
    // spreadsheet to calculate with them. A zero amount is written as 0 and not left blank.
    EXPECT_TRUE(sheet.cell(2, 8)->isNumber());
    EXPECT_EQ(sheet.cell(2, 8)->value.toDouble(), 12345);
    EXPECT_EQ(sheet.cell(2, 8)->numberFormat, "#,##0");
    EXPECT_EQ(sheet.cell(2, 9)->value.toDouble(), 0);

    // Without rows the sheet still has its headings.
    sql::exec(c.company.db(), "DELETE FROM C従前賃金");
    // The snapshot is untouched; without previous wages its employees alone make no rows.
    const spreadsheet::Workbook empty = previousWageWorkbook(previousWageListRows(c.company.db()));
    EXPECT_EQ(empty.sheets().front().rowCount(), 1);
    EXPECT_EQ(empty.sheets().front().text(1, 15), "年収");
}

}  // namespace
