#include "platform/screens/windowStacking.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMetaObject>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace stacking {
namespace {

#if QT_CONFIG(xcb)

xcb_connection_t* programsConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Watches the root window's _NET_CLIENT_LIST_STACKING, which the window manager rewrites at every
// change of its stacking, over the program's own connection (its events reach the program's event
// loop as any other), and raises the window when the list has it below its owner.
class Keeper final : public QObject, public QAbstractNativeEventFilter {
public:
    Keeper(QWidget& window, QWidget& owner, xcb_connection_t* c)
        : QObject(&window), window_(&window), owner_(&owner), c_(c) {
        stackingAtom_ = atom(c_, "_NET_CLIENT_LIST_STACKING");
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c_, xcb_query_tree(c_, xcb_window_t(window.winId())), nullptr), &std::free);
        root_ = tree ? tree->root : xcb_window_t(XCB_WINDOW_NONE);
        if (stackingAtom_ == XCB_ATOM_NONE || root_ == XCB_WINDOW_NONE) return;
        // The root's property changes reach the connection (added to what the program already
        // selects there, which stays).
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root_), nullptr), &std::free);
        if (!attributes) return;
        if (!(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
            const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        watching_ = true;
    }
    ~Keeper() override {
        if (watching_) QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    bool watching() const { return watching_; }

    // Raises the window when the window manager lists both it and its owner, it below.
    void check() {
        if (!window_ || !owner_ || !window_->isVisible()) return;
        const WId window = window_->internalWinId(), owner = owner_->internalWinId();
        if (!window || !owner) return;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, root_, stackingAtom_, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr),
            &std::free);
        if (!reply || reply->format != 32) return;
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        int windowAt = -1, ownerAt = -1;  // from the bottom up
        for (int i = 0; i < count; ++i) {
            if (ids[i] == xcb_window_t(window)) windowAt = i;
            if (ids[i] == xcb_window_t(owner)) ownerAt = i;
        }
        if (windowAt < 0 || ownerAt < 0 || windowAt > ownerAt) return;
        window_->raise();
        xcb_flush(c_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window == root_ && change->atom == stackingAtom_) check();
        return false;  // the program handles it as before
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
    xcb_connection_t* c_;
    xcb_atom_t stackingAtom_ = XCB_ATOM_NONE;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool watching_ = false;
};

// Watches the window's _NET_FRAME_EXTENTS, which the window manager rewrites as it frames the
// window anew; the call comes queued, after the program's own handling of the change (Qt reads the
// frame again from then on).
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    FrameWatch(QWidget& window, QObject& context, std::function<void()> changed, xcb_connection_t* c)
        : QObject(&context), window_(&window), changed_(std::move(changed)), extentsAtom_(atom(c, "_NET_FRAME_EXTENTS")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_ || !window_->internalWinId()) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->window == xcb_window_t(window_->internalWinId()) && change->atom == extentsAtom_)
            QMetaObject::invokeMethod(this, [this] { changed_(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> changed_;
    xcb_atom_t extentsAtom_;
};

// Watches the ConfigureNotify the window manager sends the window as it moves it (ICCCM's
// synthetic one, in the screen's coordinates: the X server's own tells only where the window sits
// inside its frame).
class PlaceWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    PlaceWatch(QWidget& window, QObject& context, std::function<void(const QPoint&)> placed)
        : QObject(&context), window_(&window), placed_(std::move(placed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~PlaceWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    PlaceWatch(const PlaceWatch&) = delete;
    PlaceWatch& operator=(const PlaceWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_ || !window_->internalWinId()) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const bool sentByAClient = event->response_type & 0x80;
        if ((event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY || !sentByAClient) return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->window != xcb_window_t(window_->internalWinId())) return false;
        const qreal ratio = window_->devicePixelRatioF();
        placed_((QPointF(configure->x, configure->y) / (ratio > 0 ? ratio : 1.0)).toPoint());
        return false;  // the program handles it as before
    }

private:
    QPointer<QWidget> window_;
    std::function<void(const QPoint&)> placed_;
};

#endif

}  // namespace

void whenPlaced(QWidget& window, QObject& context, std::function<void(const QPoint&)> placed) {
#if QT_CONFIG(xcb)
    if (programsConnection()) new PlaceWatch(window, context, std::move(placed));
#else
    (void)window;
    (void)context;
    (void)placed;
#endif
}

void askPlace(QWidget& window, const QPoint& at) {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = programsConnection();
    if (!c || !window.internalWinId()) return;
    // The program's windows have static gravity: the position is the window's own, inside the
    // frame, in the screen's pixels.
    const qreal ratio = window.devicePixelRatioF();
    const QPoint native = (QPointF(at) * (ratio > 0 ? ratio : 1.0)).toPoint();
    const uint32_t values[] = {uint32_t(native.x()), uint32_t(native.y())};
    xcb_configure_window(c, xcb_window_t(window.internalWinId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
#else
    (void)window;
    (void)at;
#endif
}

void whenFrameChanges(QWidget& window, QObject& context, std::function<void()> changed) {
#if QT_CONFIG(xcb)
    if (xcb_connection_t* c = programsConnection()) new FrameWatch(window, context, std::move(changed), c);
#else
    (void)window;
    (void)context;
    (void)changed;
#endif
}

void keepAbove(QWidget& window, QWidget& owner) {
    window.raise();
#if QT_CONFIG(xcb)
    xcb_connection_t* c = programsConnection();
    if (!c || &window == &owner) return;
    auto* keeper = new Keeper(window, owner, c);
    if (!keeper->watching()) {
        delete keeper;
        return;
    }
    // The window manager may have taken the window in already.
    keeper->check();
#endif
}

void restoreIfMinimisedUnheard(QWidget& window) {
#if QT_CONFIG(xcb)
    xcb_connection_t* c = programsConnection();
    if (!c || !window.internalWinId() || window.isMinimized()) return;
    const xcb_window_t id = xcb_window_t(window.internalWinId());
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    if (wmState == XCB_ATOM_NONE) return;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 1), nullptr), &std::free);
    constexpr uint32_t kIconic = 3;
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4 ||
        *static_cast<const uint32_t*>(xcb_get_property_value(reply.get())) != kIconic)
        return;
    xcb_map_window(c, id);
    xcb_flush(c);
#else
    (void)window;
#endif
}

}  // namespace stacking
