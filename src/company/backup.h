#pragma once
// Backing up a company folder: the drives (mounted volumes) a copy can go to, where it goes on
// each, and the copy itself, which replaces an earlier copy only once it is complete.
#include "platform/errors.h"

#include <QList>
#include <QString>
#include <functional>

namespace company {

// A drive of the backup: a mounted volume, by its mount point.
struct BackupDrive {
    QString root;   // mount point ("/", "/media/user/USB")
    QString label;  // as listed: the mount point, with the volume's name when it has one
};

// The mounted volumes that can receive a copy (valid and not read-only), in the system's order.
QList<BackupDrive> backupDrives();
// The mount point of the volume the program folder lies on.
QString ownDriveRoot();
// Whether a drive can be read now (mounted, medium present).
bool driveReady(const QString& root);

// The program folder's BackupDB, which receives the copies made on the program's own drive.
QString backupDbFolder();
// The folder that receives the company folder as a sub-folder: BackupDB on the program's own
// drive, otherwise the folder chosen on the other drive.
QString backupParentFolder(const QString& driveRoot, const QString& chosenFolder);

// What a user is told to do with a company whose database file is missing or cannot be read:
// put back the company's folder as a backup saved it, as lines of a message (no final newline).
// The backup form, reached from the File menu, saves the folder under its own name in the
// destination folder (backupParentFolder: BackupDB on the program's own drive); a copy of it
// replaces the company's folder in Data, with the program closed. Replaces, not copies over:
// nothing of the lost files may stay beside the copy (SQLite would play a journal left there
// back into it).
QString restoreAdvice(const QString& folderName);

// Why the company folder cannot be copied into the parent folder as a sub-folder of its own
// name (the copy would land inside the company folder, on it, or around it), as the user's
// message; empty when it can.
QString backupDestinationProblem(const QString& companyFolder, const QString& parentFolder);

// Copies the company folder with everything in it (but its lock file) to
// parentFolder/<its name>, creating the parent folder when it is missing. The company's lock
// is held throughout, so no program writes the company while it is copied, and so is the lock
// of the folder the copy replaces (a copy put back into Data replaces a company); a folder
// another program holds is refused. The copy is made in a fresh work folder beside the destination;
// only when it is complete does it take the place of an earlier copy, swapped with it in one
// step, so the destination never mixes old and new files, is never missing, and a failure
// part-way leaves the earlier copy as it was. Leftovers of earlier cut-short backups of the
// company in the parent folder are cleaned first. Throws Error. Returns a note for the user
// when the copy is in place but the earlier one could not be removed (empty otherwise).
QString copyCompanyFolder(const QString& companyFolder, const QString& parentFolder);

// Cleans what cut-short backups left in a folder that receives copies (of one company, or of
// every company when the name is empty): the hidden work folders ".<name>.作成中-..." and
// ".<name>.以前-...". Where a copy's name is missing (a backup cut short between its two
// renames, on a file system that cannot swap), the earlier copy is first put back under it.
// Returns what could not be cleaned, one line each.
QStringList cleanBackupLeftovers(const QString& parentFolder, const QString& name = {});

// The copy of one file (tests replace it to fail part-way); nullptr restores the real one.
// Returns false on failure.
using BackupFileCopier = std::function<bool(const QString& from, const QString& to)>;
void setBackupFileCopier(BackupFileCopier copier);

// Tests stand in for a file system that cannot swap two folders: every swap is reported
// unsupported, and each rename of a folder goes through `rename` (false: it failed). nullptr
// restores the real file system.
using BackupFolderRenamer = std::function<bool(const QString& from, const QString& to)>;
void setNoSwapFileSystem(BackupFolderRenamer rename);

}  // namespace company
