// The per-person wage decision without a window: reading, the edits that price rows again, the
// carry-forward of the adjustment row, the save and the cancel, and the input checks.
#include "company/snapshot.h"
#include "decisionRows.h"
#include "fixtures/company.h"
#include "platform/errors.h"
#include "sampleCompany.h"
#include "wage/person/wageDecision.h"
#include "wage/person/wageDecisionChecks.h"
#include "wage/person/wageDecisionStore.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace decisionrows;

class WageDecisionTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    WageDecision open() { return openDecision(db(), kEmployee, kDate); }

    fixtures::TempCompany company;
};

QStringList noticeTexts(const Notices& notices) {
    QStringList out;
    for (const Notice& n : notices) out << n.title + ":" + n.text;
    return out;
}

TEST_F(WageDecisionTest, OpeningCarriesAnOlderAdjustmentRowForwardOnce) {
    designsAndEmployee(db());
    adjustmentRow(db(), kEarlier, 5000, "02", "2");
    sql::exec(db(), "UPDATE C修正基本給 SET 予備金額 = 77, みなし年齢 = '40', 決定年齢 = 40");
    const WageDecision d = open();
    EXPECT_TRUE(d.hadAdjustmentRow());
    EXPECT_EQ(d.adjustmentPay(), Money::yen(5000));
    EXPECT_EQ(d.deemedAge(), "40");
    EXPECT_EQ(d.decidedAge(), "40");
    // The copy takes the snapshot's grade; the older row stays as it was.
    EXPECT_EQ(adjustmentRows(db()), QStringList{"3|40|40||10|02|5000"});
    EXPECT_EQ(adjustmentRows(db(), kEarlier), QStringList{"2|40|40||10|02|5000"});
    EXPECT_EQ(sql::scalar(db(), "SELECT 予備金額 FROM C修正基本給 WHERE 基準日 = ?", {kDay}).toInt(), 77);
    // Opening again finds the row at the date: no second copy, its 仮等級 set to the snapshot's.
    sql::exec(db(), "UPDATE C修正基本給 SET 仮等級 = '9' WHERE 基準日 = ?", {kDay});
    open();
    EXPECT_EQ(fixtures::count(db(), "C修正基本給"), 2);
    EXPECT_EQ(adjustmentRows(db()), QStringList{"3|40|40||10|02|5000"});
    // Without any row on or before the date nothing is written.
    sql::exec(db(), "DELETE FROM C修正基本給");
    adjustmentRow(db(), "2020-04-01", 1, "01");
    const WageDecision none = open();
    EXPECT_FALSE(none.hadAdjustmentRow());
    EXPECT_EQ(none.adjustmentPay(), Money());
    EXPECT_EQ(fixtures::count(db(), "C修正基本給"), 1);
}

TEST_F(WageDecisionTest, AReadThatFailsWritesNothing) {
    designsAndEmployee(db());
    adjustmentRow(db(), kEarlier, 0, "01");
    for (const QString item : {"01", "02", "03", "04", "05", "06"}) savedBasicPay(db(), kEarlier, "01", item, 1);
    EXPECT_THROW(open(), Failure);
    EXPECT_TRUE(adjustmentRows(db()).isEmpty());
    EXPECT_THROW(openDecision(db(), "000009", kDate), Failure);  // not in the snapshot
}

