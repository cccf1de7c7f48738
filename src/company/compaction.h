#pragma once
// Compacting a company's database files. A file P is compacted into its work file P + "wk",
// which then takes P's place in one step: P is never missing, and a failure leaves P as it was.
#include <QString>
#include <QStringList>
#include <functional>

namespace company {

// The suffixes of a company's database files, in the order they are compacted.
const QStringList& companyDatabaseSuffixes();
// Full paths of the company's database files that exist as ordinary files, in that order.
QStringList presentDatabaseFiles(const QString& folderName);
// The work file of a database file: its path followed by "wk".
QString compactionWorkFile(const QString& path);
// Whether an open connection of the program holds the file (as its main or an attached
// database), as the open company's connection holds its wage and personnel files.
bool databaseFileInUse(const QString& path);

enum class CompactOutcome {
    Compacted,       // P replaced by its compacted copy
    WorkFileExists,  // a work file left from an earlier run blocks P; P untouched
    InUse,           // another connection of this program holds P, or the company's connection is busy; P untouched
    HeldElsewhere,   // another program holds the company (its lock); P untouched
    Busy,            // another program kept a write to P open past the wait; P untouched
    ReadOnly,        // P may not be written; P untouched
    Failed,          // P untouched; detail says why
};
struct CompactResult {
    CompactOutcome outcome = CompactOutcome::Failed;
    // Failed: why, as the user reads it (the cause and what to do; may be empty); HeldElsewhere:
    // the message naming the holder.
    QString text;
    QString detail;  // the technical detail of a failure, for the message's details
};

// Compacts one database file without telling the user. The company folder's lock (the
// folder holding P) is held throughout, so no copy of this program has the file open when it
// is replaced; SQLite's write lock on P is held from before the copy until the replacement,
// so no other program's commit to P is lost by it.
// The work file is readable by its owner only from its creation on.
// A file of the open company is compacted in place through the company's connection (VACUUM,
// one transaction of its journal) without closing the company; the hook then runs just before.
CompactResult compactDatabase(const QString& path);

// Tests interrupt the compaction between its steps: the hook runs after the work file is
// written and before it replaces the database file; an exception it throws is a failure of
// that step. nullptr removes it.
using CompactionHook = std::function<void(const QString& path)>;
void setCompactionHook(CompactionHook hook);

}  // namespace company
