#pragma once
// Start-up: one running instance, the splash, the main window.
#include <QString>
#include <functional>
#include <memory>

class QApplication;
class QLockFile;

namespace shell {

// The program's entry (Sub Main): refuses a second instance, shows the splash and the main
// window and runs the event loop. Returns the exit code.
int runProgram(QApplication& application);

// The program's font (a Japanese sans-serif face at 10 points) as the application's font,
// and the forms' scale fitted to it (frame::fitToFont); scale enlarges the font (1.25: a
// quarter larger), as the layout test and the gallery do.
void setProgramFont(double scale = 1.0);

// The lock that makes this the only running instance; null when another instance holds it
// (the refusal has then been shown). The lock lives in the user's runtime folder unless a
// path is given.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath = {});

}  // namespace shell