TEST_F(WageDecisionTest, TheInputsPriceTheRowsThatDependOnThem) {
    decidedEmployee(db());
    pattern(db(), "09", "過大", {"01", "02", "03", "04", "05", "06"});
    WageDecision d = open();
    ASSERT_TRUE(d.loadNotices().empty()) << noticeTexts(d.loadNotices()).join('\n').toStdString();
    EXPECT_EQ(d.basicPay()[0].amount, Money::yen(250000));
    EXPECT_TRUE(d.setGrade("3").empty());  // unchanged: nothing priced
    EXPECT_TRUE(d.setGrade("4").empty());
    EXPECT_EQ(d.basicPay()[0].amount, Money::yen(260000));
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(30000));  // a category row keeps its amount
    EXPECT_EQ(noticeTexts(d.setPayStep("13")),
              QStringList{"該当ﾃﾞｰﾀなし:職能給は等級4、号俸13をカバーしていません。\n金額を0円にします。"});
    EXPECT_EQ(d.basicPay()[0].amount, Money());
    EXPECT_EQ(d.totals().basicPay, Money::yen(30000));
    d.setPayStep("12");
    // An emptied pay step prices 0 without a message: the screen shows the empty step itself.
    EXPECT_EQ(noticeTexts(d.setPayStep("")), QStringList{});
    EXPECT_EQ(d.basicPay()[0].amount, Money());
    d.setPayStep("12");

    // Pattern 02: 旧給 is not in use (its row shows no name but is priced and counted), 勤続給
    // by the decided service.
    EXPECT_TRUE(d.choosePattern("02").empty());
    EXPECT_EQ(d.basicPay()[0].item, "01");
    EXPECT_EQ(d.basicPay()[1].name, "勤続給");
    EXPECT_EQ(d.basicPay()[2].item, "05");
    EXPECT_EQ(d.basicPay()[2].name, "");
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(8000));
    EXPECT_TRUE(d.setDeemedService("11").empty());
    EXPECT_EQ(d.decidedService(), "11");
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(9000));
    EXPECT_EQ(d.totals().basicPay, Money::yen(276000));
    EXPECT_TRUE(d.setDeemedService("").empty());
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(8000));

    // Pattern 03 offers the letters of 評価給, starting on the snapshot's letter.
    d.setGrade("3");
    EXPECT_FALSE(d.evaluationShown());
    d.choosePattern("03");
    EXPECT_TRUE(d.evaluationShown());
    EXPECT_EQ(d.evaluationLetters(), (QStringList{"S", "A", "B"}));
    EXPECT_EQ(d.evaluation(), "B");
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(40000));
    d.chooseEvaluation("S");
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(60000));
    EXPECT_EQ(d.totals().basicPay, Money::yen(310000));

    // A pattern of more items than rows is refused and changes nothing.
    EXPECT_THROW(d.choosePattern("09"), Refusal);
    EXPECT_EQ(d.patternCode(), "03");
    EXPECT_EQ(d.basicPay()[1].item, "03");

    // The adjustment pay enters the wage total only.
    d.setAdjustmentPay(Money::yen(-5000));
    EXPECT_EQ(d.totals().wage, Money::yen(310000 + 15000 - 5000));
}

TEST_F(WageDecisionTest, ItemsNotInUseArePricedByTheirKindAndCountedButNotSaved) {
    decidedEmployee(db());
    sql::exec(db(), "UPDATE C手当設定テーブル SET 表利用の有無 = 0 WHERE Code = '1'");
    WageDecision d = open();
    // The saved 役職手当, no longer in use, keeps its amount on its row.
    EXPECT_EQ(d.allowances()[0].item, "1");
    EXPECT_EQ(d.allowances()[0].name, "");
    EXPECT_EQ(d.allowances()[0].amount, Money::yen(10000));
    EXPECT_EQ(d.totals().allowances, Money::yen(15000));
    // 旧給, not in use, put on a row by pattern 02: flat 7,000.
    d.choosePattern("02");
    EXPECT_EQ(d.basicPay()[2].item, "05");
    EXPECT_EQ(d.basicPay()[2].amount, Money::yen(7000));
    EXPECT_EQ(d.totals().basicPay, Money::yen(250000 + 8000 + 7000));
    // The save keeps the rows of items in use only.
    saveDecision(db(), d);
    EXPECT_EQ(basicPayRows(db()), (QStringList{"02|01|∅|250000|integer", "02|04|∅|8000|integer"}));
    EXPECT_EQ(allowanceRows(db()), QStringList{"2|1|∅|5000|integer"});
}

TEST_F(WageDecisionTest, ItemCodesWithoutASettingsRowAreNamedOnceAndPricedZero) {
    decidedEmployee(db());
    savedBasicPay(db(), kEarlier, "01", "08", 1000);
    savedAllowance(db(), kEarlier, "12", true, 3000);
    pattern(db(), "04", "欠番", {"01", "09"});
    WageDecision d = open();
    EXPECT_EQ(noticeTexts(d.loadNotices()),
              QStringList{"設定データの確認:基本給「08」、手当「12」の設定がありません。\n金額を0円にします。"});
    EXPECT_EQ(d.basicPay()[2].item, "08");
    EXPECT_EQ(d.basicPay()[2].amount, Money());
    EXPECT_EQ(d.allowances()[3].item, "12");
    EXPECT_EQ(d.totals().basicPay, Money::yen(280000));
    EXPECT_EQ(d.totals().allowances, Money::yen(15000));
    EXPECT_EQ(noticeTexts(d.choosePattern("04")),
              QStringList{"設定データの確認:基本給「09」の設定がありません。\n金額を0円にします。"});
    EXPECT_EQ(d.totals().basicPay, Money::yen(250000));
}

