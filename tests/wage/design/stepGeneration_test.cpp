// The step amounts of one grade, without a database.
#include "platform/errors.h"
#include "wage/design/stepGeneration.h"

#include <gtest/gtest.h>

using namespace wage::design;
using wage::GradeTableType;

namespace {

// Checks how the step amounts of a pay grade are built from a first amount, a pitch and a rule for
// the steps added above the upper limit. The steps helper runs appendGradeSteps without letters
// and turns the result into texts, so one comparison covers step numbers, amounts and writing
// order. Further tests cover the helpers that derive the pitch and the base for the steps below
// the first, and the variant that writes one amount per evaluation letter.
Money yen(std::int64_t y) { return Money::yen(y); }

// One grade of the types without letters: "step=amount" in writing order.
QStringList steps(int first, int lower, int upper, int added, Money amount, Money pitch, const AddedStepRule& rule,
                  Money base = Money::yen(-1)) {
    // A base of -1 yen marks the argument as not given; the steps below the first then count down
    // from the first amount itself.
    GradeInput in{QStringLiteral("1"), first, lower, upper, added, amount, pitch,
                  base == Money::yen(-1) ? amount : base, {}};
    std::vector<StepAmount> out;
    appendGradeSteps(in, rule, nullptr, out);
    QStringList texts;
    for (const StepAmount& s : out) texts << QStringLiteral("%1=%2").arg(s.step).arg(s.amount.format());
    return texts;
}

// Code 1 raises each added step by the whole pitch; its other three arguments are zero here.
const AddedStepRule kFull = AddedStepRule::fromCode(1, 0, 0, 0);

}  // namespace

TEST(StepGeneration, FullPitchWritesTheStepsBelowTheFirstStepDownwardThenUpToTheLastAddedStep) {
    // Steps 0 and -1 come first, counting down from 200,000. Then steps 1 to 3 go up to the upper
    // limit, and two added steps end at 3 + 2 = 5.
    EXPECT_EQ(steps(1, -1, 3, 2, yen(200000), yen(2000), kFull),
              (QStringList{"0=198,000", "-1=196,000", "1=200,000", "2=202,000", "3=204,000", "4=206,000", "5=208,000"}));
    EXPECT_EQ(steps(1, 1, 3, 2, yen(194000), yen(3000), kFull),
              (QStringList{"1=194,000", "2=197,000", "3=200,000", "4=203,000", "5=206,000"}));
    // First step 0: the steps below are -1 and -2.
    EXPECT_EQ(steps(0, -2, 0, 0, yen(100000), yen(1000), kFull), (QStringList{"-1=99,000", "-2=98,000", "0=100,000"}));
    // Lower limit at the first step: nothing below; one step only.
    EXPECT_EQ(steps(1, 1, 1, 0, yen(100000), yen(1000), kFull), QStringList{"1=100,000"});
    // An upper limit below the first step: every later step is an added one.
    EXPECT_EQ(steps(1, 1, 0, 3, yen(100000), yen(1000), AddedStepRule::fromCode(2, 50, 0, 0)),
              (QStringList{"1=100,000", "2=100,500", "3=101,000"}));
}

TEST(StepGeneration, PercentOfPitchAddsThePercentRoundedHalfUpToWholeYen) {
    // Half of 1,001 is 500.5, which becomes 501 before it is added: 102,002 + 501 = 102,503, then
    // 103,004. Rounding a running total instead would give 103,003 at step 5.
    EXPECT_EQ(steps(1, 1, 3, 2, yen(100000), yen(1001), AddedStepRule::fromCode(2, 50, 0, 0)),
              (QStringList{"1=100,000", "2=101,001", "3=102,002", "4=102,503", "5=103,004"}));
    // 100 percent continues the line, 0 percent keeps the amount of the upper limit.
    EXPECT_EQ(steps(1, 1, 1, 2, yen(100000), yen(1000), AddedStepRule::fromCode(2, 100, 0, 0)),
              (QStringList{"1=100,000", "2=101,000", "3=102,000"}));
    EXPECT_EQ(steps(1, 1, 1, 2, yen(100000), yen(1000), AddedStepRule::fromCode(2, 0, 0, 0)),
              (QStringList{"1=100,000", "2=100,000", "3=100,000"}));
}

TEST(StepGeneration, DecreasingPercentDropsBeforeItsFirstUseAndStopsBelowZero) {
    struct Case {
        int interval;
        double decrement;
        int added;
        QStringList addedAmounts;  // the added steps' amounts above an upper-limit amount of 200,000
    };
    // First row: the percent falls from 100 to 70 before the first added step and each value
    // serves two steps, so the raises are 700, 700, 400, 400, 100, 100. The next drop would give
    // -20, which counts as 0, and the amount stays at 202,400.
    const Case cases[] = {
        {2, 30, 8, {"200,700", "201,400", "201,800", "202,200", "202,300", "202,400", "202,400", "202,400"}},
        {3, 25, 13,
         {"200,750", "201,500", "202,250", "202,750", "203,250", "203,750", "204,000", "204,250", "204,500", "204,500",
          "204,500", "204,500", "204,500"}},
        {1, 100, 2, {"200,000", "200,000"}},
        {1, 10, 3, {"200,900", "201,700", "202,400"}},
        {2, 0, 2, {"201,000", "202,000"}},
    };
    for (const Case& c : cases) {
        // First step, lower and upper limit are all 1, so everything after the first entry is an
        // added step. mid(1) below drops that entry.
        const QStringList all = steps(1, 1, 1, c.added, yen(200000), yen(1000), AddedStepRule::fromCode(3, 0, c.interval, c.decrement));
        QStringList amounts;
        for (const QString& s : all.mid(1)) amounts << s.section('=', 1);
        EXPECT_EQ(amounts, c.addedAmounts) << "interval " << c.interval << " decrement " << c.decrement;
    }
}

