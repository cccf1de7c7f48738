/*
 * Converts Japanese text between kana and width forms and uses this to build a name's reading
 * while the name is typed. A ReadingCapture sees the name box's events before the box does: plain
 * keys go through characterTyped to the end of the reading, unconverted. Input method events go
 * through inputMethod, which remembers the kana being composed and, on commit, hands a reading to
 * addReading. That step converts it by readingMode, one setting shared by every capture.
 */
#include "platform/screens/readingCapture.h"

#include "platform/text.h"


#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace reading {
namespace {

// Half-width kana U+FF61..U+FF9F and their full-width forms, position by position.
constexpr char16_t kHalfFirst = 0xFF61;
// A character's index here is its offset from U+FF61, and both width conversions rely on it: ア is
// at 16, so its half-width form is U+FF71. Inserting, dropping or reordering a character breaks
// the mapping.
const QStringView kFullOfHalf =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
// Kana whose voiced form is the next code point (plus ウ, ワ and ヲ, whose voiced forms lie
// elsewhere), and those whose semi-voiced form is two further on.
const QStringView kVoicable = u"カキクケコサシスセソタチツテトハヒフヘホ";
const QStringView kSemiVoicable = u"ハヒフヘホ";
constexpr char16_t kVoicedMark = 0xFF9E;      // ﾞ
constexpr char16_t kSemiVoicedMark = 0xFF9F;  // ﾟ

struct OddVoiced {
    char16_t plain, voiced;
};
constexpr OddVoiced kOddVoiced[] = {{u'ウ', u'ヴ'}, {u'ワ', u'ヷ'}, {u'ヲ', u'ヺ'}};

// The half-width form of a full-width kana without marks, or 0.
char16_t halfKana(char16_t c) {
    const qsizetype i = kFullOfHalf.indexOf(QChar(c));
    return i < 0 ? 0 : char16_t(kHalfFirst + i);
}

bool isKana(char16_t c) {
    return (c >= 0x3041 && c <= 0x3096) || (c >= 0x309B && c <= 0x309E) || (c >= 0x30A1 && c <= 0x30FE) ||
           (c >= 0xFF65 && c <= 0xFF9F);
}

}  // namespace

QString toHalfWidth(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == 0x3000) {
            out += QLatin1Char(' ');
        } else if (c >= 0xFF01 && c <= 0xFF5E) {
            out += QChar(char16_t(c - 0xFEE0));
        } else if (const char16_t h = halfKana(c)) {
            out += QChar(h);
        } else if (kVoicable.contains(QChar(char16_t(c - 1)))) {
            // ガ (U+30AC) is one past カ (U+30AB), so it becomes ｶ and a separate voiced mark.
            out += QChar(halfKana(c - 1));
            out += QChar(kVoicedMark);
        } else if (kSemiVoicable.contains(QChar(char16_t(c - 2)))) {
            out += QChar(halfKana(c - 2));
            out += QChar(kSemiVoicedMark);
        } else {
            bool odd = false;
            for (const OddVoiced& o : kOddVoiced) {
                if (o.voiced != c) continue;
                out += QChar(halfKana(o.plain));
                out += QChar(kVoicedMark);
                odd = true;
            }
            if (!odd) out += ch;
        }
    }
    return out;
}

QString toFullWidth(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u' ') {
            out += QChar(char16_t(0x3000));
        } else if (c >= 0x21 && c <= 0x7E) {
            out += QChar(char16_t(c + 0xFEE0));
        } else if (c >= kHalfFirst && c <= 0xFF9F) {
            char16_t full = kFullOfHalf.at(c - kHalfFirst).unicode();
            const char16_t next = i + 1 < text.size() ? text.at(i + 1).unicode() : 0;
            if (next == kVoicedMark) {
                if (kVoicable.contains(QChar(full))) {
                    full = char16_t(full + 1);
                    // The mark is now part of this kana, so the loop must skip it. A mark that
                    // combines with nothing is not skipped and becomes a character of its own: ｱﾞ
                    // gives ア゛.
                    ++i;
                } else {
                    for (const OddVoiced& o : kOddVoiced)
                        if (o.plain == full) {
                            full = o.voiced;
                            ++i;
                        }
                }
            } else if (next == kSemiVoicedMark && kSemiVoicable.contains(QChar(full))) {
                full = char16_t(full + 2);
                ++i;
            }
            out += QChar(full);
        } else {
            out += QChar(c);
        }
    }
    return out;
}

QString toHiragana(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        // Katakana lie 0x60 above hiragana: カ (U+30AB) becomes か (U+304B). ー and ヷ to ヺ are
        // outside these ranges and stay, as does half-width kana.
        if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE) ch = QChar(char16_t(c - 0x60));
    }
    return out;
}

