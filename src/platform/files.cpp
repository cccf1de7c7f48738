/*
 * Wraps POSIX file calls so that a failure comes back as a Japanese sentence for the user. Paths
 * are put into the system's file name encoding by native() before a call, and an error number goes
 * through reasonText() into the text that the caller receives. Functions that build a new file
 * remove or refuse rather than overwrite. FileLock depends on an order of steps: open, lock, check
 * that the name still leads to the locked file, then write the holder's description; letting go
 * removes the file before closing it.
 */
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {
QString gProgramFolder;  // files::programFolder()

QString systemReason(int error) { return reasonText(error); }

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Device and inode together identify a file whatever name it was reached by; an inode number alone
// can recur on another disk.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Who takes a lock, as a refused taker shows it: the program, its process number and, when it
// runs elsewhere, the computer.
QByteArray selfDescription() {
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // describeHolder() reads these lines back by position, so both must keep the same order. The
    // "?" keeps the second line filled when the program's name is unknown. The last two values go
    // in through one arg() call, so a "%3" inside the program's name is not taken for a
    // placeholder.
    return (QStringLiteral("%1\n%2\n%3\n")
                .arg(QCoreApplication::applicationPid())
                .arg(program.isEmpty() ? QStringLiteral("?") : program, QSysInfo::machineHostName()))
        .toUtf8();
}

QString describeHolder(const QByteArray& written) {
    const QStringList parts = QString::fromUtf8(written).split(QLatin1Char('\n'));
    if (parts.size() < 3 || parts[0].toLongLong() <= 0) return {};
    QString text = QStringLiteral("%1、プロセス番号 %2").arg(parts[1], parts[0]);
    if (!parts[2].isEmpty() && parts[2] != QSysInfo::machineHostName())
        text += QStringLiteral("、コンピューター %1").arg(parts[2]);
    return text;
}

// pread() takes its position from `at`, so the descriptor's own offset stays put. An error ends
// the loop as the end of the file does and keeps what was read so far. At exactly 4096 bytes one
// more buffer is still let in, so the result stays within 4096 + 512 = 4608 bytes however large
// the file is.
QByteArray readAll(int fd) {
    QByteArray out;
    char buffer[512];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0 || out.size() > 4096) break;
        out.append(buffer, n);
        at += n;
    }
    return out;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString reasonText(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return QStringLiteral("アクセスする権限がありません。");
    case EROFS: return QStringLiteral("読み取り専用のディスクです。");
    case ENOENT: return QStringLiteral("見つかりません。");
    // A file past the largest size the disk or the system allows is told as a full disk.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("ディスクの空き容量が足りません。");
    case EIO: return QStringLiteral("ディスクの読み書き中にエラーが発生しました。");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ほかのプログラムが使用中です。");
    case EEXIST: return QStringLiteral("同じ名前のものがすでにあります。");
    case ENOTDIR: return QStringLiteral("フォルダではありません。");
    case EISDIR: return QStringLiteral("フォルダです。");
    case ENOTEMPTY: return QStringLiteral("フォルダが空ではありません。");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます。");
    case EXDEV: return QStringLiteral("別のディスクにあります。");
    case ELOOP: return QStringLiteral("リンクがたどれません。");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます。");
    case ENOMEM: return QStringLiteral("メモリが足りません。");
    case EINVAL:
    case ENOSYS:
    case ENOTSUP: return QStringLiteral("このディスクではできない操作です。");
    default: return QStringLiteral("システムのエラーです（エラー番号 %1）。").arg(error);
    }
}

