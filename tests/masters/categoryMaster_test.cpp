// The employee-category master's rules, and a category's code carried into, or removed from,
// every table that names it: the wage matrices and group settings, the evaluation and bonus
// files and the transfer history.
#include "masters/categoryMaster.h"
#include "masters/codeMasters.h"

#include "company/companyState.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <gtest/gtest.h>

using namespace masters;

namespace {

// Runs the employee-category functions against a temporary company database and compares the rows
// left behind. GoogleTest builds a new fixture object for each test, so a test starts from its own
// company and adds the categories it needs. Tests that store or delete make a code carrier first
// and pass it with the same connection. The companion evaluation and bonus files have to exist
// before that carrier, because their tables are then reached as hyouka and shoyo through the one
// connection. Refused rules surface as Refusal, a statement that cannot run as Failure.
class CategoryMasterTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    // Writes the row straight into the master, past its rules, so the code must be passed in its
    // two-digit form, such as "05".
    void addCategory(const char* code, const char* name = "正社員") {
        fixtures::insert(db(), "社員区分マスタ", {{"Code", code}, {"社員区分", name}, {"設定年月日", "2000-04-01"}});
    }
    void addCompanions() {
        for (const auto& [database, suffix] : {std::pair{schema::Database::Evaluation, "評価db"}, std::pair{schema::Database::Bonus, "賞与db"}})
            schema::createDatabaseFile(company::companyFile(company.folderName(), QString::fromUtf8(suffix)), database);
    }
    // Gives one text per row with the columns joined by "|", so an empty first column shows as a
    // leading bar, as in "|3|1000|2023-04-01".
    QStringList rows(const QString& statement) const { return fixtures::rowsOf(db(), statement); }

    fixtures::TempCompany company;
};

}  // namespace

TEST_F(CategoryMasterTest, FieldRules) {
    addCategory("05");
    // An empty code passes only while hasRows is false. "5" is compared as "05" and so collides
    // with the stored row, while turning checkDuplicate off lets "05" through.
    const struct {
        const char* typed;
        bool hasRows, checkDuplicate;
        const char* refusal;
    } codes[] = {
        {"", false, true, ""},
        {"", true, true, "未入力は許されません。･･･Code"},
        {"00", true, true, "1～99を入力してください。･･･Code"},
        {"1a", true, true, "1～99を入力してください。･･･Code"},
        {"99", true, true, ""},
        {"05", true, true, "Codeが重複しています。"},
        {"05", true, false, ""},
        {"5", true, true, "Codeが重複しています。"},
    };
    for (const auto& c : codes)
        EXPECT_EQ(categoryCodeRefusal(db(), c.typed, c.hasRows, c.checkDuplicate).value_or(""), QString::fromUtf8(c.refusal)) << c.typed;
    EXPECT_EQ(categoryNameRefusal("総合職一般職正社").value_or(""), "");  // 8 full-width characters
    // Length is counted in half-width units: nine full-width characters make 18, over the limit of
    // 16, where the eight above make exactly 16.
    EXPECT_EQ(categoryNameRefusal("総合職一般職正社員").value_or(""), "項目の長さ(18)が制限(16)を越えています。 ･･･社員区分");
    EXPECT_EQ(categoryNameRefusal("").value_or(""), "未入力は許されません。 ･･･社員区分");
    EXPECT_TRUE(categoryNameRefusal("O'Neil").has_value());
    for (const char* ok : {"2000/4/1", "2000年4月1日", "2000/04/01"}) EXPECT_FALSE(sinceDateRefusal(ok)) << ok;
    EXPECT_EQ(sinceDateRefusal("").value_or(""), "未入力は許されません。･･･設定年月日");
    // Well formed but not a day of the calendar, so it gets a different text from an empty date.
    EXPECT_EQ(sinceDateRefusal("2000/2/30").value_or(""), "日付の入力が正しくありません。･･･設定年月日");
}

