#pragma once
// File-system steps that data safety depends on: flushing to the disk and replacing a file in
// one step.
#include <QString>

namespace files {

// The program folder (absolute, no trailing separator), where the help files and the Data
// and BackupDB folders are. Set once at start-up (tests set a temporary folder).
QString programFolder();
void setProgramFolder(const QString& folder);

// Flushes a file's or a folder's contents to the disk (for a folder: its list of names).
// False when the path cannot be opened or the flush fails.
bool sync(const QString& path);

// Puts `from` in the place of `to` in one step: at every moment `to` is either the old file
// or the new one, never missing. Both must lie on the same volume. On failure nothing has
// changed and `error` (when given) holds the system's reason.
bool replace(const QString& from, const QString& to, QString* error = nullptr);

}  // namespace files
