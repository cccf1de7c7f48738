#pragma once
// The company folders under Data: listing them, creating a new company and removing one.
// Every function takes the Data folder, so that tools and tests can work on any folder.
#include "platform/errors.h"
#include "platform/files.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace company {

// The names of the sub-folders of the Data folder, in the order of the file system's listing:
// not sorted (hidden folders too), without the work folders of a new company or a deletion
// under way or cut short; files are left out. Throws Failure when the folder cannot be read
// (for example when it does not exist).
QStringList companyFolders(const QString& dataDir);

// The lock file in a company folder: whoever opens, compacts, backs up or deletes the company
// holds it for as long as the work lasts.
QString companyLockFile(const QString& folderPath);
// Takes the company folder's lock (it ends with the returned object, or with the process).
// Throws Refusal, naming the company and the program that holds it, when another program
// (or another part of this one) holds it; Failure when the lock file cannot be made.
std::unique_ptr<files::FileLock> lockCompany(const QString& folderPath);

// Why a name cannot become a new company folder in the Data folder, as the message shown to
// the user; empty when it can. Refused: an empty name, "." and "..", separators and the
// characters other file systems refuse (the folder is copied to backup drives), control
// characters, names too long for the database files and the journals SQLite writes beside
// them (in file name and in full path), and names that exist.
QString newCompanyNameProblem(const QString& dataDir, const QString& name);

// Creates Data/<name>/, readable only by its owner, with both company databases and their
// full layout. The folder appears complete or not at all: it is built under a hidden work
// name (locked while it is built) and renamed at the end. Throws Failure on failure.
void createCompany(const QString& dataDir, const QString& name);

// Removes the company folder Data/<name> with everything in it. Only a real direct
// sub-folder of the Data folder is removed: a link, a file or anything outside Data is
// refused, and so is a company another program holds. The folder is first renamed away
// (holding its lock), so a failure part-way never leaves a company that looks whole. Throws
// Error on failure. The company must not be open.
void removeCompany(const QString& dataDir, const QString& name);

// Finishes or removes what cut-short work left in the Data folder and in a backup folder,
// leaving alone what another program is still working on (its lock is held): a deletion's
// work folder is removed (the deletion completes), a half-made new company is removed, a
// compaction's leftover work file goes, and the backup folder's leftovers are cleaned
// (cleanBackupLeftovers). Returns what could not be cleaned, one line each, for the user.
QStringList finishCutShortWork(const QString& dataDir, const QString& backupDir);

}  // namespace company
