#pragma once
// Free text as the company files keep it: lengths counted in bytes as the Japanese code page
// counts them, and the one check every free-text field runs before it is stored.
#include <QString>
#include <optional>

namespace text {

// Length of a text in bytes as the Japanese code page counts it: ASCII and half-width
// katakana one byte, every other character two (a character outside the Basic Multilingual
// Plane, a surrogate pair, counts two).
int byteLength(const QString& text);
// Whether every character is one byte in that count (IsSingleByteText).
bool isSingleByteText(const QString& text);

// Whether the text holds half of a surrogate pair without its other half (pasted from a
// broken source). No file can keep such a text as it is: stored, it would lose the
// character after it, so it is refused wherever text is stored.
bool hasLoneSurrogate(const QString& text);

// The text's first `units` UTF-16 units or fewer: a character made of a surrogate pair that the
// cut would halve is left out whole.
QString leftWhole(const QString& text, int units);

// Whether the text holds a control character (a line break, a tab, NUL, ...), a line or
// paragraph separator (U+2028, U+2029) or the object replacement character (U+FFFC): pasted into
// a one-line box it shows as a blank but would be stored as it is, so a free-text field refuses it.
bool hasControlCharacter(const QString& text);

// What a box takes that holds no Japanese text: a number (a code, a count, an amount), a date, or
// a postal code, phone or fax number (digits with hyphens, parentheses and the like).
enum class Entry { Number, Date, Phone };

// The text as such a box takes it when it arrives in the forms an input method makes (committed,
// or pasted from a Japanese text): full-width letters, digits and signs (０-９, ，, ．, ／, －,
// ...) become their ASCII forms and the ideographic space a blank; the marks an input method
// makes of "-" (ー, ｰ, ‐, ‑, ‒, –, —, ―, −) become "-", and 、 and 。 become "," and "."; in a
// date the middle dots ・ and ･ become "/". Every character maps to one, so a caret position
// stays where it was; every other character is left as it is.
QString halfWidthEntry(const QString& text, Entry entry);

// The key by which a kana reading (フリガナ) is compared, the same however the reading was typed:
// hiragana, full-width and half-width katakana give one kana ("ﾔﾏﾀﾞ", "ヤマダ" and "やまだ" the
// same key); a voiced or semi-voiced mark is kept as a mark of its own after its kana, whether
// typed with it (ダ, だ) or after it (ﾀﾞ, た゛), so that a beginning that stops before the mark
// ("ﾔﾏﾀ") still begins the voiced reading, as it does in half-width kana; the long-vowel mark and
// the dashes and hyphens typed for it (ｰ, ー, -, －, ‐, ―, ...) are one mark; blanks (half and
// full width) are left out, so "ﾔﾏﾀﾞﾀ" begins "ﾔﾏﾀﾞ ﾀﾛｳ"; full-width letters and digits are their
// ASCII forms and letters are taken without regard to case. Small kana stay apart from large
// (ｬ, ャ and ゃ are one, but not や). Only for comparing: the key is never shown or stored.
QString readingKey(const QString& reading);

// How a free-text limit counts: in bytes as above (the limits the screens set on their boxes),
// or in characters (the width of a column that holds the text).
enum class Count { Bytes, Characters };

// The refusal of a free-text field before it is stored (ValidateTextField): not empty unless
// allowed, no double or single quote, no half of a surrogate pair nor control character, within
// the limit. The message (shown under the title "入力のエラー" by text::checkFreeText of
// screens/fields.h), with the label appended as "･･･会社名", or nullopt when the text passes.
std::optional<QString> freeTextRefusal(const QString& text, int maxLength, bool allowEmpty, const QString& label,
                                       Count count = Count::Bytes);

}  // namespace text
