#pragma once
// The program's look: the desktop's own style (Qt's Fusion where the desktop names none), with
// the focus shown on every control that has it, from the moment a window shows, however the
// focus came there: by Tab, by a click, at the window's first show, or back from a form that
// closed above it. Space and Enter press the control that has the focus whichever way it got it,
// so the user must see it. Qt's styles show the focus only once a key has moved it in the window
// (Qt::WA_KeyboardFocusChange, which Qt clears as a window shows): this style sets it as every
// window shows. It also draws the focus where the style draws none: on a push button (Fusion
// marks a focused button as it marks the default one, so the focus going to the default button
// showed nothing) and around a list or grid (which showed nothing without a current line).
// Controls that paint themselves over a style sheet (menus::makeButton) draw their own.
namespace programStyle {

// Gives the application the program's style. Before the first window shows: the program's start,
// the mains of the form tests and the gallery.
void apply();

}  // namespace programStyle
