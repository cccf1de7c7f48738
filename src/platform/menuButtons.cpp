/*
 * Builds the buttons, icons and window settings of menu forms. makeButton() does the main work: it
 * converts the geometry through twips(), shrinks the font for a long caption and leaves
 * wrapCaption() to split what is still too wide. makeHelpButton() starts from such a button and
 * makes it icon-only, with the picture that helpIcon() gets from glyphIcon() and keeps.
 */
#include "platform/menuButtons.h"

#include "platform/fields.h"
#include "platform/frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

using frame::twips;

namespace menus {
namespace {

// The caption as shown: "&&" is an ampersand, a single "&" marks the access key.
QString shownText(const QString& caption) {
    QString s = caption;
    // The pairs are parked under character 1 while the single ampersands go, then come back as
    // one: "A&&B(&C)" is measured as "A&B(C)".
    return s.replace(QStringLiteral("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
}

// A caption still wider than its button in the smallest type runs on a second line.
void wrapCaption(QToolButton* b) {
    const QString caption = b->text();
    const QFontMetrics metrics(b->font());
    auto fits = [&](const QString& text) { return metrics.horizontalAdvance(shownText(text)) <= b->width() - 10; };
    if (fits(caption)) return;
    // Cuts are tried from the end, so that the first line takes as much as fits. A cut right after
    // "&" would part it from its access key, and one before ")" would start the second line with
    // the bracket. When no cut makes both halves fit, the caption stays on one line.
    for (qsizetype cut = caption.size() - 1; cut > 0; --cut) {
        if (caption[cut - 1] == QLatin1Char('&') || caption[cut] == QLatin1Char(')')) continue;
        if (fits(caption.left(cut)) && fits(caption.mid(cut))) {
            b->setText(caption.left(cut) + QLatin1Char('\n') + caption.mid(cut));
            return;
        }
    }
}

}  // namespace

QToolButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        const QColor& colour, QStyle::StandardPixmap icon) {
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    // SP_CustomBase serves as the value for "no icon".
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    // A long caption takes a smaller font rather than being cut.
    QFont f = b->font();
    // Goes down by half a point at a time and ends at 7 points at the latest, so the caption may
    // still be too wide afterwards. The font must be set before wrapCaption() runs, since that
    // measures with the button's own font.
    while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(caption) > b->width() - 10)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    b->setFont(f);
    wrapCaption(b);
    b->setAutoRaise(false);
    b->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #888; border-radius: 4px; }"
                                    "QToolButton:hover { border: 1px solid #333; }"
                                    "QToolButton:pressed { background-color: %2; }"
                                    "QToolButton:disabled { color: #999; background-color: #eee; }")
                         .arg(colour.name(), colour.darker(115).name()));
    return b;
}

QToolButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height) {
    QToolButton* b = makeButton(parent, QString(), left, top, width, height, kGrey, QStyle::SP_CustomBase);
    b->setIcon(helpIcon());
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(32, 32));
    b->setToolTip(QStringLiteral("ヘルプ"));
    fields::Validator::noValidation(b);
    return b;
}

QIcon glyphIcon(const QString& glyph, const QColor& colour, bool round) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    if (round) p.drawEllipse(4, 4, 56, 56);
    else p.drawRoundedRect(2, 2, 60, 60, 12, 12);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(round ? 42 : 40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 62), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

QIcon helpIcon() {
    // Drawn on the first call and shared afterwards. That call needs the application object to
    // exist, as pixmaps do.
    static const QIcon icon = glyphIcon(QStringLiteral("?"), QColor(0, 102, 204), true);
    return icon;
}

void setupMenuForm(QWidget* form, const QString& caption) {
    form->setWindowTitle(caption);
    // setWindowFlags() hides a widget that is already visible, so this belongs before the form is
    // shown.
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Qt::white);
    form->setPalette(p);
    form->setAutoFillBackground(true);
    frame::setMenuSize(form);
}

}  // namespace menus
