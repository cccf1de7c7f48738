// The update of a grade by pay-step design: entries stored, step amounts regenerated, the pay
// table in force and its grade rows rebuilt, all or nothing.
#include "fixtures/company.h"
#include "platform/dates.h"
#include "sampleCompany.h"
#include "wage/design/designData.h"
#include "wage/design/gradeTableUpdate.h"

#include <gtest/gtest.h>

using namespace designdata;
using namespace wage::design;

namespace {

const QDate kUpdateDay(2019, 4, 1);
const auto kType1 = GradeTableType::PayStepsNoEvaluation;
const auto kType2 = GradeTableType::PayStepsCumulativeEvaluation;
const auto kType3 = GradeTableType::EvaluationPitch;

// The update of every grade row of the item at the date, with the limits given ("lower upper
// added [pitch]") or else those stored, an empty one as the editor proposes it.
GradeUpdate entriesAsStored(const QSqlDatabase& db, GradeTableType type, const QStringList& limits = {}) {
    GradeUpdate u{type, "02", kUpdateDay, {}, {}};
    const auto header = readHeader(db, type, "02", kUpdateDay);
    const int first = header->firstStep().value_or(0);
    int i = 0;
    for (const GradeRow& r : readGradeRows(db, type, "02", kUpdateDay)) {
        const QString standard =
            QString::number(*standardPromotionStep(type, first, r.yearsInGrade, header->standardStepsPerYear));
        QStringList l = i < limits.size() ? limits[i].split(' ') : QStringList{r.lower, r.upper, r.added};
        if (l[0].isEmpty()) l[0] = QString::number(first);
        if (l[1].isEmpty()) l[1] = standard;
        if (l[2].isEmpty()) l[2] = "0";
        u.grades << GradeEntry{r.id, l[0], l[1], l[2], l.size() > 3 ? l[3] : r.letterPitch.format(QStringLiteral("##,##0"))};
        ++i;
    }
    return u;
}

// Every table the update writes, for the comparisons before and after.
QStringList everything(const QSqlDatabase& db, GradeTableType type) {
    const GradeTables& t = tablesOf(type);
    QStringList out;
    for (const QString& table : {t.header, t.grades, t.steps, t.payTable, t.payGrades, t.extra})
        if (!table.isEmpty()) out << table << dump(db, table);
    return out;
}

}  // namespace

TEST(GradeTableUpdate, StoresTheLimitsAndWritesStepsAndPayTableInTheirOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "1", "0");
    addHeader(db, kType1, {});
    addGrade(db, kType1, {.years = "2", .raise = 2000, .first = 200000});
    const GradeUpdateResult r = updateGradeTable(db, entriesAsStored(db, kType1, {"-1 003 2"}));
    EXPECT_EQ(r.stepRows, 7);
    EXPECT_EQ(rowsOf(db, "C基本給等級別1", "等級, 号俸, 金額"),
              (QStringList{"1|0|198000", "1|-1|196000", "1|1|200000", "1|2|202000", "1|3|204000", "1|4|206000",
                           "1|5|208000"}));
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1", "号俸, 金額"),
              (QStringList{"0|198000", "-1|196000", "1|200000", "2|202000", "3|204000", "4|206000", "5|208000"}));
    // The entries as the boxes normalise them; the grade rows in force copied from the design.
    EXPECT_EQ(rowsOf(db, "C基本給等級別1設計テーブル2", "号俸下限, 号俸上限, 号俸追加"), QStringList{"-1|3|2"});
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1_table2", "等級, 在級年数, 級内昇給額, 初号金額, 号俸下限, 号俸上限, 号俸追加"),
              QStringList{"1|2|2000|200000|-1|3|2"});

    // Updating again without changes writes the same rows.
    const QStringList before = everything(db, kType1);
    updateGradeTable(db, entriesAsStored(db, kType1));
    EXPECT_EQ(everything(db, kType1), before);
}

TEST(GradeTableUpdate, RoundsEveryAmountToTheUnitOfTheDateHalfUp) {
    struct Case {
        const char* unit;
        qint64 first;
        QStringList rounded;  // of the amounts first and first + 1
    };
    const Case cases[] = {{"1", 12344, {"12340", "12350"}},
                          {"2", 12349, {"12300", "12400"}},
                          {"3", 12499, {"12000", "13000"}},
                          {"0", 12345, {"12345", "12346"}}};
    for (const Case& c : cases) {
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        addSettings(db, "2019-04-01", c.unit, "0");
        addHeader(db, kType1, {});
        addGrade(db, kType1, {.years = "1", .raise = 1, .first = c.first});
        updateGradeTable(db, entriesAsStored(db, kType1, {"1 2 0"}));
        EXPECT_EQ(rowsOf(db, "C2014Toukyuu1", "金額").join(' '), c.rounded.join(' ')) << c.unit;
        // The step amounts stay unrounded.
        EXPECT_EQ(rowsOf(db, "C基本給等級別1", "金額").first(), QString::number(c.first));
    }
}

