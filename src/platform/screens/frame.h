#pragma once
// The frame every menu and work form shares: it docks below the main window's top left corner
// when it loads, whenever it becomes active again and whenever the main window moves or changes
// its size, it parks out of sight while a form above it is active, and its pointer comes back
// to the default when it is activated.
class QWidget;

namespace frame {

// Screen units: 1440 twips an inch, 15 twips a pixel at the logical 96 dots an inch, for a
// font whose option buttons take 270 twips a line, as the forms were measured for. A taller
// font enlarges every form and its controls in proportion (fitToFont), as a larger system
// font did with forms measured in twips; the forms' sizes in twips stay as designed.
int twips(int t);
// Twips of a length in pixels (the inverse of twips(), to whole twips).
int toTwips(int pixels);
// Pixels a twip against 1/15 (1: the forms' design font).
void setScale(double scale);
double scale();
// Sets the scale for the application's font: an option button of its height fits in 270 twips.
void fitToFont();

// The main window the forms dock to (set by the main window when it is created). The docked
// forms and the previews in sight follow it as the window manager moves, maximises or restores
// it; the positioned and top-left forms stay where they are.
void setMainWindow(QWidget* mainWindow);
QWidget* mainWindow();

// Brings the main window back in its earlier state (maximised or not) when the user has minimised
// it, and the window manager with it the forms it minimised with it, so that a form or a message
// that comes now (at the end of a long job the user minimised the program in) comes up over them,
// not alone over an empty desktop. Also when the program has not heard of the minimising yet (the
// job let no event through).
void bringMainWindowBack();

// Places a form a third of the free space from the top and left of its screen (PositionForm).
void positionForm(QWidget* form);

// Top = main window's top + 600 twips, left = main window's left + 45 twips (DockToMainWindow),
// moved just as far as the form needs to be whole on the screen's available area.
void dockToMainWindow(QWidget* form);

// Parking (ParkOffScreen, which moved the form 40000 twips away; a window manager keeps a corner
// of such a window on the screen). A docked form parks when a form is shown modally above it (a
// QDialog that is not a message box: a work form, a file dialog, a print preview; through
// ui::showModal, see parkBelow, and also one exec'd directly, when it takes the activation): it
// is hidden, so that no part of it shows and the window manager offers no window of it to switch
// to, but it stays loaded: its modal loop (ui::showModal) runs on, its fields and its focus stay
// as they were. When the form above closes it shows again, docked, and becomes active; while that
// form is parked in turn under a further one, it waits for that form to come back and close.
// Whether the form is parked now: out of sight, not closed.
bool isParked(const QWidget* form);
// Whether the form docks to the main window and parks below the forms it opens (Kind::Docked).
bool isDocked(const QWidget* form);
// Parks `below` under `cover`, the form ui::showModal has just shown modally above it, when
// `below` is a docked form in sight: decided there, whatever order the window system activates
// the windows in (a form opened right after a message box or a form above it closed gets no
// deactivation from some window managers). A message box leaves the form below in sight, and a
// positioned or top-left form is never parked.
void parkBelow(QWidget* below, QWidget* cover);

// The form the user works in now: the top of the chain of forms shown modally (a message box
// while one is up), else the main window (the active window where there is none). Messages,
// previews and file dialogs show over it, whichever window the window system has made active.
QWidget* topForm();

// Makes the window system take a form with the main window, not with the form that opened it
// (which may be parked, out of the window manager's reach): minimised and restored with the main
// window, stacked above it. Takes effect at the form's next show, and each show after.
void tieToMainWindow(QWidget* form);

enum class Kind {
    Docked,      // menus and work forms
    Positioned,  // start-up and company forms: positionForm at load, no docking or parking
    TopLeft,     // the diagnosis questionnaire: top left corner of the screen, not parked
    // Report previews, in one place whatever form they open over: the frame's top left corner
    // where the forms dock (inside the screen), the frame reaching to the bottom right corner of
    // the screen's available area, or at the preview's own size (one given before its show) cut
    // to that. Not parked, and not docked again: it stays where the user puts it, and goes with
    // the main window as that moves, is maximised or restored, keeping its place relative to it
    // as far as it stays whole on the screen's available area.
    Preview,
};

// Installs the frame's behaviour on a form (an event filter owned by the form).
void install(QWidget* form, Kind kind = Kind::Docked);
// The fixed size of the menu forms and a few list forms: 7770 x 4770 twips.
void setMenuSize(QWidget* form);

}  // namespace frame
