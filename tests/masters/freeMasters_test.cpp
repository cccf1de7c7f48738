// The free masters' rules, and a free master's code carried into, or removed from, the matrices,
// the bonus coefficients and the employee records.
#include "masters/freeMasters.h"

#include "company/companyState.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <gtest/gtest.h>

using namespace masters;

namespace {

// Exercises the rules for a free list's code and name, then checks that storing a changed code or
// deleting an entry reaches the rows that hold the code, or leaves them all alone. Each test gets
// its own temporary company, filled with rows directly, so stored codes can break the padding rule
// on purpose. The tests that need the bonus file create it before they build the CodeCarrier, and
// its tables are addressed as shoyo on the company's connection from then on.
class FreeMastersTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    // The number picks both the table and its name column, so 3 writes 自由3 of 自由マスタ3. The code
    // goes in as given, without the checks of storeFreeEntry.
    void addEntry(int n, const char* code, const char* name) {
        fixtures::insert(db(), QStringLiteral("自由マスタ%1").arg(n), {{"Code", code}, {QStringLiteral("自由%1").arg(n), name}});
    }
    void addBonusFile() {
        schema::createDatabaseFile(company::companyFile(company.folderName(), QStringLiteral("賞与db")), schema::Database::Bonus);
    }
    QStringList rows(const QString& statement) const { return fixtures::rowsOf(db(), statement); }

    fixtures::TempCompany company;
};

}  // namespace

TEST_F(FreeMastersTest, CodeAndNameRules) {
    addEntry(1, "07", "本社");
    const struct {
        const char* typed;
        bool hasRows;
        // An empty text means the code is accepted, because value_or("") turns a missing refusal
        // into the same empty string.
        const char* refusal;
    } codes[] = {
        {"", false, ""},
        {"", true, "未入力は許されません。･･･Code"},
        {"00", true, "1～99を入力してください。･･･Code"},
        {"07", true, "Codeが重複しています。"},
        {"7", true, "Codeが重複しています。"},
        {"12", true, ""},
    };
    // An empty code is refused only when the list has rows. "7" is refused as a duplicate of the
    // stored "07", so the duplicate test does not depend on the leading zero.
    for (const auto& c : codes)
        EXPECT_EQ(freeCodeRefusal(db(), 1, c.typed, c.hasRows, true).value_or(""), QString::fromUtf8(c.refusal)) << c.typed;
    EXPECT_FALSE(freeCodeRefusal(db(), 2, "07", true, true));  // another list
    EXPECT_EQ(freeNameRefusal("", "勤務地:").value_or(""), "未入力は許されません。 ･･･勤務地:");
    // Length is counted with a full-width character as two: these nine make 18 and are refused,
    // while the eight on the next line make exactly 16 and pass.
    EXPECT_EQ(freeNameRefusal("東京都千代田区丸の", "勤務地:").value_or(""), "項目の長さ(18)が制限(16)を越えています。 ･･･勤務地:");
    EXPECT_FALSE(freeNameRefusal("東京都千代田区丸", "勤務地:"));
}

TEST_F(FreeMastersTest, AChangedCodeMovesTheListsColumnEverywhereAndNothingElse) {
    addBonusFile();
    addEntry(1, "07", "本社");
    // Six rows go into each matrix: three code pairs, each on two dates. ID order keeps the pairs
    // together, which the expected lists below rely on.
    for (const char* table : {"C基本給マトリックス", "C手当マトリックス"})
        for (const auto& [free1, free2] : {std::pair{"07", ""}, std::pair{"7", ""}, std::pair{"", "07"}})
            for (const char* day : {"2023-04-01", "2024-04-01"})
                fixtures::insert(db(), table, {{"自由1", free1}, {"自由2", free2}, {"金額", 500}, {"基準日", day}});
    fixtures::addEmployee(db(), {.code = "000001", .free1 = "07"});
    fixtures::addEmployee(db(), {.code = "000002", .free2 = "07"});
    // Built after the bonus file exists and before the inserts below, which need the shoyo schema.
    const company::CodeCarrier carrier(db(), company.folderName());
    sql::exec(db(), "INSERT INTO shoyo.S係数自由1 (自由1) VALUES ('07'), ('7')");
    sql::exec(db(), "INSERT INTO shoyo.S係数自由2 (自由2) VALUES ('07')");
    storeFreeEntry(carrier, db(), 1, {"12", "本店"}, "07", "勤務地:");
    // Both dates of "07" in 自由1 become "12". The unpadded "7" stays because rows are matched by
    // their exact text, and "07" in 自由2 stays because that column belongs to list 2.
    for (const char* table : {"C基本給マトリックス", "C手当マトリックス"})
        EXPECT_EQ(rows(QStringLiteral("SELECT 自由1, 自由2, 金額 FROM %1 ORDER BY ID").arg(table)),
                  QStringList({"12||500", "12||500", "7||500", "7||500", "|07|500", "|07|500"}));
    EXPECT_EQ(rows("SELECT 自由1 FROM shoyo.S係数自由1 ORDER BY ID"), QStringList({"12", "7"}));
    EXPECT_EQ(rows("SELECT 自由2 FROM shoyo.S係数自由2"), QStringList{"07"});
    // ∅ stands for a null column, unlike the empty strings in the matrices above; carrying the
    // code must not turn one into the other.
    EXPECT_EQ(rows("SELECT 社員Code, 自由1, 自由2 FROM 履歴書テーブル ORDER BY 社員Code"), QStringList({"000001|12|∅", "000002|∅|07"}));
    EXPECT_EQ(rows("SELECT Code, 自由1 FROM 自由マスタ1"), QStringList{"12|本店"});
}

