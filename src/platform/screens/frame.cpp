#include "platform/screens/frame.h"
#include "platform/screens/windowStacking.h"

#include <cmath>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace frame {
namespace {

QPointer<QWidget> gMain;
QPointer<QObject> gFollower;  // on the main window: the docked forms follow it
double gScale = 1.0;

// The window manager's frame around the window as the window system has it now. QWidget's own
// frame geometry keeps the frame it last saw with a move, and a window the window manager
// let go of (hidden) moved without one.
QMargins windowFrame(const QWidget* w) {
    const QWindow* window = w ? w->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

// Puts the top left corner of the form's frame at the point; returns where the window goes (its
// top left corner inside the frame). A form the window manager has not framed yet (at its first
// show, or back from a park) is taken to get the main window's frame; the frame places it again
// with its own when it becomes active.
QPoint placeFrameAt(QWidget* form, const QPoint& frameTopLeft) {
    if (!form->windowHandle()) {
        form->move(frameTopLeft);  // placed with its frame when it is made
        return form->geometry().topLeft();
    }
    QMargins m = windowFrame(form);
    if (m.isNull()) m = windowFrame(gMain);
    const QPoint windowTopLeft = frameTopLeft + QPoint(m.left(), m.top());
    form->setGeometry(QRect(windowTopLeft, form->size()));
    return windowTopLeft;
}

// The top left corner of the window's frame, as the window system has it now.
QPoint frameTopLeft(const QWidget* w) {
    const QMargins m = windowFrame(w);
    return w->windowHandle() ? w->geometry().topLeft() - QPoint(m.left(), m.top()) : w->frameGeometry().topLeft();
}

// Where the top left corner of a docked form's frame goes: 45 twips right of the main window's
// frame and 600 twips below its top, below its title and menu bar.
QPoint dockPoint() {
    return (gMain ? frameTopLeft(gMain) : QPoint(0, 0)) + QPoint(twips(45), twips(600));
}

// The point moved just as far as the form's frame placed there needs to be whole on the
// available area of the main window's screen; a frame larger than the area keeps its top left
// corner on it.
QPoint wholeOnScreen(const QWidget* form, const QPoint& frameTopLeft) {
    QScreen* screen = gMain && gMain->screen() ? gMain->screen() : form->screen();
    if (!screen) return frameTopLeft;
    const QRect area = screen->availableGeometry();
    QMargins m = windowFrame(form);
    if (m.isNull()) m = windowFrame(gMain);
    const QSize frame = form->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
    return {std::clamp(frameTopLeft.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
            std::clamp(frameTopLeft.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()))};
}

// Where a preview stays as the main window moves, is maximised or restored: its frame keeps
// its offset from where the forms dock, the offset the program placed it at or the user moved
// it to, as far as it stays whole on the screen.
class PreviewPlace {
public:
    // Places the preview's frame at the point, and keeps its offset.
    void put(QWidget* preview, const QPoint& topLeft) {
        offset_ = topLeft - dockPoint();
        placeAt(preview, topLeft);
    }
    // The window manager reports the preview at the place (inside its frame). It carries out the
    // program's moves in the order asked, and on a busy desktop reports one after the program
    // has asked for the next: a place the program asked for and has not had reported yet is the
    // program's move, and leaves the offset as it was (a preview held on the screen goes back to
    // its place when the main window comes back). Any other is the user's, and the preview keeps
    // its new offset. A place reported drops the places asked before it; one whose report never
    // comes is dropped at the user's next move.
    void reported(const QWidget* preview, const QPoint& at) {
        const auto asked = std::find(asked_.begin(), asked_.end(), at);
        if (asked != asked_.end()) {
            asked_.erase(asked_.begin(), asked + 1);
            return;
        }
        asked_.clear();
        const QMargins m = windowFrame(preview);
        offset_ = at - QPoint(m.left(), m.top()) - dockPoint();
    }
    // The main window moved: the preview goes with it, whole on the screen.
    void follow(QWidget* preview) { placeAt(preview, wholeOnScreen(preview, dockPoint() + offset_)); }

private:
    void placeAt(QWidget* preview, const QPoint& topLeft) {
        if (!preview->windowHandle()) {
            placeFrameAt(preview, topLeft);
            return;
        }
        // There already, with no other place for the window manager to carry out still.
        if (frameTopLeft(preview) == topLeft && (asked_.empty() || asked_.back() == preview->geometry().topLeft())) return;
        const QPoint held = preview->geometry().topLeft();
        const QPoint at = placeFrameAt(preview, topLeft);
        // The program holds the window there already (a late report of an earlier move), so the
        // move asked the window manager nothing; its waiting moves would otherwise be the last.
        if (at == held) stacking::askPlace(*preview, at);
        asked_.push_back(at);
    }

    QPoint offset_;
    std::vector<QPoint> asked_;  // places asked for and not reported yet, oldest first
};

// A preview's place: its frame from where the forms dock to the bottom right corner of the
// screen's available area, or at its own size (one it was given) where that fits there. Where
// less than its smallest size is left, it moves up and left just enough to show whole.
void placePreview(QWidget* form, PreviewPlace& place) {
    QScreen* screen = gMain && gMain->screen() ? gMain->screen() : form->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QMargins m = windowFrame(form);
    if (m.isNull()) m = windowFrame(gMain);
    const QSize frameExtra(m.left() + m.right(), m.top() + m.bottom());
    const QSize smallest = form->minimumSizeHint().expandedTo(form->minimumSize()) + frameExtra;
    const QPoint dock = dockPoint();
    QPoint topLeft(std::clamp(dock.x(), area.left(), std::max(area.left(), area.right() + 1 - smallest.width())),
                   std::clamp(dock.y(), area.top(), std::max(area.top(), area.bottom() + 1 - smallest.height())));
    const QSize room(area.right() + 1 - topLeft.x(), area.bottom() + 1 - topLeft.y());
    const QSize frameSize = form->testAttribute(Qt::WA_Resized) ? (form->size() + frameExtra).boundedTo(room) : room;
    form->resize(frameSize - frameExtra);
    place.put(form, topLeft);
}

class FrameFilter : public QObject {
public:
    FrameFilter(QWidget* form, Kind kind) : QObject(form), form_(form), kind_(kind) {
        if (kind_ == Kind::Preview)
            stacking::whenPlaced(*form, *this, [this](const QPoint& at) {
                if (loaded_) previewPlace_.reported(form_, at);
            });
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
    Kind kind() const { return kind_; }
    // A preview goes with the main window as it moves.
    void followMainWindow() {
        if (kind_ == Kind::Preview) previewPlace_.follow(form_);
    }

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
                placePending_ = true;
                load();
            }
            break;
        case QEvent::WindowActivate:
            // The pointer the form showed while it opened another one comes back to the default.
            form_->unsetCursor();
            // A docked form docks again; the others take their place again once, now that the
            // window manager has framed them (it may have placed them its own way at their show).
            if (kind_ == Kind::Docked) dockToMainWindow(form_);
            else if (placePending_) load();
            placePending_ = false;
            break;
        case QEvent::WindowDeactivate:
            // A dialog exec'd directly above this one parks it too (ui::showModal parks it as it
            // shows a form); a message box or a window of another program leaves it where it is.
            if (kind_ == Kind::Docked && !parked_) {
                if (QWidget* cover = coveringForm()) park(cover);
            }
            break;
        case QEvent::Hide:
            // Parked, or hidden by the window system (minimised with the main window), the form
            // stays loaded: shown again, it keeps the place it had, the user's own.
            if (!parked_ && !e->spontaneous()) loaded_ = false;
            break;
        default:
            break;
        }
        return false;
    }

