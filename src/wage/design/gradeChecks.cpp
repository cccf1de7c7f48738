/*
 * Checks and normalises the texts of the grade-table boxes without touching a screen or a
 * database. The step checks share one pattern: an empty text is refused first, then wholeNumber
 * decides whether it is a number, and only then are the bounds compared. Pitches go through Money
 * instead and treat an empty box as 0.
 */
#include "wage/design/gradeChecks.h"

#include <QRegularExpression>
#include <algorithm>

namespace wage::design {
namespace {

const QString kEmpty = QStringLiteral("未入力は許されません。");
const QString kNotANumber = QStringLiteral("数字以外は許されません。 ");
const Money kLargestPitch = Money::yen(9999999);

}  // namespace

std::optional<int> wholeNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+$"));
    if (!re.match(text).hasMatch()) return std::nullopt;
    // More digits than any of these boxes takes stand beyond every range, small enough to add.
    constexpr std::int64_t kBeyond = 1000000000;
    // The limit keeps sums within int: checkAddedSteps may add two clamped values, at most
    // 2,000,000,000, below the int maximum of 2,147,483,647.
    return int(std::clamp(Money::parseForRange(text)->wholeYen(), -kBeyond, kBeyond));
}

// With a first step of 1, the texts "1" and "-99" pass while "2" and "-100" are refused.
std::optional<QString> checkLowerStep(const QString& text, int firstStep) {
    if (text.isEmpty()) return kEmpty;
    const auto v = wholeNumber(text);
    if (!v) return kNotANumber;
    if (*v > firstStep) return QString::number(firstStep) + QStringLiteral("以下を入力してください。");
    if (*v < -99) return QStringLiteral("-99以上を入力してください。");
    return std::nullopt;
}

std::optional<QString> checkUpperStep(const QString& text, int standardPromotionStep) {
    if (text.isEmpty()) return kEmpty;
    const auto v = wholeNumber(text);
    if (!v) return kNotANumber;
    if (*v > 999) return QStringLiteral("999以下を入力してください。");
    if (*v < standardPromotionStep) return QString::number(standardPromotionStep) + QStringLiteral("以上を入力してください。");
    return std::nullopt;
}

std::optional<QString> checkAddedSteps(const QString& text, const QString& upperText) {
    if (text.isEmpty()) return kEmpty;
    const auto v = wholeNumber(text);
    if (!v) return kNotANumber;
    // With an upper limit of 990, adding 10 would reach 1000, so the message allows 9 at most. An
    // upper box without a number sets no bound here; checkUpperStep refuses that box itself.
    if (const auto upper = wholeNumber(upperText); upper && *upper + *v > 999)
        return QString::number(999 - *upper) + QStringLiteral("以下を入力してください。");
    if (*v < 0) return QStringLiteral("0以上を入力してください。");
    return std::nullopt;
}

std::optional<QString> checkStageIncrement(const QString& text) {
    if (text.isEmpty()) return kEmpty;
    const auto v = wholeNumber(text);
    if (!v) return kNotANumber;
    if (*v < -20 || *v > 20) return QStringLiteral("-20～20を入力してください。");
    return std::nullopt;
}

std::optional<Money> letterPitchValue(const QString& text) {
    if (text.isEmpty()) return Money();
    return Money::parse(text);
}

std::optional<QString> checkLetterPitch(const QString& text) {
    const auto v = text.isEmpty() ? Money() : Money::parseForRange(text);
    if (!v) return kNotANumber;
    if (*v < Money() || *v > kLargestPitch) return QStringLiteral("9,999,999以下を入力してください。");
    return std::nullopt;
}

// Meant for text that has passed its check: a number too long for wholeNumber would come back as
// the clamped value. Text that is no number is returned unchanged.
QString normalizedStep(const QString& text) {
    const auto v = wholeNumber(text);
    return v ? QString::number(*v) : text;
}

QString normalizedPitch(const QString& text) {
    const auto v = letterPitchValue(text);
    return v ? v->format(QStringLiteral("##,##0")) : text;
}

}  // namespace wage::design
