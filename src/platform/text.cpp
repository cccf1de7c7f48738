/*
 * Measures, checks and normalises text one UTF-16 unit at a time, without shared state beyond
 * constant tables. freeTextRefusal joins the checks into one verdict, while halfWidthEntry and
 * readingKey each map a text to a plainer form, one for entry and one for comparison.
 */
#include "platform/text.h"

#include <QList>

#include <algorithm>

namespace text {

namespace {
bool isHalfWidthKatakana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
}  // namespace

int byteLength(const QString& text) {
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A whole pair is consumed here as one character of two bytes; a lone half falls through
        // to the last branch and also counts two. "ｱ漢a" gives 1 + 2 + 1 = 4.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            n += 2;
        } else if (c < 0x80 || isHalfWidthKatakana(c)) {
            n += 1;
        } else {
            n += 2;
        }
    }
    return n;
}

bool isSingleByteText(const QString& text) { return byteLength(text) == text.size(); }

bool hasLoneSurrogate(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        else if (QChar::isSurrogate(c))
            return true;
    }
    return false;
}

QString leftWhole(const QString& text, int units) {
    // Returning here also guarantees that text.at(units) below is within the text.
    if (units >= text.size()) return text;
    if (units > 0 && text.at(units - 1).isHighSurrogate() && text.at(units).isLowSurrogate()) --units;
    return text.left(std::max(units, 0));
}

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph || c == QChar::ObjectReplacementCharacter)
            return true;
    }
    return false;
}

QString halfWidthEntry(const QString& text, Entry entry) {
    static const QStringView dashes = u"ーｰ‐‑‒–—―−";
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        // The full-width forms lie in ASCII order at a fixed distance: "０" (U+FF10) less 0xFEE0 is
        // U+0030, "0".
        if (c >= 0xFF01 && c <= 0xFF5E) ch = QChar(char16_t(c - 0xFEE0));
        else if (c == 0x3000) ch = QLatin1Char(' ');
        else if (dashes.contains(ch)) ch = QLatin1Char('-');
        else if (c == u'、') ch = QLatin1Char(',');
        else if (c == u'。') ch = QLatin1Char('.');
        else if (entry == Entry::Date && (c == u'・' || c == u'･')) ch = QLatin1Char('/');
    }
    return out;
}

QString readingKey(const QString& reading) {
    static const QStringView longVowels = u"ー-‐‑‒–—―−";
    // The compatibility decomposition gives the full-width katakana of half-width kana, the ASCII
    // forms of full-width letters, digits and signs, a blank for the ideographic space, and every
    // voiced or semi-voiced kana or mark as its plain kana followed by the combining mark.
    const QString decomposed = reading.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (QChar ch : decomposed) {
        const char16_t c = ch.unicode();
        // Besides typed blanks this drops the one that the decomposition of a standalone ゛ puts
        // before its combining mark, so "た゛" and "だ" give the same key.
        if (ch.isSpace()) continue;
        // Hiragana sits 0x60 below katakana: ア (U+30A2) becomes あ (U+3042). The long-vowel mark
        // U+30FC is outside the range and goes to the next branch.
        if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD) ch = QChar(char16_t(c - 0x60));  // katakana to hiragana
        else if (longVowels.contains(ch)) ch = QChar(char16_t(0x30FC));
        else ch = ch.toCaseFolded();
        key += ch;
    }
    return key;
}

std::optional<QString> freeTextRefusal(const QString& text, int maxLength, bool allowEmpty, const QString& label,
                                       Count count) {
    // The first rule broken decides the message, so a text that has a quote and is also too long
    // is refused for the quote.
    QString message;
    if (text.isEmpty()) {
        if (allowEmpty) return std::nullopt;
        message = QStringLiteral("未入力は許されません。 ");
    } else if (text.contains(QLatin1Char('"'))) {
        message = QStringLiteral("項目中に \" を含むことはできません。 ");
    } else if (text.contains(QLatin1Char('\''))) {
        message = QStringLiteral("項目中に ' を含むことはできません。 ");
    } else if (hasLoneSurrogate(text) || hasControlCharacter(text)) {
        message = QStringLiteral("項目中に使用できない文字を含むことはできません。 ");
    } else {
        // toUcs4 counts a surrogate pair as one character where byteLength counts two; lone halves
        // have been refused by now. A length equal to maxLength passes.
        const int length = count == Count::Bytes ? byteLength(text) : int(text.toUcs4().size());
        if (length <= maxLength) return std::nullopt;
        message = QStringLiteral("項目の長さ(%1)が制限(%2)を越えています。 ").arg(length).arg(maxLength);
    }
    return message + label;
}

}  // namespace text