    // QWidget's own hiding and showing: QDialog's hiding would end a QDialog::exec() loop, and its
    // showing would give the focus widget a Tab focus-in as at the first show (a text box then
    // selects its text, and the field counts as entered by the user).
    void park(QWidget* cover) {
        parked_ = true;
        watch(cover);
        form_->QWidget::setVisible(false);
    }

private:
    void load() {
        switch (kind_) {
        case Kind::Docked: dockToMainWindow(form_); break;
        case Kind::Positioned: positionForm(form_); break;
        case Kind::TopLeft: {
            QScreen* s = form_->screen() ? form_->screen() : QGuiApplication::primaryScreen();
            if (s) placeFrameAt(form_, s->geometry().topLeft());
            break;
        }
        case Kind::Preview: placePreview(form_, previewPlace_); break;
        }
    }

    // The form shown modally above this one when it is the active one: a QDialog, not a message box.
    QWidget* coveringForm() const {
        QWidget* active = QApplication::activeModalWidget();
        const bool covering =
            active && active != form_ && active->inherits("QDialog") && !active->inherits("QMessageBox");
        return covering ? active : nullptr;
    }

    void unpark() {
        parked_ = false;
        // Back before the form: a window manager that redirects the main window's activation to a
        // modal form in sight would leave the main window minimised below it.
        bringMainWindowBack();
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
    bool placePending_ = false;  // placed at the show, not yet at an activation
    bool parked_ = false;
    QPointer<QWidget> cover_;
    PreviewPlace previewPlace_;
};

// Makes the main window the owner of the form's window each time the form shows: the window
// system learns a window's owner as the window is mapped (Qt made the form's parent its owner
// when it made the window, just before its Show).
class MainWindowTie : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched == parent() && gMain && gMain->windowHandle()) {
            if (QWindow* window = static_cast<QWidget*>(watched)->windowHandle())
                window->setTransientParent(gMain->windowHandle());
        }
        return false;
    }
};

