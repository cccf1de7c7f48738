#include "platform/files.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace files {

namespace {
QString gProgramFolder;  // files::programFolder()
}  // namespace

QString programFolder() { return gProgramFolder; }

void setProgramFolder(const QString& folder) { gProgramFolder = folder; }

bool sync(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replace(const QString& from, const QString& to, QString* error) {
    // rename(2) replaces an existing target atomically (QFile::rename refuses an existing one).
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

}  // namespace files
