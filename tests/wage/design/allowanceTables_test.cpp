// The allowance design tables: the checks of entered rows, the version a design starts from,
// storing a version, the masters' choices and names, and the five printed layouts.
#include "allowanceData.h"
#include "fixtures/company.h"
#include "fixtures/datedNames.h"
#include "wage/design/allowanceReports.h"
#include "wage/design/allowanceTables.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::design;
using namespace allowancedata;

// Follows allowance rows from entry to print. A row is a list of texts whose meaning depends on
// its position, with the amount last. allowanceRowsRefusal checks such rows, saveAllowanceVersion
// stores them under an item code and a date, startingVersion and allowanceRowsAt read them back,
// and allowanceTableReport turns the stored version into a page. The fixture gives each of its
// tests a new company, so rows and master entries last only for one test.
const QDate kDate(2019, 4, 1);

class AllowanceTablesTest : public ::testing::Test {
protected:
    // Returns a handle by value; copies of a QSqlDatabase share one connection, so calling this
    // repeatedly always reaches the same data.
    QSqlDatabase db() const { return company.db(); }
    fixtures::TempCompany company;
};

void masterRow(const QSqlDatabase& db, const QString& master, const QString& nameColumn, const QString& code,
               const QString& name, const QVariant& setOn = {}) {
    QVariantMap row{{"Code", code}, {nameColumn, name}};
    // Without a date the column is not named in the insert at all, so the helper does not require
    // a master to have 設定年月日.
    if (setOn.isValid()) row.insert("設定年月日", setOn);
    insert(db, master, row);
}

// The item code is fixed to "03". Rows stored under another code do not appear in the print, so
// tests that print have to save under this one.
report::Document printed(const QSqlDatabase& db, AllowanceKind kind, const QDate& date = kDate) {
    return report::layout(allowanceTableReport(db, kind, "03", "資格手当", date, "テスト株式会社"));
}

}  // namespace

TEST_F(AllowanceTablesTest, RowsAreCheckedBeforeTheyAreStored) {
    using K = AllowanceKind;
    // The messages count rows from 1, while row and column count from 0 so that a screen can go to
    // the cell: "2行目" goes with row 1. Both stay -1 when the refusal concerns the table as a
    // whole, as with a category table without rows. Codes are compared as numbers, which makes "1"
    // and "01" duplicates.
    struct Case {
        K kind;
        // The amount is at index 0 for Flat, 2 for Category and Qualification, 6 for Family and 18
        // for Matrix. Limits are inclusive: 99999999 passes and 100000000 does not, and a family
        // row from 18 to 18 is a valid single age.
        std::vector<AllowanceRow> rows;
        QString refusal;  // empty: accepted
        int row = -1, column = -1;
    } cases[] = {
        {K::Flat, {{"0"}}, ""},
        {K::Flat, {{""}}, "1行目：金額を入力してください。", 0, 0},
        {K::Flat, {{"99999999"}}, ""},
        {K::Flat, {{"100000000"}}, "1行目：金額は0～99,999,999を入力してください。", 0, 0},
        {K::Flat, {{"1,000"}}, "1行目：金額は0～99,999,999を入力してください。", 0, 0},
        {K::Category, {}, "表の行を入力してください。"},
        {K::Category, {{"1", "世帯主", "20000"}, {"01", "非世帯主", "5000"}}, "2行目：Codeが重複しています。", 1, 0},
        {K::Category, {{"", "世帯主", "20000"}}, "1行目：Codeを入力してください。", 0, 0},
        {K::Category, {{"100", "世帯主", "20000"}}, "1行目：Codeは1～99を入力してください。", 0, 0},
        {K::Category, {{"1", "", "20000"}}, "1行目：支給区分を入力してください。", 0, 1},
        {K::Category, {{"1", "世帯'主", "20000"}}, "1行目：項目中に ' を含むことはできません。 ･･･支給区分", 0, 1},
        {K::Family, {{"", "", "", "", "", "", "5000"}}, "1行目：続柄区分を選択してください。", 0, 0},
        {K::Family, {{"2", "1", "", "", "0", "18", "5000"}}, ""},
        {K::Family, {{"2", "", "", "", "18", "18", "5000"}}, ""},  // one age
        {K::Family, {{"2", "", "", "", "19", "18", "5000"}}, "1行目：下限年齢が上限年齢を超えています。", 0, 4},
        {K::Family, {{"2", "", "", "", "", "100", "5000"}}, "1行目：上限年齢は0～99を入力してください。", 0, 5},
        {K::Qualification, {{"3", "", "8000"}, {"", "", "8000"}}, "2行目：資格・免許を選択してください。", 1, 0},
        // A matrix row without a condition applies to everybody.
        {K::Matrix, {AllowanceRow(19, QString())}, "1行目：金額を入力してください。", 0, 18},
        {K::Matrix, {[] { AllowanceRow r(19, QString()); r[18] = "1000"; return r; }()}, ""},
        {K::Matrix, {[] { AllowanceRow r(19, QString()); r[9] = "21"; r[18] = "1000"; return r; }()},
         "1行目：等級は1～20を入力してください。", 0, 9},
    };
    for (const Case& c : cases) {
        const auto refusal = allowanceRowsRefusal(c.kind, c.rows);
        // No refusal is compared as an empty text, so accepted and refused cases share one check.
        EXPECT_EQ(refusal ? refusal->text : QString(), c.refusal);
        // The optional may be read only when it holds a value; if a refusal was expected but did
        // not come, the line above has already failed.
        if (refusal) {
            EXPECT_EQ(refusal->row, c.row) << c.refusal.toStdString();
            EXPECT_EQ(refusal->column, c.column) << c.refusal.toStdString();
        }
    }
}

