// Two programs on one company: while the trial program holds the company open (with a new
// date's intake about to commit), this one may neither compact, back up, delete nor open it,
// and is told who holds it; the other program's commit then lands in the file. A killed
// holder leaves no lock and no half transaction.
#include "trialOperations.h"
#include "trialRunner.h"

#include "company/backup.h"
#include "company/compaction.h"
#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "fixtures/company.h"
#include "platform/files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace trials;

namespace {

class TwoPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_THROW(prepare(Operation::Intake, dir.path(), 20));
        files::setProgramFolder(dir.path());
    }
    void TearDown() override {
        company::close();
        fixtures::resetState();
    }

    QTemporaryDir dir;
};

TEST_F(TwoPrograms, ACompanyAnotherProgramHoldsIsNeitherReplacedNorCopiedNorRemovedNorOpened) {
    HeldCompany other(dir.path());
    ASSERT_TRUE(other.isReady()) << other.output().toStdString();
    const QString named = QStringLiteral("『%1』").arg(trialCompany());

    const QStringList files = company::presentDatabaseFiles(trialCompany());
    ASSERT_EQ(files.size(), 2);
    for (const QString& path : files) {
        const company::CompactResult r = company::compactDatabase(path);
        EXPECT_EQ(r.outcome, company::CompactOutcome::HeldElsewhere) << path.toStdString();
        EXPECT_TRUE(r.text.contains(named)) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(QStringLiteral("trial_child"))) << r.text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(company::compactionWorkFile(path)));
    }
    try {
        company::copyCompanyFolder(company::companyFolder(trialCompany()), company::backupDbFolder());
        ADD_FAILURE() << "the backup copied a company another program writes";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(named)) << e.text().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(company::backupDbFolder()).filePath(trialCompany())));
    try {
        company::removeCompany(company::dataFolder(), trialCompany());
        ADD_FAILURE() << "the deletion removed a company another program writes";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(named)) << e.text().toStdString();
    }
    const company::OpenOutcome opened = company::openCompany(trialCompany());
    EXPECT_EQ(opened.result, company::OpenResult::Failed);
    EXPECT_TRUE(opened.text.contains(named) && opened.text.contains(QStringLiteral("別のプログラム")))
        << opened.text.toStdString();
    EXPECT_FALSE(company::isOpen());

    // The other program's intake, acknowledged there, is in the file.
    ASSERT_TRUE(other.commit()) << other.output().toStdString();
    ASSERT_TRUE(other.finish()) << other.output().toStdString();
    EXPECT_TRUE(isTakenIn(dir.path(), heldDate()));

    // Once it has closed the company, this program may do it all.
    for (const QString& path : files) EXPECT_EQ(company::compactDatabase(path).outcome, company::CompactOutcome::Compacted);
    EXPECT_TRUE(isTakenIn(dir.path(), heldDate()));
    EXPECT_EQ(company::openCompany(trialCompany()).result, company::OpenResult::Opened);
}

TEST_F(TwoPrograms, AKilledHolderLeavesNoLockAndNoHalfTransaction) {
    {
        HeldCompany other(dir.path());
        ASSERT_TRUE(other.isReady()) << other.output().toStdString();
        other.kill();
    }
    EXPECT_EQ(company::openCompany(trialCompany()).result, company::OpenResult::Opened);
    company::close();
    EXPECT_FALSE(isTakenIn(dir.path(), heldDate()));
    for (const QString& path : company::presentDatabaseFiles(trialCompany())) EXPECT_EQ(integrityOf(path), QStringLiteral("ok"));
}

}  // namespace
