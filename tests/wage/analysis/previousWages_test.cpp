// Previous wages: the totals, the amount check, the item names and the stored rows.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "wage/analysis/previousWages.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;

// Covers previous wages from the typed text to the stored row. previousWageTotals works on the
// amounts alone, and storePreviousWage writes the amounts together with those totals, so the
// figures checked in the calculation tests come back as columns in the row tests. The item names
// are kept apart from the employees, in a single row per company. Tests that need a database open
// their own temporary company. amountsOf fills a zeroed array from pairs of position and yen:
// positions not named stay 0, and one named twice keeps its last value.
PreviousWageAmounts amountsOf(std::initializer_list<std::pair<int, std::int64_t>> yen) {
    PreviousWageAmounts a{};
    for (const auto& [amount, value] : yen) a[std::size_t(amount)] = Money::yen(value);
    return a;
}

TEST(PreviousWageTotals, FollowTheAmounts) {
    // In "two of each", scheduled pay is 280000 + 30000 = 310000 and the month with overtime
    // 325000. The years are twelve months plus bonuses: 310000 * 12 + 1100000 = 4820000 without
    // overtime, 325000 * 12 + 1100000 = 5000000 with it. "last items" fills the fifth basic
    // amount, the tenth allowance and the third bonus, so a sum that stops one short is noticed.
    const struct {
        const char* what;
        PreviousWageAmounts amounts;
        std::int64_t basic, allowances, scheduled, monthly, bonuses, withoutOvertime, yearly;
    } cases[] = {
        {"two of each",
         amountsOf({{FirstBasicAmount, 250000}, {FirstBasicAmount + 1, 30000}, {FirstAllowanceAmount, 20000},
                    {FirstAllowanceAmount + 1, 10000}, {OvertimeAmount, 15000}, {FirstBonusAmount, 500000},
                    {FirstBonusAmount + 1, 600000}}),
         280000, 30000, 310000, 325000, 1100000, 4820000, 5000000},
        {"one of each", amountsOf({{FirstBasicAmount, 20}, {FirstAllowanceAmount, 5}, {OvertimeAmount, 3}, {FirstBonusAmount, 40}}),
         20, 5, 25, 28, 40, 340, 376},
        {"last items", amountsOf({{FirstBasicAmount + 4, 7}, {FirstAllowanceAmount + 9, 11}, {FirstBonusAmount + 2, 13}}),
         7, 11, 18, 18, 13, 229, 229},
        {"nothing", PreviousWageAmounts{}, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const PreviousWageTotals t = previousWageTotals(c.amounts);
        EXPECT_EQ(t.basic, Money::yen(c.basic)) << c.what;
        EXPECT_EQ(t.allowances, Money::yen(c.allowances)) << c.what;
        EXPECT_EQ(t.scheduled, Money::yen(c.scheduled)) << c.what;
        EXPECT_EQ(t.monthly, Money::yen(c.monthly)) << c.what;
        EXPECT_EQ(t.bonuses, Money::yen(c.bonuses)) << c.what;
        EXPECT_EQ(t.yearlyWithoutOvertime, Money::yen(c.withoutOvertime)) << c.what;
        EXPECT_EQ(t.yearly, Money::yen(c.yearly)) << c.what;
    }
}

TEST(PreviousWageTotals, TheLargestAmountsAddUpExactly) {
    PreviousWageAmounts all{};
    // Sixteen amounts enter the month (five basic, ten allowances, overtime): 16 * 99999999 =
    // 1599999984. Twelve months plus three bonuses make 19499999805, far beyond 32 bits, so the
    // totals need a wider type.
    all.fill(Money::yen(kMaximumPreviousWageAmount));
    const PreviousWageTotals t = previousWageTotals(all);
    EXPECT_EQ(t.monthly, Money::yen(1'599'999'984));
    EXPECT_EQ(t.yearly, Money::yen(19'499'999'805));
    EXPECT_EQ(t.yearly.format(), "19,499,999,805");
}

TEST(PreviousWageAmountCheck, RefusesWhatIsNoWholeAmountWithinTheLimit) {
    // There are two refusals, each ending in the item's name: digits above the limit get the range
    // message, even with fifteen of them, while a sign, a decimal point or a letter gets the one
    // about whole numbers. Empty text, 0 and leading zeros pass.
    const struct {
        const char* typed;
        const char* refusal;  // nullptr: passes
    } cases[] = {
        {"", nullptr},
        {"0", nullptr},
        {"000120", nullptr},
        {"99999999", nullptr},
        {"100000000", "1～99,999,999を入力してください。･･･賞与２"},
        {"999999999999999", "1～99,999,999を入力してください。･･･賞与２"},
        {"-5", "正の整数を入力してください。･･･賞与２"},
        {"1234.4", "正の整数を入力してください。･･･賞与２"},
        {"12a", "正の整数を入力してください。･･･賞与２"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> refusal = amountRefusal(QString::fromUtf8(c.typed), QStringLiteral("賞与２"));
        if (c.refusal) EXPECT_EQ(refusal, QString::fromUtf8(c.refusal)) << c.typed;
        else EXPECT_FALSE(refusal) << c.typed;
    }
    EXPECT_EQ(amountRefusalTitle(), "入力エラー");
}

TEST(PreviousWageItemNames, EmptyNamesTakeTheirDefaults) {
    // Item 0 is special: left empty or at 未設定 it becomes 基本給, while for the other items checked
    // here 未設定 is itself the default.
    EXPECT_EQ(itemNameOnLeaving(0, ""), "基本給");
    EXPECT_EQ(itemNameOnLeaving(0, "未設定"), "基本給");
    EXPECT_EQ(itemNameOnLeaving(0, "本給"), "本給");
    EXPECT_EQ(itemNameOnLeaving(1, ""), "未設定");
    EXPECT_EQ(itemNameOnLeaving(14, "未設定"), "未設定");
    // A single space counts as a name; the text is not trimmed.
    EXPECT_EQ(itemNameOnLeaving(14, " "), " ");
    // Fifteen names share one index: 0 to 4 are the basic items 1 to 5, and 5 to 14 the allowances
    // 1 to 10. So 14 is allowance 14 - 5 + 1 = 10.
    EXPECT_EQ(itemNameLabel(0), "･･･基本－1");
    EXPECT_EQ(itemNameLabel(4), "･･･基本－5");
    EXPECT_EQ(itemNameLabel(5), "･･･手当－1");
    EXPECT_EQ(itemNameLabel(14), "･･･手当－10");
    // The column name is written with full-width digits, unlike the label above, and has to match
    // the table exactly.
    EXPECT_EQ(itemNameColumn(14), "手当１０");
}

TEST(PreviousWageItemNames, AreStoredInTheOneRow) {
    fixtures::TempCompany company;
    PreviousWageItemNames names = readItemNames(company.db());
    EXPECT_EQ(names[0], "基本給");
    EXPECT_EQ(names[14], "未設定");
    names[1] = "職能給";
    names[5] = "家族手当";
    storeItemNames(company.db(), names);
    EXPECT_EQ(readItemNames(company.db()), names);
    EXPECT_EQ(fixtures::count(company.db(), "C従前賃金項目名"), 1);
    // A company without the row gets one.
    sql::exec(company.db(), "DELETE FROM C従前賃金項目名");
    // Reading without a row gives the defaults; storing must then insert the row, since an update
    // alone would find nothing to change.
    EXPECT_EQ(readItemNames(company.db())[1], "未設定");
    storeItemNames(company.db(), names);
    EXPECT_EQ(readItemNames(company.db()), names);
    EXPECT_EQ(fixtures::count(company.db(), "C従前賃金項目名"), 1);
}

TEST(PreviousWageRows, OneRowPerEmployeeWrittenOnlyWhenStored) {
    fixtures::TempCompany company;
    fixtures::addEmployee(company.db(), {.code = "000007", .name = "青木一郎"});
    PreviousWageEntry e = readPreviousWage(company.db(), "000007");
    EXPECT_FALSE(e.stored);
    EXPECT_EQ(e.employeeName, "青木一郎");
    EXPECT_EQ(e.amounts, PreviousWageAmounts{});
    EXPECT_EQ(e.itemNames[0], "基本給");
    // Reading an employee without a wage must not create a row; the entry says so by stored being
    // false.
    EXPECT_EQ(fixtures::count(company.db(), "C従前賃金"), 0);

    // The same amounts as "one of each" above, so the stored totals must end in 340 and 376.
    storePreviousWage(company.db(), "000007", amountsOf({{FirstBasicAmount, 20}, {FirstAllowanceAmount, 5}, {OvertimeAmount, 3}, {FirstBonusAmount, 40}}));
    const QString columns = "SELECT 社員Code, 基本１, 手当１, 時間外手当, 賞与１, 基本計, 手当計, 所定内賃金, 合計, 賞与計, 残業無年収, 年収 FROM C従前賃金";
    EXPECT_EQ(fixtures::rowsOf(company.db(), columns), QStringList{"000007|20|5|3|40|20|5|25|28|40|340|376"});
    // Storing again replaces the whole row: the earlier allowance, overtime and bonus fall to 0
    // and do not linger, and the totals are computed anew, 100 * 12 = 1200.
    storePreviousWage(company.db(), "000007", amountsOf({{FirstBasicAmount, 100}}));
    EXPECT_EQ(fixtures::rowsOf(company.db(), columns), QStringList{"000007|100|0|0|0|100|0|100|100|0|1200|1200"});
    e = readPreviousWage(company.db(), "000007");
    EXPECT_TRUE(e.stored);
    EXPECT_EQ(e.amounts[FirstBasicAmount], Money::yen(100));

    // A code without an employee record is refused here, although such a code may still have a
    // stored wage, as the next test shows.
    EXPECT_THROW(readPreviousWage(company.db(), "000099"), Refusal);
}

TEST(PreviousWageRows, DeletedForChosenEmployeesOrAll) {
    fixtures::TempCompany company;
    fixtures::addEmployee(company.db(), {.code = "000002", .name = "鈴木花子"});
    fixtures::addEmployee(company.db(), {.code = "000010", .name = "高橋次郎"});
    // Stored out of order, and 000003 has no employee record; the list below comes back sorted by
    // code.
    for (const char* code : {"000010", "000002", "000003"})
        storePreviousWage(company.db(), code, amountsOf({{FirstBasicAmount, 1000}}));
    // An employee without a record stays listed, with an empty name.
    const QVector<StoredPreviousWage> stored = storedPreviousWages(company.db());
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].employeeCode, "000002");
    EXPECT_EQ(stored[0].employeeName, "鈴木花子");
    EXPECT_EQ(stored[1].employeeCode, "000003");
    EXPECT_EQ(stored[1].employeeName, "");
    EXPECT_EQ(stored[2].yearly, Money::yen(12000));

    // Returns the number of rows deleted. 000003 goes too, so deleting does not depend on an
    // employee record.
    EXPECT_EQ(deletePreviousWages(company.db(), {"000003", "000010"}), 2);
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT 社員Code FROM C従前賃金"), QStringList{"000002"});
    EXPECT_EQ(deleteAllPreviousWages(company.db()), 1);
    EXPECT_EQ(fixtures::count(company.db(), "C従前賃金"), 0);
}

}  // namespace
