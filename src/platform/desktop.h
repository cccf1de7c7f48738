#pragma once
// Opening a file with the desktop's default program (help files, spreadsheets, PDFs).
#include <QString>
#include <QStringList>
#include <functional>

namespace desktop {

// Opens the file; false when the desktop could not start a program for it.
bool openFile(const QString& path);

// Tests replace the opener so that no program starts; nullptr restores the real one.
using Opener = std::function<bool(const QString& path)>;
void setOpener(Opener opener);

}  // namespace desktop
