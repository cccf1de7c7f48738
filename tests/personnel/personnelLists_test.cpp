// The printed personnel lists (read on their page model) and the personnel sheets (read on
// their cell model): whom they hold, the names of their codes, headings and formats.
#include "fixtures/company.h"
#include "personnel/handOn.h"
#include "personnel/personnelReports.h"
#include "personnel/personnelSheets.h"
#include "searchStaff.h"

#include <gtest/gtest.h>

namespace reports = personnel::reports;
using personnel::Output;

namespace {

// Handed to the reports in their options and expected back in the company label of the page:
// Label16 on the register, Label6 on the family list.
const QString kCompany = QStringLiteral("テスト株式会社");

// The staff with family and qualifications; 000001, 000003, 000012 and 000013 listed and the
// snapshot built for them as of the date.
struct Listed {
    // Must stay declared before db: members are initialised in the order of their declaration, and
    // db takes its connection from company.
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    // The date decides which transfer row is in force. As of 2018-12-10 employees 000003 and
    // 000012 have none yet, so the register test passes that date to get blank organisation names.
    explicit Listed(const QDate& asOf = staff::kAsOf) {
        staff::add(db);
        // No sex is given here, so the member gets the fixture's default, which the family list
        // test expects to print as 女.
        fixtures::addFamilyMember(db, {.code = "000001", .relationship = "1", .name = "山田花子", .reading = "ﾔﾏﾀﾞﾊﾅｺ",
                                       .birth = "1962-05-05", .dependant = "2", .together = "2", .disability = "3"});
        // No birth date: the printed list must show an empty text for this member and the sheet no
        // cell at all.
        fixtures::addFamilyMember(db, {.code = "000001", .relationship = "2", .name = "山田一郎", .reading = "ﾔﾏﾀﾞｲﾁﾛｳ",
                                       .sex = "2", .dependant = "2", .together = "2", .disability = "3"});
        // Codes without master rows.
        fixtures::addFamilyMember(db, {.code = "000003", .relationship = "99", .name = "佐藤某", .reading = "ｻﾄｳ",
                                       .sex = "9", .birth = "1999-01-01", .dependant = "9", .together = "9",
                                       .disability = "9"});
        // This member's employee is not among the codes handed on below, so neither the family
        // list nor the family sheet may show the row.
        fixtures::addFamilyMember(db, {.code = "000005", .relationship = "1", .name = "田中妻"});  // retired
        // Added in the reverse of the expected order. The list and the sheet put qualification 1
        // (2018-01-15) before 10 (2019-06-01), which shows that the report sorts and does not
        // simply follow the insertion.
        fixtures::addQualification(db, {.code = "000003", .qualification = "10", .necessity = "2", .acquired = "2019-06-01"});
        fixtures::addQualification(db, {.code = "000003", .qualification = "1", .necessity = "3", .acquired = "2018-01-15"});
        fixtures::addQualification(db, {.code = "000013", .qualification = "77", .necessity = "8"});  // no master rows
        // Runs after the rows above exist, because the snapshot is built from the staff as they
        // are at this moment. The reports and sheets then take their employees from the selection
        // left here, not from a list of codes passed to them.
        personnel::prepareHandOn(db, {"000001", "000003", "000012", "000013"}, Output::Register, asOf);
    }
};

// Turns a report into its page model. The tests then read it by control name: page.text() gives
// one control of a page, doc.texts() the values of a control over the printed rows, in their
// order.
report::Document laidOut(const report::Report& r) { return report::layout(r); }

}  // namespace

