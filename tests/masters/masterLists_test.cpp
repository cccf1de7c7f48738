// The printed master lists: numeric code order, the code and date formats, the sections under
// their divisions, the free masters under their titles, and the frame of every page.
#include "masters/masterLists.h"

#include "fixtures/company.h"
#include "fixtures/pdfText.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using masters::Master;

namespace {

// Builds the printed lists from rows put straight into a temporary company and compares the
// laid-out text with what is expected. Rows go in out of order, listOf runs masterList and
// report::layout, and the tests then read the texts back by item name, such as Text1 for the
// codes. Item names are shared between layouts but not their meaning: Label3 is the date's heading
// in the dated lists, the company name in the transfer reasons and a column heading in the
// education list.
void addMaster(const QSqlDatabase& db, const QString& table, const QString& nameColumn, const QString& code,
               const QString& name, const QVariant& date = {}) {
    QVariantMap row{{QStringLiteral("Code"), code}, {nameColumn, name}};
    // A default QVariant is invalid, so the column is left out of the insert instead of being
    // written as null. The helper therefore also serves tables without that column.
    if (date.isValid()) row.insert(QStringLiteral("設定年月日"), date);
    fixtures::insert(db, table, row);
}

// The company name is fixed here, and the tests look for the same text on the page. The free title
// stays null unless a free master is listed.
report::Document listOf(const QSqlDatabase& db, Master m, const QString& freeTitle = {}) {
    return report::layout(masters::masterList(db, m, QStringLiteral("株式会社テスト"), freeTitle));
}

}  // namespace

TEST(MasterLists, DatedMastersInNumericCodeOrderWithTheirDatesTitleAndCompany) {
    fixtures::TempCompany company;
    const struct {
        Master master;
        const char* table;
        const char* name;
    } dated[] = {{Master::Category, "社員区分マスタ", "社員区分"},
                 {Master::Division, "所属大マスタ", "所属大"},
                 {Master::Position, "役職マスタ", "役職"},
                 {Master::JobType, "職種マスタ", "職種"},
                 {Master::Course, "コースマスタ", "コース"}};
    for (const auto& d : dated) {
        SCOPED_TRACE(d.table);
        const QString table = QString::fromUtf8(d.table), name = QString::fromUtf8(d.name);
        // Inserted as 10, 1, 2. Sorting as text would give 1, 10, 2, so the expected 01, 02, 10
        // proves both the numeric order and the padding to two digits.
        addMaster(company.db(), table, name, "10", "十", "2018-04-01");
        addMaster(company.db(), table, name, "1", "一", "2099-12-31");  // a date to come is listed too
        addMaster(company.db(), table, name, "2", "二", "2000-01-15");
        const report::Document doc = listOf(company.db(), d.master);
        // With a single page, the title, company and page number each appear once, which the
        // one-element lists below depend on.
        ASSERT_EQ(doc.pages.size(), 1u);
        EXPECT_EQ(doc.texts("Text1"), QStringList({"01", "02", "10"}));
        EXPECT_EQ(doc.texts("Text2"), QStringList({"一", "二", "十"}));
        // The dates follow the order of the codes, not their own, and months and days are printed
        // without leading zeros.
        EXPECT_EQ(doc.texts("Text3"), QStringList({"2099年12月31日", "2000年1月15日", "2018年4月1日"}));
        EXPECT_EQ(doc.texts("Label1") + doc.texts("Label2") + doc.texts("Label3"),
                  QStringList({"Code", name, "設定年月日"}));
        EXPECT_EQ(doc.texts("Label4"), QStringList{name});
        EXPECT_EQ(doc.texts("Label6"), QStringList{"株式会社テスト"});
        EXPECT_EQ(doc.texts("Label5"), QStringList{"- 1 -"});
        EXPECT_EQ(doc.title, name);
    }
}