TEST_F(CategoryMasterTest, ACodeChangeMovesEveryRowOfTheCategoryAndNoOther) {
    addCompanions();
    addCategory("05");
    // Four category values on two dates give eight rows per table. Only the two "05" rows may
    // change; "", "5" and "06x" show that the match is on the whole text, not on the number or a
    // prefix.
    for (const char* table : {"C基本給マトリックス", "C手当マトリックス", "C改定ベア基本給マトリックス", "C改定ベア手当マトリックス"})
        for (const char* category : {"05", "", "5", "06x"})
            for (const char* day : {"2023-04-01", "2024-04-01"})
                fixtures::insert(db(), table, {{"社員区分", category}, {"等級", "3"}, {"金額", 1000}, {"基準日", day}});
    fixtures::insert(db(), "C新賃金体系Group", {{"社員区分Code", "05"}, {"役職Code", "2"}});
    fixtures::insert(db(), "C新賃金体系Group手当", {{"社員区分Code", "05"}, {"手当", "01"}});
    fixtures::addTransfer(db(), {.code = "000001", .date = "2020-04-01", .category = "05"});
    fixtures::addTransfer(db(), {.code = "000002", .date = "2020-04-01", .category = "5"});
    // The snapshot keeps the category's name beside its code, so the row shows which of the two a
    // change carries.
    for (const auto& [employee, category] : {std::pair{"000001", "05"}, std::pair{"000002", "5"}})
        fixtures::insert(db(), "IdoChuusyutsuMax2", {{"社員Code", employee}, {"社員区分", category}, {"社員区分名", "正社員"}});
    {
        // The block ends the carrier's life once the companion tables have been read; the
        // transaction, declared later, is destroyed before it.
        const company::CodeCarrier carrier(db(), company.folderName());
        sql::exec(db(), "INSERT INTO hyouka.H評価シート対応グループ (社員区分Code) VALUES ('05'), ('5')");
        sql::exec(db(), "INSERT INTO hyouka.H評価者ウエイトグループ (社員区分Code) VALUES ('05')");
        sql::exec(db(), "INSERT INTO shoyo.S係数社員区分 (社員区分) VALUES ('05'), ('')");
        sql::Transaction t(db());
        // The last argument is the code held before the edit: "05" becomes "06", with a new name
        // and date. The store does not commit; that stays with the caller.
        storeCategory(carrier, db(), {"06", "契約社員", QDate(2001, 4, 1)}, "05");
        t.commit();
        EXPECT_EQ(rows("SELECT 社員区分Code FROM hyouka.H評価シート対応グループ ORDER BY ID"), QStringList({"06", "5"}));
        EXPECT_EQ(rows("SELECT 社員区分Code FROM hyouka.H評価者ウエイトグループ"), QStringList{"06"});
        EXPECT_EQ(rows("SELECT 社員区分 FROM shoyo.S係数社員区分 ORDER BY ID"), QStringList({"06", ""}));
    }
    // IDs follow the insertion order, category first and then date, so the expected list opens
    // with the two moved rows and keeps the other six as inserted.
    for (const char* table : {"C基本給マトリックス", "C手当マトリックス", "C改定ベア基本給マトリックス", "C改定ベア手当マトリックス"})
        EXPECT_EQ(rows(QStringLiteral("SELECT 社員区分, 等級, 金額, 基準日 FROM %1 ORDER BY ID").arg(table)),
                  QStringList({"06|3|1000|2023-04-01", "06|3|1000|2024-04-01", "|3|1000|2023-04-01", "|3|1000|2024-04-01",
                               "5|3|1000|2023-04-01", "5|3|1000|2024-04-01", "06x|3|1000|2023-04-01", "06x|3|1000|2024-04-01"}))
            << table;
    EXPECT_EQ(rows("SELECT 社員区分Code FROM C新賃金体系Group UNION ALL SELECT 社員区分Code FROM C新賃金体系Group手当"),
              QStringList({"06", "06"}));
    EXPECT_EQ(rows("SELECT 社員Code, 社員区分 FROM 異動テーブル ORDER BY 社員Code"), QStringList({"000001|06", "000002|5"}));
    // The code moved to "06" but the name beside it is still 正社員, although the master now says
    // 契約社員: only codes are carried.
    EXPECT_EQ(rows("SELECT 社員Code, 社員区分, 社員区分名 FROM IdoChuusyutsuMax2 ORDER BY 社員Code"),
              QStringList({"000001|06|正社員", "000002|5|正社員"}));
    // A single row remains, so the change rewrote the master's row instead of adding a second one.
    EXPECT_EQ(rows("SELECT Code, 社員区分, 設定年月日 FROM 社員区分マスタ"), QStringList{"06|契約社員|2001-04-01"});
}

TEST_F(CategoryMasterTest, AFailureInTheBonusFileLeavesEveryFileUnchanged) {
    addCompanions();
    addCategory("05");
    fixtures::insert(db(), "C基本給マトリックス", {{"社員区分", "05"}, {"基準日", "2024-04-01"}});
    fixtures::addTransfer(db(), {.code = "000001", .date = "2020-04-01", .category = "05"});
    const company::CodeCarrier carrier(db(), company.folderName());
    sql::exec(db(), "INSERT INTO hyouka.H評価者ウエイトグループ (社員区分Code) VALUES ('05')");
    // With this table gone, a store or delete that has to touch it must fail partway.
    sql::exec(db(), "DROP TABLE shoyo.S係数社員区分");
    for (const bool deleting : {false, true}) {
        sql::Transaction t(db());
        if (deleting) {
            // Without this the transfer row would have the delete refused as in use before it
            // reached the missing table. The rollback restores the row, which the check on 異動テーブル
            // below relies on.
            sql::exec(db(), "DELETE FROM 異動テーブル");
            EXPECT_THROW(deleteCategory(carrier, db(), "05"), Failure);
        } else {
            EXPECT_THROW(storeCategory(carrier, db(), {"06", "契約社員", QDate(2001, 4, 1)}, "05"), Failure);
        }
        // The caller's transaction ends without a commit: nothing of it stays.
    }
    EXPECT_EQ(rows("SELECT 社員区分 FROM C基本給マトリックス"), QStringList{"05"});
    EXPECT_EQ(rows("SELECT 社員区分Code FROM hyouka.H評価者ウエイトグループ"), QStringList{"05"});
    EXPECT_EQ(rows("SELECT 社員区分 FROM 異動テーブル"), QStringList{"05"});
    EXPECT_EQ(rows("SELECT Code, 社員区分 FROM 社員区分マスタ"), QStringList{"05|正社員"});
}