TEST(StepGeneration, DecreasingPercentWithoutAnIntervalFailsOnlyWhenAnAddedStepIsDue) {
    // Building the rule with interval 0 does not fail; the failure comes only when an added step
    // needs the percent.
    const AddedStepRule noInterval = AddedStepRule::fromCode(3, 0, 0, 10);
    EXPECT_THROW(steps(1, 1, 2, 1, yen(100000), yen(1000), noInterval), Failure);
    EXPECT_EQ(steps(1, 1, 2, 0, yen(100000), yen(1000), noInterval), (QStringList{"1=100,000", "2=101,000"}));
}

TEST(StepGeneration, CumulativeTypeSpreadsTheRaiseOverTheStandardStepsAndCountsDownFromWholeYen) {
    const GradeTableType t2 = GradeTableType::PayStepsCumulativeEvaluation;
    // The raise is divided by the number of standard steps and rounded to whole yen: 10,000 / 3
    // gives 3,333 and 5,000 / 3 gives 1,667.
    EXPECT_EQ(stepPitch(t2, yen(10000), 3), yen(3333));
    EXPECT_EQ(stepPitch(t2, yen(5000), 3), yen(1667));
    EXPECT_EQ(stepPitch(t2, yen(10000), 4), yen(2500));
    // Zero standard steps are accepted only together with a zero raise; a real raise cannot be
    // spread over none and throws.
    EXPECT_EQ(stepPitch(t2, Money(), 0), Money());
    EXPECT_THROW(stepPitch(t2, yen(10000), 0), Failure);
    // For this type the amount already is the pitch, and the 3 has no effect.
    EXPECT_EQ(stepPitch(GradeTableType::PayStepsNoEvaluation, yen(10001), 3), yen(10001));

    const Money first = *Money::parse(QStringLiteral("150000.5"));
    // The fraction is cut off, not rounded; half up would give 150,001.
    EXPECT_EQ(belowFirstBase(t2, first), yen(150000));
    EXPECT_EQ(belowFirstBase(GradeTableType::PayStepsNoEvaluation, first), first);
    // Step 0 is 150,000 - 2,500. Counting down from 150,000.5 would leave 147,500.5, which prints
    // as 147,501.
    EXPECT_EQ(steps(1, 0, 1, 0, first, yen(2500), kFull, belowFirstBase(t2, first)),
              (QStringList{"0=147,500", "1=150,001"}));  // 150,000.5 prints rounded
}

TEST(StepGeneration, EvaluationLettersSpreadEachStepByThePitch) {
    // The last amount, 1,000, is the distance between neighbouring letters; the 3,000 is the pitch
    // between steps.
    GradeInput in{QStringLiteral("1"), 1, -2, 3, 2, yen(200000), yen(3000), yen(200000), yen(1000)};
    std::vector<StepAmount> out;
    appendGradeSteps(in, kFull, &scaleLetters(QStringLiteral("3")), out);
    ASSERT_EQ(out.size(), 40u);  // 3 steps below + 5 upward, five letters each
    QStringList below;
    // The first 15 entries are steps 0, -1 and -2 with five letters each, so the slices at 0 and
    // 10 hold steps 0 and -2.
    for (int i = 0; i < 15; ++i) below << QStringLiteral("%1%2=%3").arg(out[i].step).arg(out[i].letter).arg(out[i].amount.format());
    // Step 0 is 200,000 - 3,000 = 197,000, carried by B. S lies two letter distances above it and
    // D two below.
    EXPECT_EQ(below.mid(0, 5), (QStringList{"0S=199,000", "0A=198,000", "0B=197,000", "0C=196,000", "0D=195,000"}));
    EXPECT_EQ(below.mid(10, 5), (QStringList{"-2S=193,000", "-2A=192,000", "-2B=191,000", "-2C=190,000", "-2D=189,000"}));

    QStringList upward;  // the middle letter B carries the step amount
    for (const StepAmount& s : out)
        if (s.step >= 1 && s.letter == QLatin1String("B")) upward << s.amount.format();
    EXPECT_EQ(upward, (QStringList{"200,000", "203,000", "206,000", "209,000", "212,000"}));

    EXPECT_EQ(scaleLetters(QStringLiteral("1")).size(), 9u);
    QStringList six;
    // The multiple is the signed number of letter distances from the step amount, so B0 is the
    // step amount itself.
    for (const ScaleLetter& l : scaleLetters(QStringLiteral("6"))) six << l.letter + QString::number(l.multiple);
    EXPECT_EQ(six, (QStringList{"A1", "B0", "C-1"}));
    // An unknown code gives an empty set rather than a failure, and " 3" shows that blanks are not
    // trimmed.
    for (const char* none : {"", "0", "7", " 3"}) EXPECT_TRUE(scaleLetters(QString::fromUtf8(none)).empty()) << none;
}