TEST_F(WageDecisionTest, WholeNumbersTypedWithLeadingZerosPriceAndSaveAsNumbers) {
    decidedEmployee(db());
    WageDecision d = open();
    d.choosePattern("02");  // 職能給 by grade and step, 勤続給 by service
    EXPECT_TRUE(d.setGrade("004").empty());
    EXPECT_TRUE(d.setPayStep(" 012").empty());
    EXPECT_TRUE(d.setDeemedService("011").empty());
    EXPECT_TRUE(d.setDeemedAge("-0").empty());
    EXPECT_TRUE(d.setGrade("4").empty());  // the same grade: nothing priced again
    EXPECT_EQ(d.basicPay()[0].amount, Money::yen(260000));
    EXPECT_EQ(d.basicPay()[1].amount, Money::yen(9000));
    saveDecision(db(), d);
    EXPECT_EQ(snapshotRow(db()), "4|12|B");
    EXPECT_EQ(transferRows(db()).value(1).section('|', 8, 9), "4|12");
    EXPECT_EQ(adjustmentRows(db()), QStringList{"4|0|0|11|11|02|-3000"});
}

TEST_F(WageDecisionTest, AllowanceRowsCountWhileTheyHoldAnAllowanceAndAreOn) {
    decidedEmployee(db());
    WageDecision d = open();
    EXPECT_EQ(d.allowances()[2].item, "3");
    EXPECT_FALSE(d.allowances()[2].shown);
    EXPECT_EQ(d.totals().allowances, Money::yen(15000));
    // Switching the saved-but-off row on prices it.
    d.setAllowanceShown(2, true);
    EXPECT_EQ(d.allowances()[2].amount, Money::yen(20000));
    EXPECT_EQ(d.totals().allowances, Money::yen(35000));
    // Off and on again keeps the typed amount of a per-person row.
    d.setAllowanceAmount(1, "12500");
    d.setAllowanceShown(1, false);
    EXPECT_EQ(d.totals().allowances, Money::yen(30000));
    d.setAllowanceShown(1, true);
    EXPECT_EQ(d.allowances()[1].amount, Money::yen(12500));
    // A duplicate is found among every other row, whether on or off.
    d.setAllowanceShown(2, false);
    EXPECT_TRUE(d.isChosenElsewhere(5, "3"));
    EXPECT_FALSE(d.isChosenElsewhere(2, "3"));
    EXPECT_FALSE(d.isChosenElsewhere(5, ""));
    // An emptied row leaves the totals.
    d.chooseAllowance(0, "");
    EXPECT_EQ(d.totals().allowances, Money::yen(12500));
    // A category allowance starts without a category and is priced by the one chosen.
    d.chooseAllowance(3, "4");
    d.setAllowanceShown(3, true);
    EXPECT_EQ(d.allowances()[3].amount, Money());
    ASSERT_EQ(d.allowances()[3].categories.size(), 1u);
    d.chooseAllowanceCategory(3, "1");
    EXPECT_EQ(d.totals().allowances, Money::yen(24500));
    d.chooseAllowanceCategory(3, "");
    EXPECT_EQ(d.totals().allowances, Money::yen(12500));
}

