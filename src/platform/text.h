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

// The check of a free-text field before it is stored (ValidateTextField): not empty unless
// allowed, no double or single quote, within the byte limit. Shows at most one message (title
// "入力のエラー", critical icon) and returns false after a refusal. The label is appended to
// the message, as "･･･会社名".
bool checkFreeText(const QString& text, int maxBytes, bool allowEmpty, const QString& label);
// The message that check shows (title "入力のエラー"), or nullopt when the text passes.
std::optional<QString> freeTextRefusal(const QString& text, int maxBytes, bool allowEmpty, const QString& label);

}  // namespace text