TEST(GradeTableUpdate, ALargestAmountAboveTheCeilingIsRefusedAndNothingChanges) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "1", "0");
    addHeader(db, kType1, {});
    addGrade(db, kType1, {.years = "1", .raise = 1, .first = 99999993, .lower = "1", .upper = "2", .added = "0"});
    updateGradeTable(db, entriesAsStored(db, kType1));  // 99,999,994 rounds to 99,999,990
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1", "金額"), (QStringList{"99999990", "99999990"}));

    const QStringList before = everything(db, kType1);
    try {
        updateGradeTable(db, entriesAsStored(db, kType1, {"1 3 0"}));  // 99,999,995
        FAIL() << "no refusal";
    } catch (const Refusal& e) {
        EXPECT_EQ(e.text(), "1～99,999,990を入力してください。");
        EXPECT_EQ(e.title(), "上限超過");
    }
    EXPECT_EQ(everything(db, kType1), before);
}

TEST(GradeTableUpdate, AFailureAfterTheFirstTableIsWrittenLeavesEveryTableAsItWas) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    addHeader(db, kType1, {});
    addGrade(db, kType1, {.grade = "1"});
    addGrade(db, kType1, {.grade = "2", .first = 220000});
    updateGradeTable(db, entriesAsStored(db, kType1));
    const QStringList before = everything(db, kType1);
    // The grade rows in force are written last: make that write fail.
    sql::exec(db, "CREATE TRIGGER fail_grades BEFORE INSERT ON C2014Toukyuu1_table2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(updateGradeTable(db, entriesAsStored(db, kType1, {"-3 10 2", "-2 8 1"})), Failure);
    EXPECT_EQ(everything(db, kType1), before);
}

TEST(GradeTableUpdate, EveryEntryIsCheckedAgainBeforeAnythingIsWritten) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    addHeader(db, kType1, {});
    addGrade(db, kType1, {.grade = "1", .years = "4"});
    addGrade(db, kType1, {.grade = "2", .years = "10"});
    const QStringList before = everything(db, kType1);
    struct Case {
        QStringList limits;
        const char* message;
    };
    const Case cases[] = {{{"1 5 0", "1 10 0"}, "11以上を入力してください。"},  // below the standard promotion step
                          {{"1 5 0", "1 950 50"}, "49以下を入力してください。"},  // final step above 999
                          {{"2 5 0", "1 11 0"}, "1以下を入力してください。"},
                          {{"1 5 -1", "1 11 0"}, "0以上を入力してください。"},
                          {{"1 5 0", "1 11 x"}, "数字以外は許されません。 "}};
    for (const Case& c : cases) {
        try {
            updateGradeTable(db, entriesAsStored(db, kType1, c.limits));
            ADD_FAILURE() << "no refusal for " << c.message;
        } catch (const Refusal& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.title(), "入力エラー");
        }
    }
    EXPECT_EQ(everything(db, kType1), before);
}

TEST(GradeTableUpdate, PromotionRaisesComeFromTheRoundedAmountsOfNeighbouringGrades) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "1", "0");
    addHeader(db, kType1, {.firstStep = "0"});
    // Grades 9, 10 and 11 (read in numeric order) with 4, 5 and 6 years in the grade.
    addGrade(db, kType1, {.grade = "10", .years = "5", .promotion = 7, .raise = 1503, .first = 210004});
    addGrade(db, kType1, {.grade = "9", .years = "4", .promotion = 9, .raise = 1001, .first = 200000});
    addGrade(db, kType1, {.grade = "11", .years = "6", .promotion = 8, .raise = 2000, .first = 225006});
    updateGradeTable(db, entriesAsStored(db, kType1));
    auto pay = [&](const QString& grade, const QString& step) {
        return sql::scalar(db, "SELECT 金額 FROM C2014Toukyuu1 WHERE 等級 = ? AND 号俸 = ?", {grade, step}).toLongLong();
    };
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1_table2", "等級, 昇格昇給額"),
              (QStringList{"9|9", QString("10|%1").arg(pay("10", "0") - pay("9", "4")),
                           QString("11|%1").arg(pay("11", "0") - pay("10", "5"))}));
    EXPECT_EQ(pay("10", "0") - pay("9", "4"), 210000 - 204000);
}