TEST_F(CategoryMasterTest, DeleteIsRefusedWhileInUseAndOtherwiseTakesTheCategorysRows) {
    addCategory("05");
    addCategory("07", "嘱託");
    fixtures::addTransfer(db(), {.code = "000001", .date = "2020-04-01", .category = "05"});
    addCategory("08", "パート");
    fixtures::insert(db(), "IdoChuusyutsuMax2", {{"社員Code", "000002"}, {"社員区分", "08"}});  // taken before a transfer row changed
    // Wage rows do not count as use: "07" stands only here and can be deleted, taking its rows
    // along.
    for (const char* table : {"C手当マトリックス", "C改定ベア手当マトリックス"})
        for (const char* category : {"07", "", "7"}) fixtures::insert(db(), table, {{"社員区分", category}, {"基準日", "2024-04-01"}});
    const company::CodeCarrier carrier(db(), company.folderName());
    for (const auto& [code, text] : {std::pair{"05", "異動データに使用中のデータがあるため削除できません。"},
                                     std::pair{"08", "取込データに使用中のデータがあるため削除できません。"}}) {
        const auto refusal = categoryDeleteRefusal(db(), code);
        ASSERT_TRUE(refusal.has_value()) << code;
        EXPECT_EQ(refusal->text(), text);
        EXPECT_EQ(refusal->title(), "削除制限");
        // The delete repeats the in-use check itself, so a caller that skipped
        // categoryDeleteRefusal is still stopped.
        EXPECT_THROW(deleteCategory(carrier, db(), code), Refusal);
    }
    EXPECT_FALSE(categoryDeleteRefusal(db(), "07").has_value());
    deleteCategory(carrier, db(), "07");
    EXPECT_EQ(rows("SELECT Code FROM 社員区分マスタ"), QStringList({"05", "08"}));
    // Only rows holding exactly "07" went; the blank category and "7" stay.
    for (const char* table : {"C手当マトリックス", "C改定ベア手当マトリックス"})
        EXPECT_EQ(rows(QStringLiteral("SELECT 社員区分 FROM %1 ORDER BY ID").arg(table)), QStringList({"", "7"})) << table;
}

// Every column of the company's files that is named for a category code (the snapshot and the
// wage revision's tables included) is followed, and every column followed exists as text.
TEST_F(CategoryMasterTest, EveryColumnOfTheSchemaHoldingACategoryIsFollowed) {
    // The master is named separately because its own 社員区分 column holds the category's name, not a
    // code. A new table with either column name fails here until categoryCodeColumns lists it.
    EXPECT_EQ(fixtures::followedTextColumns(categoryCodeColumns()),
              fixtures::textColumnsNamed({"社員区分", "社員区分Code"}, "社員区分マスタ"));
}

TEST_F(CategoryMasterTest, StoreChecksEveryRuleAgain) {
    addCategory("05");
    const company::CodeCarrier carrier(db(), company.folderName());
    const struct {
        Category category;
        // Empty for a new category, otherwise the code of the row being edited.
        const char* before;
        const char* refusal;
    } cases[] = {
        {{"05", "別名", QDate(2000, 1, 1)}, "", "Codeが重複しています。"},
        {{"00", "別名", QDate(2000, 1, 1)}, "", "1～99を入力してください。･･･Code"},
        {{"7", "別名", QDate(2000, 1, 1)}, "", "1～99を入力してください。･･･Code"},
        {{"", "別名", QDate(2000, 1, 1)}, "05", "未入力は許されません。･･･Code"},
        {{"08", "", QDate(2000, 1, 1)}, "", "未入力は許されません。 ･･･社員区分"},
        {{"08", "別名", QDate()}, "", "日付の入力が正しくありません。･･･設定年月日"},
    };
    // The store wants the code already in two digits: "7" is refused with the range text, though
    // the field check reads "5" as "05". An invalid QDate gets the text for a wrong date, not the
    // one for a missing entry.
    for (const auto& c : cases) {
        try {
            storeCategory(carrier, db(), c.category, c.before);
            ADD_FAILURE() << "stored " << c.category.code.toStdString();
        } catch (const Refusal& r) {
            EXPECT_EQ(r.text(), QString::fromUtf8(c.refusal));
        }
    }
    // None of the six refused stores left a trace in the master.
    EXPECT_EQ(rows("SELECT Code, 社員区分 FROM 社員区分マスタ"), QStringList{"05|正社員"});
    // A code equal to the one before the edit is not a duplicate of itself.
    storeCategory(carrier, db(), {"05", "総合職", QDate(2002, 4, 1)}, "05");  // the same code, a new name
    storeCategory(carrier, db(), {"08", "嘱託", QDate(2002, 4, 1)}, "");
    EXPECT_EQ(rows("SELECT Code, 社員区分 FROM 社員区分マスタ ORDER BY Code"), QStringList({"05|総合職", "08|嘱託"}));
}
