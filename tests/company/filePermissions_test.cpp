// The company's files stay readable and writable by their owner only through compaction,
// backup and a copy back from the backup.
#include "company/backup.h"
#include "company/compaction.h"
#include "fixtures/company.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// The permissions of every file under a folder, by its path relative to the folder.
QMap<QString, QFileDevice::Permissions> modesUnder(const QString& folder) {
    QMap<QString, QFileDevice::Permissions> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), QFileInfo(path).permissions() & kAll);
    }
    return out;
}

}  // namespace

TEST(FilePermissions, CompactionBackupAndTheCopyBackKeepTheFilesPrivate) {
    fixtures::TempCompany company;
    const QString folder = company.folder();
    const QString folderName = company.folderName();
    company.closeConnection();
    const auto before = modesUnder(folder);
    ASSERT_EQ(before.size(), 2);
    for (auto it = before.begin(); it != before.end(); ++it) EXPECT_EQ(it.value(), kOwnerOnly) << it.key().toStdString();

    for (const QString& file : {company.wagePath(), company.personnelPath()})
        ASSERT_EQ(company::compactDatabase(file).outcome, company::CompactOutcome::Compacted) << file.toStdString();
    EXPECT_EQ(modesUnder(folder), before);

    QTemporaryDir backups;
    company::copyCompanyFolder(folder, backups.path());
    EXPECT_EQ(modesUnder(QDir(backups.path()).filePath(folderName)), before);

    // The copy put back where the company was.
    QDir(folder).removeRecursively();
    company::copyCompanyFolder(QDir(backups.path()).filePath(folderName), QFileInfo(folder).absolutePath());
    EXPECT_EQ(modesUnder(folder), before);
}