// The screen's check of the rows: a required list left empty while its master has no row (a
// family allowance designed before any relationship group is registered) says where to register
// one; once the master holds a row, or for any other refusal, the words stay as they are.
TEST_F(AllowanceTablesTest, ARequiredListWhoseMasterHasNoRowSaysWhereToRegisterOne) {
    using K = AllowanceKind;
    // The third row fails on its age, not on an empty list, so it must get no hint although its
    // master is empty as well.
    const struct {
        K kind;
        AllowanceRow row;
        const char* master;
        QString refusal;  // while the master has no row
    } cases[] = {
        {K::Family, {"", "", "", "", "", "", "5000"}, "続柄グループマスタ",
         "1行目：続柄区分を選択してください。\n\n続柄グループマスタにデータが登録されていません。\n"
         "マスタメニューの「続柄グループ」で登録してください。"},
        {K::Qualification, {"", "", "8000"}, "資格・免許マスタ",
         "1行目：資格・免許を選択してください。\n\n資格・免許マスタにデータが登録されていません。\n"
         "マスタメニューの「資格・免許」で登録してください。"},
        {K::Family, {"2", "", "", "", "", "100", "5000"}, "続柄グループマスタ",
         "1行目：上限年齢は0～99を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.master);
        // This overload takes the database because the hint depends on whether the master has
        // rows; the overload without it judges the entered values alone.
        const auto refusal = allowanceRowsRefusal(db(), c.kind, {c.row});
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, c.refusal);
    }
    // The masters may be filled only after the first loop, which needs them empty.
    masterRow(db(), "続柄グループマスタ", "続柄グループ", "01", "配偶者");
    masterRow(db(), "資格・免許マスタ", "資格・免許", "01", "簿記2級");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.master);
        const auto refusal = allowanceRowsRefusal(db(), c.kind, {c.row});
        ASSERT_TRUE(refusal);
        // Keeps the text up to the first line break, which cuts off the hint. The third case has
        // no line break and is compared whole.
        EXPECT_EQ(refusal->text, c.refusal.section('\n', 0, 0));
    }
}

