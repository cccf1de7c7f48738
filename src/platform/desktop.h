#pragma once
// Opening a file with the desktop's default program (help files, spreadsheets, PDFs).
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace desktop {

// How long the opener is watched after it starts. An opener that ends badly within it has found
// no program for the file (xdg-open takes seconds to say so on some desktops); one still running
// after it is the program the user works in (an opener without a desktop runs it itself and
// stays until it closes).
inline constexpr std::chrono::milliseconds kOpenerWatch{60000};

// Opens the file with the desktop's opener program (xdg-open), which finds the program
// registered for the file's type, and returns at once: the form that asked goes on. `notOpened`
// runs when the opener cannot be started (before openFile returns), or later, from the event
// loop, when it ends with a failure within kOpenerWatch (no program is registered for the
// type, the file is missing, the opener died).
void openFile(const QString& path, std::function<void()> notOpened);

// Tests replace the opener so that no program starts: it answers at once whether the file
// opened (false runs notOpened before openFile returns); nullptr restores the real one.
using Opener = std::function<bool(const QString& path)>;
void setOpener(Opener opener);

// The opener program that openFile runs with the file's path, and how long it is watched:
// tests name a script of their own. An empty program restores xdg-open and kOpenerWatch.
void setOpenerProgram(const QString& program, std::chrono::milliseconds watch = kOpenerWatch);

}  // namespace desktop
