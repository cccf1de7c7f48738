#pragma once
// The stacking of the program's windows as the window manager keeps it.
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

}  // namespace stacking