TEST(GradeTableUpdate, RenumberingFromTheLowerLimitShiftsEachGradeByItsOwnLimit) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "1");
    addHeader(db, kType1, {.firstStep = "0"});
    addGrade(db, kType1, {.grade = "1", .years = "4"});
    addGrade(db, kType1, {.grade = "2", .years = "4", .first = 230000});
    updateGradeTable(db, entriesAsStored(db, kType1, {"-3 10 2", "0 5 0"}));
    const QStringList steps1 = rowsOf(db, "C2014Toukyuu1", "号俸", "02", "2019-04-01", "等級, CAST(号俸 AS INTEGER)");
    QStringList expected;
    for (int s = 0; s <= 15; ++s) expected << QString::number(s);
    for (int s = 0; s <= 5; ++s) expected << QString::number(s);
    EXPECT_EQ(steps1, expected);
    // Step "0" of grade 1 (first step) is now "3", and the steps stay in their amounts' order.
    EXPECT_EQ(sql::scalar(db, "SELECT 金額 FROM C2014Toukyuu1 WHERE 等級 = '1' AND 号俸 = '3'").toLongLong(), 200000);
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1_table2", "等級, 号俸下限, 号俸上限, 号俸追加"),
              (QStringList{"1|0|13|2", "2|0|5|0"}));
    // The design and the unrounded steps keep the design's numbers.
    EXPECT_EQ(rowsOf(db, "C基本給等級別1設計テーブル2", "号俸下限, 号俸上限"), (QStringList{"-3|10", "0|5"}));
    EXPECT_EQ(sql::scalar(db, "SELECT min(CAST(号俸 AS INTEGER)) FROM C基本給等級別1").toInt(), -3);
    // The raise of grade 2 is read at the design's numbers: its step 0 against grade 1's step 4.
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1_table2", "昇格昇給額").last(), QString::number(230000 - 208000));
}

TEST(GradeTableUpdate, RenumberingWithFirstStepOneAndAStepThatWouldNotFit) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "1");
    addHeader(db, kType1, {.firstStep = "1"});
    addGrade(db, kType1, {.grade = "1", .years = "4"});
    updateGradeTable(db, entriesAsStored(db, kType1, {"-2 10 0"}));
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1", "号俸").join(','), "3,2,1,4,5,6,7,8,9,10,11,12,13");
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1_table2", "号俸下限, 号俸上限"), QStringList{"1|13"});

    // Step 999 of a grade whose lower limit is -99 would become 1099; a top step that lands on
    // 999 exactly fits, one more does not.
    sql::exec(db, "UPDATE C基本給等級別1設計テーブル1 SET 初号号俸 = '0'");
    updateGradeTable(db, entriesAsStored(db, kType1, {"-99 850 50"}));
    EXPECT_EQ(sql::scalar(db, "SELECT max(CAST(号俸 AS INTEGER)) FROM C2014Toukyuu1").toInt(), 999);
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1_table2", "号俸下限, 号俸上限, 号俸追加"), QStringList{"0|949|50"});
    EXPECT_THROW(updateGradeTable(db, entriesAsStored(db, kType1, {"-99 850 51"})), Failure);
    const QStringList before = everything(db, kType1);
    EXPECT_THROW(updateGradeTable(db, entriesAsStored(db, kType1, {"-99 950 49"})), Failure);
    EXPECT_EQ(everything(db, kType1), before);
}

TEST(GradeTableUpdate, CumulativeTypeUsesThePitchPerStepAndStoresTheStageIncrements) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    addHeader(db, kType2, {.firstStep = "1", .standardSteps = 3, .stageSet = "11"});
    addGrade(db, kType2, {.grade = "1", .years = "4", .raise = 10000, .first = 150000});
    const qint64 a = addStage(db, "02", "2019-04-01", "A", 4);
    const qint64 b = addStage(db, "02", "2019-04-01", "B", 3);
    const qint64 c = addStage(db, "02", "2019-04-01", "C", 2);
    GradeUpdate u = entriesAsStored(db, kType2, {"0 13 0"});  // standard promotion step 1 + 4 × 3
    u.stages = {{a, "5"}, {b, "3"}, {c, "-1"}};
    updateGradeTable(db, u);
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu2", "号俸, 金額").mid(0, 3), (QStringList{"0|146667", "1|150000", "2|153333"}));
    EXPECT_EQ(rowsOf(db, "C基本給等級別2評価テーブル", "評価段階名, 昇給号数"), (QStringList{"A|5", "B|3", "C|-1"}));

    u.grades[0].upper = "12";
    EXPECT_THROW(updateGradeTable(db, u), Refusal);  // below the standard promotion step 13
    u.grades[0].upper = "13";
    u.stages[0].increment = "1.5";
    try {
        updateGradeTable(db, u);
        FAIL() << "no refusal";
    } catch (const Refusal& e) {
        EXPECT_EQ(e.text(), "数字以外は許されません。 ");
    }
    // No standard steps a year with a raise to spread: nothing is stored.
    sql::exec(db, "UPDATE C基本給等級別2設計テーブル1 SET 設計上標準昇号 = 0");
    u.stages[0].increment = "5";
    u.grades[0].upper = "1";
    const QStringList before = everything(db, kType2);
    EXPECT_THROW(updateGradeTable(db, u), Failure);
    EXPECT_EQ(everything(db, kType2), before);
}

