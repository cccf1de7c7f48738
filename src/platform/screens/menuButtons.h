#pragma once
// The large graphical buttons of the menu forms: a picture above the caption, in the colour of
// the button's area.
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QStyle>

class QAbstractButton;
class QFontMetrics;
class QToolButton;
class QWidget;

namespace menus {

// Colours of the menu buttons.
inline const QColor kLightOrange(255, 224, 178);
inline const QColor kLightBlue(204, 229, 255);
inline const QColor kBlue(153, 194, 255);
inline const QColor kRed(255, 170, 170);
inline const QColor kGrey(224, 224, 224);
inline const QColor kLightGreen(200, 240, 200);
// The work buttons and the return button of the wage side's menus.
inline const QColor kWorkButton(192, 192, 255);
inline const QColor kReturnButton(255, 0, 0);

// A button placed in twips (left, top, width, height). A caption wider than the button wraps
// (captionLines).
QToolButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        const QColor& colour, QStyle::StandardPixmap icon);
// A caption that needs more lines than one breaks where its words allow: after blanks, "・" or
// a comma, before an opening bracket, and where kanji, katakana or Latin letters begin after
// another kind of letters (never before a hiragana: an ending or a particle goes with the word
// before it). Between two kanji or two kana it breaks only where the caption marks the point
// with a zero-width space ("資格・免許\u200B保有状況の確認"); the mark is no part of the button's
// text. A word that fits the width nowhere else is broken inside.
inline constexpr QChar kBreakMark(u'\u200B');

// The lines of a caption (with its marks) in a width at a font: as few as fit, of about equal
// width, broken as above. Each line is cut from the caption as it stands: it keeps the blanks
// at which it breaks, or the mark.
QStringList captionLines(const QFontMetrics& fm, const QString& caption, int width);
// The lines in which a button made by makeButton shows its caption now, at its size and in the
// font it paints with (captionLines); none for any other button.
QStringList shownCaptionLines(const QAbstractButton* button);

// A white glyph on a filled circle or rounded square, for button pictures and the program icon.
QIcon glyphIcon(const QString& glyph, const QColor& colour, bool round);
// The program icon, drawn once.
QIcon programIcon();
// The picture of every help button.
QIcon helpIcon();
// The help button of a menu (a picture, no caption); it causes no validation.
QToolButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height);
// A white form of the menu size.
void setupMenuForm(QWidget* form, const QString& caption);

}  // namespace menus
