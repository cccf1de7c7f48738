/*
 * Small form helpers. The free-text check measures its input with byteLength and reports a refusal
 * itself, so callers only act on the result. Both text versions of a date difference go through
 * wholeYears and share its anniversary rule.
 */
#include "app/common.h"

#include "platform/frame.h"
#include "platform/ui.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

namespace app {

namespace {
bool isHalfWidthKatakana(char16_t c) { return c >= 0xFF61 && c <= 0xFF9F; }
}  // namespace

int byteLength(const QString& text) {
    int n = 0;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The bounds test must precede the read of the next unit. An unpaired surrogate falls to
        // the last branch and counts two. "Aあｱ" gives 1 + 2 + 1 = 4.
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

bool ValidateTextField(const QString& text, int maxBytes, bool allowEmpty, const QString& label) {
    const QString title = QStringLiteral("入力のエラー");
    QString message;
    if (text.isEmpty()) {
        if (allowEmpty) return true;
        message = QStringLiteral("未入力は許されません。 ");
    } else if (text.contains(QLatin1Char('"'))) {
        message = QStringLiteral("項目中に \" を含むことはできません。 ");
    } else if (text.contains(QLatin1Char('\''))) {
        message = QStringLiteral("項目中に ' を含むことはできません。 ");
    } else {
        // Reached only without quotes, so a text that is both quoted and too long gets the quote
        // message. Ten full-width characters are 20 bytes.
        const int bytes = byteLength(text);
        if (bytes <= maxBytes) return true;
        message = QStringLiteral("項目の長さ(%1)が制限(%2)を越えています。 ").arg(bytes).arg(maxBytes);
    }
    ui::message(message + label, title, ui::Icon::Critical);
    return false;
}

void SelectAllText(QLineEdit* box) {
    if (box) box->setSelection(0, box->text().size());
}

void PositionForm(QWidget* form) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QSize f = form->frameGeometry().size();
    // Adding the screen's origin keeps the form on its own monitor. A 600-wide form on a 1920-wide
    // screen starts 440 from the left.
    form->move(s.left() + (s.width() - f.width()) / 3, s.top() + (s.height() - f.height()) / 3);
}

int wholeYears(const QDate& from, const QDate& to) {
    int n = to.year() - from.year();
    // The anniversary in the to-date's year; a day past the month's end carries over
    // (29 February falls on 1 March).
    QDate anniversary(to.year(), from.month(), 1);
    anniversary = anniversary.addDays(from.day() - 1);
    // From 29 February 2000 to 28 February 2023 the anniversary is 1 March, so 23 becomes 22. A
    // to-date one day before from gives -1.
    if (anniversary > to) --n;
    return n;
}

QString ComputeAge(const QDate& from, const QDate& to) { return QString::number(wholeYears(from, to)); }

QString ComputeServiceYears(const QDate& from, const QDate& to) { return QString::number(wholeYears(from, to)); }

}  // namespace app