TEST(GradeTableUpdate, EvaluationPitchTypeWritesOneRowPerLetterAndTheRaiseAtTheStandardLetter) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "2", "0");
    addHeader(db, kType3, {.firstStep = "1", .scale = "3", .standardLetter = "B"});
    addGrade(db, kType3, {.grade = "1", .years = "3", .raise = 3000, .first = 200000});
    addGrade(db, kType3, {.grade = "2", .years = "3", .raise = 4000, .first = 215050});
    updateGradeTable(db, entriesAsStored(db, kType3, {"-2 4 1 1,000", "1 4 0 1500"}));
    const QStringList step0 = rowsOf(db, "C基本給等級別3", "評価, 金額", "02", "2019-04-01", "ID LIMIT 5");
    EXPECT_EQ(step0, (QStringList{"S|199000", "A|198000", "B|197000", "C|196000", "D|195000"}));
    EXPECT_EQ(sql::scalar(db, "SELECT count(*) FROM C基本給等級別3 WHERE 等級 = '1'").toInt(), (3 + 5) * 5);
    EXPECT_EQ(rowsOf(db, "C基本給等級別3設計テーブル2", "評価段階間ピッチ"), (QStringList{"1000", "1500"}));
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu3_table2", "評価段階間ピッチ"), (QStringList{"1000", "1500"}));
    // 100-yen unit: grade 2's first step B 215,050 → 215,100; grade 1's step 4 B 209,000.
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu3_table2", "昇格昇給額").last(), "6100");
}

TEST(GradeTableUpdate, AnAddedStepRuleWithoutItsRateFailsBeforeAnythingIsWritten) {
    const struct Case {
        int rule;
        QVariant rate, decrement;
    } cases[] = {{2, QVariant(), 0}, {2, "", 0}, {3, 0, QVariant()}};
    for (const Case& c : cases) {
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        addSettings(db, "2019-04-01", "0", "0");
        addHeader(db, kType3,
                  {.rule = c.rule, .rate = c.rate, .interval = 1, .decrement = c.decrement, .scale = "3", .standardLetter = "B"});
        addGrade(db, kType3, {.grade = "1", .years = "3", .raise = 3000, .first = 200000});
        // Without added steps the rule is not needed.
        updateGradeTable(db, entriesAsStored(db, kType3, {"1 4 0 1000"}));
        const QStringList before = everything(db, kType3);
        EXPECT_THROW(updateGradeTable(db, entriesAsStored(db, kType3, {"1 4 2 1000"})), Failure) << c.rule;
        EXPECT_EQ(everything(db, kType3), before) << c.rule;
    }
}

TEST(GradeTableUpdate, RebuildsTheSampleCompanysPayTablesAsTheyWereDesigned) {
    // The sample generator writes its designed tables by a computation of its own; updating
    // every design unchanged must give the same pay tables and grade rows in force.
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const sample::Options options;
    sample::fill(db, options);
    for (GradeTableType type : {kType1, kType2, kType3}) {
        const GradeTables& t = tablesOf(type);
        const QString item = sql::scalar(db, "SELECT 基本給名称 FROM " + sql::ident(t.header)).toString();
        const QDate date = dates::fromStored(sql::scalar(db, "SELECT 基準日 FROM " + sql::ident(t.header)));
        const QString order = "等級, CAST(号俸 AS INTEGER)" + QString(type == kType3 ? ", 評価" : "");
        const QStringList pay = dump(db, t.payTable, {}, order);
        const QStringList grades = dump(db, t.payGrades, {}, "CAST(等級 AS INTEGER)");
        ASSERT_FALSE(pay.isEmpty());
        GradeUpdate u{type, item, date, {}, {}};
        for (const GradeRow& r : readGradeRows(db, type, item, date))
            u.grades << GradeEntry{r.id, r.lower, r.upper, r.added, r.letterPitch.format(QStringLiteral("##,##0"))};
        if (type == kType2)
            for (const Stage& s : readStages(db, item, date)) u.stages << StageEntry{s.id, s.increment};
        updateGradeTable(db, u);
        EXPECT_EQ(dump(db, t.payTable, {}, order), pay) << int(type);
        EXPECT_EQ(dump(db, t.payGrades, {}, "CAST(等級 AS INTEGER)"), grades) << int(type);
    }
}
