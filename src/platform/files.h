#pragma once
// File-system steps that data safety depends on: flushing to the disk, replacing or swapping
// in one step, and locks that end with the process that holds them.
#include <QString>
#include <QStringList>

#include <memory>
#include <sys/types.h>

namespace files {

// The program folder (absolute, no trailing separator), where the help files and the Data
// and BackupDB folders are. Set once at start-up (tests set a temporary folder).
QString programFolder();
void setProgramFolder(const QString& folder);

// The system's reason for a failed file step (an error number, errno), in Japanese as the user
// reads it.
QString reasonText(int systemError);

// Why this program cannot read and write the file, or make and remove files in the folder, now
// (asked of the system with the program's own rights: the modes, the access lists, a read-only
// disk): which one, why and what to do, as the user reads it. Empty when it can.
enum class Entry { File, Folder };
QString writeProblem(const QString& path, Entry entry);
// Several texts of writeProblem as one: the first line of each (which one and why), in order,
// then each line of advice once.
QString joinProblems(const QStringList& problems);

// Copies a file's bytes and permissions to a new file `to` (which must not exist) and flushes
// the copy to the disk. On failure the partial copy is removed and `error` (when given) tells
// which side failed and why, in Japanese ("コピー先に書き込めません。" and the reason).
bool copyFile(const QString& from, const QString& to, QString* error = nullptr);

// Flushes a file's or a folder's contents to the disk (for a folder: its list of names).
// False when the path cannot be opened or the flush fails.
bool sync(const QString& path);

// Puts `from` in the place of `to` in one step: at every moment `to` is either the old file
// or the new one, never missing. Both must lie on the same volume. On failure nothing has
// changed and `error` (when given) holds the system's reason.
bool replace(const QString& from, const QString& to, QString* error = nullptr);

// Swaps two existing paths (files or folders) on one volume in one step: at every moment each
// name holds one of the two, never nothing. On failure nothing has changed, `error` holds the
// system's reason and `unsupported` (when given) tells whether the file system cannot swap
// at all (some file systems of removable drives cannot).
bool exchange(const QString& a, const QString& b, QString* error = nullptr, bool* unsupported = nullptr);

// Creates a new, empty file readable and writable by its owner only (0600), so that what is
// later written into it is private from its first byte. False when the path exists or the
// file cannot be made (`error` then holds the system's reason).
bool createPrivateFile(const QString& path, QString* error = nullptr);

// An exclusive lock held through a lock file. It is the operating system's lock on the open
// file (flock), so it ends with the process however the process ends: a killed program leaves
// no lock behind, only, at worst, the file. The holder writes who it is into the file; a
// refused taker reads it. Letting go removes the file where it now lies (the folder may have
// been renamed meanwhile) and then the lock. Locks of one file exclude each other within one
// process as well.
class FileLock {
public:
    // Takes the lock of the file at `path` without waiting, creating the file with `mode` when
    // it is missing. Returns null when another holds it (`error` then stays empty and `holder`
    // describes the holder as it described itself, "" when unknown) or when the file cannot be
    // made or locked (`error` then holds the system's reason).
    static std::unique_ptr<FileLock> tryTake(const QString& path, QString* holder = nullptr,
                                             QString* error = nullptr, mode_t mode = 0600);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return fd_ >= 0; }
    // Removes the lock file and lets go (nothing when already let go).
    void unlock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace files
