#pragma once
// Small helpers every form uses: free-text check, whole-year date differences, form placement.
#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

namespace app {

// Length of a text in bytes as the Japanese code page counts it: ASCII and half-width
// katakana one byte, every other character two (a character outside the Basic Multilingual
// Plane, a surrogate pair, counts two).
int byteLength(const QString& text);
// Whether every character is one byte in that count.
bool isSingleByteText(const QString& text);

// The check of every free-text field before it is stored. Shows at most one message (title
// "入力のエラー", critical icon) and returns false after a refusal. The label is appended to
// the message, as "･･･会社名".
bool ValidateTextField(const QString& text, int maxBytes, bool allowEmpty, const QString& label);

// Selects the whole text of a text box.
void SelectAllText(QLineEdit* box);

// Places a form a third of the free space from the top and left of its screen.
void PositionForm(QWidget* form);

// Whole years from one date to another, negative when the second is earlier; an anniversary
// on 29 February falls on 1 March in other years.
int wholeYears(const QDate& from, const QDate& to);
// The same as text ("30", "-1"), for the age and the length of service.
QString ComputeAge(const QDate& from, const QDate& to);
QString ComputeServiceYears(const QDate& from, const QDate& to);

}  // namespace app