QString writeProblem(const QString& path, Entry entry) {
    const bool folder = entry == Entry::Folder;
    const QString what = (folder ? QStringLiteral("フォルダ「%1」") : QStringLiteral("ファイル「%1」")).arg(shown(path));
    const QByteArray name = native(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Kept at once, because the string work below may change errno.
        const int why = errno;
        if (why == ENOENT || why == ENOTDIR) return what + QStringLiteral("が見つかりません。");
        return what + QStringLiteral("を調べられません。") + reasonText(why);
    }
    if (folder && !S_ISDIR(st.st_mode)) return QStringLiteral("「%1」はフォルダではありません。").arg(shown(path));
    if (!folder && !S_ISREG(st.st_mode)) return QStringLiteral("「%1」は通常のファイルではありません。").arg(shown(path));
    // With the program's effective rights (AT_EACCESS), as the files will be opened.
    if (::faccessat(AT_FDCWD, name.constData(), R_OK | W_OK | (folder ? X_OK : 0), AT_EACCESS) == 0) return {};
    const int why = errno;
    if (why == EROFS)
        return what + QStringLiteral("は読み取り専用のディスクにあります。\n書き込みのできる場所に移してから、もう一度やり直してください。");
    if (why == EACCES || why == EPERM) {
        // No write permission for anyone: marked read-only by its owner.
        if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
            return what + QStringLiteral("は読み取り専用です。\n%1の読み取り専用を解除してから、もう一度やり直してください。")
                              .arg(folder ? QStringLiteral("フォルダ") : QStringLiteral("ファイル"));
        return what + QStringLiteral("を読み書きする権限がありません。\nこのユーザーに読み書きの権限があるか、管理者に確かめてください。");
    }
    return what + QStringLiteral("に書き込めません。") + reasonText(why);
}

QString joinProblems(const QStringList& problems) {
    // For one problem with the lines A and X and another with B and X the result is A, B, X. A
    // problem of a single line adds no advice, since its rest is empty and empty parts are
    // skipped.
    QStringList which, advice;
    for (const QString& problem : problems) {
        which << problem.section(QLatin1Char('\n'), 0, 0);
        for (const QString& line : problem.section(QLatin1Char('\n'), 1).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!advice.contains(line)) advice << line;
    }
    return (which + advice).join(QLatin1Char('\n'));
}

bool copyFile(const QString& from, const QString& to, QString* error) {
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        if (error) *error = QStringLiteral("コピー元を読み込めません。") + reasonText(errno);
        return false;
    }
    struct stat st {};
    ::fstat(in, &st);
    // O_EXCL refuses a name that exists, even as a link, so the failure path below removes a file
    // made here and not one that was there before. 0600 keeps the copy private until the source's
    // mode is set at the end.
    const int out = ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        if (error) *error = QStringLiteral("コピー先にファイルを作成できません。") + reasonText(errno);
        ::close(in);
        return false;
    }
    QString failed;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = QStringLiteral("コピー元を読み込めません。") + reasonText(errno);
            break;
        }
        if (n == 0) break;
        // write() may take less than it was given: of 65536 bytes it may accept 40000, and the
        // next round sends the remaining 25536 from buffer + 40000. An interrupted call is
        // repeated with `done` unchanged.
        for (ssize_t done = 0; done < n && failed.isEmpty();) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) failed = QStringLiteral("コピー先に書き込めません。") + reasonText(errno);
            else done += w;
        }
        if (!failed.isEmpty()) break;
    }
    // The mode is set after the last write and before fsync(), so that the flush covers it too.
    if (failed.isEmpty() && ::fchmod(out, st.st_mode & 07777) != 0)
        failed = QStringLiteral("コピー先の属性を設定できません。") + reasonText(errno);
    if (failed.isEmpty() && ::fsync(out) != 0)
        failed = QStringLiteral("コピー先に書き込めません。") + reasonText(errno);
    // Some file systems report a failed write only at close(), so its result counts. The
    // descriptor is closed in either case, but an earlier failure keeps its own message.
    if (::close(out) != 0 && failed.isEmpty())
        failed = QStringLiteral("コピー先に書き込めません。") + reasonText(errno);
    ::close(in);
    if (failed.isEmpty()) return true;
    ::unlink(native(to).constData());
    if (error) *error = failed;
    return false;
}

QString programFolder() { return gProgramFolder; }

void setProgramFolder(const QString& folder) { gProgramFolder = folder; }