TEST(MasterLists, SectionsFollowTheirDivisionsWithTheDivisionNamedOnItsFirstSectionOnly) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addMaster(db, "所属大マスタ", "所属大", "2", "総務部", "2018-04-01");
    addMaster(db, "所属大マスタ", "所属大", "10", "開発部", "2018-04-01");
    addMaster(db, "所属大マスタ", "所属大", "1", "営業部", "2018-04-01");
    addMaster(db, "所属大マスタ", "所属大", "3", "空の部", "2018-04-01");  // no sections: not listed
    // A section is tied to its division by the division's code, so the same section code can occur
    // in several divisions, as "1" does below.
    const auto section = [&](const char* division, const char* code, const char* name) {
        fixtures::insert(db, "所属小マスタ", {{"所属大", division}, {"Code", code}, {"所属小", name}, {"設定年月日", "2019-10-01"}});
    };
    section("2", "10", "庶務課");
    section("1", "2", "第二課");
    section("2", "3", "人事課");
    section("1", "1", "第一課");
    section("9", "1", "迷子課");  // its division does not exist: not listed
    section("10", "1", "設計課");
    for (int run = 0; run < 2; ++run) {  // the same list every time
        const report::Document doc = listOf(db, Master::Section);
        // One value per section row, with an empty one where the division repeats. The divisions
        // run 1, 2, 10 by number; as text, 開発部 (10) would come before 総務部 (2).
        EXPECT_EQ(doc.texts("Text4"), QStringList({"営業部", "", "総務部", "", "開発部"}));
        // Section codes are padded to four digits, and their order starts again within each
        // division: 1 and 2, then 3 and 10, then 1.
        EXPECT_EQ(doc.texts("Text1"), QStringList({"0001", "0002", "0003", "0010", "0001"}));
        EXPECT_EQ(doc.texts("Text2"), QStringList({"第一課", "第二課", "人事課", "庶務課", "設計課"}));
        EXPECT_EQ(doc.texts("Text3").value(0), "2019年10月1日");
        EXPECT_EQ(doc.texts("Label1") + doc.texts("Label2") + doc.texts("Label3") + doc.texts("Label7"),
                  QStringList({"所属大", "Code", "所属小", "設定年月日"}));
        EXPECT_EQ(doc.texts("Label4"), QStringList{"所属小"});
    }
    // The divisions are still there, but without sections none of them gives a row, and the layout
    // must cope with an empty list.
    sql::exec(db, "DELETE FROM 所属小マスタ");
    EXPECT_TRUE(listOf(db, Master::Section).texts("Text1").isEmpty());
}