TEST(PersonnelLists, TheRegisterHoldsEveryListedEmployeeInService) {
    Listed listed(QDate(2018, 12, 10));
    // The empty first option means all listed employees; a code in its place narrows the report to
    // that employee, as the second report below does. The date is the one the snapshot was built
    // for, so heading and contents agree.
    const report::Document doc =
        laidOut(reports::employeeRegister(listed.db, reports::kRegisterTitle, QDate(2018, 12, 10), {{}, kCompany}));
    // An ASSERT, since everything below reads pages[0].
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.text("Label13")->text, QStringLiteral("社員台帳"));
    EXPECT_EQ(page.text("Label15")->text, QStringLiteral("基準日：2018年12月10日"));
    EXPECT_EQ(page.text("Label16")->text, kCompany);
    EXPECT_EQ(page.text("Label14")->text, QStringLiteral("- 1 -"));
    // 000003 and 000012 have no transfer row by the date, 000013 a sex without a master row:
    // all of them print.
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"000001", "000003", "000012", "000013"}));
    // 000013 has a sex code without a master row: the name is blank, but the row keeps its place
    // in the list.
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"男", "男", "男", ""}));
    EXPECT_EQ(doc.texts("Text5").first(), QStringLiteral("1990年4月1日"));
    EXPECT_EQ(doc.texts("Text6").first(), QStringLiteral("2012年4月1日"));
    EXPECT_EQ(doc.texts("Text9"), (QStringList{"営業部", "", "", "総務部"}));
    EXPECT_EQ(doc.texts("Text11"), (QStringList{"営業一課", "", "", "総務課"}));
    // Headings in the order of the layout, 役職 before 所属大.
    EXPECT_EQ(page.text("Label8")->text, QStringLiteral("役　　職"));
    EXPECT_EQ(page.text("Label9")->text, QStringLiteral("所 属 大"));

    // The retirement-due list is the register under its own title; one employee alone.
    const report::Document one = laidOut(
        reports::employeeRegister(listed.db, reports::kRetirementDueTitle, QDate(2018, 12, 10), {"000003", kCompany}));
    EXPECT_EQ(one.pages[0].text("Label13")->text, QStringLiteral("退職予定者一覧"));
    // 000003 has no transfer row by this date either and still prints when chosen alone.
    EXPECT_EQ(one.texts("Text1"), QStringList{"000003"});
    // A retired employee of the selection is left out.
    sql::exec(listed.db, "UPDATE 履歴書テーブル SET 退職フラグ = 1 WHERE 社員Code = '000001'");
    // Built again without a new hand-on: 000001 is still in the selection, so the retirement flag
    // must be looked at when the report is made. Employees 000003, 000012 and 000013 remain.
    EXPECT_EQ(laidOut(reports::employeeRegister(listed.db, reports::kRegisterTitle, QDate(2018, 12, 10), {{}, kCompany}))
                  .texts("Text1"),
              (QStringList{"000003", "000012", "000013"}));
}

TEST(PersonnelLists, FamilyAndQualificationsKeepRowsWhoseCodesHaveNoMasterRow) {
    Listed listed;
    const report::Document family = laidOut(reports::familyList(listed.db, {{}, kCompany}));
    EXPECT_EQ(family.pages[0].text("Label4")->text, QStringLiteral("家族情報一覧"));
    EXPECT_EQ(family.pages[0].text("Label6")->text, kCompany);
    // The register carries a line with its reference date; the family list must not.
    EXPECT_FALSE(family.pages[0].contains(QStringLiteral("基準日：2020年4月1日")));
    // One row for each family member, so 000001 comes twice. 000012 and 000013 are listed but have
    // no family and do not appear.
    EXPECT_EQ(family.texts("Text1"), (QStringList{"000001", "000001", "000003"}));
    EXPECT_EQ(family.texts("Text6"), (QStringList{"山田", "山田", "佐藤"}));  // the employee
    EXPECT_EQ(family.texts("Text7"), (QStringList{"山田花子", "山田一郎", "佐藤某"}));
    // Relationships 1, 2 and 99. The last has no master row and gives an empty name; a join that
    // demanded a master row would lose the whole member.
    EXPECT_EQ(family.texts("Text3"), (QStringList{"配偶者", "子", ""}));
    EXPECT_EQ(family.texts("Text4"), (QStringList{"1962年5月5日", "", "1999年1月1日"}));
    EXPECT_EQ(family.texts("Text8"), (QStringList{"女", "男", ""}));

    const report::Document qualifications = laidOut(reports::qualificationList(listed.db, {{}, kCompany}));
    EXPECT_EQ(qualifications.pages[0].text("Label4")->text, QStringLiteral("資格・免許保有状況一覧"));
    EXPECT_EQ(qualifications.texts("Text1"), (QStringList{"000003", "000003", "000013"}));
    EXPECT_EQ(qualifications.texts("Text3"), (QStringList{"普通自動車免許", "社会保険労務士", ""}));
    EXPECT_EQ(qualifications.texts("Text5"), (QStringList{"2018年1月15日", "2019年6月1日", ""}));
    // One employee's list only.
    EXPECT_EQ(laidOut(reports::qualificationList(listed.db, {"000013", kCompany})).texts("Text1"),
              QStringList{"000013"});
}

TEST(PersonnelLists, TheRetireeListIsHeadedByTheListedRange) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    // The selection is set by hand here, in place of a search. The range passed to retireeList
    // below is worded into the heading, Label15.
    personnel::prepareHandOn(db, {"000005"}, Output::RetireeList, staff::kAsOf);
    const report::Document doc =
        laidOut(reports::retireeList(db, QDate(2021, 3, 1), QDate(2021, 3, 31), {{}, kCompany}));
    EXPECT_EQ(doc.pages[0].text("Label13")->text, QStringLiteral("退職者一覧"));
    EXPECT_EQ(doc.pages[0].text("Label15")->text, QStringLiteral("2021年3月1日～2021年3月31日の退職者"));
    EXPECT_EQ(doc.pages[0].text("Label6")->text, QStringLiteral("退 職 日"));
    EXPECT_EQ(doc.texts("Text6"), QStringList{"2021年3月31日"});
    EXPECT_EQ(doc.texts("Text9"), QStringList{"総務部"});
    // Without a first day the line starts directly with the ～ and names the last day alone.
    EXPECT_EQ(reports::retireeRangeLine(std::nullopt, QDate(2021, 3, 31)), QStringLiteral("～2021年3月31日の退職者"));
}

