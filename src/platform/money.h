#pragma once
// Money: an exact amount in yen, held as a 64-bit count of 1/10000 yen. There is no floating
// point arithmetic on money outside the conversion from a stored or typed value.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money yen(std::int64_t y) { return Money(y * kScale); }
    // A stored value: integer, real (rounded half away from zero to 1/10000 yen) or numeric
    // text. Null or empty gives 0.
    static Money fromVariant(const QVariant& v);
    // Typed text: optional sign, digits with or without grouping commas, optional fraction of
    // up to four digits ("-1,234", "12000", "0.5"). Anything else is refused.
    static std::optional<Money> parse(const QString& text);
    // Typed text as a box's range check reads it: as parse(), except that a number of more
    // whole digits than an amount holds (15 or more, leading zeros not counted) gives the
    // largest amount of its sign instead of nothing, so that the box refuses it as beyond its
    // range rather than as no number.
    static std::optional<Money> parseForRange(const QString& text);

    constexpr std::int64_t raw() const { return raw_; }
    // Whole yen, truncated toward zero.
    constexpr std::int64_t wholeYen() const { return raw_ / kScale; }
    constexpr bool isWhole() const { return raw_ % kScale == 0; }
    double toDouble() const { return double(raw_) / kScale; }
    // The value to store: an integer for whole amounts, a real number otherwise.
    QVariant toVariant() const;

    constexpr Money operator+(Money o) const { return Money(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return Money(raw_ - o.raw_); }
    constexpr Money operator-() const { return Money(-raw_); }
    constexpr Money operator*(std::int64_t n) const { return Money(raw_ * n); }
    Money& operator+=(Money o) { raw_ += o.raw_; return *this; }
    Money& operator-=(Money o) { raw_ -= o.raw_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

    // Formats: "##,##0" and "#,##0" (grouped whole yen, rounded half up), "##,##0.00"
    // (grouped, two decimals), "0" (plain whole yen). A fraction is rounded half away from zero.
    QString format(const QString& pattern = QStringLiteral("##,##0")) const;

private:
    constexpr explicit Money(std::int64_t raw) : raw_(raw) {}
    static std::optional<Money> read(const QString& text, bool saturate);
    std::int64_t raw_ = 0;
};

// A ratio shown as a percentage with two decimals: "0.00%" (12.345% → "12.35%").
QString formatPercent(double ratio);

// The rounding unit of a design (`C2014Tani.単位`): "0" 1 yen, "1" 10 yen, "2" 100 yen,
// "3" 1000 yen. Any other code has no rounding and no ceiling.
namespace rounding {
enum class Unit { Yen1, Yen10, Yen100, Yen1000 };
// The unit of a stored code; nullopt for any other text.
std::optional<Unit> unitOf(const QString& code);
QString storedCode(Unit unit);
// trunc((x + u/2) / u) × u, truncated toward zero: positive amounts round half up; with the
// 10-yen unit -4 gives 0 and -16 gives -10. Other codes return x unchanged.
Money roundToUnit(Money x, const QString& unitCode);  // RoundToUnit
// The unit's ceiling (99,999,999 / 99,999,990 / 99,999,900 / 99,999,000); none for other codes.
std::optional<Money> ceiling(const QString& unitCode);
// The refusal text of the ceiling ("1～99,999,990を入力してください。"); empty for other codes.
QString ceilingText(const QString& unitCode);
// Whether roundToUnit(maximum) stays within the ceiling (true for other codes).
bool withinCeiling(Money maximum, const QString& unitCode);
}  // namespace rounding