QString toKatakana(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E) ch = QChar(char16_t(c + 0x60));
    }
    return out;
}

QString convertReading(const QString& text, int conversion) {
    QString out = text;
    if (conversion & kToKatakana) out = toKatakana(out);
    // Width comes before hiragana because toHiragana changes only full-width katakana: with 36, ｶﾞ
    // becomes ガ and then が. If both width bits are set, full-width wins.
    if (conversion & kToFullWidth) out = toFullWidth(out);
    else if (conversion & kToHalfWidth) out = toHalfWidth(out);
    if (conversion & kToHiragana) out = toHiragana(out);
    return out;
}

bool isKanaText(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar ch : text)
        if (!isKana(ch.unicode())) return false;
    return true;
}

namespace {
int gConversion = 0;  // gImeReadingConversion
}  // namespace

void setReadingMode(int conversion) { gConversion = conversion; }

int readingMode() { return gConversion == 0 ? int(kToHalfWidth) : gConversion; }

// --- the capture -----------------------------------------------------------------------------

ReadingCapture::ReadingCapture(QLineEdit* nameBox, QLineEdit* readingBox)
    : QObject(nameBox), name_(nameBox), reading_(readingBox) {
    name_->installEventFilter(this);
}

bool ReadingCapture::eventFilter(QObject* watched, QEvent* e) {
    // reading_ is a QPointer, so it turns null when the reading box is destroyed, and the capture
    // then does nothing.
    if (watched != name_ || !reading_) return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        // A key that reaches the box itself was not taken by an open input method.
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) characterTyped(k->text());
        break;
    }
    case QEvent::KeyRelease:
        // Done on release because at the key press the box has not yet handled the key, and its
        // text would still be the old one.
        captureReading(name_, reading_);
        break;
    case QEvent::InputMethod: {
        const auto* im = static_cast<QInputMethodEvent*>(e);
        inputMethod(im->commitString(), im->preeditString());
        break;
    }
    default:
        break;
    }
    // The name box always handles the event itself.
    return false;
}

void ReadingCapture::characterTyped(const QString& text) {
    QString add;
    // Keys such as Backspace, Enter and Delete can carry a control character as their text; it
    // must not enter the reading.
    for (const QChar ch : text)
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F) add += ch;
    if (!add.isEmpty()) reading_->setText(reading_->text() + add);
}

void ReadingCapture::inputMethod(const QString& commit, const QString& preedit) {
    if (!commit.isEmpty()) {
        // A result that narrows to single-byte characters (katakana, letters, digits) is its
        // own reading; any other result is read from the kana it was composed from.
        QString add;
        // For 山田 composed from やまだ, the remembered kana gives ヤマダ; it is made katakana first
        // because toHalfWidth leaves hiragana alone, and mode 8 then yields ﾔﾏﾀﾞ. Where no branch
        // applies, add stays empty and the reading is left unchanged.
        if (text::isSingleByteText(toHalfWidth(commit))) add = commit;
        else if (!lastKana_.isEmpty()) add = toKatakana(lastKana_);
        else if (isKanaText(commit)) add = toKatakana(commit);
        lastKana_.clear();
        addReading(add);
    }
    // Runs after the commit because one event can both commit text and start the next composition.
    // Once the preedit turns to kanji it is neither kana nor empty, so the kana before it is kept
    // for the commit.
    if (isKanaText(preedit)) lastKana_ = preedit;
    else if (preedit.isEmpty()) lastKana_.clear();  // composition ended or was cancelled
}

void ReadingCapture::addReading(const QString& text) {
    if (text.isEmpty()) return;
    const QString add = convertReading(text, readingMode());
    // The caret before the result goes in: at the very start the reading goes in front.
    const int caret = name_->hasSelectedText() ? name_->selectionStart() : name_->cursorPosition();
    // A caret anywhere past 0, even in the middle of the name, adds at the end.
    reading_->setText(caret > 0 ? reading_->text() + add : add + reading_->text());
}

ReadingCapture* readingCaptureOf(QLineEdit* nameBox) {
    return nameBox ? nameBox->findChild<ReadingCapture*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void hookReadingCapture(QLineEdit* nameBox, QLineEdit* readingBox) {
    if (!nameBox || !readingBox) return;
    // A second capture on the same box would add each typed character twice, so an existing one is
    // given the new reading box instead.
    if (ReadingCapture* c = readingCaptureOf(nameBox)) c->setReadingBox(readingBox);
    else new ReadingCapture(nameBox, readingBox);
}

void unhookReadingCapture(QLineEdit* nameBox) { delete readingCaptureOf(nameBox); }

void captureReading(QLineEdit* nameBox, QLineEdit* readingBox) {
    if (nameBox && readingBox && nameBox->text().isEmpty()) readingBox->clear();
}

}  // namespace reading