TEST_F(WageDecisionTest, SavingWritesTheDecisionAsTheTotalsCountIt) {
    decidedEmployee(db());
    WageDecision d = open();
    d.setGrade("4");
    d.setAllowanceAmount(1, "12500");
    d.chooseBasicPayCategory(1, "B");
    d.setAdjustmentPay(Money::yen(1234));
    d.setDeemedAge("40");
    saveDecision(db(), d);

    EXPECT_EQ(snapshotRow(db()), "4|12|B");
    EXPECT_EQ(transferRows(db()), (QStringList{"2018-04-01|01|01|2||3|4||3|12|B|∅",
                                               "2019-04-01|20|01|2|∅|3|4|∅|4|12|B|コメント（200字以内）："}));
    EXPECT_EQ(adjustmentRows(db()), QStringList{"4|40|40||10|01|1234"});
    EXPECT_EQ(basicPayRows(db()), (QStringList{"01|01|∅|260000|integer", "01|02|B|40000|integer"}));
    EXPECT_EQ(allowanceRows(db()), (QStringList{"1|1|∅|10000|integer", "2|1|∅|12500|integer"}));
    // The rows of the earlier date are untouched.
    EXPECT_EQ(fixtures::count(db(), "C新賃金体系手当"), 5);

    // Saving again with the transfer at the date: only its grade, pay step and letter change;
    // fewer rows than before leave exactly the current ones.
    WageDecision again = open();
    EXPECT_EQ(again.grade(), "4");
    again.setPayStep("13");
    again.setGrade("3");
    again.chooseAllowance(1, "");
    saveDecision(db(), again);
    EXPECT_EQ(transferRows(db()).value(1), "2019-04-01|20|01|2|∅|3|4|∅|3|13|B|コメント（200字以内）：");
    EXPECT_EQ(fixtures::count(db(), "異動テーブル"), 2);
    EXPECT_EQ(allowanceRows(db()), QStringList{"1|1|∅|10000|integer"});
}

TEST_F(WageDecisionTest, AFirstDecisionInsertsItsAdjustmentRow) {
    designsAndEmployee(db());
    sql::exec(db(), "UPDATE IdoChuusyutsuMax2 SET 評語 = 'A'");
    WageDecision d = open();
    EXPECT_FALSE(d.hadAdjustmentRow());
    EXPECT_EQ(d.patternCode(), "");
    EXPECT_EQ(d.totals().wage, Money());
    d.choosePattern("01");
    d.setDeemedAge("40");
    d.setGrade("4");
    EXPECT_TRUE(adjustmentRows(db()).isEmpty());
    saveDecision(db(), d);
    EXPECT_EQ(adjustmentRows(db()), QStringList{"4|40|40||10|01|0"});
    EXPECT_EQ(sql::scalar(db(), "SELECT typeof(みなし勤続年数) FROM C修正基本給").toString(), "text");
    // The letters are not offered: the transfer row takes the latest transfer's, and the
    // snapshot keeps its own.
    EXPECT_EQ(transferRows(db()).value(1), "2019-04-01|20|01|2|∅|3|4|∅|4|12|B|コメント（200字以内）：");
    EXPECT_EQ(snapshotRow(db()), "4|12|A");
    EXPECT_EQ(basicPayRows(db()), (QStringList{"01|01|∅|260000|integer", "01|02||0|integer"}));
}

TEST_F(WageDecisionTest, TheLetterIsWrittenOnlyWhileTheLettersAreOffered) {
    decidedEmployee(db());
    sql::exec(db(), "UPDATE IdoChuusyutsuMax2 SET 評語 = 'A'");
    // Without a kind "23" row nothing changed: no transfer row; the snapshot keeps its letter.
    saveDecision(db(), open());
    EXPECT_EQ(snapshotRow(db()), "3|12|A");
    EXPECT_EQ(fixtures::count(db(), "異動テーブル"), 1);
    // With one the chosen letter is the change, and a category row without a category stores an
    // empty 区分指定Code.
    WageDecision d = open();
    d.choosePattern("03");
    d.chooseEvaluation("S");
    saveDecision(db(), d);
    EXPECT_EQ(snapshotRow(db()), "3|12|S");
    EXPECT_EQ(transferRows(db()).value(1), "2019-04-01|20|01|2|∅|3|4|∅|3|12|S|コメント（200字以内）：");
    EXPECT_EQ(basicPayRows(db()), (QStringList{"03|01|∅|250000|integer", "03|03|∅|60000|integer"}));
    WageDecision category = open();
    category.choosePattern("01");
    category.chooseBasicPayCategory(1, "");
    saveDecision(db(), category);
    EXPECT_EQ(basicPayRows(db()).value(1), "01|02||0|integer");
}