TEST_F(AllowanceTablesTest, ADesignStartsFromTheVersionOfTheDateOrACopyOfTheOneBefore) {
    const auto category = [&](const QString& date, const QString& code, const QString& name, int amount) {
        insert(db(), "C手当区分指定", {{"手当名称", "03"}, {"Code", code}, {"支給区分", name}, {"金額", amount}, {"基準日", date}});
    };
    category("2018-04-01", "2", "非世帯主", 5000);  // stored order, not code order
    category("2018-04-01", "1", "世帯主", 20000);
    category("2020-04-01", "1", "世帯主", 25000);
    // Another item with a version on the very date asked for. A lookup that ignored the item code
    // would find it instead of the copy from 2018.
    insert(db(), "C手当区分指定", {{"手当名称", "04"}, {"Code", "1"}, {"支給区分", "他"}, {"金額", 1}, {"基準日", "2019-04-01"}});

    EXPECT_FALSE(hasAllowanceVersion(db(), AllowanceKind::Category, "03", QDate(2018, 3, 31)));
    // Item "03" has no version dated kDate, only 2018-04-01 and 2020-04-01, so true here means a
    // version on or before the date.
    EXPECT_TRUE(hasAllowanceVersion(db(), AllowanceKind::Category, "03", kDate));
    const AllowanceVersion before = startingVersion(db(), AllowanceKind::Category, "03", QDate(2018, 3, 31));
    // With nothing on or before the date the result is an invalid date and no rows, not an error.
    EXPECT_FALSE(before.date.isValid());
    EXPECT_TRUE(before.rows.empty());

    const AllowanceVersion copy = startingVersion(db(), AllowanceKind::Category, "03", kDate);
    // The date returned is that of the version the rows came from, so a caller can tell a copy
    // from the date's own version by comparing it with the date asked for.
    EXPECT_EQ(copy.date, QDate(2018, 4, 1));
    ASSERT_EQ(copy.rows.size(), 2u);
    EXPECT_EQ(copy.rows[0], (AllowanceRow{"2", "非世帯主", "5000"}));
    EXPECT_EQ(copy.rows[1], (AllowanceRow{"1", "世帯主", "20000"}));

    // Stored at the date, the copy becomes the date's own version; the others stay.
    std::vector<AllowanceRow> rows = copy.rows;
    // Changes one amount so that the version saved at kDate can be told from the 2018 one it was
    // copied from.
    rows[1][2] = "22000";
    saveAllowanceVersion(db(), AllowanceKind::Category, "03", kDate, rows);
    const AllowanceVersion own = startingVersion(db(), AllowanceKind::Category, "03", kDate);
    EXPECT_EQ(own.date, kDate);
    // The stored order survives the round trip: code 2 still comes before code 1.
    EXPECT_EQ(own.rows, rows);
    // Storing again replaces the date's version, also one stored with a time of day.
    sql::exec(db(), "UPDATE C手当区分指定 SET 基準日 = '2019-04-01 00:00:00' WHERE 基準日 = '2019-04-01'");
    saveAllowanceVersion(db(), AllowanceKind::Category, "03", kDate, {{"1", "一律", "7000"}});
    // The two old rows carry a time of day. If saving matched the date only as plain text they
    // would stay, and three rows would come back instead of one.
    EXPECT_EQ(allowanceRowsAt(db(), AllowanceKind::Category, "03", kDate), (std::vector<AllowanceRow>{{"1", "一律", "7000"}}));
    EXPECT_EQ(allowanceRowsAt(db(), AllowanceKind::Category, "03", QDate(2018, 4, 1)).size(), 2u);
    EXPECT_EQ(allowanceRowsAt(db(), AllowanceKind::Category, "03", QDate(2020, 4, 1)).size(), 1u);
    // The update above also gave item "04" a time of day. Its row must still be found by the day
    // and must not be removed by saving item "03".
    EXPECT_EQ(allowanceRowsAt(db(), AllowanceKind::Category, "04", kDate).size(), 1u);
}

