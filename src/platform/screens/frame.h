#pragma once
// The frame every menu and work form shares: it docks below the main window's top left corner
// when it loads and whenever it becomes active again, it parks out of sight while a form above
// it is active, and its pointer comes back to the default when it is activated.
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

// The main window the forms dock to (set by the main window when it is created).
void setMainWindow(QWidget* mainWindow);
QWidget* mainWindow();

// Places a form a third of the free space from the top and left of its screen (PositionForm).
void positionForm(QWidget* form);

// Top = main window's top + 600 twips, left = main window's left + 45 twips (DockToMainWindow).
void dockToMainWindow(QWidget* form);

// Parking (ParkOffScreen, which moved the form 40000 twips away; a window manager keeps a corner
// of such a window on the screen). A docked form parks when it loses the activation to a form
// shown modally above it (a QDialog that is not a message box: a work form, a file dialog, a
// print preview, also one exec'd directly): it is hidden, so that no part of it shows and the
// window manager offers no window of it to switch to, but it stays loaded: its modal loop
// (ui::showModal) runs on, its fields and its focus stay as they were. When the form above
// closes it shows again, docked, and becomes active; while that form is parked in turn under a
// further one, it waits for that form to come back and close.
// Whether the form is parked now: out of sight, not closed.
bool isParked(const QWidget* form);

enum class Kind {
    Docked,      // menus and work forms
    Positioned,  // start-up and company forms: positionForm at load, no docking or parking
    TopLeft,     // the diagnosis questionnaire: top left corner of the screen, not parked
};

// Installs the frame's behaviour on a form (an event filter owned by the form).
void install(QWidget* form, Kind kind = Kind::Docked);
// The fixed size of the menu forms and a few list forms: 7770 x 4770 twips.
void setMenuSize(QWidget* form);

}  // namespace frame