TEST_F(WageDecisionTest, ASaveThatCannotBeDoneWritesNothing) {
    decidedEmployee(db());
    // Pattern 02 with no service or flat table and a pay step the grade table does not cover.
    sql::exec(db(), "DELETE FROM C2014Kinzoku");
    sql::exec(db(), "DELETE FROM C基本給一律金額");
    WageDecision empty = open();
    empty.choosePattern("02");
    empty.setPayStep("99");
    ASSERT_EQ(empty.totals().basicPay, Money());
    const QStringList before = adjustmentRows(db());
    try {
        saveDecision(db(), empty);
        FAIL() << "saved with a basic-pay total of 0";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.text(), "基本給計が 0 円は更新できません。");
        EXPECT_EQ(r.title(), "更新取消");
        EXPECT_EQ(r.icon(), ui::Icon::Critical);
    }
    // No transfer row on or before the date: the whole save is rolled back.
    sql::exec(db(), "DELETE FROM 異動テーブル");
    WageDecision d = open();
    d.setGrade("4");
    EXPECT_THROW(saveDecision(db(), d), Failure);
    EXPECT_EQ(adjustmentRows(db()), before);
    EXPECT_EQ(snapshotRow(db()), "3|12|B");
    EXPECT_TRUE(basicPayRows(db()).isEmpty());
    EXPECT_TRUE(allowanceRows(db()).isEmpty());
}

TEST_F(WageDecisionTest, CancelRestoresTheAdjustmentRowOrRemovesIt) {
    decidedEmployee(db());
    // No basic-pay rows at the date: the row carried forward goes again.
    cancelDecision(db(), open());
    EXPECT_TRUE(adjustmentRows(db()).isEmpty());
    EXPECT_EQ(adjustmentRows(db(), kEarlier).size(), 1);
    // With them the row gets its values as opened, whatever was edited.
    saveDecision(db(), open());
    sql::exec(db(), "UPDATE C修正基本給 SET 決定年齢 = 50, 仮等級 = '7' WHERE 基準日 = ?", {kDay});
    WageDecision d = open();
    d.setGrade("5");
    d.setDeemedAge("44");
    sql::exec(db(), "UPDATE C修正基本給 SET 決定年齢 = 50 WHERE 基準日 = ?", {kDay});
    cancelDecision(db(), d);
    EXPECT_EQ(adjustmentRows(db()), QStringList{"3||35||10|01|-3000"});
}

// Every decision of the sample company reads back as the generator stored it, and saving it
// unchanged writes the same rows again.
TEST(WageDecisionSample, EveryDecisionReadsBackAndSavesUnchanged) {
    fixtures::TempCompany company(QStringLiteral("Sample"));
    const QSqlDatabase db = company.db();
    sample::Options options;
    options.employees = 40;
    const sample::Summary summary = sample::fill(db, options);
    const QDate date = options.referenceDate;
    company::snapshot::build(db, {date, company::snapshot::Cutoff::OnOrBefore, date, date, date});
    const auto stored = [&] {
        return rowsOf(db, "SELECT 社員Code, 仮等級, coalesce(みなし年齢, ''), 決定年齢, coalesce(みなし勤続年数, ''),"
                        " 決定勤続年数, 基本給パターンナンバー, 調整給 FROM C修正基本給 ORDER BY 社員Code") +
               rowsOf(db, "SELECT 社員Code, 基本給組合せパターン名称, 基本給, 区分指定Code, 個人別金額 FROM C新賃金体系基本給"
                        " ORDER BY 社員Code, CAST(基本給 AS INTEGER)") +
               rowsOf(db, "SELECT 社員Code, 手当, 手当表示YN, 区分指定Code, 個人別金額 FROM C新賃金体系手当"
                        " ORDER BY 社員Code, CAST(手当 AS INTEGER)") +
               rowsOf(db, "SELECT * FROM IdoChuusyutsuMax2 ORDER BY 社員Code") + rowsOf(db, "SELECT * FROM 異動テーブル");
    };
    const QStringList before = stored();
    const QStringList decided = rowsOf(db, "SELECT DISTINCT 社員Code FROM C新賃金体系基本給 ORDER BY 社員Code");
    ASSERT_EQ(decided.size(), summary.decisions);
    ASSERT_GT(decided.size(), 20);
    for (const QString& code : decided) {
        const WageDecision d = openDecision(db, code, date);
        const std::string who = code.toStdString();
        EXPECT_TRUE(d.loadNotices().empty()) << who << " " << noticeTexts(d.loadNotices()).join('\n').toStdString();
        const auto sum = [&](const QString& table) {
            return Money::fromVariant(sql::scalar(
                db, "SELECT total(個人別金額) FROM " + table + " WHERE 社員Code = ?", {code}));
        };
        const Totals t = d.totals();
        EXPECT_EQ(t.basicPay, sum("C新賃金体系基本給")) << who;
        EXPECT_EQ(t.allowances, sum("C新賃金体系手当")) << who;
        EXPECT_EQ(t.wage, t.basicPay + t.allowances + d.adjustmentPay()) << who;
        saveDecision(db, d);
    }
    EXPECT_EQ(stored(), before);
}

