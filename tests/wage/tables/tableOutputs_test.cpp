// The printed and exported versions of the catalogue: the start-date line, the amounts, the
// rows of each kind, the matrix's condition texts and the age table's calculation date.
#include "tablesData.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "wage/tables/tableOutputs.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::tables;
using namespace tablesdata;

// The same day twice: kDate picks the version and kIso dates the stored rows. They must change
// together, since a version finds no rows that stand at another date.
const QDate kDate(2018, 4, 1);
const QString kIso = "2018-04-01";

class TableOutputsTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }

    // The version printed and written onto a sheet of the book.
    report::Report output(PaySide side, TableKind kind, const QString& code = "05", const QString& name = "表") {
        // The braces fill TableVersion in the order side, code, name, kind, date. One report
        // serves both outputs: it is handed to the sheet writer and returned for the print checks,
        // so both show the same version.
        const TableVersion v{side, code, name, kind, kDate};
        report::Report r = versionReport(db(), v, "テスト株式会社");
        writeVersionSheet(db(), v, r, book.addSheet());
        return r;
    }
    // The last sheet of the book, which is the one output() has just added. Call output() first:
    // with an empty book the index would be -1.
    const spreadsheet::Sheet& sheet() { return book.sheet(int(book.sheets().size()) - 1); }

    fixtures::TempCompany company;
    spreadsheet::Workbook book;
};

}  // namespace

TEST_F(TableOutputsTest, AFlatBasicPayVersionPrintsAndExportsItsAmountAndStartDate) {
    basicPayRow(db(), "C基本給一律金額", "05", kIso, {{"金額", 12500}});
    // A later version of the same item with another amount. The report must keep to its own date,
    // so 12,500 has to appear and 13,000 must not.
    basicPayRow(db(), "C基本給一律金額", "05", "2019-04-01", {{"金額", 13000}});
    const report::Document doc = report::layout(output(PaySide::BasicPay, TableKind::Flat, "05", "基本給A"));
    EXPECT_EQ(doc.texts("Text1"), QStringList{"12,500"});
    EXPECT_EQ(doc.texts("Label1"), QStringList{"基本給A"});
    EXPECT_EQ(doc.texts("Label2"), QStringList{"適用開始日：2018年4月1日"});
    EXPECT_EQ(doc.texts("Label4"), QStringList{"テスト株式会社"});
    EXPECT_EQ(sheet().text(1, 1), "基本給A");
    EXPECT_EQ(sheet().text(1, 4), "適用開始日：2018年4月1日");
    EXPECT_EQ(sheet().text(3, 1), "一律金額");
    ASSERT_NE(sheet().cell(3, 2), nullptr);
    EXPECT_TRUE(sheet().cell(3, 2)->isNumber());
    EXPECT_EQ(sheet().cell(3, 2)->value.toDouble(), 12500);
    EXPECT_EQ(sheet().cell(3, 2)->numberFormat, "#,##0");
    EXPECT_EQ(sheet().rowCount(), 3);
}

TEST_F(TableOutputsTest, ACategoryVersionOfNRowsFillsSheetRowsFourToNPlusThree) {
    const char* names[] = {"正社員", "嘱託", "パート"};
    // Codes 1 to 3 pay 1,000, 2,000 and 3,000. The headings stand on row 3, so i = 0 lands on row
    // 4 and i = 2 on row 6, which is also the expected row count.
    for (int i = 0; i < 3; ++i)
        allowanceRow(db(), "C手当区分指定", "05", kIso, {{"Code", QString::number(i + 1)}, {"支給区分", names[i]}, {"金額", 1000 * (i + 1)}});
    const report::Report r = output(PaySide::Allowance, TableKind::Category);
    EXPECT_EQ(report::layout(r).texts("Text1"), (QStringList{"正社員", "嘱託", "パート"}));
    EXPECT_EQ(sheet().text(3, 1), "区分");
    EXPECT_EQ(sheet().text(3, 2), "金額");
    EXPECT_EQ(sheet().rowCount(), 6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheet().text(i + 4, 1), names[i]);
        EXPECT_EQ(sheet().cell(i + 4, 2)->value.toDouble(), 1000 * (i + 1));
        EXPECT_EQ(sheet().cell(i + 4, 2)->numberFormat, "#,##0");
    }
}

TEST_F(TableOutputsTest, AVersionWithoutRowsPrintsNothing) {
    // The item has a row, but a year after kDate, so the version asked for is empty. No sheet is
    // written here, since versionReport() is called directly.
    basicPayRow(db(), "C基本給区分指定", "05", "2019-04-01", {{"支給区分", "正社員"}, {"金額", 1}});
    EXPECT_TRUE(versionReport(db(), {PaySide::BasicPay, "05", "x", TableKind::Category, kDate}, "").data.empty());
}

