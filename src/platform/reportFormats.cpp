/*
 * Turns stored values into printed text and text runs into Qt fonts and alignment flags.
 * formatValue picks the route: a date pattern goes to formatDate, and a number format is parsed by
 * numberPattern, the value read by exactNumber and the two joined in formatRatio. Whatever does
 * not fit its format falls back to plainText, so a mismatch prints the value instead of failing.
 * Numbers travel as integer counts of 1/10000, which keeps sums and rounding free of binary
 * fractions. The layout's totals use the same helpers, so a sum and a field with the same format
 * look alike.
 */
#include "platform/report.h"

#include "platform/dates.h"
#include "platform/fonts.h"
#include "platform/money.h"
#include "platform/reportInternal.h"


#include <cmath>
#include <cstdlib>

// How values and texts look on a report: the formats of fields and functions, the fonts.

namespace report {

// --- Numbers ---------------------------------------------------------------------------------

namespace detail {

std::optional<std::int64_t> exactNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return Money::fromVariant(v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v).raw();
    default: break;
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (auto m = Money::parse(s)) return m->raw();
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return Money::fromVariant(d).raw();
}

// Three outcomes: blank, which the totals skip and do not count; an exact number; or neither,
// which the layout reports as a failure naming the column.
RowSource::Number totalsNumber(const QVariant& v) {
    if (v.isNull()) return {true, {}};
    const std::optional<std::int64_t> exact = exactNumber(v);
    if (!exact && v.toString().trimmed().isEmpty()) return {true, {}};  // a number is never blank
    return {false, exact};
}

// "#,##0.00" gives grouped, minInt 1, minDec 2, maxDec 2. An empty format is accepted and gives a
// pattern of zeros, which prints whole numbers.
std::optional<NumberPattern> numberPattern(const QString& f) {
    NumberPattern p;
    bool afterPoint = false;
    for (QChar c : f) {
        if (c == u'0') {
            if (afterPoint) ++p.minDec, ++p.maxDec;
            else ++p.minInt;
        } else if (c == u'#') {
            // Before the point a "#" asks for nothing, since whole digits are printed however many
            // there are.
            if (afterPoint) ++p.maxDec;
        } else if (c == u',') {
            if (!afterPoint) p.grouped = true;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Values carry four decimals, and formatRatio scales by 10^(4 - maxDec), so a larger maxDec
    // would break its arithmetic.
    p.maxDec = std::min(p.maxDec, 4);
    p.minDec = std::min(p.minDec, p.maxDec);
    return p;
}

// den is 1 for a plain value or the row count for an average, and must not be zero. Example: raw
// 100000 (10) over 3 with two decimals makes step 300, q = (200000 + 300) / 600 = 333, printed as
// "3.33".
QString formatRatio(std::int64_t raw, std::int64_t den, const NumberPattern& p) {
    std::int64_t step = den;
    for (int i = p.maxDec; i < 4; ++i) step *= 10;
    const bool negative = (raw < 0) != (den < 0);
    const std::uint64_t mag = std::uint64_t(std::llabs(raw));
    const std::uint64_t d = std::uint64_t(std::llabs(step));
    // Adding half the divisor before the integer division rounds halves up; working on magnitudes
    // makes that away from zero for negatives too.
    const std::uint64_t q = (2 * mag + d) / (2 * d);
    std::uint64_t scale = 1;
    for (int i = 0; i < p.maxDec; ++i) scale *= 10;
    const std::uint64_t whole = q / scale;
    // Padding keeps the zeros after the point: q 105 at scale 100 leaves 5, which must print as
    // "05". Trailing zeros beyond minDec are then dropped.
    QString frac = p.maxDec ? QStringLiteral("%1").arg(q % scale, p.maxDec, 10, QLatin1Char('0')) : QString();
    while (frac.size() > p.minDec && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // With no "0" before the point, a zero whole part vanishes: 0.5 in "#.00" prints ".50".
    QString digits = whole == 0 && p.minInt == 0 ? QString() : QString::number(whole);
    while (digits.size() < p.minInt) digits.prepend(QLatin1Char('0'));
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567. Zeros added by padding are grouped as well.
    if (p.grouped)
        for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    QString out = digits;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    if (out.isEmpty()) out = QStringLiteral("0");
    // A negative value that rounds to zero prints without a sign: -0.004 in "0.00" gives "0.00".
    if (negative && q != 0) out.prepend(QLatin1Char('-'));
    return out;
}

}  // namespace detail

// --- Formats ---------------------------------------------------------------------------------

namespace {

// One y, m or d outside double quotes is enough, in either case. formatValue asks this before it
// tries the format as a number.
bool isDatePattern(const QString& f) {
    if (f.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0) return true;
    if (f.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) return true;
    bool quoted = false;
    for (QChar c : f) {
        if (c == u'"') quoted = !quoted;
        else if (!quoted && QStringLiteral("yYmMdD").contains(c)) return true;
    }
    return false;
}

// Expects a valid date, which formatValue checks. 5 March 2024 gives "24/3/5" for "yy/m/d" and
// "2024/03/05" for "yyyy/mm/dd".
QString formatDate(const QDate& d, const QString& f) {
    if (f.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0) return dates::longDate(d);
    if (f.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) return d.toString(QStringLiteral("yyyy/MM/dd"));
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == u'"') {
            // Quoted text is copied without its quotes; an unclosed quote runs to the end of the
            // format.
            const int end = f.indexOf(u'"', i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) {
            out += f[i + 1];
            i += 2;
            continue;
        }
        const QChar lower = c.toLower();
        if (lower != u'y' && lower != u'm' && lower != u'd') {
            out += c;
            ++i;
            continue;
        }
        // The length of a run of the same letter, ignoring case, selects the form: three or more y
        // give the full year, two or more m or d a padded number. Month and day names are not
        // produced.
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == lower) ++n;
        i += n;
        if (lower == u'y') out += n >= 3 ? QString::number(d.year()) : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
        else if (lower == u'm') out += n >= 2 ? QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) : QString::number(d.month());
        else out += n >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : QString::number(d.day());
    }
    return out;
}

QString plainText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    default: return v.toString();
    }
}

}  // namespace

