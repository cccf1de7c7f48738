#pragma once
// The program's windows as the window manager stacks and frames them, on its own word.
#include <functional>

class QObject;
class QPoint;
class QWidget;

namespace stacking {

// Keeps `window` (a top-level window of the program, shown) above `owner` for the window's life,
// on the window manager's word, not on a schedule: the window is raised now, and again each time
// the window manager reports its stacking with the window below `owner` (as it does once it has
// taken the window in, which on a busy desktop comes after the first raise; or when something
// raised the owner over it). On an X display that report is the root window's
// _NET_CLIENT_LIST_STACKING; where there is no X display (offscreen, Wayland) the first raise is
// all. No always-on-top state: other programs' windows stack over both as the user chooses.
void keepAbove(QWidget& window, QWidget& owner);

// Calls `changed` each time the window manager gives the window another frame (a maximised
// window loses its border), from the event loop once the program has taken the new frame in, for
// the life of `context`. The window manager may frame a window anew after it has moved it, so
// what was placed by the frame of the move is placed again. On an X display: the window's
// _NET_FRAME_EXTENTS; nothing where there is none.
void whenFrameChanges(QWidget& window, QObject& context, std::function<void()> changed);

// Calls `placed` with the place the window manager reports the window at (the top left corner of
// the window inside its frame, on the screen) each time it reports one, for the life of `context`:
// after the user has moved the window, and after some of the moves the program asked for (those
// in the order asked; a window manager need not report each). The call comes before the program
// takes the new place in. On an X display: the window manager's ConfigureNotify sent to the
// window; nothing where there is none.
void whenPlaced(QWidget& window, QObject& context, std::function<void(const QPoint&)> placed);

// Asks the window manager to put the window (shown) at the place (its top left corner inside its
// frame, on the screen), even where the program already holds it there: once a late report of an
// earlier move has been taken in, a move to that place asks the window manager nothing, and the
// moves it has still waiting would be the last. On an X display: a ConfigureRequest with the
// window's position, as the program's own moves send it; nothing where there is none.
void askPlace(QWidget& window, const QPoint& at);

// Brings the window back when the window manager holds it minimised though the program has not
// heard of it: the user minimised it during a job that lets no event through. The window is
// mapped again, as Qt does when a window it knows minimised is restored; the window manager then
// brings back the windows it minimised with it. On an X display: the window's WM_STATE, iconic;
// nothing where there is none.
void restoreIfMinimisedUnheard(QWidget& window);

}  // namespace stacking
