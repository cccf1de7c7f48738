/*
 * Tests one typed text against the limits of its input and words the refusal. refusalOf() takes
 * the range and both messages from limitsOf(), parses the text and goes through its checks in
 * order: empty, not a number, too low, too high. The first that applies decides.
 */
#include "wage/person/wageDecisionChecks.h"

#include "platform/money.h"

namespace wage::person {
namespace {

const QString kTitle = QStringLiteral("入力エラー");

struct Limits {
    std::int64_t lowest, highest;
    QString belowText, aboveText;
};

// The switch has no default, so an enumerator added without its own case would get limits of 0 to
// 0 and empty messages from the last return.
Limits limitsOf(DecisionInput input) {
    switch (input) {
    case DecisionInput::DeemedAge:
        return {0, 99, QStringLiteral("正の整数を入力してください。･･･みなし年齢"), QStringLiteral("99以下を入力してください。･･･みなし年齢")};
    case DecisionInput::DeemedService:
        return {0, 99, QStringLiteral("正の整数を入力してください。･･･みなし勤続年数"),
                QStringLiteral("99以下を入力してください。･･･みなし勤続年数")};
    case DecisionInput::Grade:
        return {0, 20, QStringLiteral("正の整数を入力してください。･･･等級"), QStringLiteral("20以下を入力してください。･･･等級")};
    case DecisionInput::PayStep:
        return {-99, 999, QStringLiteral("-99以上を入力してください。･･･号俸"), QStringLiteral("999以下を入力してください。･･･号俸")};
    case DecisionInput::AdjustmentPay:
        return {-9999999, 9999999, QStringLiteral("-9,999,999～9,999,999を入力してください。"),
                QStringLiteral("-9,999,999～9,999,999を入力してください。")};
    case DecisionInput::Amount:
        return {0, 99999999, QStringLiteral("正の整数を入力してください。"), QStringLiteral("1～99,999,999を入力してください。")};
    }
    return {};
}

}  // namespace

std::optional<Refusal> refusalOf(DecisionInput input, const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const Limits l = limitsOf(input);
    const std::optional<Money> number = Money::parseForRange(text);
    if (!number) return Refusal(QStringLiteral("数字以外は許されません。 "), kTitle);
    // For Grade, 0 and 20 pass, -1 gets the lower message and 21 the upper one.
    if (*number < Money::yen(l.lowest)) return Refusal(l.belowText, kTitle);
    if (*number > Money::yen(l.highest)) return Refusal(l.aboveText, kTitle);
    return std::nullopt;
}

Refusal duplicateAllowance() { return Refusal(QStringLiteral("手当が重複しています。"), QStringLiteral("手当選択エラー")); }

}  // namespace wage::person