bool sync(const QString& path) {
    // Opened for reading because a folder cannot be opened for writing; fsync() accepts such a
    // descriptor.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Nothing is flushed here: if the result must survive a power failure, the new contents have to go
// through sync() before this call and the folder after it.
bool replace(const QString& from, const QString& to, QString* error) {
    // rename(2) replaces an existing target atomically (QFile::rename refuses an existing one).
    if (std::rename(native(from).constData(), native(to).constData()) == 0) return true;
    if (error) *error = systemReason(errno);
    return false;
}

bool exchange(const QString& a, const QString& b, QString* error, bool* unsupported) {
    // Cleared first, so that the flag also has a defined value after success or a failure of
    // another kind.
    if (unsupported) *unsupported = false;
    if (::renameat2(AT_FDCWD, native(a).constData(), AT_FDCWD, native(b).constData(), RENAME_EXCHANGE) == 0) return true;
    const int why = errno;
    if (error) *error = systemReason(why);
    if (unsupported) *unsupported = why == EINVAL || why == ENOSYS || why == ENOTSUP;
    return false;
}

bool createPrivateFile(const QString& path, QString* error) {
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = systemReason(errno);
        return false;
    }
    // The mode is given at creation, but a umask could only narrow it; set it exactly.
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

// Each round opens, locks and compares. Only a lock on the file that the name still leads to is
// returned; the other ways out after a successful open close the descriptor first.
std::unique_ptr<FileLock> FileLock::tryTake(const QString& path, QString* holder, QString* error, mode_t mode) {
    if (holder) holder->clear();
    if (error) error->clear();
    const QByteArray name = native(path);
    // A holder that lets go removes the file: a taker that opened it just before then holds a
    // lock on a file nobody else sees, and opens the new one again.
    for (int attempt = 0; attempt < 20; ++attempt) {
        // There is no O_TRUNC here, because a taker that is then refused would wipe the holder's
        // description before reading it.
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
        // A file this user may only read can still be locked (and then not be written).
        if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            if (error) *error = systemReason(errno);
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int why = errno;
            if (why == EWOULDBLOCK) {
                if (holder) *holder = describeHolder(readAll(fd));
            } else if (error) {
                *error = systemReason(why);
            }
            ::close(fd);
            return nullptr;
        }
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) == 0 && ::stat(name.constData(), &named) == 0 && sameFile(opened, named)) {
            const QByteArray self = selfDescription();
            // Emptied first, so that a shorter description leaves no tail of an older one. On a
            // descriptor opened only for reading this fails, and the lock is still returned with
            // the file's old text in place.
            if (::ftruncate(fd, 0) == 0) {
                [[maybe_unused]] const ssize_t written = ::pwrite(fd, self.constData(), size_t(self.size()), 0);
            }
            return std::unique_ptr<FileLock>(new FileLock(fd));
        }
        ::close(fd);
    }
    if (error) *error = QStringLiteral("ロックファイル「%1」が繰り返し入れ替わりました。").arg(path);
    return nullptr;
}

FileLock::~FileLock() { unlock(); }

// The name is removed while the lock is still held. After close() another taker could lock the
// same file, and an unlink() at that point would take the file from under the new holder.
void FileLock::unlock() {
    if (fd_ < 0) return;
    // The file is removed where it lies now, and only while it is still this lock's file.
    char link[64];
    // The kernel keeps this link pointing at the open file's present path, whereas the path once
    // given to tryTake() may be stale.
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd_);
    char where[4096];
    // readlink() writes no terminating zero, so one byte is kept back for it.
    const ssize_t n = ::readlink(link, where, sizeof where - 1);
    if (n > 0) {
        where[n] = '\0';
        struct stat opened {}, named {};
        // A link count of 0 means that the file has no name left to remove.
        if (::fstat(fd_, &opened) == 0 && opened.st_nlink > 0 && ::stat(where, &named) == 0 && sameFile(opened, named))
            ::unlink(where);
    }
    ::close(fd_);
    // Marks the lock as let go, so that the destructor after an explicit unlock() does nothing and
    // cannot close a descriptor number that has been reused meanwhile.
    fd_ = -1;
}

}  // namespace files
