#pragma once
// The large graphical buttons of the menu forms: a picture above the caption, in the colour of
// the button's area.
#include <QColor>
#include <QIcon>
#include <QString>
#include <QStyle>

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

// A button placed in twips (left, top, width, height). A caption wider than the button wraps.
QToolButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        const QColor& colour, QStyle::StandardPixmap icon);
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
