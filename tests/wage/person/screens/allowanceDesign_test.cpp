// A version of each allowance kind entered on its design screen, stored, priced by the pricing
// engine for a fixture employee and printed with its layout: the design screens write what the
// engine and the prints read.
#include "fixtures/company.h"
#include "platform/report.h"
#include "platform/screens/ui.h"
#include "../pricingRows.h"
#include "wage/design/allowanceReports.h"
#include "wage/design/screens/allowanceTableForm.h"
#include "wage/person/pricing.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace pricingrows;
using wage::design::AllowanceKind;
using wage::design::AllowanceRow;
using wage::design::AllowanceTableForm;

// One date serves as the start of the designed version, the pricing date and the printing date, so
// each version is priced on the very first day it applies.
const QDate kDesignDate(2024, 4, 1);

class AllowanceDesignTest : public ::testing::Test {
protected:
    // The member company is constructed before this body runs, so db() is already usable when the
    // employee that price() loads as 000001 is added.
    AllowanceDesignTest() {
        person(db(), {});
    }
    QSqlDatabase db() const { return company.db(); }

    // Enters the rows on the kind's design screen for the allowance and stores them.
    void design(AllowanceKind kind, const QString& code, const QString& name, const QString& kindCode,
                const std::vector<AllowanceRow>& rows) {
        // The kind code must fit the kind the caller passes, as nothing here derives one from the
        // other: Flat goes with 1, Category 2, Matrix 3, Family 4 and Qualification 5.
        setting(db(), PaySide::Allowance, code, name, kindCode);
        AllowanceTableForm form(kind, {code, name}, kDesignDate);
        for (int r = 0; r < int(rows.size()); ++r) {
            // Rows the grid already has are filled first; one is added only when r reaches the row
            // count.
            if (r >= form.grid->rowCount()) form.addRow();
            for (int c = 0; c < rows[r].size(); ++c) form.setValue(r, c, rows[r][c]);
        }
        // The answer is queued before the update, because the question comes up inside
        // updateTable().
        script.answerYes();
        form.updateTable();
        EXPECT_EQ(script.last().text, "諸手当表を更新しました。");
        // The form goes away when this method returns, so price() and print() can only see what
        // reached the database.
        EXPECT_FALSE(form.isModified());
    }
    // The employee is loaded anew on each call, so rows a test inserts after design() still count.
    Priced price(const QString& code) {
        return Pricer(db(), kDesignDate).price(PaySide::Allowance, loadPerson(db(), "000001", kDesignDate).value(), code);
    }
    report::Document print(AllowanceKind kind, const QString& code, const QString& name) {
        return report::layout(wage::design::allowanceTableReport(db(), kind, code, name, kDesignDate, "テスト株式会社"));
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

// A matrix row of 19 cells with the conditions given by position.
AllowanceRow matrixRow(std::initializer_list<std::pair<int, QString>> conditions, const QString& amount) {
    // Positions 0 to 17 hold conditions and 18 the amount, which is written last and would replace
    // a condition given there. {{1, "35"}, {9, "3"}} with "2000" fills cells 1, 9 and 18 and
    // leaves the others empty, meaning no condition.
    AllowanceRow row(19, QString());
    for (const auto& [column, value] : conditions) row[column] = value;
    row[18] = amount;
    return row;
}

}  // namespace

TEST_F(AllowanceDesignTest, Flat) {
    design(AllowanceKind::Flat, "06", "精皆勤手当", "1", {{"12500"}});
    const Priced r = price("06");
    EXPECT_EQ(r.outcome, Outcome::Priced);
    EXPECT_EQ(r.amount, Money::yen(12500));
    EXPECT_EQ(r.versionDate, kDesignDate);
    const report::Document doc = print(AllowanceKind::Flat, "06", "精皆勤手当");
    EXPECT_EQ(doc.texts("Text1"), QStringList{"12,500"});
    EXPECT_EQ(doc.texts("Label2"), QStringList{"適用開始日：2024年4月1日"});
}

TEST_F(AllowanceDesignTest, Category) {
    design(AllowanceKind::Category, "04", "住宅手当", "2", {{"1", "世帯主・借家", "20000"}, {"2", "非世帯主", "5000"}});
    // The employee's own row names category 2 but no amount, so the 5,000 has to come from the
    // designed table. Its date lies before the version's start and it still applies.
    saved(db(), PaySide::Allowance, "000001", "2023-04-01", "04", "2", {});
    const Priced r = price("04");
    EXPECT_EQ(r.outcome, Outcome::Priced);
    EXPECT_EQ(r.amount, Money::yen(5000));
    EXPECT_EQ(r.categoryCode, "2");
    const std::vector<Category> offered = Pricer(db(), kDesignDate).categories(PaySide::Allowance, "04");
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].name, "世帯主・借家");
    const report::Document doc = print(AllowanceKind::Category, "04", "住宅手当");
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"世帯主・借家", "非世帯主"}));
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"20,000", "5,000"}));
}

