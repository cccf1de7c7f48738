#include "platform/screens/frame.h"

#include <cmath>

#include <QApplication>
#include <QDialog>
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

class FrameFilter : public QObject {
public:
    FrameFilter(QWidget* form, Kind kind) : QObject(form), form_(form), kind_(kind) {
        // Closed while parked (by the form above it): it stays out of sight and is no longer parked.
        if (auto* dialog = qobject_cast<QDialog*>(form))
            connect(dialog, &QDialog::finished, this, [this] {
                if (!parked_) return;
                stopWatching();
                parked_ = false;
                loaded_ = false;
            });
    }

    bool parked() const { return parked_; }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == cover_) {
            // The form above closed: hidden by the program, not parked under a further form
            // (nor minimized: the window system's spontaneous Hide).
            if (e->type() == QEvent::Hide && !e->spontaneous() && !isParked(cover_)) {
                stopWatching();
                unpark();
            }
            return false;
        }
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
            if (kind_ == Kind::Docked && !parked_) {
                if (QWidget* cover = coveringForm()) park(cover);
            }
            break;
        case QEvent::Hide:
            if (!parked_) loaded_ = false;  // parked, the form stays loaded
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

    // The form shown modally above this one when it is the active one: a QDialog, not a message box.
    QWidget* coveringForm() const {
        QWidget* active = QApplication::activeModalWidget();
        const bool covering =
            active && active != form_ && active->inherits("QDialog") && !active->inherits("QMessageBox");
        return covering ? active : nullptr;
    }

    // QWidget's own hiding and showing: QDialog's hiding would end a QDialog::exec() loop, and its
    // showing would give the focus widget a Tab focus-in as at the first show (a text box then
    // selects its text, and the field counts as entered by the user).
    void park(QWidget* cover) {
        parked_ = true;
        watch(cover);
        form_->QWidget::setVisible(false);
    }

    void unpark() {
        parked_ = false;
        dockToMainWindow(form_);
        form_->QWidget::setVisible(true);
        form_->raise();
        form_->activateWindow();
    }

    void watch(QWidget* cover) {
        cover_ = cover;
        cover->installEventFilter(this);
        // Closed or gone while it was parked itself (no Hide then): this form waits for the form
        // that is above now, if any.
        auto closedOutOfSight = [this] {
            stopWatching();
            if (QWidget* next = coveringForm()) watch(next);
            else unpark();
        };
        connect(cover, &QObject::destroyed, this, closedOutOfSight);
        if (auto* dialog = qobject_cast<QDialog*>(cover)) connect(dialog, &QDialog::finished, this, closedOutOfSight);
    }

    void stopWatching() {
        if (cover_) {
            cover_->removeEventFilter(this);
            disconnect(cover_, nullptr, this, nullptr);
        }
        cover_ = nullptr;
    }

    QWidget* form_;
    Kind kind_;
    bool loaded_ = false;
    bool parked_ = false;
    QPointer<QWidget> cover_;
};

const FrameFilter* filterOf(const QWidget* form) {
    if (!form) return nullptr;
    for (const QObject* child : form->children())
        if (auto* f = dynamic_cast<const FrameFilter*>(child)) return f;
    return nullptr;
}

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
    const QPoint origin = gMain ? gMain->frameGeometry().topLeft() : QPoint(0, 0);
    form->move(origin.x() + twips(45), origin.y() + twips(600));
}

bool isParked(const QWidget* form) {
    const FrameFilter* f = filterOf(form);
    return f && f->parked();
}

void install(QWidget* form, Kind kind) { form->installEventFilter(new FrameFilter(form, kind)); }

void setMenuSize(QWidget* form) { form->setFixedSize(twips(7770), twips(4770)); }

}  // namespace frame
