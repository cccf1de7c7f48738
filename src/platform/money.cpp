/*
 * Reads, rounds and prints amounts of money held as whole numbers of 1/10000 yen. Text goes
 * through read(), which parse() and parseForRange() share and which differs between them only for
 * a number that is too long. Printing rounds with roundRaw() and sets the commas with group(). The
 * rounding functions turn a stored code into a unit of 1, 10, 100 or 1000 yen; an unknown code
 * counts as 0, which means no rounding and no ceiling.
 */
#include "platform/money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

QString group(std::int64_t n) {
    const bool neg = n < 0;
    QString digits = QString::number(neg ? -n : n);
    // Works from the right, so that an inserted comma does not shift the places still to come:
    // 1234567 gets one at 4, then one at 1, and becomes 1,234,567.
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return neg ? QLatin1Char('-') + digits : digits;
}

// The number of `step` raw units nearest to a raw amount, half away from zero.
std::int64_t roundRaw(std::int64_t raw, std::int64_t step) {
    const std::int64_t half = step / 2;
    return raw >= 0 ? (raw + half) / step : -((-raw + half) / step);
}

}  // namespace

Money Money::fromVariant(const QVariant& v) {
    if (v.isNull()) return Money();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Money::yen(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Money(std::llround(v.toDouble() * kScale));
    default: {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return Money();
        // Tried first because it takes the decimal digits exactly. Text that it refuses, such as
        // 1.23456, goes through a double: 12345.6 raw units round to 12346.
        if (auto m = parse(s)) return *m;
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? Money(std::llround(d * kScale)) : Money();
    }
    }
}

std::optional<Money> Money::parse(const QString& text) { return read(text, false); }

std::optional<Money> Money::parseForRange(const QString& text) { return read(text, true); }

std::optional<Money> Money::read(const QString& text, bool saturate) {
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.(\\d{1,4}))?$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    QString whole = m.captured(2);
    whole.remove(QLatin1Char(','));
    while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
    // Fourteen digits times 10000 stay below the 64-bit limit of about 9.22e18, while fifteen may
    // pass it. Leading zeros are already gone and do not count.
    if (whole.size() > 14) {
        if (!saturate) return std::nullopt;
        const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
        return Money(negative ? -largest : largest);
    }
    std::int64_t raw = whole.toLongLong() * kScale;
    QString frac = m.captured(3);
    // Padding on the right turns the fraction into 1/10000 yen: ".5" becomes 5000 and ".05"
    // becomes 0500, which is 500.
    if (!frac.isEmpty()) raw += frac.leftJustified(4, QLatin1Char('0')).toLongLong();
    if (negative) raw = -raw;
    return Money(raw);
}

QVariant Money::toVariant() const {
    if (isWhole()) return QVariant::fromValue<qlonglong>(raw_ / kScale);
    return QVariant(double(raw_) / kScale);
}

QString Money::format(const QString& pattern) const {
    if (pattern == QLatin1String("##,##0.00") || pattern == QLatin1String("#,##0.00")) {
        const std::int64_t cents = roundRaw(raw_, 100);  // in 1/100 yen
        const std::int64_t whole = cents / 100;
        const int frac = int(std::llabs(cents % 100));
        QString s = group(whole) + QLatin1Char('.') + QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
        // A whole part of 0 has lost the sign: -0.50 yen gives -50 cents and a whole part of 0.
        if (cents < 0 && whole == 0) s.prepend(QLatin1Char('-'));
        return s;
    }
    const std::int64_t whole = roundRaw(raw_, kScale);
    if (pattern == QLatin1String("0")) return QString::number(whole);
    return group(whole);
}

QString formatPercent(double ratio) {
    const double pct = ratio * 100.0;
    // A ratio of 0.08256 is 8.256 percent; 825.6 rounds to 826, which prints as 8.26%.
    const double rounded = std::round(pct * 100.0) / 100.0;
    return QString::number(rounded, 'f', 2) + QLatin1Char('%');
}

namespace rounding {
namespace {
struct UnitCode {
    const char* code;
    std::int64_t yen;
};
constexpr UnitCode kUnits[] = {{"0", 1}, {"1", 10}, {"2", 100}, {"3", 1000}};  // in the order of Unit

std::int64_t unitYen(const QString& code) {
    const std::optional<Unit> unit = unitOf(code);
    return unit ? kUnits[int(*unit)].yen : 0;
}
}  // namespace

std::optional<Unit> unitOf(const QString& code) {
    for (int i = 0; i < int(std::size(kUnits)); ++i)
        if (code == QLatin1String(kUnits[i].code)) return Unit(i);
    return std::nullopt;
}

QString storedCode(Unit unit) { return QString::fromLatin1(kUnits[int(unit)].code); }

Money roundToUnit(Money x, const QString& unitCode) {
    const std::int64_t u = unitYen(unitCode);
    if (u == 0) return x;
    // With code "2" the step is 1,000,000 raw units. 1,250 yen is 12,500,000, plus half a step
    // 13,000,000, which gives 1,300 yen; 1,249 yen falls short of that and gives 1,200.
    const std::int64_t step = u * Money::kScale;
    // C++ integer division truncates toward zero, as the rule asks.
    return Money::fromRaw((x.raw() + step / 2) / step * step);
}

std::optional<Money> ceiling(const QString& unitCode) {
    const std::int64_t u = unitYen(unitCode);
    if (u == 0) return std::nullopt;
    // The integer division leaves the largest multiple of the unit within eight digits: 99,999,900
    // for 100 yen.
    return Money::yen(99999999 / u * u);
}

QString ceilingText(const QString& unitCode) {
    const auto c = ceiling(unitCode);
    if (!c) return {};
    return QStringLiteral("1～%1を入力してください。").arg(c->format());
}

bool withinCeiling(Money maximum, const QString& unitCode) {
    const auto c = ceiling(unitCode);
    // Rounding can lift an amount over the limit: 99,999,950 yen with code "2" becomes
    // 100,000,000, above 99,999,900.
    return !c || roundToUnit(maximum, unitCode) <= *c;
}

}  // namespace rounding
