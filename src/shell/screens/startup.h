#pragma once
// Start-up: one running instance, the mending of cut-short work, the splash, the main window.
#include "platform/files.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class QProcessEnvironment;
class QTranslator;

namespace shell {

// The program's entry (Sub Main): refuses a second instance, finishes or removes what
// cut-short work left in the Data and BackupDB folders, shows the splash and the main window
// and runs the event loop. Returns the exit code.
int runProgram(QApplication& application);

// The program's names for the desktop: the application's name (its settings, the window class
// the window manager knows it by), and no display name, which would be added to every title.
void setProgramNames();

// Before the application is made: how the program follows a desktop of more dots an inch than
// 96. Qt would scale every pixel by the fraction (1.25 at Xft.dpi 120) and paint controls at
// fractional pixel positions, which cuts lines off their frames. Only whole multiples of the
// pixel scale the pixels (a desktop of 192 dots an inch); the rest enlarges the fonts, and the
// forms follow the program's font (frame::fitToFont) in whole pixels.
void setScreenScaling();

// The window system the program asks Qt for, from the session's environment: the session's X
// server (Qt's "xcb") whenever one is there (DISPLAY names it). On a Wayland desktop that is the
// desktop's XWayland: there the program asks for its windows' places as its forms need (docked
// below the main window, parked out of sight), as an X program may (the desktop's window manager
// has the last word), where Qt's Wayland platform cannot ask at all. Empty, and Qt chooses as
// usual without a word, where the user has named a platform (QT_QPA_PLATFORM) or the session has
// no X server.
QByteArray windowSystemFor(const QProcessEnvironment& environment);

// The arguments the program hands to Qt, from those it was started with (the program's name
// first): the program's name, the window system of windowSystemFor as "-platform" when there is
// one, then the user's own arguments as given, so that a "-platform" of the user's comes later
// and wins.
QList<QByteArray> argumentsForQt(const QList<QByteArray>& given, const QProcessEnvironment& environment);

// The command line as the program hands it to Qt: argumentsForQt of every argument main() was
// given (argv[0], the program's name, first), held with the count and the pointers that
// QApplication takes and refers to for its whole life.
//
//   shell::QtArguments arguments(argc, argv, QProcessEnvironment::systemEnvironment());
//   QApplication app(arguments.count(), arguments.values());
class QtArguments {
public:
    QtArguments(int argc, char** argv, const QProcessEnvironment& environment);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;
    const QList<QByteArray>& list() const { return arguments_; }
    int& count() { return count_; }
    char** values() { return pointers_.data(); }  // null after the last

private:
    QList<QByteArray> arguments_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// The program's font (a Japanese sans-serif face at 10 points) as the application's font,
// and the forms' scale fitted to it (frame::fitToFont); scale enlarges the font (1.25: a
// quarter larger), as the layout test and the gallery do.
void setProgramFont(double scale = 1.0);

// Qt's own Japanese texts (the file, print and message dialogs, the text boxes' context
// menu), whatever the system's language: the start-up installs them for the whole program.
// Null when they are not installed (the dialogs then speak English).
std::unique_ptr<QTranslator> japaneseQtTexts();

// The lock that makes this the only running instance of the program folder, whoever starts
// it (any user, session or environment); null when another instance holds it or the lock
// cannot be made (the refusal has then been shown). The lock file lies in the program
// folder unless a path is given.
std::unique_ptr<files::FileLock> acquireSingleInstance(const QString& lockPath = {});

}  // namespace shell
