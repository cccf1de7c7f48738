#include "company/companyFolders.h"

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

}  // namespace

QStringList companyFolders(const QString& dataDir) {
    const QDir data(dataDir);
    if (!data.exists())
        throw Failure(QStringLiteral("フォルダ「%1」が見つかりません。").arg(QDir::toNativeSeparators(dataDir)));
    if (!data.isReadable())
        throw Failure(QStringLiteral("フォルダ「%1」を読み込めません。").arg(QDir::toNativeSeparators(dataDir)));
    return data.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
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
    // so too), and renamed at the end.
    QTemporaryDir work(QDir(dataDir).filePath(QStringLiteral(".新規作成-XXXXXX")));
    if (!work.isValid())
        throw Failure(QStringLiteral("会社のフォルダを作成できません。\n%1").arg(work.errorString()));
    QFile::setPermissions(work.path(), kOwnerOnlyFolder);

    const QDir folder(work.path());
    const QString personnel = folder.filePath(name + QString::fromUtf8(kPersonnelSuffix) + QStringLiteral(".db"));
    const QString wage = folder.filePath(name + QString::fromUtf8(kWageSuffix) + QStringLiteral(".db"));
    schema::createDatabaseFile(personnel, schema::Database::Personnel);
    schema::createDatabaseFile(wage, schema::Database::Wage);

    const QString target = QDir(dataDir).filePath(name);
    if (!QDir().rename(work.path(), target))
        throw Failure(QStringLiteral("会社のフォルダ「%1」を作成できません。").arg(QDir::toNativeSeparators(target)));
    work.setAutoRemove(false);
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

    const QString away = workFolder(data, QStringLiteral(".削除中-"));
    if (!QDir().rename(canonical, away))
        throw Failure(shown + QStringLiteral("を削除できません。フォルダが使用中か、書き込みが許可されていません。"));
    // Links inside the folder are removed themselves; what they point to is not touched.
    if (!QDir(away).removeRecursively())
        throw Failure(shown + QStringLiteral("の一部のファイルを削除できませんでした。\n残ったファイルは「%1」にあります。")
                                       .arg(QDir::toNativeSeparators(away)));
}

}  // namespace company
