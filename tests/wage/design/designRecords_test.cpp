// The per-date settings of the design menu and the copy forward of design versions.
#include "fixtures/company.h"
#include "wage/design/designData.h"
#include "wage/design/designSettings.h"
#include "wage/design/gradeDesign.h"

#include <gtest/gtest.h>

using namespace designdata;
using namespace wage::design;


TEST(DesignSettings, ACompanyWithoutRowsGetsZeroForBoth) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // An empty company: "0" for both.
    ensureSettingsAt(db, QDate(2019, 10, 1));
    EXPECT_EQ(dump(db, "C2014Tani"), QStringList{"0|2019-10-01"});
    EXPECT_EQ(dump(db, "C2014Kagen"), QStringList{"0|2019-10-01"});
}

TEST(DesignSettings, TheRowOfTheLatestEarlierDateIsCopiedAndLaterRowsPlayNoPart) {
    struct Case {
        QDate date;
        const char* expected;
    };
    for (const Case& c : {Case{QDate(2019, 10, 1), "3"}, Case{QDate(2018, 10, 1), "2"}}) {
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        addSettings(db, "2018-04-01", "2", "1");
        addSettings(db, "2019-04-01", "3", "0");
        addSettings(db, "2020-04-01", "1", "1");
        ensureSettingsAt(db, c.date);
        const DesignSettings s = settingsAt(db, c.date);
        EXPECT_EQ(s.unit, c.expected) << qPrintable(c.date.toString());
        EXPECT_EQ(s.lowerRule, c.date.year() == 2019 ? "0" : "1");
        EXPECT_EQ(dump(db, "C2014Tani").size(), 4);
    }
}

TEST(DesignSettings, ADateWithOneRowGetsOnlyTheOtherAndStoringWritesOnlyAChange) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const QDate day(2019, 4, 1);
    addSettings(db, "2019-04-01", "2", QString());
    ensureSettingsAt(db, day);
    EXPECT_EQ(dump(db, "C2014Tani"), QStringList{"2|2019-04-01"});
    EXPECT_EQ(dump(db, "C2014Kagen"), QStringList{"0|2019-04-01"});
    ensureSettingsAt(db, day);  // nothing more
    EXPECT_EQ(dump(db, "C2014Kagen").size(), 1);

    EXPECT_FALSE(storeSetting(db, day, DesignSetting::RoundingUnit, "2"));
    EXPECT_TRUE(storeSetting(db, day, DesignSetting::RoundingUnit, "3"));
    EXPECT_TRUE(storeSetting(db, day, DesignSetting::LowerStepRule, "1"));
    EXPECT_EQ(settingsAt(db, day).unit, "3");
    EXPECT_EQ(settingsAt(db, day).lowerRule, "1");
    EXPECT_THROW(storeSetting(db, QDate(2020, 1, 1), DesignSetting::RoundingUnit, "1"), Failure);
}

TEST(DesignSettings, LowerStepRulesMapFromAndToTheirStoredCodes) {
    EXPECT_EQ(lowerStepRuleOf("0"), LowerStepRule::ExtendBelowFirstStep);
    EXPECT_EQ(lowerStepRuleOf("1"), LowerStepRule::RenumberFromLowerLimit);
    EXPECT_EQ(storedCode(LowerStepRule::ExtendBelowFirstStep), "0");
    EXPECT_EQ(storedCode(LowerStepRule::RenumberFromLowerLimit), "1");
    for (const char* other : {"", "2", "01", "x"}) EXPECT_FALSE(lowerStepRuleOf(other).has_value()) << other;
}

