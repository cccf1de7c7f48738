#pragma once
// Fills a name's kana reading box by itself while the name is typed. Characters typed with
// the input method closed go to the reading box as they are; when the input method commits
// a converted name, the kana it was composed from (the last all-kana composition text) goes
// there, converted to the chosen kana form. The employee record and family forms use it.
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

namespace reading {

// Conversion bits of a reading, summed: 4 half-width to full-width, 8 full-width to half-width,
// 16 hiragana to katakana, 32 katakana to hiragana. The kana-form options use 8 ("半角ｶﾀｶﾅ"),
// 4 ("全角カタカナ") and 36 ("全角ひらがな").
enum ReadingConversion : int { kToFullWidth = 4, kToHalfWidth = 8, kToKatakana = 16, kToHiragana = 32 };

// Full-width letters, digits, symbols, the ideographic space and katakana to half-width
// ("ガ" to "ｶﾞ", "。" to "｡"); characters with no half-width form (hiragana, kanji) stay.
QString toHalfWidth(const QString& text);
// Half-width to full-width; a half-width kana followed by a voiced mark becomes one
// character ("ｶﾞ" to "ガ").
QString toFullWidth(const QString& text);
QString toHiragana(const QString& text);  // full-width katakana to hiragana
QString toKatakana(const QString& text);  // hiragana to full-width katakana
// Applies the conversion bits: hiragana to katakana, then the width, then katakana to
// hiragana.
QString convertReading(const QString& text, int conversion);
// Whether the text is not empty and every character is a kana, a voiced or sound mark, the
// long-vowel mark or the middle dot (full-width or half-width).
bool isKanaText(const QString& text);

// The kana form of captured readings (the chosen reading mode); 0 counts as 8.
void setReadingMode(int conversion);
int readingMode();

// Watches one name box and fills its reading box. It lives as a child of the name box.
class ReadingCapture : public QObject {
    Q_OBJECT
public:
    // Installs itself as an event filter of the name box (removed again when it is deleted).
    ReadingCapture(QLineEdit* nameBox, QLineEdit* readingBox);

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* readingBox() const { return reading_; }
    void setReadingBox(QLineEdit* readingBox) { reading_ = readingBox; }

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void characterTyped(const QString& text);
    void inputMethod(const QString& commit, const QString& preedit);
    void addReading(const QString& text);

    QLineEdit* name_;
    QPointer<QLineEdit> reading_;
    QString lastKana_;  // the last all-kana composition text of the current composition
};

// Starts watching the name box for the reading box (again: only the reading box changes).
// Each form hooks its own pair; several boxes can be watched at the same time.
void hookReadingCapture(QLineEdit* nameBox, QLineEdit* readingBox);
// Stops watching the name box.
void unhookReadingCapture(QLineEdit* nameBox);
// The capture of a name box, or nullptr.
ReadingCapture* readingCaptureOf(QLineEdit* nameBox);
// What follows every key press in a watched name box: when the name is now empty, the
// reading is emptied too.
void captureReading(QLineEdit* nameBox, QLineEdit* readingBox);

}  // namespace reading