TEST_F(AllowanceTablesTest, AStoredMatrixNumbersItsRulesAndRecordsTheConditionsItUses) {
    // A matrix row has 19 places: 18 conditions, then the amount at index 18. It holds no code,
    // because saving numbers the rules by position from 1.
    AllowanceRow manager(19, QString()), region(19, QString());
    manager[6] = "3";  // 役職
    manager[18] = "30000";
    region[13] = "2";  // 自由1
    region[1] = "40";  // 年齢
    region[18] = "5000";
    saveAllowanceVersion(db(), AllowanceKind::Matrix, "01", kDate, {manager, region});
    EXPECT_EQ(column(db(), "C手当マトリックス", "Code"), (QStringList{"1", "2"}));
    // The helper reads NULL as an empty text, so this list cannot tell the two apart; the count of
    // NULLs below does.
    EXPECT_EQ(column(db(), "C手当マトリックス", "役職"), (QStringList{"3", ""}));
    EXPECT_EQ(column(db(), "C手当マトリックス", "金額"), (QStringList{"30000", "5000"}));
    EXPECT_EQ(column(db(), "C手当マトリックス", "基準日"), (QStringList{"2019-04-01", "2019-04-01"}));
    // Empty conditions are stored empty (NULL), never as a text that would have to match.
    EXPECT_EQ(sql::scalar(db(), "SELECT count(*) FROM C手当マトリックス WHERE 社員区分 IS NULL").toInt(), 2);
    QSqlQuery yn = sql::exec(db(), "SELECT 手当名称, 社員区分, 年齢, 役職, 自由1, 自由2, 基準日 FROM C手当マトリックスＹＮ");
    ASSERT_TRUE(yn.next());
    EXPECT_EQ(yn.value(0).toString(), "01");
    // A flag is 1 when at least one rule of the version uses the condition. Age and 自由1 come from
    // the region rule, 役職 from the manager rule, and no rule uses 社員区分 or 自由2.
    EXPECT_EQ((QList<int>{yn.value(1).toInt(), yn.value(2).toInt(), yn.value(3).toInt(), yn.value(4).toInt(),
                          yn.value(5).toInt()}),
              (QList<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(yn.value(6).toString(), "2019-04-01");
    EXPECT_FALSE(yn.next());
    // Stored again: one row of each, still.
    saveAllowanceVersion(db(), AllowanceKind::Matrix, "01", kDate, {manager});
    EXPECT_EQ(column(db(), "C手当マトリックス", "Code"), QStringList{"1"});
    // The flag for 自由1 goes back to 0 because the region rule is gone: the flags are worked out
    // anew on each save, not added to the old ones.
    EXPECT_EQ(column(db(), "C手当マトリックスＹＮ", "自由1"), QStringList{"0"});
}

TEST_F(AllowanceTablesTest, ChoicesOfferTheMastersSetByTheDateByName) {
    masterRow(db(), "役職マスタ", "役職", "10", "部長", "2000-04-01");
    // Set at nine o'clock on the design date itself. It must still be offered, so the comparison
    // is by day and not by time.
    masterRow(db(), "役職マスタ", "役職", "2", "課長", "2019-04-01 09:00:00");
    masterRow(db(), "役職マスタ", "役職", "3", "主任", "2019-04-02");
    masterRow(db(), "扶養マスタ", "扶養", "1", "扶養（重複）");  // after the company's own "1" "－"
    const AllowanceColumn& position = allowanceColumns(AllowanceKind::Matrix)[6];
    // The columns are reached by index, so this stops the test if the order of the matrix columns
    // changes.
    ASSERT_EQ(position.name, "役職");
    const CodeList list = allowanceChoices(db(), position, kDate);
    ASSERT_EQ(list.size(), 2);
    // Codes are listed in numeric order: 2 comes before 10, although it was stored later and would
    // sort after it as text. Code 3 takes effect a day after the date and is left out.
    EXPECT_EQ(list[0].code, "2");
    EXPECT_EQ(list[0].name, "課長");
    EXPECT_EQ(list[1].code, "10");
    const AllowanceColumn& dependant = allowanceColumns(AllowanceKind::Family)[1];
    EXPECT_EQ(allowanceChoices(db(), dependant, kDate).size(), 3);
    // Names for the print: every code, one whose rows all come later by the earliest of them.
    EXPECT_EQ(allowanceChoiceNames(db(), position, kDate).value("3"), "主任");
    // Two rows share code 1 here, and the name of the one stored first is used.
    EXPECT_EQ(allowanceChoiceNames(db(), dependant, kDate).value("1"), "－");
}

TEST_F(AllowanceTablesTest, FlatAndCategoryPrints) {
    insert(db(), "C手当一律金額", {{"手当名称", "03"}, {"金額", 12500}, {"基準日", "2019-04-01"}});
    report::Document flat = printed(db(), AllowanceKind::Flat);
    // The page is taken with front() below, which needs at least one page.
    ASSERT_EQ(flat.pages.size(), 1u);
    const report::Page& page = flat.pages.front();
    EXPECT_EQ(page.text("Label1")->text, "資格手当");
    EXPECT_EQ(page.text("Label2")->text, "適用開始日：2019年4月1日");
    EXPECT_EQ(page.text("Label4")->text, "テスト株式会社");
    EXPECT_EQ(flat.texts("Label5"), QStringList{"一律"});
    EXPECT_EQ(flat.texts("Text1"), QStringList{"12,500"});
    EXPECT_EQ(flat.texts("Label6"), QStringList{"円"});
    EXPECT_FALSE(page.contains("- 1 -"));  // no page number on the flat table
    EXPECT_EQ(page.text("Text1")->rect, QRect(3405, 1800 + 180, 2265, 360));

    // Code 2 is saved first to show that the category print keeps the stored order and does not
    // sort by code.
    saveAllowanceVersion(db(), AllowanceKind::Category, "03", kDate, {{"2", "非世帯主", "5000"}, {"1", "世帯主", "20000"}});
    report::Document category = printed(db(), AllowanceKind::Category);
    EXPECT_EQ(category.texts("Text1"), (QStringList{"非世帯主", "世帯主"}));  // as stored
    EXPECT_EQ(category.texts("Text2"), (QStringList{"5,000", "20,000"}));
    EXPECT_EQ(category.texts("Label5"), QStringList{"区　　　　分"});
    EXPECT_EQ(category.texts("Label6"), QStringList{"金　　　　額"});
    EXPECT_EQ(category.texts("Label7"), QStringList{"- 1 -"});
}

TEST_F(AllowanceTablesTest, OnlyTheVersionDatedTheDateIsPrinted) {
    insert(db(), "C手当一律金額", {{"手当名称", "03"}, {"金額", 1000}, {"基準日", "2018-04-01"}});
    insert(db(), "C手当一律金額", {{"手当名称", "03"}, {"金額", 3000}, {"基準日", "2020-04-01"}});
    // Printing asks for a version of exactly this date. Unlike startingVersion, it does not fall
    // back to the 2018 one, so the report has no rows.
    EXPECT_TRUE(allowanceTableReport(db(), AllowanceKind::Flat, "03", "資格手当", kDate, "").data.empty());
    EXPECT_EQ(printed(db(), AllowanceKind::Flat, QDate(2020, 4, 1)).texts("Text1"), QStringList{"3,000"});
}

TEST_F(AllowanceTablesTest, MatrixPrintShowsNamesAndTheFreeItemTitles) {
    masterRow(db(), "役職マスタ", "役職", "3", "部長", "2000-04-01");
    masterRow(db(), "社員区分マスタ", "社員区分", "1", "正社員", "2000-04-01");
    masterRow(db(), "自由マスタ1", "自由1", "2", "東京");
    masterRow(db(), "自由マスタ5", "自由5", "1", "有");
    // Titles for the free items come from the company table. 未設定 marks an item as not in use,
    // which leaves its heading empty.
    sql::exec(db(), "UPDATE 会社テーブル SET 自由マスタ1 = '勤務地', 自由マスタ5 = '未設定'");
    AllowanceRow second(19, QString()), first(19, QString());
    first[0] = "1";
    first[6] = "3";
    first[9] = "5";
    first[18] = "30000";
    // An unknown code prints as an empty text; the rule itself is still printed with its other
    // conditions and its amount.
    second[6] = "9";  // a code the master does not have
    second[13] = "2";
    second[17] = "1";
    second[1] = "40";
    second[18] = "1500";
    saveAllowanceVersion(db(), AllowanceKind::Matrix, "03", kDate, {first, second});
    // Rules print in numeric order of Code. As text, "10" would come before "2", and by storage it
    // would come first too, so only a numeric sort gives the order expected below.
    sql::exec(db(), "UPDATE C手当マトリックス SET Code = '10' WHERE Code = '1'");  // printed after rule 2

    const report::Document doc = printed(db(), AllowanceKind::Matrix);
    EXPECT_EQ(doc.texts("Text8"), (QStringList{"", "部長"}));
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"", "正社員"}));
    // Age and grade have no master behind them here and print as the values entered, while the
    // coded conditions print as names.
    EXPECT_EQ(doc.texts("Text3"), (QStringList{"40", ""}));
    EXPECT_EQ(doc.texts("Text11"), (QStringList{"", "5"}));
    EXPECT_EQ(doc.texts("Text15"), (QStringList{"東京", ""}));
    // An item not in use has no heading, and its column still prints what the rows hold.
    EXPECT_EQ(doc.texts("Text19"), (QStringList{"有", ""}));
    EXPECT_EQ(doc.texts("Label20"), QStringList{"勤務地"});
    EXPECT_EQ(doc.texts("Label24"), QStringList{""});
    EXPECT_EQ(doc.texts("Label5"), QStringList{"（社員区分）"});
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"1,500", "30,000"}));
}

