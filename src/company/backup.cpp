#include "company/backup.h"

#include "company/companyFolders.h"
#include "company/companyState.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace company {
namespace {

BackupFileCopier& copier() {
    static BackupFileCopier c;
    return c;
}

// The copy reaches the medium before the backup counts as made (removable drives are taken out
// once the form has closed). `why` tells the user which file failed and why.
bool copyFile(const QString& from, const QString& to, QString* why) {
    return copier() ? copier()(from, to) : files::copyFile(from, to, why);
}

BackupFolderRenamer& noSwapRenamer() {
    static BackupFolderRenamer r;
    return r;
}

// Swaps two folders' names in one step; `unsupported` when the file system cannot.
bool swapFolders(const QString& a, const QString& b, QString* why, bool* unsupported) {
    if (noSwapRenamer()) {
        *unsupported = true;
        return false;
    }
    return files::exchange(a, b, why, unsupported);
}

bool renameFolder(const QString& from, const QString& to, QString* why = nullptr) {
    if (!noSwapRenamer()) return files::replace(from, to, why);
    if (noSwapRenamer()(from, to)) return true;
    if (why) *why = QStringLiteral("rename failed");
    return false;
}

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

// The real path of a folder that may not exist yet: the nearest existing ancestor resolved
// (links followed), the rest appended.
QString realPath(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo fi(existing);
        const QString parent = fi.absolutePath();
        if (parent == existing) break;
        rest.prepend(fi.fileName());
        existing = parent;
    }
    QString real = QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty()) real = existing;
    for (const QString& part : rest) real = QDir(real).filePath(part);
    return QDir::cleanPath(real);
}

// A name in the folder that nothing has.
QString unusedPath(const QString& folder, const QString& prefix) {
    for (;;) {
        const QFileInfo fi(QDir(folder).filePath(prefix + QString::number(QRandomGenerator::global()->generate(), 16)));
        if (!fi.exists() && !fi.isSymLink()) return fi.filePath();
    }
}

// The company folder's path without a trailing separator or "." (its name is the last part).
QString cleanFolder(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The work names of a backup beside its destination: the new copy while it is made
// (".<name>.作成中-..."), and the earlier copy stepping aside (".<name>.以前-...") where the
// file system cannot swap the two in one step.
const QString kMaking = QStringLiteral(".作成中-");
const QString kEarlier = QStringLiteral(".以前-");

bool removeEntry(const QString& path) {
    const QFileInfo fi(path);
    return fi.isDir() && !fi.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
}

// Why a destination folder cannot take the copy, as a line of its own: the nearest folder of
// the path that exists is asked (the rest would be made in it). Empty when nothing is found.
QString destinationProblem(const QString& folder) {
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(existing) && QFileInfo(existing).absolutePath() != existing)
        existing = QFileInfo(existing).absolutePath();
    const QString problem = files::writeProblem(existing, files::Entry::Folder);
    return problem.isEmpty() ? QString() : QStringLiteral("\n") + problem;
}

bool within(const QString& inner, const QString& outer) {
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

// Copies the contents of one folder into another that exists, leaving out the file `skip`;
// throws Failure, naming the file and the destination the user chose.
void copyTree(const QString& from, const QString& to, const QString& destination, const QString& skip = {}) {
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& fi : entries) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.filePath() == skip) continue;
        if (fi.isDir() && !fi.isSymLink()) {
            if (!QDir().mkdir(target))
                throw Failure(QStringLiteral("フォルダ「%1」を作成できませんでした。").arg(shownPath(target)));
            copyTree(fi.filePath(), target, destination);
        } else if (fi.isFile()) {
            QString why;
            if (!copyFile(fi.filePath(), target, &why))
                throw Failure(QStringLiteral("ファイル「%1」を「%2」にコピーできませんでした。").arg(shownPath(fi.filePath()), shownPath(destination)) +
                              (why.isEmpty() ? QString() : QStringLiteral("\n") + why));
        } else {
            // A link to a folder, a broken link or a device: nothing a company keeps.
            throw Failure(QStringLiteral("「%1」は通常のファイルではないためコピーできません。").arg(shownPath(fi.filePath())));
        }
    }
    QFile::setPermissions(to, QFileInfo(from).permissions());
    files::sync(to);
}

}  // namespace