FrameFilter* filterOf(const QWidget* form) {
    if (!form) return nullptr;
    for (QObject* child : form->children())
        if (auto* f = dynamic_cast<FrameFilter*>(child)) return f;
    return nullptr;
}

// Docks the docked forms in sight again when the main window moves or changes its size or
// state: the window manager lets the user move, maximise and restore it while a form is up. A
// parked form docks where the main window is when it comes back. A preview goes with the main
// window, where it is; the forms placed on the screen (positioned, top left) stay where they are.
class MainWindowFollower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == gMain && (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
                                 e->type() == QEvent::WindowStateChange))
            follow();
        return false;
    }
    // The forms in sight go where the main window's frame is now (also when the window manager
    // framed it anew after it moved it: maximised, it loses its border). Minimised, it has no
    // place on the screen: the forms go out of sight with it and stay where they are, and follow
    // it again once it is back.
    static void follow() {
        if (!gMain || gMain->isMinimized()) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            FrameFilter* f = filterOf(w);
            if (!f || !w->isVisible() || w->isMinimized()) continue;
            if (f->kind() == Kind::Docked && !f->parked()) dockToMainWindow(w);
            else f->followMainWindow();
        }
    }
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
    placeFrameAt(form, QPoint(s.left() + (s.width() - f.width()) / 3, s.top() + (s.height() - f.height()) / 3));
}

void setMainWindow(QWidget* mainWindow) {
    delete gFollower;
    gMain = mainWindow;
    if (mainWindow) {
        gFollower = new MainWindowFollower(mainWindow);
        mainWindow->installEventFilter(gFollower);
        stacking::whenFrameChanges(*mainWindow, *gFollower, [] { MainWindowFollower::follow(); });
    }
}

QWidget* mainWindow() { return gMain; }

void dockToMainWindow(QWidget* form) {
    if (form) placeFrameAt(form, wholeOnScreen(form, dockPoint()));
}

bool isParked(const QWidget* form) {
    const FrameFilter* f = filterOf(form);
    return f && f->parked();
}

bool isDocked(const QWidget* form) {
    const FrameFilter* f = filterOf(form);
    return f && f->kind() == Kind::Docked;
}

void parkBelow(QWidget* below, QWidget* cover) {
    FrameFilter* f = filterOf(below);
    if (f && f->kind() == Kind::Docked && !f->parked() && below != cover && below->isVisible()) f->park(cover);
}

QWidget* topForm() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return gMain ? gMain.data() : QApplication::activeWindow();
}

void bringMainWindowBack() {
    if (!gMain) return;
    if (gMain->isMinimized()) gMain->setWindowState(gMain->windowState() & ~Qt::WindowMinimized);
    else stacking::restoreIfMinimisedUnheard(*gMain);
}

void tieToMainWindow(QWidget* form) {
    if (!form || form == gMain || !form->isWindow()) return;
    for (const QObject* child : form->children())
        if (dynamic_cast<const MainWindowTie*>(child)) return;
    form->installEventFilter(new MainWindowTie(form));
}

void install(QWidget* form, Kind kind) { form->installEventFilter(new FrameFilter(form, kind)); }

void setMenuSize(QWidget* form) { form->setFixedSize(twips(7770), twips(4770)); }

}  // namespace frame