TEST(PersonnelSheets, EmployeesInThirtyColumnsWithCodesAsTextAndDatesWritten) {
    Listed listed;
    // Set before the workbook is made, because the headings of the free items are read from the
    // company row at that time.
    sql::exec(listed.db, "UPDATE 会社テーブル SET 自由マスタ1 = '血液型'");
    const spreadsheet::Workbook book = personnel::sheets::employees(listed.db);
    const spreadsheet::Sheet& sheet = book.sheets().front();
    EXPECT_EQ(sheet.columnCount(), 30);
    // The heading row and the four listed employees. Rows and columns are counted from 1, so
    // 000001 stands in row 2.
    EXPECT_EQ(sheet.rowCount(), 5);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("社員Code"));
    EXPECT_EQ(sheet.text(1, 12), QStringLiteral("tel"));
    EXPECT_EQ(sheet.text(1, 17), QStringLiteral("血液型"));
    // A free item the company has given no title is headed 未設定.
    EXPECT_EQ(sheet.text(1, 19), QStringLiteral("未設定"));
    EXPECT_EQ(sheet.text(1, 30), QStringLiteral("評語"));
    // 000001: code as text, dates as written text, the organisation and grade in force.
    EXPECT_TRUE(sheet.cell(2, 1)->isText());
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("000001"));
    EXPECT_EQ(sheet.text(2, 7), QStringLiteral("1990年4月1日"));
    EXPECT_TRUE(sheet.cell(2, 7)->isText());
    EXPECT_EQ(sheet.text(2, 23), QStringLiteral("営業部"));
    // Grade, step and rating of 000001, in the columns that close the sheet.
    EXPECT_EQ(QStringList({sheet.text(2, 28), sheet.text(2, 29), sheet.text(2, 30)}), (QStringList{"3", "10", "A"}));
    // 000012 without a transfer row and 000013 with a sex without master row stay.
    EXPECT_EQ(sheet.text(4, 1), QStringLiteral("000012"));
    // Where there is no value no cell is written, so the test looks for a null cell and not for an
    // empty text.
    EXPECT_EQ(sheet.cell(4, 23), nullptr);
    EXPECT_EQ(sheet.text(5, 1), QStringLiteral("000013"));
    EXPECT_EQ(sheet.cell(5, 4), nullptr);

    // One employee; with the company row gone the free headings stay empty.
    sql::exec(listed.db, "DELETE FROM 会社テーブル");
    // With a code the sheet holds that employee alone: the heading row and one more.
    const spreadsheet::Workbook one = personnel::sheets::employees(listed.db, "000003");
    EXPECT_EQ(one.sheets().front().rowCount(), 2);
    // Different from a company row with an untitled item, which is headed 未設定: without the row the
    // heading cell is not written.
    EXPECT_EQ(one.sheets().front().cell(1, 17), nullptr);
}

TEST(PersonnelSheets, FamilyAndQualificationSheets) {
    Listed listed;
    // Taken as a copy, not by reference: the workbook is a temporary and is gone at the end of
    // this statement.
    const spreadsheet::Sheet family = personnel::sheets::family(listed.db).sheets().front();
    EXPECT_EQ(family.columnCount(), 10);
    EXPECT_EQ(family.text(1, 3), QStringLiteral("家族フリガナ"));
    EXPECT_EQ(family.text(1, 4), QStringLiteral("家族氏名"));
    EXPECT_EQ(family.text(2, 7), QStringLiteral("1962年5月5日"));
    EXPECT_EQ(family.cell(3, 7), nullptr);  // no birth date
    EXPECT_EQ(family.text(4, 4), QStringLiteral("佐藤某"));
    EXPECT_EQ(family.cell(4, 5), nullptr);  // a relation without master row
    // The one-employee sheet heads the member's reading "フリガナ".
    EXPECT_EQ(personnel::sheets::family(listed.db, "000001").sheets().front().text(1, 3), QStringLiteral("フリガナ"));

    const spreadsheet::Sheet qualifications = personnel::sheets::qualifications(listed.db).sheets().front();
    EXPECT_EQ(qualifications.columnCount(), 5);
    EXPECT_EQ(qualifications.text(1, 5), QStringLiteral("取得年月日"));
    // The heading row, two qualifications of 000003 and the one of 000013 whose code has no master
    // row.
    EXPECT_EQ(qualifications.rowCount(), 4);
    EXPECT_EQ(qualifications.text(2, 3), QStringLiteral("普通自動車免許"));
    EXPECT_EQ(qualifications.text(2, 5), QStringLiteral("2018年1月15日"));
}