QList<BackupDrive> backupDrives() {
    QList<BackupDrive> out;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || v.isReadOnly()) continue;
        const QString root = v.rootPath();
        const QString name = v.name();
        out.append({root, name.isEmpty() || name == root ? shownPath(root) : QStringLiteral("%1 [%2]").arg(shownPath(root), name)});
    }
    return out;
}

QString ownDriveRoot() { return QStorageInfo(files::programFolder()).rootPath(); }

bool driveReady(const QString& root) {
    const QStorageInfo v(root);
    return v.isValid() && v.isReady() && QFileInfo(root).isDir();
}

QString backupDbFolder() { return QDir(files::programFolder()).filePath(QStringLiteral("BackupDB")); }

QString backupParentFolder(const QString& driveRoot, const QString& chosenFolder) {
    if (driveRoot == ownDriveRoot()) return backupDbFolder();
    return chosenFolder.isEmpty() ? driveRoot : chosenFolder;
}

QString restoreAdvice(const QString& folderName) {
    return QStringLiteral("バックアップから会社のデータを戻してください。\n\n"
                          "「ﾌｧｲﾙ」メニューの「ﾊﾞｯｸｱｯﾌﾟ」は、会社のフォルダ「%1」をﾊﾞｯｸｱｯﾌﾟ先のフォルダ"
                          "（本システムのあるドライブでは「%2」）の下に保存します。\n"
                          "本システムを終了してから、そのフォルダ「%1」をコピーして「%3」と置き換えてください。")
        .arg(folderName, shownPath(backupDbFolder()), shownPath(companyFolder(folderName)));
}

QString backupDestinationProblem(const QString& companyFolder, const QString& parentFolder) {
    const QString source = realPath(companyFolder);
    const QString destination = realPath(QDir(parentFolder).filePath(QFileInfo(cleanFolder(companyFolder)).fileName()));
    if (within(destination, source) || within(source, destination))
        return QStringLiteral("バックアップ先「%1」がバックアップ元「%2」と重なっています。別のバックアップ先を選択してください。")
            .arg(shownPath(destination), shownPath(source));
    return {};
}

