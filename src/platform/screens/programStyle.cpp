/*
 * Lays a proxy over the application's style that draws a visible frame around the focused push
 * button or framed scroll area. The frame depends on a window attribute that Qt otherwise sets
 * only once the keyboard moves the focus, so polish gives each window a filter that sets it at
 * every show. apply puts the proxy in place.
 */
#include "platform/screens/programStyle.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace programStyle {
namespace {

// Sets a window to show the focus each time it shows.
class FocusShownFromTheShow : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            // Style options take State_KeyboardFocusChange from this attribute of the window, and
            // drawControl tests that state.
            if (window->isWindow()) window->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        // The event is only watched, so the window still gets it.
        return false;
    }
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void polish(QWidget* w) override {
        QProxyStyle::polish(w);
        if (w->isWindow()) w->installEventFilter(&focusShown_);
    }
    void unpolish(QWidget* w) override {
        w->removeEventFilter(&focusShown_);
        QProxyStyle::unpolish(w);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p, const QWidget* w) const override {
        // The base style paints first; otherwise it would cover the frame.
        QProxyStyle::drawControl(element, option, p, w);
        const bool focus = (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
        if (!focus) return;
        if (element == CE_PushButton) {
            drawFocusFrame(p, option, option->rect.adjusted(3, 3, -3, -3), 1);
        } else if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(w)) {
            // A scroll area without a frame of its own gets none for the focus either.
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (frame && frame->frameShape != QFrame::NoFrame) drawFocusFrame(p, option, option->rect, 2);
        }
    }

private:
    // A frame in the colour of the focus, `width` pixels wide inside the rectangle.
    static void drawFocusFrame(QPainter* p, const QStyleOption* option, const QRect& r, int width) {
        p->save();
        QPen pen(option->palette.color(QPalette::Active, QPalette::Highlight).darker(140));
        pen.setWidth(1);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // A one-pixel pen paints one pixel beyond the rectangle's width and height, hence the -1:
        // for 100 by 30, the first pass covers 100 by 30, the second 98 by 28.
        for (int i = 0; i < width; ++i) p->drawRect(r.adjusted(i, i, -1 - i, -1 - i));
        p->restore();
    }

    FocusShownFromTheShow focusShown_;
};

}  // namespace

void apply() {
    QStyle* desktopStyle = QApplication::style();
    // A second call changes nothing, so the frames are not drawn by two nested proxies.
    if (dynamic_cast<ProgramStyle*>(desktopStyle)) return;
    // The proxy takes the application's style as its base (and owns it from now on).
    QApplication::setStyle(new ProgramStyle(desktopStyle));
}

}  // namespace programStyle
