// The checks of the grade-table editors' boxes.
#include "wage/design/gradeChecks.h"

#include <gtest/gtest.h>

using namespace wage::design;

namespace {
QString message(const std::optional<QString>& m) { return m ? *m : QStringLiteral("ok"); }
}  // namespace

TEST(GradeChecks, StepBoxesAcceptTheirRangesAndAnswerWithTheMessagesOfTheEditor) {
    struct Case {
        std::optional<QString> result;
        const char* expected;
    };
    const Case cases[] = {
        // 下限 with first step 1
        {checkLowerStep("2", 1), "1以下を入力してください。"},
        {checkLowerStep("1", 1), "ok"},
        {checkLowerStep("0", 1), "ok"},
        {checkLowerStep("-99", 1), "ok"},
        {checkLowerStep("-100", 1), "-99以上を入力してください。"},
        {checkLowerStep("-", 1), "数字以外は許されません。 "},
        {checkLowerStep("", 1), "未入力は許されません。"},
        {checkLowerStep("1.5", 1), "数字以外は許されません。 "},
        // 上限 with standard promotion step 11
        {checkUpperStep("10", 11), "11以上を入力してください。"},
        {checkUpperStep("11", 11), "ok"},
        {checkUpperStep("999", 11), "ok"},
        {checkUpperStep("1000", 11), "999以下を入力してください。"},
        {checkUpperStep("", 11), "未入力は許されません。"},
        // 追加号数 against the row's 上限
        {checkAddedSteps("50", "950"), "49以下を入力してください。"},
        {checkAddedSteps("49", "950"), "ok"},
        {checkAddedSteps("1", "999"), "0以下を入力してください。"},
        {checkAddedSteps("0", "999"), "ok"},
        {checkAddedSteps("-1", "10"), "0以上を入力してください。"},
        {checkAddedSteps("", "10"), "未入力は許されません。"},
        // the increment of a stage: whole numbers from -20 to 20
        {checkStageIncrement("21"), "-20～20を入力してください。"},
        {checkStageIncrement("-21"), "-20～20を入力してください。"},
        {checkStageIncrement("20"), "ok"},
        {checkStageIncrement("-20"), "ok"},
        {checkStageIncrement("0"), "ok"},
        {checkStageIncrement("1.5"), "数字以外は許されません。 "},
        {checkStageIncrement(""), "未入力は許されません。"},
        // the pitch between two letters
        {checkLetterPitch("9,999,999"), "ok"},
        {checkLetterPitch("9999999"), "ok"},
        {checkLetterPitch(""), "ok"},
        {checkLetterPitch("10,000,000"), "9,999,999以下を入力してください。"},
        {checkLetterPitch("-1"), "9,999,999以下を入力してください。"},
        {checkLetterPitch("1a"), "数字以外は許されません。 "},
        // more digits than a box takes: still a number, beyond the box's range
        {checkLowerStep("9999999999", 1), "1以下を入力してください。"},
        {checkLowerStep("-99999999999999999999", 1), "-99以上を入力してください。"},
        {checkUpperStep("99999999999999999999", 11), "999以下を入力してください。"},
        {checkAddedSteps("99999999999999999999", "950"), "49以下を入力してください。"},
        {checkAddedSteps("-99999999999999999999", "950"), "0以上を入力してください。"},
        {checkStageIncrement("1000000000000000"), "-20～20を入力してください。"},
        {checkStageIncrement("-99999999999999999999"), "-20～20を入力してください。"},
        {checkStageIncrement("00000000000000000007"), "ok"},
        {checkLetterPitch("1000000000000000"), "9,999,999以下を入力してください。"},
        {checkLetterPitch("99,999,999,999,999,999,999"), "9,999,999以下を入力してください。"},
    };
    int i = 0;
    for (const Case& c : cases) EXPECT_EQ(message(c.result), QString::fromUtf8(c.expected)) << "case " << i++;
}

TEST(GradeChecks, AcceptedTextsAreShownWithoutLeadingZerosAndPitchesGrouped) {
    EXPECT_EQ(normalizedStep("007"), "7");
    EXPECT_EQ(normalizedStep("-0"), "0");
    EXPECT_EQ(normalizedStep("-05"), "-5");
    EXPECT_EQ(normalizedPitch("9999999"), "9,999,999");
    EXPECT_EQ(normalizedPitch(""), "0");
    EXPECT_EQ(letterPitchValue("1,500"), Money::yen(1500));
}