QString copyCompanyFolder(const QString& companyFolder, const QString& parentFolder) {
    const QFileInfo source(cleanFolder(companyFolder));
    if (!source.isDir() || source.fileName().isEmpty())
        throw Failure(QStringLiteral("フォルダ「%1」が見つかりません。").arg(shownPath(companyFolder)));
    const QString problem = backupDestinationProblem(companyFolder, parentFolder);
    if (!problem.isEmpty()) throw Failure(problem);
    // No program writes the company while it is copied.
    const auto lock = lockCompany(source.filePath());
    if (!QDir().mkpath(parentFolder))
        throw Failure(QStringLiteral("フォルダ「%1」を作成できませんでした。").arg(shownPath(parentFolder)) +
                      destinationProblem(parentFolder));

    const QString name = source.fileName();
    cleanBackupLeftovers(parentFolder, name);
    const QString destination = QDir(parentFolder).filePath(name);
    const QFileInfo earlier(destination);
    const bool hadEarlier = earlier.exists() || earlier.isSymLink();
    const QString keptNote =
        hadEarlier ? QStringLiteral("\n以前のバックアップ「%1」は元のまま残っています。").arg(shownPath(destination)) : QString();
    // A copy put back where a company is replaces that company's files: not while a program
    // has them open.
    const auto earlierLock = hadEarlier && earlier.isDir() && !earlier.isSymLink() ? lockCompany(destination) : nullptr;

    // The new copy is built under a hidden work name beside the destination; the work folder
    // goes away with everything in it unless it became the destination.
    QTemporaryDir work(QDir(parentFolder).filePath(QStringLiteral(".") + name + kMaking + QStringLiteral("XXXXXX")));
    if (!work.isValid())
        throw Failure(QStringLiteral("フォルダ「%1」に書き込めません。").arg(shownPath(parentFolder)) +
                      destinationProblem(parentFolder) + keptNote);
    try {
        copyTree(source.filePath(), work.path(), destination, companyLockFile(source.filePath()));
    } catch (const Error& e) {
        throw Failure(e.text() + keptNote, e.detail());
    }

    QString why;
    if (!hadEarlier) {
        if (!files::replace(work.path(), destination, &why))
            throw Failure(QStringLiteral("フォルダ「%1」を作成できませんでした。(%2)").arg(shownPath(destination), why));
        work.setAutoRemove(false);
        files::sync(parentFolder);
        return {};
    }

    // The new copy and the earlier one swap names in one step; the earlier one then lies
    // under the work name, which goes.
    bool unsupported = false;
    QString retired = work.path();
    if (swapFolders(work.path(), destination, &why, &unsupported)) {
        files::sync(parentFolder);
    } else if (!unsupported) {
        throw Failure(QStringLiteral("以前のバックアップ「%1」を置き換えられませんでした。(%2)").arg(shownPath(destination), why) +
                      keptNote);
    } else {
        // A file system that cannot swap: the earlier copy steps aside under a hidden name
        // until the new one is in place (a cut-short run is mended by cleanBackupLeftovers).
        retired = unusedPath(parentFolder, QStringLiteral(".") + name + kEarlier);
        if (!renameFolder(destination, retired, &why))
            throw Failure(QStringLiteral("以前のバックアップ「%1」を置き換えられませんでした。(%2)").arg(shownPath(destination), why) +
                          keptNote);
        if (!renameFolder(work.path(), destination, &why)) {
            const QString failed = QStringLiteral("フォルダ「%1」を作成できませんでした。(%2)").arg(shownPath(destination), why);
            if (!renameFolder(retired, destination))
                throw Failure(failed + QStringLiteral("\n以前のバックアップは「%1」に残っています。").arg(shownPath(retired)));
            throw Failure(failed + keptNote);
        }
        files::sync(parentFolder);
    }
    work.setAutoRemove(false);
    if (!removeEntry(retired))
        return QStringLiteral("以前のバックアップを削除できませんでした。「%1」に残っています。").arg(shownPath(retired));
    return {};
}

QStringList cleanBackupLeftovers(const QString& parentFolder, const QString& name) {
    static const QRegularExpression workName(QStringLiteral("^\\.(.+)(%1|%2)[0-9A-Za-z]+$")
                                                 .arg(QRegularExpression::escape(kMaking), QRegularExpression::escape(kEarlier)));
    const QDir parent(parentFolder);
    QStringList problems;
    const QFileInfoList entries =
        parent.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    // The earlier copies first: one of them may have to take back its name.
    QFileInfoList ordered;
    for (const QFileInfo& fi : entries) {
        const QRegularExpressionMatch m = workName.match(fi.fileName());
        if (!m.hasMatch() || (!name.isEmpty() && m.captured(1) != name)) continue;
        if (m.captured(2) == kEarlier) ordered.prepend(fi); else ordered.append(fi);
    }
    for (const QFileInfo& fi : ordered) {
        const QRegularExpressionMatch m = workName.match(fi.fileName());
        const QFileInfo copy(parent.filePath(m.captured(1)));
        if (m.captured(2) == kEarlier && !copy.exists() && !copy.isSymLink() && files::replace(fi.filePath(), copy.filePath()))
            continue;
        if (!removeEntry(fi.filePath()))
            problems << QStringLiteral("バックアップの作業用フォルダ「%1」を削除できませんでした。").arg(shownPath(fi.filePath()));
    }
    if (!ordered.isEmpty()) files::sync(parentFolder);
    return problems;
}

void setBackupFileCopier(BackupFileCopier c) { copier() = std::move(c); }

void setNoSwapFileSystem(BackupFolderRenamer rename) { noSwapRenamer() = std::move(rename); }

}  // namespace company