// The six dated conditions of a matrix offer their codes in force at the design date, and its
// print names a code by its row in force at the version's date.
TEST(AllowanceDatedNames, ChoicesAndThePrintNameACodeByItsRowInForce) {
    const QVector<AllowanceColumn>& columns = allowanceColumns(AllowanceKind::Matrix);
    // Positions of the dated conditions within a matrix row. They serve both to find the column
    // and to set the rule's value, so the two orders must agree.
    const int dated[] = {0, 4, 5, 6, 7, 8};  // 社員区分, 所属大, 所属小, 役職, 職種, コース
    for (const fixtures::DatedNameCase& c : fixtures::datedNameCases()) {
        SCOPED_TRACE(c.what);
        // A new company for each case keeps the master rows of one case from naming the codes of
        // the next.
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        AllowanceRow rule(19, QString());
        for (int i : dated) {
            fixtures::addDatedNameRows(db, columns[i].name, c);
            // All six conditions go into one rule, so a single printed row shows every name at
            // once.
            rule[i] = "1";
        }
        rule[18] = "1000";
        saveAllowanceVersion(db, AllowanceKind::Matrix, "03", c.date, {rule});
        const QString named = QString::fromUtf8(c.named);
        for (int i : dated) {
            SCOPED_TRACE(columns[i].name.toStdString());
            ASSERT_TRUE(columns[i].datedMaster);
            const CodeList offered = allowanceChoices(db, columns[i], c.date);
            // A code not in force may not be chosen for a new design, but a stored rule may still
            // hold it. That is why the print below is checked in both cases.
            if (c.inForce) {
                ASSERT_EQ(offered.size(), 1);
                EXPECT_EQ(offered[0].name, named);
            } else {
                EXPECT_TRUE(offered.isEmpty());
            }
        }
        const report::Document doc = printed(db, AllowanceKind::Matrix, c.date);
        for (const char* field : {"Text1", "Text6", "Text7", "Text8", "Text9", "Text10"})
            EXPECT_EQ(doc.texts(QString::fromLatin1(field)), QStringList{named}) << field;
    }
}