TEST(GradeDesignRecords, EachTableCarriesItsOwnLatestEarlierVersionForwardInGradeOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const auto t2 = GradeTableType::PayStepsCumulativeEvaluation;
    addHeader(db, t2, {.date = "2019-04-01", .standardSteps = 2, .stageSet = "11"});
    for (const char* g : {"10", "9", "1"}) addGrade(db, t2, {.date = "2018-04-01", .grade = g, .upper = "12", .added = "3"});
    addGrade(db, t2, {.date = "2017-04-01", .grade = "5"});
    addStage(db, "02", "2018-04-01", "A", 3);
    addStage(db, "02", "2018-04-01", "B", 2);
    addStage(db, "02", "2018-04-01", "C", 1);
    addGrade(db, t2, {.date = "2020-04-01", .grade = "7"});  // later: never used

    const CarriedForward c = carryDesignForward(db, t2, "02", QDate(2019, 10, 1));
    EXPECT_EQ(c.header, 1);
    EXPECT_EQ(c.grades, 3);
    EXPECT_EQ(c.extra, 3);
    EXPECT_EQ(rowsOf(db, tablesOf(t2).grades, "等級, 号俸上限, 号俸追加", "02", "2019-10-01"),
              (QStringList{"1|12|3", "9|12|3", "10|12|3"}));
    EXPECT_EQ(rowsOf(db, tablesOf(t2).extra, "評価段階名, 昇給号数", "02", "2019-10-01"),
              (QStringList{"A|3", "B|2", "C|1"}));
    EXPECT_EQ(rowsOf(db, tablesOf(t2).header, "設計上標準昇号, 評価段階", "02", "2019-10-01"), QStringList{"2|11"});

    // A second opening copies nothing.
    const CarriedForward again = carryDesignForward(db, t2, "02", QDate(2019, 10, 1));
    EXPECT_EQ(again.header + again.grades + again.extra, 0);
}

TEST(GradeDesignRecords, ATableWithoutAnEarlierVersionIsLeftAloneAndTheOthersAreCopied) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const auto t1 = GradeTableType::PayStepsNoEvaluation;
    addHeader(db, t1, {.date = "2019-04-01"});
    addGrade(db, t1, {.date = "2019-04-01", .grade = "1"});
    const CarriedForward c = carryDesignForward(db, t1, "02", QDate(2018, 4, 1));
    EXPECT_EQ(c.header + c.grades, 0);
    EXPECT_TRUE(dump(db, tablesOf(t1).header, "基準日 = '2018-04-01'").isEmpty());

    // The header at the date but no grade rows: only the grade rows come.
    addHeader(db, t1, {.date = "2019-10-01", .firstStep = "0"});
    const CarriedForward d = carryDesignForward(db, t1, "02", QDate(2019, 10, 1));
    EXPECT_EQ(d.header, 0);
    EXPECT_EQ(d.grades, 1);
    EXPECT_EQ(rowsOf(db, tablesOf(t1).header, "初号号俸", "02", "2019-10-01"), QStringList{"0"});
}

TEST(GradeDesignRecords, HeadersAndGradesAreReadByColumnNameInNumericGradeOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const auto t3 = GradeTableType::EvaluationPitch;
    addHeader(db, t3, {.firstStep = "0", .rule = 3, .interval = 2, .decrement = 30, .scale = "5", .standardLetter = "C"});
    for (const char* g : {"11", "2", "10", "1"}) addGrade(db, t3, {.grade = g, .letterPitch = 1500});
    addGrade(db, t3, {.grade = "3"});
    const auto h = readHeader(db, t3, "02", QDate(2019, 4, 1));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->firstStep(), 0);
    EXPECT_EQ(h->rule.kind, AddedStepRule::Kind::DecreasingPercent);
    EXPECT_EQ(h->rule.interval, 2);
    EXPECT_EQ(h->scale, "5");
    EXPECT_EQ(h->standardLetter, "C");
    QStringList grades;
    for (const GradeRow& r : readGradeRows(db, t3, "02", QDate(2019, 4, 1)))
        grades << r.grade + (r.letterPitchStored ? "=" + r.letterPitch.format() : QString());
    EXPECT_EQ(grades, (QStringList{"1=1,500", "2=1,500", "3", "10=1,500", "11=1,500"}));

    EXPECT_EQ(standardPromotionStep(GradeTableType::PayStepsNoEvaluation, 1, "4", 0), 5);
    EXPECT_EQ(standardPromotionStep(GradeTableType::PayStepsCumulativeEvaluation, 1, "4", 3), 13);
    EXPECT_EQ(standardPromotionStep(GradeTableType::PayStepsCumulativeEvaluation, 1, "x", 3), std::nullopt);
    EXPECT_EQ(stageCount("12"), 2);
    EXPECT_EQ(stageCount("1"), 9);
    EXPECT_EQ(stageCount("13"), 0);
}

// The stage sets every company holds are named with the number of stages the update writes.
TEST(GradeDesignRecords, EveryStageSetOfANewCompanyNamesItsNumberOfStages) {
    fixtures::TempCompany company;
    const auto sets = stageSets(company.db());
    ASSERT_EQ(sets.size(), 12);
    for (const auto& [code, name] : sets)
        EXPECT_TRUE(name.endsWith(QStringLiteral("（%1段階）").arg(stageCount(code)))) << code.toStdString() << " " << name.toStdString();
}