// Null prints as nothing, whatever the format. The layout calls this for fields when it measures a
// growing band, and otherwise when a page is first read.
QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    if (format.isEmpty()) return plainText(value);
    if (isDatePattern(format)) {
        QDate d;
        if (value.typeId() == QMetaType::QDate) d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime) d = value.toDateTime().date();
        else {
            // A value that is not a date type is tried as a stored date first, then as one typed
            // by hand.
            d = dates::fromStored(value);
            if (!d.isValid())
                if (auto typed = dates::parse(value.toString())) d = *typed;
        }
        return d.isValid() ? formatDate(d, format) : plainText(value);
    }
    // A trailing "%" shows the number as a percentage: a hundred times its value.
    const bool percent = format.endsWith(QLatin1Char('%'));
    // A lone "%" leaves an empty pattern, so 0.125 prints as "13%".
    const auto pattern = detail::numberPattern(percent ? format.chopped(1) : format);
    const auto number = detail::exactNumber(value);
    if (!pattern || !number) return plainText(value);
    // Multiplying before rounding keeps the decimals: 0.125 is raw 1250, becomes 125000, and in
    // "0.0%" prints "12.5%".
    if (percent) return detail::formatRatio(*number * 100, 1, *pattern) + QLatin1Char('%');
    return detail::formatRatio(*number, 1, *pattern);
}

// --- Fonts -----------------------------------------------------------------------------------

QString fontFace(const QString& name) { return fonts::face(name); }

namespace detail {

QFont qfont(const TextRun& t) {
    QFont f(t.face);
    // A 9 point run gets pixel size 180. Qt rejects sizes of zero or less, hence the minimum of 1.
    f.setPixelSize(std::max(1, int(std::lround(t.size * 20))));  // in twips: 20 to the point
    f.setBold(t.bold);
    f.setItalic(t.italic);
    // Hinting would fit glyphs to a pixel grid and could shift their widths, so that text measured
    // at one resolution no longer fits at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Line breaks in the text still start new lines when wrap is off, because Qt::TextSingleLine is
// not set; naturalWidth relies on this.
int textFlags(const TextRun& t) {
    int flags = Qt::AlignTop | Qt::TextDontClip;
    // wrapAnywhere matters only together with wrap; wrappedNeed sets it when a word is wider than
    // the line.
    if (t.wrap) flags |= t.wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap;
    switch (t.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    }
    return flags;
}

}  // namespace detail

}  // namespace report
