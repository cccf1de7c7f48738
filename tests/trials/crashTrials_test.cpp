// Crash trials: the trial program runs one operation on a generated company and is killed
// (SIGKILL) at moments spread over the operation's run, and at each of its file-system steps.
// After every kill, whatever the program left must be sound: every database file passes
// PRAGMA integrity_check and keeps its data private, every acknowledged step is there, no
// step is half done (the files equal the state after some whole number of steps, a backup is
// never missing, no work folder passes for a company), what the start-up cleans is cleaned,
// and every company opens.
//
// CHINGIN_TRIAL_KILLS and CHINGIN_TRIAL_EMPLOYEES give more kills on a larger company.
#include "trialOperations.h"
#include "trialRunner.h"

#include "company/backup.h"
#include "company/compaction.h"
#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "company/wageUpgrade.h"
#include "fixtures/company.h"
#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iostream>

using namespace trials;

namespace {

// What the uncut operation makes of the starting point, to judge a killed run by.
struct Reference {
    int steps = 0;
    QVector<QByteArray> states;           // the company after 0, 1, ... steps (database operations)
    QMap<QString, QByteArray> oldBackup;  // the earlier backup's files (backup)
    QMap<QString, QByteArray> newBackup;  // the company's files, as a new backup holds them (backup)
    QMap<QString, QByteArray> before, after;  // each company file before and after (compaction)
    QByteArray made;                          // the new company (new company), the deleted one (deletion)
    TableDigests upgradeTables;               // the tables the upgrade made (upgrade)
    QByteArray upgradedWage;                  // the wage file after the upgrade (upgrade)
};

bool isDatabaseOperation(Operation op) {
    return op == Operation::Intake || op == Operation::DateDeletion || op == Operation::RecordStore ||
           op == Operation::EmployeeCodeChange || op == Operation::MasterCodeChange;
}

bool isCompaction(Operation op) { return op == Operation::Compaction || op == Operation::OpenCompaction; }

QString companyFilePath(const QString& programFolder, const QString& folderName, const char* suffix) {
    files::setProgramFolder(programFolder);
    return company::companyFile(folderName, QString::fromUtf8(suffix));
}

QStringList upgradeTableNames() {
    QStringList names;
    for (const company::UpgradeStep& step : company::wageUpgradeSteps()) names << step.table;
    return names;
}

Reference referenceOf(Operation op, const QString& pristine, const QString& scratch) {
    Reference ref;
    copyFolder(pristine, scratch);
    const QString company = trialCompany();
    if (isDatabaseOperation(op)) ref.states << companyDigest(scratch, company);
    if (op == Operation::Backup) {
        ref.oldBackup = fileHashes(QDir(scratch).filePath(QStringLiteral("BackupDB/") + company));
        ref.newBackup = fileHashes(QDir(scratch).filePath(QStringLiteral("Data/") + company));
    }
    if (isCompaction(op))
        for (const char* suffix : {company::kPersonnelSuffix, company::kWageSuffix})
            ref.before[QString::fromUtf8(suffix)] = fileDigest(companyFilePath(scratch, company, suffix));
    if (op == Operation::Deletion) ref.made = companyDigest(scratch, deletedCompany());

    run(op, scratch, [&](int step) {
        ref.steps = step;
        if (isDatabaseOperation(op)) ref.states << companyDigest(scratch, company);
    });
    if (op == Operation::NewCompany) ref.made = companyDigest(scratch, newCompany());
    if (isCompaction(op))
        for (const char* suffix : {company::kPersonnelSuffix, company::kWageSuffix})
            ref.after[QString::fromUtf8(suffix)] = fileDigest(companyFilePath(scratch, company, suffix));
    if (op == Operation::Upgrade) {
        const QString wage = companyFilePath(scratch, company, company::kWageSuffix);
        ref.upgradeTables = tableDigests(wage, upgradeTableNames());
        ref.upgradedWage = fileDigest(wage);
    }
    QDir(scratch).removeRecursively();
    return ref;
}

const QRegularExpression& backupWorkName() {
    static const QRegularExpression re(QStringLiteral("^\\..+\\.(作成中|以前)-"));
    return re;
}

bool isDataWorkName(const QString& name) {
    return name.startsWith(QStringLiteral(".新規作成-")) || name.startsWith(QStringLiteral(".削除中-"));
}

// The upgrade's tables present in the wage file form a prefix of its steps, each as the uncut
// upgrade made it (each step is one transaction).
void expectWholeUpgradeSteps(const TableDigests& now, const Reference& ref) {
    bool missingSeen = false;
    for (const QString& table : upgradeTableNames()) {
        if (!now.contains(table)) {
            missingSeen = true;
            continue;
        }
        EXPECT_FALSE(missingSeen) << "step " << table.toStdString() << " made before an earlier one";
        EXPECT_EQ(now.value(table), ref.upgradeTables.value(table)) << table.toStdString() << " half made";
    }
}

// What the operation must have left, judged before anything opens the company.
void judgeOperation(Operation op, const QString& folder, const ChildRun& r, const Reference& ref) {
    const QString company = trialCompany();
    const QString data = QDir(folder).filePath(QStringLiteral("Data"));
    switch (op) {
    case Operation::Intake:
    case Operation::DateDeletion:
    case Operation::RecordStore:
    case Operation::EmployeeCodeChange:
    case Operation::MasterCodeChange: {
        const int state = int(ref.states.indexOf(companyDigest(folder, company)));
        ASSERT_GE(state, 0) << "the company is in no state a whole number of steps leads to";
        EXPECT_GE(state, r.acknowledged) << "an acknowledged step is missing";
        EXPECT_LE(state, r.acknowledged + 1);
        break;
    }
    case Operation::Backup: {
        const QString copy = QDir(folder).filePath(QStringLiteral("BackupDB/") + company);
        ASSERT_TRUE(QFileInfo(copy).isDir()) << "the backup is missing";
        const auto now = fileHashes(copy);
        EXPECT_TRUE(now == ref.oldBackup || now == ref.newBackup) << "the backup mixes or lacks files";
        if (r.acknowledged > 0) { EXPECT_EQ(now, ref.newBackup) << "the acknowledged backup is not in place"; }
        EXPECT_EQ(fileHashes(QDir(data).filePath(company)), ref.newBackup) << "the company changed";
        break;
    }
    case Operation::Compaction:
    case Operation::OpenCompaction: {
        // Each file is the one it was or its compacted copy, never anything between.
        int step = 0;
        for (const char* suffix : {company::kPersonnelSuffix, company::kWageSuffix}) {
            const QByteArray now = fileDigest(companyFilePath(folder, company, suffix));
            const QString key = QString::fromUtf8(suffix);
            EXPECT_TRUE(now == ref.before.value(key) || now == ref.after.value(key)) << suffix << " changed";
            if (++step <= r.acknowledged) { EXPECT_EQ(now, ref.after.value(key)) << suffix << " acknowledged but not compacted"; }
        }
        break;
    }
    case Operation::NewCompany: {
        const bool listed = company::companyFolders(data).contains(newCompany());
        if (r.acknowledged > 0) { EXPECT_TRUE(listed) << "the acknowledged company is missing"; }
        if (listed) { EXPECT_EQ(companyDigest(folder, newCompany()), ref.made) << "the new company is incomplete"; }
        break;
    }
    case Operation::Deletion: {
        const bool listed = company::companyFolders(data).contains(deletedCompany());
        if (r.acknowledged > 0) { EXPECT_FALSE(listed) << "the acknowledged deletion left the company"; }
        if (listed) { EXPECT_EQ(companyDigest(folder, deletedCompany()), ref.made) << "the company is half deleted"; }
        break;
    }
    case Operation::Upgrade: {
        const QString wage = companyFilePath(folder, company, company::kWageSuffix);
        expectWholeUpgradeSteps(tableDigests(wage, upgradeTableNames()), ref);
        if (r.acknowledged > 0) { EXPECT_EQ(fileDigest(wage), ref.upgradedWage); }
        break;
    }
    }
}

// What every killed run must leave, whatever the operation.
void judgeFolders(Operation op, const QString& folder, const Reference& ref) {
    files::setProgramFolder(folder);
    const QString data = company::dataFolder();
    const QString backups = company::backupDbFolder();

    // Company data stays private: the database files, their journals, compaction work files.
    for (const QString& root : {data, backups}) {
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QRegularExpression(QStringLiteral("\\.db(-journal|wk)?$")))) continue;
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
            EXPECT_FALSE(QFile::permissions(path) & others) << "readable by others: " << path.toStdString();
        }
    }

    // Every company listed is sound and opens; every copy in BackupDB is sound.
    const QStringList listed = company::companyFolders(data);
    EXPECT_TRUE(listed.contains(trialCompany()));
    QStringList databases;
    for (const QString& name : listed)
        for (const QFileInfo& fi : QDir(QDir(data).filePath(name)).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            databases << fi.filePath();
    for (const QFileInfo& copy : QDir(backups).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& fi : QDir(copy.filePath()).entryInfoList({QStringLiteral("*.db")}, QDir::Files))
            databases << fi.filePath();
    for (const QString& path : databases) EXPECT_EQ(integrityOf(path), QStringLiteral("ok")) << path.toStdString();
    for (const QString& name : listed) {
        const company::OpenOutcome outcome = company::openCompany(name);
        EXPECT_EQ(outcome.result, company::OpenResult::Opened) << name.toStdString() << ": " << outcome.text.toStdString();
        company::close();
    }
    // Opening finished an upgrade that was cut short.
    if (op == Operation::Upgrade) {
        EXPECT_EQ(fileDigest(companyFilePath(folder, trialCompany(), company::kWageSuffix)), ref.upgradedWage);
    }

    // The start-up finishes or removes what the cut-short run left.
    EXPECT_EQ(company::finishCutShortWork(data, backups), QStringList());
    for (const QString& name : QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        EXPECT_FALSE(isDataWorkName(name)) << "left in Data: " << name.toStdString();
    for (const QString& name : QDir(backups).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        EXPECT_FALSE(backupWorkName().match(name).hasMatch()) << "left in BackupDB: " << name.toStdString();
    QDirIterator work(data, {QStringLiteral("*.dbwk")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(work.hasNext()) << "compaction work file left";
}

class CrashTrials : public ::testing::TestWithParam<Operation> {
protected:
    void TearDown() override { fixtures::resetState(); }
};

TEST_P(CrashTrials, EveryKillLeavesSoundFilesEveryAcknowledgedStepAndNoHalfDoneState) {
    const Operation op = GetParam();
    const Settings settings = trials::settings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pristine = dir.filePath(QStringLiteral("pristine"));
    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_THROW(prepare(op, pristine, settings.employees));
    Reference ref;
    ASSERT_NO_THROW(ref = referenceOf(op, pristine, dir.filePath(QStringLiteral("reference"))));
    ASSERT_GT(ref.steps, 0);

    int number = 0;
    int cutShort = 0;
    const auto trial = [&](const QString& what, const Kill& kill) {
        const QString folder = dir.filePath(QStringLiteral("trial-%1").arg(++number));
        copyFolder(pristine, folder);
        const ChildRun r = runChild(nameOf(op), folder, kill);
        SCOPED_TRACE(what.toStdString() + ", acknowledged " + std::to_string(r.acknowledged) + "\n" +
                     r.output.toStdString());
        EXPECT_TRUE(r.killed || r.done) << "the trial program failed";
        if (!r.done) ++cutShort;
        judgeOperation(op, folder, r, ref);
        judgeFolders(op, folder, ref);
        fixtures::resetState();
        QDir(folder).removeRecursively();
        return r;
    };

    const ChildRun uncut = trial(QStringLiteral("uncut"), {});
    ASSERT_TRUE(uncut.done) << uncut.output.toStdString();
    ASSERT_EQ(uncut.acknowledged, ref.steps);

    // Kills spread evenly over the operation's run. A run that ends before its kill was
    // faster than the uncut one: the same moment of the shorter run is tried again.
    qint64 span = uncut.micros;
    int timedKills = 0;
    for (int i = 1, tries = 0; i <= settings.kills && tries < 2 * settings.kills; ++tries) {
        const auto after = std::chrono::microseconds(span * i / (settings.kills + 1));
        const ChildRun r = trial(QStringLiteral("killed after %1 us").arg(after.count()), {after, {}});
        if (r.done) {
            span = std::min(span, r.micros);
            continue;
        }
        ++timedKills;
        ++i;
    }
    // Kills just before and just after each of its renames.
    for (int k = 1; k <= uncut.renames; ++k) {
        trial(QStringLiteral("killed before rename %1").arg(k), {{}, {{"TRIAL_KILL_BEFORE_RENAME", QString::number(k)}}});
        trial(QStringLiteral("killed after rename %1").arg(k), {{}, {{"TRIAL_KILL_AFTER_RENAME", QString::number(k)}}});
    }
    // A compaction killed while its work file is being written.
    if (op == Operation::Compaction) {
        const QString work = company::compactionWorkFile(
            companyFilePath(dir.filePath(QStringLiteral("trial-%1").arg(number + 1)), trialCompany(), company::kPersonnelSuffix));
        trial(QStringLiteral("killed as the work file appears"), {{}, {{"TRIAL_KILL_ON_CREATE", work}}});
    }

    std::cout << "[trials] " << nameOf(op).toStdString() << ": " << settings.employees << " employees, uncut run "
              << uncut.micros / 1000 << " ms; " << timedKills << " timed kills, " << 2 * uncut.renames
              << " kills at renames" << (op == Operation::Compaction ? ", 1 as the work file appears" : "") << "; "
              << number << " runs (" << cutShort << " cut short) in " << clock.elapsed() / 1000 << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashTrials,
                         ::testing::Values(Operation::Backup, Operation::Compaction, Operation::OpenCompaction, Operation::NewCompany,
                                           Operation::Deletion, Operation::Intake, Operation::DateDeletion,
                                           Operation::RecordStore, Operation::Upgrade, Operation::EmployeeCodeChange,
                                           Operation::MasterCodeChange),
                         [](const ::testing::TestParamInfo<Operation>& info) { return nameOf(info.param).toStdString(); });

}  // namespace
