/*
 * Supplies small form helpers: a refusal message, two label makers that place a label in twips
 * with a fixed height of 300, and an Enter key hook built on an event filter.
 */
#include "personnel/formParts.h"

#include "platform/db.h"
#include "platform/frame.h"
#include "platform/ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

using frame::twips;

namespace personnel {
namespace {

class EnterHandler : public QObject {
public:
    EnterHandler(QObject* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Returning true after the handler ends the event here, so the control does not act on
        // Enter itself; other keys pass through.
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

bool inputError(const QString& text, const QString& title) {
    ui::message(text, title, ui::Icon::Critical);
    return true;
}

QLabel* captionLabel(QWidget* parent, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(300));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* orangeLabel(QWidget* parent, int left, int top, int width) {
    auto* l = new QLabel(parent);
    l->setGeometry(twips(left), twips(top), twips(width), twips(300));
    l->setStyleSheet(QStringLiteral("color: rgb(255,128,0);"));
    return l;
}

// The filter is a child of the control, so Qt deletes it with the control and nobody has to keep
// the pointer.
void onEnter(QWidget* control, std::function<void()> handler) {
    control->installEventFilter(new EnterHandler(control, std::move(handler)));
}

}  // namespace personnel
