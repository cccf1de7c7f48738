// The file-system steps data safety depends on: locks that end with their holder, swapping two
// folders in one step, files private from their creation.
#include "platform/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(FileLock, OneHolderAtATimeTheRefusedOneLearnsWhoAndLettingGoRemovesTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(".lock"));
    auto first = files::FileLock::tryTake(path);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isLocked());
    // Within one process too.
    QString holder, error;
    EXPECT_FALSE(files::FileLock::tryTake(path, &holder, &error));
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(holder.contains(QString::number(QCoreApplication::applicationPid()))) << holder.toStdString();
    EXPECT_TRUE(holder.contains(QFileInfo(QCoreApplication::applicationFilePath()).fileName())) << holder.toStdString();
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(files::FileLock::tryTake(path));

    // A lock file that cannot be made is an error, not a holder.
    EXPECT_FALSE(files::FileLock::tryTake(dir.filePath(QStringLiteral("missing/.lock")), &holder, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileLock, TheFileGoesWithItsFolderAndIsRemovedWhereItLies) {
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString named = dir.filePath(QStringLiteral("named"));
    ASSERT_TRUE(QDir().mkpath(work));
    auto lock = files::FileLock::tryTake(QDir(work).filePath(QStringLiteral(".lock")));
    ASSERT_TRUE(lock);
    ASSERT_TRUE(QDir().rename(work, named));
    EXPECT_FALSE(files::FileLock::tryTake(QDir(named).filePath(QStringLiteral(".lock"))));
    lock.reset();
    EXPECT_EQ(QDir(named).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // A folder removed under its lock: another lock file made at the old place stays.
    ASSERT_TRUE(QDir().mkpath(work));
    lock = files::FileLock::tryTake(QDir(work).filePath(QStringLiteral(".lock")));
    ASSERT_TRUE(QDir(work).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(work));
    auto other = files::FileLock::tryTake(QDir(work).filePath(QStringLiteral(".lock")));
    ASSERT_TRUE(other);
    lock.reset();
    EXPECT_TRUE(QFileInfo::exists(QDir(work).filePath(QStringLiteral(".lock"))));
}

TEST(Files, ExchangeSwapsTwoFoldersInOneStepAndPrivateFilesAreOwnerOnly) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(a) && QDir().mkpath(b));
    writeFile(QDir(a).filePath(QStringLiteral("f")), "old");
    writeFile(QDir(b).filePath(QStringLiteral("f")), "new");
    QString error;
    bool unsupported = true;
    ASSERT_TRUE(files::exchange(b, a, &error, &unsupported)) << error.toStdString();
    EXPECT_FALSE(unsupported);
    EXPECT_EQ(readFile(QDir(a).filePath(QStringLiteral("f"))), QByteArray("new"));
    EXPECT_EQ(readFile(QDir(b).filePath(QStringLiteral("f"))), QByteArray("old"));
    EXPECT_FALSE(files::exchange(a, dir.filePath(QStringLiteral("missing")), &error, &unsupported));
    EXPECT_FALSE(unsupported);
    EXPECT_FALSE(error.isEmpty());

    const mode_t mask = ::umask(0);
    const QString secret = dir.filePath(QStringLiteral("secret"));
    EXPECT_TRUE(files::createPrivateFile(secret));
    ::umask(mask);
    EXPECT_EQ(QFile::permissions(secret) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QFileInfo(secret).size(), 0);
    EXPECT_FALSE(files::createPrivateFile(secret, &error));
}

// What the user reads of a failed file step, over the error numbers the system gives: a full
// disk however the system says it (a real full disk, a quota, a file past its largest size),
// and each other cause in words; only a number the program does not know is told as a number.
TEST(Files, EachErrorNumberIsToldInWords) {
    const struct {
        int error;
        const char* name;
        const char* told;
    } cases[] = {
        {ENOSPC, "ENOSPC", "ディスクの空き容量が足りません"}, {EDQUOT, "EDQUOT", "ディスクの空き容量が足りません"},
        {EFBIG, "EFBIG", "ディスクの空き容量が足りません"},   {EACCES, "EACCES", "権限がありません"},
        {EPERM, "EPERM", "権限がありません"},                 {EROFS, "EROFS", "読み取り専用のディスク"},
        {ENOENT, "ENOENT", "見つかりません"},                 {EIO, "EIO", "読み書き中にエラー"},
        {EBUSY, "EBUSY", "使用中"},                           {ETXTBSY, "ETXTBSY", "使用中"},
        {EEXIST, "EEXIST", "同じ名前"},                       {ENOTDIR, "ENOTDIR", "フォルダではありません"},
        {EISDIR, "EISDIR", "フォルダです"},                   {ENOTEMPTY, "ENOTEMPTY", "空ではありません"},
        {ENAMETOOLONG, "ENAMETOOLONG", "名前が長すぎます"},   {EXDEV, "EXDEV", "別のディスク"},
        {ELOOP, "ELOOP", "リンク"},                           {EMFILE, "EMFILE", "開いているファイルが多すぎます"},
        {ENFILE, "ENFILE", "開いているファイルが多すぎます"}, {ENOMEM, "ENOMEM", "メモリが足りません"},
        {EINVAL, "EINVAL", "できない操作"},                   {ENOSYS, "ENOSYS", "できない操作"},
        {ENOTSUP, "ENOTSUP", "できない操作"},
    };
    for (const auto& c : cases) {
        const QString text = files::reasonText(c.error);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.told))) << c.name << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("エラー番号"))) << c.name << ": " << text.toStdString();
    }
    EXPECT_EQ(files::reasonText(EHOSTDOWN), QStringLiteral("システムのエラーです（エラー番号 %1）。").arg(EHOSTDOWN));
}
