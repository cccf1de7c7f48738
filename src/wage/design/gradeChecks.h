#pragma once
// The checks of the grade-table editors' boxes, without a screen: each takes the box's text
// and the values of its own row it is compared with, and answers with the refusal message
// (shown under the title "入力エラー" with the stop icon), or nothing when the text is accepted.
// The editors run them when the focus leaves a box, and the update runs them again on every
// row before it writes anything.
#include "platform/money.h"

#include <QString>
#include <optional>

namespace wage::design {

inline const QString kInputErrorTitle = QStringLiteral("入力エラー");

// A whole number written with digits and an optional leading minus sign ("-5", "007");
// nothing else (blanks, "+", fractions, a lone "-") counts as a number. One of more digits
// than a box takes reads as a value beyond every box's range (±1,000,000,000).
std::optional<int> wholeNumber(const QString& text);

// 下限: -99 up to the first step.
std::optional<QString> checkLowerStep(const QString& text, int firstStep);
// 上限: the standard promotion step up to 999.
std::optional<QString> checkUpperStep(const QString& text, int standardPromotionStep);
// 追加号数: 0 up to 999 - 上限 (the row's upper-limit box, when it holds a number).
std::optional<QString> checkAddedSteps(const QString& text, const QString& upperText);
// The step increment of an evaluation stage: a whole number from -20 to 20.
std::optional<QString> checkStageIncrement(const QString& text);
// 評価段階間ピッチ: an amount from 0 to 9,999,999 yen (grouping commas and a fraction
// accepted); an empty box counts as 0.
std::optional<QString> checkLetterPitch(const QString& text);

// An accepted step box's text as the boxes show it ("##,##0": "007" -> "7", "-0" -> "0").
QString normalizedStep(const QString& text);
// An accepted pitch box's text as shown: the amount in "##,##0" ("" -> "0", "1500" -> "1,500").
QString normalizedPitch(const QString& text);
// The amount a pitch box denotes (0 for an empty box); nullopt when it is no amount.
std::optional<Money> letterPitchValue(const QString& text);

}  // namespace wage::design
