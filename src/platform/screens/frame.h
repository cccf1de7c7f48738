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
// Out of sight: 40000 twips right of and below the main window. Where the window system
// refuses placement, the form is made transparent instead (hiding would end a modal loop)
// (ParkOffScreen).
void parkOffScreen(QWidget* form);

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