TEST_F(AllowanceDesignTest, Matrix) {
    insert(db(), "役職マスタ", {{"Code", "1"}, {"役職", "部長"}, {"設定年月日", "2000-04-01"}});
    // The fixture employee: category 01, position 1, age 35, grade 3.
    design(AllowanceKind::Matrix, "01", "役職手当", "3",
           {matrixRow({{6, "1"}}, "10000"), matrixRow({{1, "35"}, {9, "3"}}, "2000"), matrixRow({{6, "2"}}, "7000"),
            matrixRow({{0, "02"}}, "900")});
    const Priced r = price("01");
    EXPECT_EQ(r.outcome, Outcome::Priced);
    // Matching rows add up: position 1 gives 10,000, age 35 together with grade 3 gives 2,000. The
    // rows for position 2 and category 02 don't match.
    EXPECT_EQ(r.amount, Money::yen(12000));
    EXPECT_TRUE(r.notices.empty());
    // The four rows between them use position, age, grade and employee category, so those flags
    // count 1 each; 所属大 is used by no row and adds 0.
    EXPECT_EQ(sql::scalar(db(), "SELECT 役職 + 年齢 + 等級 + 社員区分 + 所属大 FROM C手当マトリックスＹＮ").toInt(), 4);
    const report::Document doc = print(AllowanceKind::Matrix, "01", "役職手当");
    // The third row's condition is position 2, which has no master row here, so its name prints
    // blank like that of the rows without a position condition.
    EXPECT_EQ(doc.texts("Text8"), (QStringList{"部長", "", "", ""}));
    EXPECT_EQ(doc.texts("Text3"), (QStringList{"", "35", "", ""}));
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"10,000", "2,000", "7,000", "900"}));
}

TEST_F(AllowanceDesignTest, Family) {
    insert(db(), "続柄グループマスタ", {{"Code", "1"}, {"続柄グループ", "配偶者"}});
    insert(db(), "続柄グループマスタ", {{"Code", "2"}, {"続柄グループ", "子"}});
    design(AllowanceKind::Family, "02", "家族手当", "4",
           {{"1", "", "", "", "", "", "10000"}, {"2", "1", "", "", "0", "18", "5000"}});
    // The ages fit the design date: with a birthday on 1 May, someone born in 1984 is still 39 on
    // 1 April 2024.
    member(db(), "000001", "1", "1984-05-01", 39);
    member(db(), "000001", "2", "2014-05-01", 9);
    member(db(), "000001", "2", "2004-05-01", 19);      // above the upper bound
    member(db(), "000001", "2", "2016-05-01", 7, "2");  // not a dependant
    const Priced r = price("02");
    EXPECT_EQ(r.outcome, Outcome::Priced);
    // The spouse brings 10,000 and the child of 9 brings 5,000. The child of 19 exceeds 18, and
    // the one saved with "2" fails the "1" in the rule's second cell.
    EXPECT_EQ(r.amount, Money::yen(15000));
    const report::Document doc = print(AllowanceKind::Family, "02", "家族手当");
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"配偶者", "子"}));
    EXPECT_EQ(doc.texts("Text7"), (QStringList{"", "18"}));
    EXPECT_EQ(doc.texts("Text2"), (QStringList{"10,000", "5,000"}));
}

TEST_F(AllowanceDesignTest, Qualification) {
    insert(db(), "資格・免許マスタ", {{"Code", "3"}, {"資格・免許", "一級建築士"}});
    insert(db(), "資格・免許マスタ", {{"Code", "4"}, {"資格・免許", "宅建"}});
    design(AllowanceKind::Qualification, "03", "資格手当", "5", {{"3", "", "8000"}, {"4", "2", "6000"}});
    holding(db(), "000001", "3", "1", "2010-04-01");
    holding(db(), "000001", "4", "1", "2012-04-01");  // held, but not as the rule needs
    const Priced r = price("03");
    EXPECT_EQ(r.outcome, Outcome::Priced);
    // The first rule leaves its second cell blank, so holding qualification 3 is enough. The
    // second asks for "2" while the holding is saved with "1", so its 6,000 is not added.
    EXPECT_EQ(r.amount, Money::yen(8000));
    const report::Document doc = print(AllowanceKind::Qualification, "03", "資格手当");
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"一級建築士", "宅建"}));
    EXPECT_EQ(doc.texts("Text3"), (QStringList{"", "有"}));
}
