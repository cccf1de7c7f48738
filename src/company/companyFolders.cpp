#include "company/companyFolders.h"

#include "company/backup.h"
#include "company/compaction.h"
#include "company/companyState.h"
#include "company/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>

namespace company {
namespace {

// Characters no company folder name may hold: the separators, and what the file systems of
// backup drives refuse.
const QString kForbidden = QStringLiteral("\\/:*?\"<>|");

// The longest suffix a file of the company's work takes after the folder name, in bytes: the
// journal SQLite writes beside the wage file for a transaction over both files
// ("賃金db.db-mj" and nine characters); the compaction's work file "賃金db.dbwk" and the
// journals "-journal" are shorter.
constexpr int kLongestFileSuffixBytes = 23;
constexpr int kMaxFileNameBytes = 255;
// SQLite opens no file whose full path is longer than this (in bytes); a company's files lie
// at Data/<name>/<name><suffix>, so the name counts twice.
constexpr int kMaxSqlitePathBytes = 512;

// The length in bytes of the Data folder's path as SQLite sees it (links resolved).
int dataPathBytes(const QString& dataDir) {
    const QFileInfo fi(dataDir);
    const QString real = fi.canonicalFilePath();
    return int(std::max(fi.absoluteFilePath().toUtf8().size(), real.toUtf8().size()));
}

bool isControl(char32_t c) {
    if (c == 0xFFFD) return true;  // what an unpaired surrogate becomes
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

// A random hidden name in the Data folder for work on a company folder.
QString workFolder(const QDir& data, const QString& prefix) {
    for (;;) {
        const QString name = prefix + QString::number(QRandomGenerator::global()->generate(), 16);
        const QFileInfo fi(data.filePath(name));
        if (!fi.exists() && !fi.isSymLink()) return fi.filePath();
    }
}

const QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The hidden work folders in the Data folder: a new company while it is built, a company
// while it is deleted. Neither is ever a company.
const QString kNewWorkPrefix = QStringLiteral(".新規作成-");
const QString kDeletionWorkPrefix = QStringLiteral(".削除中-");

bool isWorkFolder(const QString& name) { return name.startsWith(kNewWorkPrefix) || name.startsWith(kDeletionWorkPrefix); }

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QStringList companyFolders(const QString& dataDir) {
    const QDir data(dataDir);
    if (!data.exists())
        throw Failure(QStringLiteral("フォルダ「%1」が見つかりません。").arg(shown(dataDir)));
    if (!data.isReadable())
        throw Failure(QStringLiteral("フォルダ「%1」を読み込めません。").arg(shown(dataDir)));
    QStringList out = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    out.removeIf(isWorkFolder);
    return out;
}

QString companyLockFile(const QString& folderPath) { return QDir(folderPath).filePath(QStringLiteral(".company.lock")); }

std::unique_ptr<files::FileLock> lockCompany(const QString& folderPath) {
    QString holder, error;
    if (auto lock = files::FileLock::tryTake(companyLockFile(folderPath), &holder, &error)) return lock;
    const QString name = QFileInfo(QDir::cleanPath(folderPath)).fileName();
    if (!error.isEmpty())
        throw Failure(QStringLiteral("『%1』の使用を始められませんでした。\nロックファイル「%2」を作成できません。%3")
                          .arg(name, shown(companyLockFile(folderPath)), error));
    const QString by = holder.isEmpty() ? QString() : QStringLiteral("（%1）").arg(holder);
    throw Refusal(QStringLiteral("『%1』は別のプログラム%2が使用中です。\nそのプログラムで会社を閉じてから、もう一度やり直してください。")
                      .arg(name, by),
                  QStringLiteral("使用中"), ui::Icon::Warning);
}

QString newCompanyNameProblem(const QString& dataDir, const QString& name) {
    if (name.isEmpty()) return QStringLiteral("会社のフォルダ名を入力してください。");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("「.」と「..」はフォルダ名に使えません。");
    for (char32_t c : name.toUcs4()) {
        if (c < 0x80 && kForbidden.contains(QChar(c)))
            return QStringLiteral("フォルダ名に次の文字は使えません。\n\\ / : * ? \" < > |");
        if (isControl(c)) return QStringLiteral("フォルダ名に制御文字は使えません。");
    }
    if (name.front().isSpace() || name.back().isSpace() || name.back() == QLatin1Char('.'))
        return QStringLiteral("フォルダ名の前後に空白、末尾に「.」は使えません。");
    if (isWorkFolder(name))
        return QStringLiteral("「%1」「%2」で始まる名前は作業用のため使えません。").arg(kNewWorkPrefix, kDeletionWorkPrefix);
    const int nameBytes = int(name.toUtf8().size());
    if (nameBytes + kLongestFileSuffixBytes > kMaxFileNameBytes ||
        dataPathBytes(dataDir) + 1 + nameBytes + 1 + nameBytes + kLongestFileSuffixBytes > kMaxSqlitePathBytes)
        return QStringLiteral("フォルダ名が長すぎます。");
    const QFileInfo target(QDir(dataDir).filePath(name));
    if (target.exists() || target.isSymLink())
        return QStringLiteral("『%1』はすでにあります。別のフォルダ名を入力してください。").arg(name);
    return {};
}

void createCompany(const QString& dataDir, const QString& name) {
    const QString problem = newCompanyNameProblem(dataDir, name);
    if (!problem.isEmpty()) throw Failure(problem);
    if (!QDir().mkpath(dataDir))
        throw Failure(QStringLiteral("フォルダ「%1」を作成できません。").arg(QDir::toNativeSeparators(dataDir)));

    // Built in a hidden work folder, readable only by its owner (the database files are made
    // so too), and renamed at the end. Its lock keeps the start-up of another program from
    // taking it for the leftover of a cut-short run; it goes with the folder to its name.
    QTemporaryDir work(QDir(dataDir).filePath(kNewWorkPrefix + QStringLiteral("XXXXXX")));
    if (!work.isValid())
        throw Failure(QStringLiteral("会社のフォルダを作成できません。\n%1").arg(files::writeProblem(dataDir, files::Entry::Folder)),
                      work.errorString());
    QFile::setPermissions(work.path(), kOwnerOnlyFolder);
    const auto lock = lockCompany(work.path());

    const QDir folder(work.path());
    const QString personnel = folder.filePath(name + QString::fromUtf8(kPersonnelSuffix) + QStringLiteral(".db"));
    const QString wage = folder.filePath(name + QString::fromUtf8(kWageSuffix) + QStringLiteral(".db"));
    schema::createDatabaseFile(personnel, schema::Database::Personnel);
    schema::createDatabaseFile(wage, schema::Database::Wage);

    const QString target = QDir(dataDir).filePath(name);
    if (!QDir().rename(work.path(), target))
        throw Failure(QStringLiteral("会社のフォルダ「%1」を作成できません。").arg(shown(target)));
    work.setAutoRemove(false);
    files::sync(dataDir);
}

void removeCompany(const QString& dataDir, const QString& name) {
    const QDir data(dataDir);
    const QString shown = QStringLiteral("『%1』").arg(name);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        throw Failure(shown + QStringLiteral("は会社のフォルダではありません。"));
    const QFileInfo fi(data.filePath(name));
    if (fi.isSymLink())
        throw Failure(shown + QStringLiteral("は別の場所へのリンクのため削除できません。"));
    if (!fi.exists()) throw Failure(shown + QStringLiteral("が見つかりません。"));
    if (!fi.isDir()) throw Failure(shown + QStringLiteral("は会社のフォルダではありません。"));
    // The folder's real place must lie directly in the Data folder's real place.
    const QString canonical = fi.canonicalFilePath();
    if (canonical.isEmpty() || QFileInfo(canonical).absolutePath() != data.canonicalPath())
        throw Failure(shown + QStringLiteral("は Data フォルダの中にないため削除できません。"));

    // Held until the folder is gone: no other program opens it meanwhile, and the start-up of
    // another leaves the work folder to this deletion.
    const auto lock = lockCompany(canonical);
    const QString away = workFolder(data, kDeletionWorkPrefix);
    if (!QDir().rename(canonical, away))
        throw Failure(shown + QStringLiteral("を削除できません。フォルダが使用中か、書き込みが許可されていません。"));
    // Links inside the folder are removed themselves; what they point to is not touched.
    if (!QDir(away).removeRecursively())
        throw Failure(shown + QStringLiteral("の一部のファイルを削除できませんでした。\n残ったファイルは「%1」にあります。")
                                       .arg(QDir::toNativeSeparators(away)));
}

QStringList finishCutShortWork(const QString& dataDir, const QString& backupDir) {
    QStringList problems;
    const QFileInfoList entries =
        QDir(dataDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink()) continue;
        const QString folder = entry.filePath();
        if (isWorkFolder(entry.fileName())) {
            // A deletion completes; a half-made company goes. A work folder whose lock is held
            // is still being worked on.
            QString holder, error;
            const auto lock = files::FileLock::tryTake(companyLockFile(folder), &holder, &error);
            if (!lock) {
                if (!error.isEmpty()) problems << QStringLiteral("「%1」: %2").arg(shown(folder), error);
                continue;
            }
            if (!QDir(folder).removeRecursively())
                problems << QStringLiteral("作業用のフォルダ「%1」を削除できませんでした。").arg(shown(folder));
            continue;
        }
        // A compaction cut short leaves its work file; the database file itself is whole.
        QStringList leftovers;
        for (const QString& suffix : companyDatabaseSuffixes()) {
            const QString work = compactionWorkFile(QDir(folder).filePath(entry.fileName() + suffix + QStringLiteral(".db")));
            const QFileInfo fi(work);
            if (fi.isFile() && !fi.isSymLink()) leftovers << work;
        }
        if (leftovers.isEmpty()) continue;
        const auto lock = files::FileLock::tryTake(companyLockFile(folder));
        if (!lock) continue;  // the company is in use: its compaction may be running
        for (const QString& work : leftovers)
            if (!QFile::remove(work))
                problems << QStringLiteral("最適化のワークファイル「%1」を削除できませんでした。").arg(shown(work));
    }
    problems << cleanBackupLeftovers(backupDir);
    return problems;
}

}  // namespace company