TEST(MasterLists, PlainMastersThirdColumnsAndFreeMasterTitles) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addMaster(db, "異動事由マスタ", "異動事由", "10", "昇格");
    addMaster(db, "異動事由マスタ", "異動事由", "2", "入社");
    fixtures::insert(db, "最終学歴マスタ", {{"Code", "3"}, {"最終学歴", "大学卒"}, {"対応年齢", 22}});
    fixtures::insert(db, "最終学歴マスタ", {{"Code", "1"}, {"最終学歴", "中学卒"}, {"対応年齢", 15}});
    addMaster(db, "続柄グループマスタ", "続柄グループ", "1", "配偶者");
    fixtures::insert(db, "続柄マスタ", {{"Code", "2"}, {"続柄", "子"}, {"続柄グループ", "7"}});  // no such group
    fixtures::insert(db, "続柄マスタ", {{"Code", "1"}, {"続柄", "妻"}, {"続柄グループ", "1"}});
    addMaster(db, "自由マスタ3", "自由3", "07", "本社");

    report::Document doc = listOf(db, Master::TransferReason);
    EXPECT_EQ(doc.texts("Text1"), QStringList({"02", "10", "20"}));  // 20: the wage decision's, a new company's own
    // The title and the name column's heading are separate items that carry the same text.
    EXPECT_EQ(doc.texts("Label4") + doc.texts("Label2"), QStringList({"異動事由", "異動事由"}));
    EXPECT_EQ(doc.texts("Label3"), QStringList{"株式会社テスト"});  // the company name of this layout

    doc = listOf(db, Master::Education);
    EXPECT_EQ(doc.texts("Text2"), QStringList({"中学卒", "大学卒"}));
    EXPECT_EQ(doc.texts("Text3"), QStringList({"15", "22"}));
    // The age is a number and is set to the right; the group name further down, in the same item
    // of another list, is set to the left.
    EXPECT_EQ(doc.pages[0].text("Text3")->align, report::Align::Right);
    EXPECT_EQ(doc.texts("Label3"), QStringList{"対応年齢"});

    doc = listOf(db, Master::Relationship);
    EXPECT_EQ(doc.texts("Text2"), QStringList({"妻", "子"}));
    // 子 refers to group 7, which does not exist, yet it is listed with a blank group. This differs
    // from the section list, where a row with an unknown division is dropped.
    EXPECT_EQ(doc.texts("Text3"), QStringList({"配偶者", ""}));
    EXPECT_EQ(doc.pages[0].text("Text3")->align, report::Align::Left);
    // The left-aligned text must start exactly under its heading.
    EXPECT_EQ(doc.pages[0].text("Text3")->rect.left(), doc.pages[0].text("Label3")->rect.left());

    // A free master takes its title from the caller, so the list must also work with a null one.
    for (const QString& title : {QStringLiteral("勤務地"), QString()}) {
        doc = listOf(db, Master::Free3, title);
        EXPECT_EQ(doc.texts("Text1") + doc.texts("Text2"), QStringList({"07", "本社"}));
        EXPECT_EQ(doc.title, title);
        // With no title, either a missing Label4 or an empty one passes, since both come out as an
        // empty string here.
        EXPECT_EQ(doc.pages[0].text("Label4") ? doc.pages[0].text("Label4")->text : QString(), title);
    }
}

TEST(MasterLists, LongListsRepeatTheHeadingsNumberEveryPageAndReadBackFromThePdf) {
    fixtures::TempCompany company;
    // Enough entries to run past one page; the names carry the code, so the rows are all distinct.
    for (int code = 1; code <= 99; ++code)
        addMaster(company.db(), "資格・免許マスタ", "資格・免許", QString::number(code), QStringLiteral("資格%1").arg(code));
    const report::Report r = masters::masterList(company.db(), Master::Qualification, QStringLiteral("株式会社テスト"));
    const report::Document doc = report::layout(r);
    // Stops the test if everything fits on one page, because the checks of later pages below would
    // then prove nothing.
    ASSERT_GE(doc.pages.size(), 2u);
    for (const report::Page& page : doc.pages) {
        EXPECT_EQ(page.contains("資格・免許") && page.text("Label2"), true) << page.number;
        EXPECT_EQ(page.text("Label5")->text, QStringLiteral("- %1 -").arg(page.number));
        // Title and company name stand on the first page only, whereas the column heading and the
        // page number are required on every page.
        EXPECT_EQ(page.text("Label4") != nullptr, page.number == 1);
        EXPECT_EQ(page.text("Label3") != nullptr, page.number == 1);
    }
    // Counted over all pages, so a row lost or printed twice at a page break changes the number.
    EXPECT_EQ(doc.texts("Text1").size(), 99);
    // Set REPORT_PDF_DIR to keep the PDF for a look (pdftoppm -png).
    QTemporaryDir temp;
    // Without the variable the PDF goes into the temporary directory, which is removed when temp
    // is destroyed; temp must therefore outlive the read-back.
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    EXPECT_TRUE(fixtures::savedPdfReadsBack(r, dir.filePath("qualificationList.pdf")));
}

TEST(MasterLists, AMissingMasterTableIsAFailure) {
    fixtures::TempCompany company;
    sql::exec(company.db(), "DROP TABLE 住宅区分マスタ");
    // The error comes from building the list, before any layout. A missing table must not look
    // like an empty master, which gives a list without rows.
    EXPECT_THROW(masters::masterList(company.db(), Master::Housing, "会社"), Error);
}
