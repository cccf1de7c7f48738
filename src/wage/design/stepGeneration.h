#pragma once
// The step amounts of a grade by pay-step table, generated from one grade's design: the steps
// below the first step, the steps from the first step up to the upper limit at the standard
// pitch, and the added steps above it under the design's added-step rule; for the
// evaluation-reset type each step is written once per evaluation letter of the table's scale.
// Pure computation: no database, no screen.
#include "platform/money.h"
#include "wage/intake/wageState.h"

#include <QString>
#include <optional>
#include <vector>

namespace wage::design {

// The rule of the steps above a grade's upper limit (header column 追加ピッチ区分, compared as a
// number: 1 FullPitch, 2 PercentOfPitch, any other value DecreasingPercent).
struct AddedStepRule {
    enum class Kind { FullPitch, PercentOfPitch, DecreasingPercent };
    Kind kind = Kind::FullPitch;
    // nullopt: the header's box is empty, which fails the generation when the rule needs it.
    std::optional<double> percent;    // 追加ピッチ率: PercentOfPitch adds this percent of the pitch
    int interval = 0;                 // 逓減号数: DecreasingPercent drops the percent every this many added steps
    std::optional<double> decrement;  // 逓減率: by this many percentage points

    static AddedStepRule fromCode(int code, std::optional<double> percent, int interval,
                                  std::optional<double> decrement);
};

// One grade's inputs.
struct GradeInput {
    QString grade;          // 等級, written unchanged into every row
    int firstStep = 1;      // 初号号俸: 0 or 1
    int lowerLimit = 1;     // 号俸下限: lowest step, at most the first step
    int upperLimit = 1;     // 号俸上限: last step at the full pitch
    int addedSteps = 0;     // 号俸追加: steps above the upper limit
    Money firstAmount;      // 初号金額: amount of the first step
    Money pitch;            // amount between two steps (see stepPitch)
    Money belowBase;        // amount the steps below the first step count down from (see belowFirstBase)
    Money letterPitch;      // 評価段階間ピッチ: amount between two evaluation letters (type 3)
};

struct StepAmount {
    QString grade;
    int step = 0;
    QString letter;  // empty for the types without evaluation letters
    Money amount;    // not rounded
};

// The pitch of one step: the in-grade raise 級内昇給額 for types 1 and 3; for type 2 the raise
// spread over the standard steps a year (設計上標準昇号), rounded half up to whole yen (0 for a
// raise of 0). Throws Failure for type 2 with a raise and no standard steps.
Money stepPitch(GradeTableType type, Money raise, int standardStepsPerYear);
// The amount the steps below the first step count down from: the first-step amount, for
// type 2 cut down to whole yen.
Money belowFirstBase(GradeTableType type, Money firstAmount);

// One evaluation letter of a scale and the multiple of the letter pitch it adds.
struct ScaleLetter {
    QString letter;
    int multiple = 0;
};
// The letters of an EvaluationScale code "1" to "6", in the order they are written; empty
// for any other code.
const std::vector<ScaleLetter>& scaleLetters(const QString& scaleCode);

// Appends the rows of one grade: first the steps below the first step, from the one just
// below it down to the lower limit, then the steps from the first step up to upper limit +
// added steps. With letters (type 3) each step gives one row per letter, in scale order;
// without (types 1 and 2) pass nullptr and each step gives one row. Throws Failure when an
// added step is due under PercentOfPitch without a percent, or under DecreasingPercent with an
// interval below 1 or without a decrement.
void appendGradeSteps(const GradeInput& in, const AddedStepRule& rule, const std::vector<ScaleLetter>* letters,
                      std::vector<StepAmount>& out);

}  // namespace wage::design
