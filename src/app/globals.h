#pragma once
// Module-level values of the application shell. Forms set them before they show the next
// form; nothing is passed back through them.
#include <QSqlDatabase>
#include <QString>

// The program folder (absolute path, no trailing separator).
inline QString gAppPath;
// The open connection to the company's wage database, with the personnel database attached
// as "kihon". Invalid while no company is open.
inline QSqlDatabase gWageConnection;
// The help area word of the help file opened last ("menu", "jin", "chin"); empty at start.
inline QString gHelpArea;
// A company folder name written by the compaction and the master editors.
inline QString gCompanyName;
// The kana form of captured name readings (see readingCapture.h); 0 means half-width katakana.
inline int gImeReadingConversion = 0;

namespace app {
// Back to the values of a fresh start (gAppPath is kept). Tests call resetAllGlobals().
void resetShellGlobals();
// Resets the module-level values of every subsystem.
void resetAllGlobals();
}  // namespace app