TEST_F(FreeMastersTest, ABonusFileWithoutItsTableLeavesEverythingAsItWas) {
    addBonusFile();
    addEntry(1, "07", "本社");
    fixtures::insert(db(), "C基本給マトリックス", {{"自由1", "07"}, {"基準日", "2024-04-01"}});
    const company::CodeCarrier carrier(db(), company.folderName());
    // Dropped after the carrier is built, since the table is reached through shoyo. The company's
    // own tables are still intact, so the failure comes from the bonus side alone.
    sql::exec(db(), "DROP TABLE shoyo.S係数自由1");
    EXPECT_THROW(storeFreeEntry(carrier, db(), 1, {"12", "本社"}, "07", "勤務地:"), Failure);
    EXPECT_THROW(deleteFreeEntry(carrier, db(), 1, "07"), Failure);
    // The matrix and the list must both still hold "07" after the two failed calls: a change to
    // one file may not survive a failure in the other.
    EXPECT_EQ(rows("SELECT 自由1 FROM C基本給マトリックス"), QStringList{"07"});
    EXPECT_EQ(rows("SELECT Code FROM 自由マスタ1"), QStringList{"07"});
}

TEST_F(FreeMastersTest, ACodeAnEmployeeHoldsIsNotDeletedAndAnyOtherTakesItsRows) {
    addEntry(3, "07", "本社");
    addEntry(3, "08", "支社");
    // A retired employee still counts as holding the code.
    fixtures::addEmployee(db(), {.code = "000001", .free3 = "07", .retired = true, .retiredOn = "2020-03-31"});
    fixtures::addEmployee(db(), {.code = "000002", .free4 = "08"});  // another list's column
    fixtures::insert(db(), "C手当マトリックス", {{"自由3", "08"}, {"基準日", "2024-04-01"}});
    fixtures::insert(db(), "C手当マトリックス", {{"自由3", "8"}, {"基準日", "2024-04-01"}});
    const company::CodeCarrier carrier(db(), company.folderName());
    const auto refusal = freeDeleteRefusal(db(), 3, "07");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text(), "履歴書に使用中のデータがあるため削除できません。");
    EXPECT_EQ(refusal->title(), "削除制限");
    // The delete makes the use check itself, so a caller that skips freeDeleteRefusal is still
    // refused.
    EXPECT_THROW(deleteFreeEntry(carrier, db(), 3, "07"), Refusal);
    EXPECT_FALSE(freeDeleteRefusal(db(), 3, "08"));
    deleteFreeEntry(carrier, db(), 3, "08");
    EXPECT_EQ(rows("SELECT Code FROM 自由マスタ3"), QStringList{"07"});
    // The row with "08" went together with its entry; the row with "8" is a different text and
    // stays.
    EXPECT_EQ(rows("SELECT 自由3 FROM C手当マトリックス"), QStringList{"8"});
}

// Every column of the company's files named for a list's code (the wage revision's matrices
// included) is followed, and every column followed exists as text.
TEST_F(FreeMastersTest, EveryColumnOfTheSchemaHoldingAListsCodeIsFollowed) {
    // The comparison works both ways: a new text column named for list 3 fails here at n = 3 until
    // freeCodeColumns(3) names it too.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(fixtures::followedTextColumns(freeCodeColumns(n)),
                  fixtures::textColumnsNamed({freeNameColumn(n)}, QStringLiteral("自由マスタ%1").arg(n)))
            << n;
}

TEST_F(FreeMastersTest, StoreChecksBothRulesAgain) {
    addEntry(2, "07", "本社");
    const company::CodeCarrier carrier(db(), company.folderName());
    const struct {
        FreeEntry entry;
        // An empty code before means a new entry, so the stored "07" counts as a duplicate in the
        // first case.
        const char* before;
        const char* refusal;
    } cases[] = {
        {{"07", "別"}, "", "Codeが重複しています。"},
        {{"0", "別"}, "", "1～99を入力してください。･･･Code"},
        {{"8", "別"}, "", "1～99を入力してください。･･･Code"},  // never stored unpadded
        {{"09", ""}, "", "未入力は許されません。 ･･･通勤:"},
        {{"09", "a\"b"}, "", "項目中に \" を含むことはできません。 ･･･通勤:"},
    };
    for (const auto& c : cases) {
        // Caught by hand because the text of the refusal matters, not just its type; ADD_FAILURE
        // runs only when nothing was thrown.
        try {
            storeFreeEntry(carrier, db(), 2, c.entry, c.before, "通勤:");
            ADD_FAILURE() << "stored " << c.entry.code.toStdString();
        } catch (const Refusal& r) {
            EXPECT_EQ(r.text(), QString::fromUtf8(c.refusal));
        }
    }
    // With the same code before and after, the entry is not its own duplicate and only the name
    // changes. The single row read back also shows that the refused entries left nothing behind.
    storeFreeEntry(carrier, db(), 2, {"07", "本店"}, "07", "通勤:");
    EXPECT_EQ(rows("SELECT Code, 自由2 FROM 自由マスタ2"), QStringList{"07|本店"});
}
