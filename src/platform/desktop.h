#pragma once
// Opening a file with the desktop's default program (help files, spreadsheets, PDFs).
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

namespace desktop {

// How long openFile waits for the opener's answer.
inline constexpr std::chrono::milliseconds kOpenerWait{3000};

// Opens the file with the desktop's opener program (xdg-open), which finds the program
// registered for the file's type. False when the opener cannot be started, or ends within
// kOpenerWait with a failure (no program is registered for the type, the file is missing). An
// opener still running after that has started the program itself (an opener without a desktop
// runs it and stays until it closes): the file counts as opened.
bool openFile(const QString& path);

// Tests replace the opener so that no program starts; nullptr restores the real one.
using Opener = std::function<bool(const QString& path)>;
void setOpener(Opener opener);

// The opener program that openFile runs with the file's path, and how long it waits for its
// answer: tests name a script of their own. An empty program restores xdg-open and kOpenerWait.
void setOpenerProgram(const QString& program, std::chrono::milliseconds wait = kOpenerWait);

}  // namespace desktop
