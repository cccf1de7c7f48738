// The catalogue's engine: the items listed, the dates of their versions, and the deletion of a
// version from every table of its kind.
#include "tablesData.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "wage/tables/catalogue.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::tables;
using namespace tablesdata;

// Each test works on a company of its own, so a version deleted in one test cannot be missed in
// another.
class CatalogueTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    fixtures::TempCompany company;
};

// Joins code and name, so that one comparison checks both together with the order of the items.
QStringList codes(const std::vector<CatalogueItem>& items) {
    QStringList out;
    for (const CatalogueItem& i : items) out << i.code + ":" + i.name;
    return out;
}

}  // namespace

// The last code given for an item is its kind, and it decides whether the item is listed: 99 for
// basic pay and 9 for allowances mean an amount per person, which has no table. Item 10 is stored
// first yet listed after 2, so codes sort as numbers; as text, "10" would come before "2".
TEST_F(CatalogueTest, ListsTheItemsInUseThatKeepATable) {
    basicPayItem(db(), "10", "職能給", "20");
    basicPayItem(db(), "2", "本人給", "10");
    basicPayItem(db(), "03", "調整給", "99");          // per person: no table
    basicPayItem(db(), "04", "旧職務給", "01", false);  // not in use
    allowanceItem(db(), "1", "役職手当", "3");
    allowanceItem(db(), "2", "特別手当", "9");
    allowanceItem(db(), "3", "家族手当", "4");
    EXPECT_EQ(codes(catalogueItems(db(), PaySide::BasicPay)), (QStringList{"2:本人給", "10:職能給"}));
    EXPECT_EQ(codes(catalogueItems(db(), PaySide::Allowance)), (QStringList{"1:役職手当", "3:家族手当"}));
}

// The two sides number their kinds separately, and the codes must match as written: "01" is the
// flat table of basic pay but unknown for allowances, while "1" is the reverse. Kinds without a
// table give an empty table name.
TEST_F(CatalogueTest, KindCodesMapToTheirTables) {
    struct Case {
        PaySide side;
        const char* code;
        TableKind kind;
        const char* versions;
    } cases[] = {
        {PaySide::BasicPay, "01", TableKind::Flat, "C基本給一律金額"},
        {PaySide::BasicPay, "02", TableKind::Category, "C基本給区分指定"},
        {PaySide::BasicPay, "03", TableKind::Matrix, "C基本給マトリックス"},
        {PaySide::BasicPay, "10", TableKind::Age, "C2014Nenrei"},
        {PaySide::BasicPay, "11", TableKind::Service, "C2014Kinzoku"},
        {PaySide::BasicPay, "20", TableKind::GradeNoEvaluation, "C2014Toukyuu1"},
        {PaySide::BasicPay, "21", TableKind::GradeCumulativeEvaluation, "C2014Toukyuu2"},
        {PaySide::BasicPay, "23", TableKind::GradeEvaluationPitch, "C2014Toukyuu3"},
        {PaySide::BasicPay, "99", TableKind::PerPersonAmount, ""},
        {PaySide::BasicPay, "1", TableKind::Unknown, ""},
        {PaySide::Allowance, "1", TableKind::Flat, "C手当一律金額"},
        {PaySide::Allowance, "2", TableKind::Category, "C手当区分指定"},
        {PaySide::Allowance, "3", TableKind::Matrix, "C手当マトリックス"},
        {PaySide::Allowance, "4", TableKind::Family, "C手当家族"},
        {PaySide::Allowance, "5", TableKind::Qualification, "C手当資格"},
        {PaySide::Allowance, "9", TableKind::PerPersonAmount, ""},
        {PaySide::Allowance, "01", TableKind::Unknown, ""},
    };
    for (const Case& c : cases) {
        // The code is first turned into a kind, and the side and the kind together then give the
        // table, since both sides have a flat, a category and a matrix kind.
        const TableKind kind = wage::design::tableKindOf(c.side, c.code);
        EXPECT_EQ(kind, c.kind) << c.code;
        EXPECT_EQ(kindTables(c.side, kind).versions, c.versions) << c.code;
    }
}

// A version is many rows under one date, here three ages, and must be listed once. The dates come
// oldest first, although 2017 was stored last.
TEST_F(CatalogueTest, ListsEachStoredDateOfTheItemOnce) {
    for (const char* age : {"20", "21", "22"}) basicPayRow(db(), "C2014Nenrei", "01", "2018-04-01", {{"年齢", age}});
    // Stored with a time of day, which must be dropped, or the version would be neither listed as
    // 2017/4/1 nor found by that date.
    basicPayRow(db(), "C2014Nenrei", "01", "2017-04-01 00:00:00", {{"年齢", "20"}});
    basicPayRow(db(), "C2014Nenrei", "02", "2019-04-01", {{"年齢", "20"}});
    EXPECT_EQ(versionDates(db(), PaySide::BasicPay, TableKind::Age, "01"),
              (std::vector<QDate>{QDate(2017, 4, 1), QDate(2018, 4, 1)}));
    EXPECT_TRUE(versionDates(db(), PaySide::BasicPay, TableKind::Age, "03").empty());
    EXPECT_TRUE(versionExists(db(), {PaySide::BasicPay, "01", "本人給", TableKind::Age, QDate(2017, 4, 1)}));
    // Item 02 has this date, item 01 does not, so the answer must depend on the item too.
    EXPECT_FALSE(versionExists(db(), {PaySide::BasicPay, "01", "本人給", TableKind::Age, QDate(2019, 4, 1)}));
}

