#include "platform/screens/frame.h"

#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace frame {
namespace {

QPointer<QWidget> gMain;
double gScale = 1.0;

bool placementRefused() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

class FrameFilter : public QObject {
public:
    FrameFilter(QWidget* form, Kind kind) : QObject(form), form_(form), kind_(kind) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != form_) return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!loaded_) {
                loaded_ = true;
                load();
            }
            break;
        case QEvent::WindowActivate:
            // The pointer the form showed while it opened another one comes back to the default.
            form_->unsetCursor();
            if (kind_ == Kind::Docked) dockToMainWindow(form_);
            break;
        case QEvent::WindowDeactivate:
            // Only a form shown above this one parks it; a message box or a window of
            // another program leaves it where it is.
            if (kind_ == Kind::Docked && coveredByForm()) parkOffScreen(form_);
            break;
        case QEvent::Hide:
            loaded_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void load() {
        switch (kind_) {
        case Kind::Docked: dockToMainWindow(form_); break;
        case Kind::Positioned: positionForm(form_); break;
        case Kind::TopLeft: {
            QScreen* s = form_->screen() ? form_->screen() : QGuiApplication::primaryScreen();
            if (s) form_->move(s->geometry().topLeft());
            break;
        }
        }
    }

    bool coveredByForm() const {
        QWidget* active = QApplication::activeModalWidget();
        return active && active != form_ && active->inherits("QDialog") && !active->inherits("QMessageBox");
    }

    QWidget* form_;
    Kind kind_;
    bool loaded_ = false;
};

}  // namespace

int twips(int t) { return int(t * gScale) / 15; }
int toTwips(int pixels) { return int(std::lround(pixels * 15 / gScale)); }
void setScale(double scale) { gScale = scale; }
double scale() { return gScale; }

void fitToFont() {
    const QRadioButton probe(QStringLiteral("あ"));
    gScale = std::max(1.0, probe.sizeHint().height() / (270.0 / 15));
}

void positionForm(QWidget* form) {
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QSize f = form->frameGeometry().size();
    form->move(s.left() + (s.width() - f.width()) / 3, s.top() + (s.height() - f.height()) / 3);
}

void setMainWindow(QWidget* mainWindow) { gMain = mainWindow; }

QWidget* mainWindow() { return gMain; }

void dockToMainWindow(QWidget* form) {
    if (!form) return;
    form->setWindowOpacity(1.0);
    const QPoint origin = gMain ? gMain->frameGeometry().topLeft() : QPoint(0, 0);
    form->move(origin.x() + twips(45), origin.y() + twips(600));
}

void parkOffScreen(QWidget* form) {
    if (!form) return;
    if (placementRefused()) {
        form->setWindowOpacity(0.0);
        return;
    }
    const QPoint origin = gMain ? gMain->frameGeometry().topLeft() : QPoint(0, 0);
    form->move(origin.x() + twips(40000), origin.y() + twips(40000));
}

void install(QWidget* form, Kind kind) { form->installEventFilter(new FrameFilter(form, kind)); }

void setMenuSize(QWidget* form) { form->setFixedSize(twips(7770), twips(4770)); }

}  // namespace frame