TEST_F(AllowanceTablesTest, FamilyAndQualificationPrints) {
    masterRow(db(), "続柄グループマスタ", "続柄グループ", "1", "配偶者");
    masterRow(db(), "続柄グループマスタ", "続柄グループ", "2", "子");
    // The first row leaves both ages empty and the second starts at 0, so the print has to tell no
    // limit from age zero.
    saveAllowanceVersion(db(), AllowanceKind::Family, "03", kDate,
                         {{"1", "2", "", "", "", "", "10000"}, {"2", "", "", "", "0", "18", "5000"}});
    const report::Document family = printed(db(), AllowanceKind::Family);
    EXPECT_EQ(family.texts("Text1"), (QStringList{"配偶者", "子"}));
    // The name for code 2 comes from rows the company already has; the test registers only the
    // relationship groups.
    EXPECT_EQ(family.texts("Text3"), (QStringList{"扶養", ""}));
    EXPECT_EQ(family.texts("Text6"), (QStringList{"", "0"}));
    // The ～ between the ages is printed for each row, also where both ages are empty.
    EXPECT_EQ(family.texts("Label12"), (QStringList{"～", "～"}));
    EXPECT_EQ(family.texts("Text7"), (QStringList{"", "18"}));
    EXPECT_EQ(family.texts("Label11"), QStringList{"（対象年齢）"});
    EXPECT_EQ(family.pages[0].text("Label7")->rect.left(), 4305);

    masterRow(db(), "資格・免許マスタ", "資格・免許", "3", "一級建築士");
    // Code 4 is not registered in the master, so its name prints empty while its 8,000 still
    // appears.
    saveAllowanceVersion(db(), AllowanceKind::Qualification, "03", kDate, {{"3", "2", "20000"}, {"4", "", "8000"}});
    const report::Document qualification = printed(db(), AllowanceKind::Qualification);
    EXPECT_EQ(qualification.texts("Text1"), (QStringList{"一級建築士", ""}));
    EXPECT_EQ(qualification.texts("Text3"), (QStringList{"有", ""}));
    EXPECT_EQ(qualification.texts("Text2"), (QStringList{"20,000", "8,000"}));
}

TEST_F(AllowanceTablesTest, ALongTableRepeatsItsHeadingsOnEveryPage) {
    std::vector<AllowanceRow> rows;
    // Codes run from 1 to 80, inside the 1 to 99 that a category table accepts.
    for (int i = 1; i <= 80; ++i) rows.push_back({QString::number(i), QStringLiteral("区分%1").arg(i), "1000"});
    saveAllowanceVersion(db(), AllowanceKind::Category, "03", kDate, rows);
    const report::Document doc = printed(db(), AllowanceKind::Category);
    ASSERT_GE(doc.pages.size(), 2u);
    // Counted over all pages, so a row dropped or repeated at a page break would show.
    EXPECT_EQ(doc.texts("Text1").size(), 80);
    EXPECT_EQ(doc.texts("Label1").size(), 1);  // the report header once
    for (const report::Page& p : doc.pages) {
        EXPECT_TRUE(p.contains("区　　　　分"));
        EXPECT_TRUE(p.contains(QStringLiteral("- %1 -").arg(p.number)));
    }
}
