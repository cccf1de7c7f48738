#pragma once
// The checks of the per-person wage screen's inputs (CheckInputError): the limits of the person
// inputs and per-person amounts, and the duplicate allowance. A check returns the refusal to
// show (title "入力エラー" or "手当選択エラー", critical icon), or nothing when the value passes.
#include "platform/errors.h"

#include <QString>
#include <optional>

namespace wage::person {

enum class DecisionInput {
    DeemedAge,      // みなし年齢: 0 to 99
    DeemedService,  // みなし勤続年数: 0 to 99
    Grade,          // 等級: 0 to 20
    PayStep,        // 号俸: -99 to 999
    AdjustmentPay,  // 調整給: -9,999,999 to 9,999,999
    Amount,         // a per-person amount: 0 to 99,999,999
};

// An empty text passes (the adjustment pay's box then shows "0"). A number may carry grouping
// commas and a fraction; the bounds are inclusive.
std::optional<Refusal> refusalOf(DecisionInput input, const QString& text);

// The refusal of an allowance that another row already holds.
Refusal duplicateAllowance();

}  // namespace wage::person