TEST_F(TableOutputsTest, TheMatrixSheetNamesOnlyTheConditionsItsVersionUses) {
    insert(db(), "社員区分マスタ", {{"Code", "1"}, {"社員区分", "正社員"}});
    // Clears the table first so that the row inserted next is the only one the free-item headings
    // can come from.
    sql::exec(db(), "DELETE FROM 会社テーブル");
    insert(db(), "会社テーブル", {{"自由マスタ1", "未設定"}, {"自由マスタ2", "地域"}, {"自由マスタ3", "未設定"},
                                 {"自由マスタ4", "未設定"}, {"自由マスタ5", "未設定"}});
    // Code 10 goes in before code 2. Neither insertion order nor text order would put 2 first; the
    // sheet does, on row 4, so the sort is shown to be numeric.
    basicPayRow(db(), "C基本給マトリックス", "05", kIso, {{"Code", "10"}, {"社員区分", "1"}, {"等級", "3"}, {"金額", 1234567}});
    basicPayRow(db(), "C基本給マトリックス", "05", kIso, {{"Code", "2"}, {"社員区分", "9"}, {"等級", "4"}, {"金額", 200000}});
    // Of the 18 conditions just these two are switched on; the loop sets the other 16 to 0, and
    // their names must stay out of the text.
    QVariantMap flags{{"社員区分", 1}, {"等級", 1}};
    for (const char* c : {"年齢", "勤続年数", "最終学歴", "所属大", "所属小", "役職", "職種", "コース", "世帯主区分",
                          "住宅区分", "婚姻区分", "自由1", "自由2", "自由3", "自由4", "自由5"})
        flags.insert(c, 0);
    basicPayRow(db(), "C基本給マトリックスＹＮ", "05", kIso, flags);

    const report::Report r = output(PaySide::BasicPay, TableKind::Matrix);
    // Rows in the numeric order of their Code; a code its master lacks stands empty.
    EXPECT_EQ(sheet().text(4, 1), " 【社員区分】 【等級】4");
    EXPECT_EQ(sheet().rowCount(), 5);
    EXPECT_EQ(sheet().text(5, 1), " 【社員区分】正社員 【等級】3");
    EXPECT_EQ(sheet().cell(5, 2)->value.toDouble(), 1234567);
    EXPECT_EQ(sheet().cell(5, 2)->numberFormat, "#,##0");
    // The printed free-item heading is the title, never part of the statement.
    EXPECT_EQ(r.control("Label21").caption, "地域");
    EXPECT_EQ(r.control("Label20").caption, "");
}

TEST_F(TableOutputsTest, AMatrixWithoutItsConditionRowNamesEveryCondition) {
    // No ＹＮ row is stored for this version, so nothing says which conditions count and all 18 are
    // named, those without a value too.
    allowanceRow(db(), "C手当マトリックス", "05", kIso, {{"Code", "1"}, {"年齢", "30"}, {"金額", 5000}});
    output(PaySide::Allowance, TableKind::Matrix);
    EXPECT_EQ(sheet().text(4, 1),
              " 【社員区分】 【年齢】30 【勤続年数】 【最終学歴】 【所属大】 【所属小】 【役職】 【職種】 【コース】"
              " 【等級】 【世帯主区分】 【住宅区分】 【婚姻区分】 【自由1】 【自由2】 【自由3】 【自由4】 【自由5】");
}

TEST_F(TableOutputsTest, FamilyRulesShowTheirAgeRangeAsOneText) {
    insert(db(), "続柄グループマスタ", {{"Code", "1"}, {"続柄グループ", "配偶者"}});
    struct Rule {
        const char* code;
        QVariant lower, upper;
        const char* range;
    } rules[] = {{"1", {}, "22", "～22"}, {"2", "18", {}, "18～"}, {"10", {}, {}, "～"}};
    for (const Rule& rule : rules)
        allowanceRow(db(), "C手当家族", "05", kIso,
                     {{"Code", rule.code}, {"続柄グループ区分", "1"}, {"下限", rule.lower}, {"上限", rule.upper}, {"金額", 12000}});
    const report::Document doc = report::layout(output(PaySide::Allowance, TableKind::Family));
    // Text7 prints the upper limit alone, so the rules without one give an empty text; the joined
    // range is checked on the sheet below.
    EXPECT_EQ(doc.texts("Text7"), (QStringList{"22", "", ""}));
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"12,000", "12,000", "12,000"}));
    EXPECT_EQ(sheet().text(3, 5), "対象年齢");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheet().text(i + 4, 1), "配偶者");
        EXPECT_EQ(sheet().text(i + 4, 5), rules[i].range);
        EXPECT_TRUE(sheet().cell(i + 4, 6)->isNumber());
    }
}

TEST_F(TableOutputsTest, TheAgeTableCarriesItsCalculationDate) {
    insert(db(), "Cデータ取込年月日改定", {{"基準日", kIso}, {"年齢算出年月日", "2018-03-31"}});
    basicPayRow(db(), "C2014Nenrei", "05", kIso, {{"年齢", "18"}, {"金額", 150000}, {"ピッチ", ""}});
    basicPayRow(db(), "C2014Nenrei", "05", kIso, {{"年齢", "19"}, {"金額", 152500}, {"ピッチ", "2500"}});
    const report::Report r = output(PaySide::BasicPay, TableKind::Age);
    EXPECT_EQ(r.control("Label3").caption, "年齢算出年月日：2018年3月31日");
    EXPECT_EQ(sheet().text(2, 4), "年齢算出年月日：2018年3月31日");
    EXPECT_EQ(sheet().text(3, 1), "年齢");
    EXPECT_EQ(sheet().text(5, 1), "19");
    EXPECT_EQ(sheet().cell(5, 2)->value.toDouble(), 152500);
    // The empty pitch of age 18 leaves no cell at all, while the 2500 of age 19 on row 5 becomes a
    // formatted one.
    EXPECT_EQ(sheet().cell(4, 3), nullptr);
    EXPECT_EQ(sheet().cell(5, 3)->numberFormat, "#,##0");
}
