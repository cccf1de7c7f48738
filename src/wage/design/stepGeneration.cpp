#include "wage/design/stepGeneration.h"

#include "platform/errors.h"

#include <cmath>

namespace wage::design {
namespace {

using Wide = __int128;

// trunc(numerator / denominator + 0.5 yen) in whole yen, the numerator in 1/10000 yen
// (denominator > 0): the original's Fix(x + 0.5), half up for positive amounts, worked out
// exactly instead of in floating point.
Money fixHalfUp(Wide numerator, Wide denominator) {
    const Wide scale = Money::kScale;
    const Wide yen = (numerator + scale / 2 * denominator) / (scale * denominator);
    return Money::yen(std::int64_t(yen));
}

// numerator / denominator (denominator > 0) to the nearest whole number, a half to the even
// neighbour, as the original's conversion to currency rounds.
std::int64_t roundHalfEven(Wide numerator, Wide denominator) {
    Wide q = numerator / denominator;
    const Wide r = numerator % denominator;
    const Wide twice = 2 * (r < 0 ? -r : r);
    if (twice > denominator || (twice == denominator && q % 2 != 0)) q += numerator < 0 ? -1 : 1;
    return std::int64_t(q);
}

const std::vector<ScaleLetter> kNoLetters;

// The amount of the added step after one of `amount`; `count` added steps came before it and
// `percent` is DecreasingPercent's running percent (from 100), lowered here at each interval.
Money nextAddedStepAmount(Money amount, Money pitch, const AddedStepRule& rule, int count, int& percent) {
    switch (rule.kind) {
    case AddedStepRule::Kind::FullPitch: return amount + pitch;
    case AddedStepRule::Kind::PercentOfPitch: {
        if (!rule.percent)
            throw Failure(QStringLiteral("追加号俸の追加ピッチ率が設定されていません。"),
                          QStringLiteral("追加ピッチ率 is empty."));
        // The percent as a number of 1/10000 percent.
        const Wide p = std::llround(*rule.percent * 10000);
        return fixHalfUp(Wide(amount.raw()) * 1000000 + Wide(pitch.raw()) * p, 1000000);
    }
    case AddedStepRule::Kind::DecreasingPercent: {
        if (rule.interval < 1)
            throw Failure(QStringLiteral("追加号俸の逓減号数が正しくありません。"),
                          QStringLiteral("逓減号数 %1 では逓減率を割り振れません。").arg(rule.interval));
        if (!rule.decrement)
            throw Failure(QStringLiteral("追加号俸の逓減率が設定されていません。"), QStringLiteral("逓減率 is empty."));
        if (count % rule.interval == 0) {
            const double next = std::nearbyint(double(percent) - *rule.decrement);
            if (!(next >= -32768 && next <= 32767))
                throw Failure(QStringLiteral("追加号俸の逓減率が正しくありません。"),
                              QStringLiteral("逓減率 %1 で率が範囲を超えます。").arg(*rule.decrement));
            percent = int(next);
        }
        if (percent < 0) return amount;
        // The share in 1/10000 yen, rounded as the original's currency is, then the sum half up.
        const std::int64_t share = roundHalfEven(Wide(pitch.raw()) * percent, 100);
        return fixHalfUp(Wide(amount.raw()) + share, 1);
    }
    }
    return amount;
}

}  // namespace

AddedStepRule AddedStepRule::fromCode(int code, std::optional<double> percent, int interval,
                                      std::optional<double> decrement) {
    AddedStepRule r;
    r.kind = code == 1 ? Kind::FullPitch : code == 2 ? Kind::PercentOfPitch : Kind::DecreasingPercent;
    r.percent = percent;
    r.interval = interval;
    r.decrement = decrement;
    return r;
}

Money stepPitch(GradeTableType type, Money raise, int standardStepsPerYear) {
    if (type != GradeTableType::PayStepsCumulativeEvaluation) return raise;
    if (raise == Money()) return Money();
    if (standardStepsPerYear == 0)
        throw Failure(QStringLiteral("級内昇給額を昇給号数に割り振れません。"),
                      QStringLiteral("設計上標準昇号が 0 です（級内昇給額 %1）。").arg(raise.format()));
    Wide n = raise.raw(), d = standardStepsPerYear;
    if (d < 0) n = -n, d = -d;
    return fixHalfUp(n, d);
}

Money belowFirstBase(GradeTableType type, Money firstAmount) {
    if (type != GradeTableType::PayStepsCumulativeEvaluation) return firstAmount;
    // Int(): the largest whole amount not above.
    std::int64_t raw = firstAmount.raw();
    std::int64_t yen = raw / Money::kScale;
    if (raw % Money::kScale < 0) --yen;
    return Money::yen(yen);
}

const std::vector<ScaleLetter>& scaleLetters(const QString& scaleCode) {
    static const std::vector<std::vector<ScaleLetter>> scales = {
        {{"S", 4}, {"A", 3}, {"B", 2}, {"C", 1}, {"D", 0}, {"E", -1}, {"F", -2}, {"G", -3}, {"H", -4}},  // NineFromS
        {{"S", 3}, {"A", 2}, {"B", 1}, {"C", 0}, {"D", -1}, {"E", -2}, {"F", -3}},                      // SevenFromS
        {{"S", 2}, {"A", 1}, {"B", 0}, {"C", -1}, {"D", -2}},                                            // FiveFromS
        {{"A", 3}, {"B", 2}, {"C", 1}, {"D", 0}, {"E", -1}, {"F", -2}, {"G", -3}},                      // SevenFromA
        {{"A", 2}, {"B", 1}, {"C", 0}, {"D", -1}, {"E", -2}},                                            // FiveFromA
        {{"A", 1}, {"B", 0}, {"C", -1}},                                                                 // ThreeFromA
    };
    bool ok = false;
    const int code = scaleCode.toInt(&ok);
    if (!ok || scaleCode != QString::number(code) || code < 1 || code > 6) return kNoLetters;
    return scales[code - 1];
}

void appendGradeSteps(const GradeInput& in, const AddedStepRule& rule, const std::vector<ScaleLetter>* letters,
                      std::vector<StepAmount>& out) {
    auto write = [&](int step, Money amount) {
        if (!letters) {
            out.push_back({in.grade, step, QString(), amount});
            return;
        }
        for (const ScaleLetter& l : *letters) out.push_back({in.grade, step, l.letter, amount + in.letterPitch * l.multiple});
    };
    // Below the first step, from the step just below it down to the lower limit.
    for (int k = 1; k <= in.firstStep - in.lowerLimit; ++k) write(in.firstStep - k, in.belowBase - in.pitch * k);
    // From the first step up.
    const int last = in.upperLimit + in.addedSteps;
    Money amount = in.firstAmount;
    int added = 0, percent = 100;
    for (int step = in.firstStep; step <= last; ++step) {
        write(step, amount);
        if (step == last) break;
        if (step + 1 <= in.upperLimit) {
            amount += in.pitch;
        } else {
            amount = nextAddedStepAmount(amount, in.pitch, rule, added, percent);
            ++added;
        }
    }
}

}  // namespace wage::design
