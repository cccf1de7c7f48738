#pragma once
// Start-up: one running instance, the mending of cut-short work, the splash, the main window.
#include "platform/files.h"

#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QTranslator;

namespace shell {

// The program's entry (Sub Main): refuses a second instance, finishes or removes what
// cut-short work left in the Data and BackupDB folders, shows the splash and the main window
// and runs the event loop. Returns the exit code.
int runProgram(QApplication& application);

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