// Each of the four tables gets two items at two dates. Deleting one pair must leave the same
// item's other date and the other item's same date alone, which shows that both conditions apply
// in each table.
TEST_F(CatalogueTest, DeletingAnAgeVersionRemovesOnlyThatDatesRowsOfTheItem) {
    const QStringList tables{"C基本給年齢別", "C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2", "C2014Nenrei"};
    for (const QString& t : tables)
        for (const char* item : {"01", "02"})
            for (const char* date : {"2018-04-01", "2019-04-01"}) basicPayRow(db(), t, item, date);
    deleteVersion(db(), {PaySide::BasicPay, "01", "本人給", TableKind::Age, QDate(2018, 4, 1)});
    for (const QString& t : tables) {
        // The column 基本給名称 holds the item's code, despite its name.
        EXPECT_EQ(rowsAt(db(), t, "基本給名称", "01", "2018-04-01"), 0) << t.toStdString();
        EXPECT_EQ(rowsAt(db(), t, "基本給名称", "01", "2019-04-01"), 1) << t.toStdString();
        EXPECT_EQ(rowsAt(db(), t, "基本給名称", "02", "2018-04-01"), 1) << t.toStdString();
    }
}

// The parts of a version belong together, so a deletion must happen completely or not at all.
TEST_F(CatalogueTest, AFailureInALaterTableLeavesEveryTableAsItWas) {
    const QStringList tables{"C基本給年齢別", "C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2", "C2014Nenrei"};
    for (const QString& t : tables) basicPayRow(db(), t, "01", "2018-04-01");
    // Stands in for a table that cannot be changed. In SQLite, ABORT undoes just the refused
    // statement, so rows already deleted from other tables come back only if the whole deletion
    // runs in one transaction.
    sql::exec(db(), "CREATE TRIGGER refuse BEFORE DELETE ON C基本給年齢別設計テーブル1 BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(deleteVersion(db(), {PaySide::BasicPay, "01", "本人給", TableKind::Age, QDate(2018, 4, 1)}), Failure);
    for (const QString& t : tables) EXPECT_EQ(rowsAt(db(), t, "基本給名称", "01", "2018-04-01"), 1) << t.toStdString();
}

// Stores one row in each table of a kind, deletes the version and looks for leftovers. The kinds
// with evaluation have the most parts, and a table left out of the list would keep rows of a
// version that no longer exists.
TEST_F(CatalogueTest, DeletingTakesEveryPartOfTheVersion) {
    struct Case {
        PaySide side;
        TableKind kind;
        QStringList tables;
    } cases[] = {
        {PaySide::BasicPay, TableKind::GradeEvaluationPitch,
         {"C基本給等級別3", "C基本給等級別3設計テーブル1", "C基本給等級別3設計テーブル2", "C2014Toukyuu3",
          "C2014Toukyuu3_table2", "C基本給等級別3評価テーブル"}},
        {PaySide::BasicPay, TableKind::GradeCumulativeEvaluation,
         {"C基本給等級別2", "C基本給等級別2設計テーブル1", "C基本給等級別2設計テーブル2", "C2014Toukyuu2",
          "C2014Toukyuu2_table2", "C基本給等級別2評価テーブル"}},
        {PaySide::BasicPay, TableKind::Matrix, {"C基本給マトリックス", "C基本給マトリックスＹＮ"}},
        {PaySide::Allowance, TableKind::Matrix, {"C手当マトリックス", "C手当マトリックスＹＮ"}},
        {PaySide::Allowance, TableKind::Family, {"C手当家族"}},
    };
    for (const Case& c : cases) {
        // The two sides name their item column differently, so the deletion has to choose it by
        // side as well.
        const QString column = c.side == PaySide::BasicPay ? "基本給名称" : "手当名称";
        for (const QString& t : c.tables) insert(db(), t, {{column, "05"}, {"基準日", "2018-04-01"}});
        // Compares the order too, so a table added to one of these kinds must be entered here in
        // its place.
        EXPECT_EQ(kindTables(c.side, c.kind).parts, c.tables);
        // The name x matches nothing stored: rows are found by code and date, and the name is
        // there for the question to the user.
        deleteVersion(db(), {c.side, "05", "x", c.kind, QDate(2018, 4, 1)});
        for (const QString& t : c.tables) EXPECT_EQ(rowsAt(db(), t, column, "05", "2018-04-01"), 0) << t.toStdString();
    }
}

// The expected text starts with a space and writes month and day without leading zeros; both are
// part of what is compared.
TEST_F(CatalogueTest, TheDeletionQuestionNamesTheDateAndTheItem) {
    EXPECT_EQ(deletionQuestion({PaySide::BasicPay, "01", "本人給", TableKind::Age, QDate(2018, 4, 1)}),
              " 2018年4月1日 本人給 を削除しますか？");
}