TEST(WageDecisionChecks, EveryLimitAndItsMessage) {
    const struct Case {
        DecisionInput input;
        QString text;
        QString refusal;  // empty: accepted
    } cases[] = {
        {DecisionInput::Grade, "0", ""},
        {DecisionInput::Grade, "20", ""},
        {DecisionInput::Grade, "21", "20以下を入力してください。･･･等級"},
        {DecisionInput::Grade, "-1", "正の整数を入力してください。･･･等級"},
        {DecisionInput::Grade, "a", "数字以外は許されません。 "},
        {DecisionInput::Grade, "", ""},
        {DecisionInput::PayStep, "-99", ""},
        {DecisionInput::PayStep, "-100", "-99以上を入力してください。･･･号俸"},
        {DecisionInput::PayStep, "999", ""},
        {DecisionInput::PayStep, "1000", "999以下を入力してください。･･･号俸"},
        {DecisionInput::PayStep, "-", "数字以外は許されません。 "},
        {DecisionInput::AdjustmentPay, "9,999,999", ""},
        {DecisionInput::AdjustmentPay, "-9999999", ""},
        {DecisionInput::AdjustmentPay, "10,000,000", "-9,999,999～9,999,999を入力してください。"},
        {DecisionInput::AdjustmentPay, "-10000000", "-9,999,999～9,999,999を入力してください。"},
        {DecisionInput::AdjustmentPay, "-", "数字以外は許されません。 "},
        {DecisionInput::DeemedAge, "0", ""},
        {DecisionInput::DeemedAge, "99", ""},
        {DecisionInput::DeemedAge, "30.5", ""},
        {DecisionInput::DeemedAge, "100", "99以下を入力してください。･･･みなし年齢"},
        {DecisionInput::DeemedAge, "-1", "正の整数を入力してください。･･･みなし年齢"},
        {DecisionInput::DeemedService, "100", "99以下を入力してください。･･･みなし勤続年数"},
        {DecisionInput::DeemedService, "-1", "正の整数を入力してください。･･･みなし勤続年数"},
        {DecisionInput::Amount, "0", ""},
        {DecisionInput::Amount, "99999999", ""},
        {DecisionInput::Amount, "100000000", "1～99,999,999を入力してください。"},
        {DecisionInput::Amount, "-1", "正の整数を入力してください。"},
        // More digits than any amount holds: still a number, out of range.
        {DecisionInput::Grade, "123456789012345", "20以下を入力してください。･･･等級"},
        {DecisionInput::PayStep, "-1234567890123456", "-99以上を入力してください。･･･号俸"},
        {DecisionInput::AdjustmentPay, "999,999,999,999,999", "-9,999,999～9,999,999を入力してください。"},
        {DecisionInput::Amount, "1234567890123456789", "1～99,999,999を入力してください。"},
        {DecisionInput::Grade, "0000000000000007", ""},
        {DecisionInput::Grade, "1234567890123456a", "数字以外は許されません。 "},
    };
    for (const Case& c : cases) {
        const std::optional<Refusal> r = refusalOf(c.input, c.text);
        EXPECT_EQ(r ? r->text() : QString(), c.refusal) << c.text.toStdString();
        if (r) {
            EXPECT_EQ(r->title(), "入力エラー");
            EXPECT_EQ(r->icon(), ui::Icon::Critical);
        }
    }
    EXPECT_EQ(duplicateAllowance().text(), "手当が重複しています。");
    EXPECT_EQ(duplicateAllowance().title(), "手当選択エラー");
}

}  // namespace
