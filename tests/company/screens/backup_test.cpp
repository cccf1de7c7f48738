#include "fixtures/company.h"
#include "fixtures/fileLimits.h"
#include "company/backup.h"
#include "company/screens/backupForm.h"
#include "company/companyFolders.h"
#include "fixtures/screens/screenState.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Tree = QMap<QString, QByteArray>;  // relative path -> contents ("<dir>" for folders)

Tree treeOf(const QString& folder) {
    Tree t;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(folder).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            t[rel] = "<dir>";
        } else {
            QFile f(path);
            t[rel] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        }
    }
    return t;
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// A program folder with Data/A and Data/B; the company files are plain files here, the backup
// copies whatever a company folder holds.
class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        fixtures::resetState();
        files::setProgramFolder(QDir(tmp.path()).filePath(QStringLiteral("app")));
        for (const QString& company : {QStringLiteral("A"), QStringLiteral("B")}) {
            writeFile(company::companyFile(company, QStringLiteral("基本db")), "personnel of " + company.toUtf8());
            writeFile(company::companyFile(company, QStringLiteral("賃金db")), "wages of " + company.toUtf8());
        }
        writeFile(QDir(company::companyFolder(QStringLiteral("A"))).filePath(QStringLiteral("帳票/memo.txt")), "memo");
    }
    void TearDown() override {
        company::setBackupFileCopier(nullptr);
        company::setNoSwapFileSystem(nullptr);
        company::close();
        fixtures::resetState();
    }

    QString backupOf(const QString& company) const { return QDir(company::backupDbFolder()).filePath(company); }

    // Shows the form, chooses the company and presses OK inside it; `more` runs before OK.
    bool backUp(const QString& company, const std::function<void(BackupForm&)>& more = {}) {
        bool accepted = false;
        script.onNextForm([&](QDialog& d) {
            auto& form = static_cast<BackupForm&>(d);
            form.companyCombo->setCurrentIndex(form.companyCombo->findText(company));
            if (more) more(form);
            form.okButton->click();
            accepted = form.result() == QDialog::Accepted;
        });
        fixtures::showForm<BackupForm>();
        return accepted;
    }

    QTemporaryDir tmp;
    ui::ScriptedHandler script;
};

TEST_F(Backup, OwnDriveCopiesIntoBackupDbAndARepeatedBackupHasNoStaleFiles) {
    // BackupDB does not exist yet: it is made with the copy.
    ASSERT_FALSE(QFileInfo::exists(company::backupDbFolder()));
    script.answerYes();
    QString label;
    EXPECT_TRUE(backUp(QStringLiteral("A"), [&](BackupForm& f) { label = f.destinationLabel->text(); }));
    EXPECT_TRUE(label.contains(QDir::toNativeSeparators(company::backupDbFolder()))) << label.toStdString();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("『A』をバックアップします。")});
    EXPECT_EQ(script.last().title, QStringLiteral("バックアップの確認"));
    EXPECT_EQ(treeOf(backupOf(QStringLiteral("A"))), treeOf(company::companyFolder(QStringLiteral("A"))));

    // The company changes: a file goes, one changes, one comes. The second copy is exactly the
    // folder as it is now, and nothing else is left beside it.
    const QDir a(company::companyFolder(QStringLiteral("A")));
    ASSERT_TRUE(QFile::remove(a.filePath(QStringLiteral("帳票/memo.txt"))));
    writeFile(company::companyFile(QStringLiteral("A"), QStringLiteral("賃金db")), "wages, second version");
    writeFile(company::companyFile(QStringLiteral("A"), QStringLiteral("賞与db")), "bonus");
    script.answerYes();
    EXPECT_TRUE(backUp(QStringLiteral("A")));
    EXPECT_EQ(treeOf(backupOf(QStringLiteral("A"))), treeOf(a.path()));
    EXPECT_EQ(QDir(company::backupDbFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("A")});
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
}

TEST_F(Backup, TheOpenCompanyIsClosedBeforeItIsCopied) {
    // An open company: a live connection on its wage file.
    QSqlDatabase live = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("backup-test-wage"));
    live.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(live.open());
    company::markOpen(QStringLiteral("A"), live);
    mainWindow::setCompanyName(QStringLiteral("株式会社エー"));
    mainWindow::setFolderName(QStringLiteral("A"));
    mainWindow::setMenuButtonEnabled(true);

    // No: the company stays open and nothing is copied.
    script.answerNo();
    EXPECT_FALSE(backUp(QStringLiteral("A")));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("『A』は現在使用中ですが、閉じてバックアップしますか？")});
    EXPECT_TRUE(company::isOpen());
    EXPECT_TRUE(company::connection().isOpen());
    EXPECT_FALSE(QFileInfo::exists(company::backupDbFolder()));

    // Another company than the open one: only the plain question, nothing closed.
    script.clear();
    script.answerYes();
    EXPECT_TRUE(backUp(QStringLiteral("B")));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("『B』をバックアップします。")});
    EXPECT_TRUE(company::isOpen());

    // Yes: closed before the first file is copied, and it stays closed.
    script.clear();
    script.answerYes();
    bool openDuringCopy = true;
    company::setBackupFileCopier([&](const QString& from, const QString& to) {
        openDuringCopy = openDuringCopy && (company::isOpen() || company::connection().isValid());
        return QFile::copy(from, to);
    });
    EXPECT_TRUE(backUp(QStringLiteral("A")));
    EXPECT_FALSE(openDuringCopy);
    EXPECT_FALSE(company::isOpen());
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("backup-test-wage")));
    EXPECT_EQ(mainWindow::companyName(), mainWindow::noCompanyPrompt());
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("A"));
    EXPECT_FALSE(mainWindow::menuButtonEnabled());
    EXPECT_TRUE(QFileInfo(backupOf(QStringLiteral("A"))).isDir());
}

TEST_F(Backup, ACopyThatFailsPartWayLeavesTheEarlierBackupAsItWas) {
    script.answerYes();
    ASSERT_TRUE(backUp(QStringLiteral("A")));
    const Tree earlier = treeOf(backupOf(QStringLiteral("A")));
    writeFile(company::companyFile(QStringLiteral("A"), QStringLiteral("基本db")), "personnel, changed");

    struct Case {
        const char* what;
        // Returns what must live while the backup runs.
        std::function<std::shared_ptr<void>()> arrange;
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {"the medium fills up at the second file",
         [] {
             int n = 0;
             company::setBackupFileCopier([n](const QString& from, const QString& to) mutable {
                 return ++n < 2 && QFile::copy(from, to);
             });
             return std::shared_ptr<void>();
         },
         "にコピーできませんでした"},
        // No file may grow past a few bytes: the copy's first write fails as on a full disk.
        {"the disk is full",
         [] {
             company::setBackupFileCopier(nullptr);
             return std::shared_ptr<void>(std::make_shared<fixtures::FileSizeLimit>(4));
         },
         "ディスクの空き容量が足りません"},
        {"the company folder holds a broken link",
         [] {
             company::setBackupFileCopier(nullptr);
             QFile::link(QStringLiteral("/nonexistent/target"),
                         QDir(company::companyFolder(QStringLiteral("A"))).filePath(QStringLiteral("zz-link")));
             return std::shared_ptr<void>();
         },
         "通常のファイルではない"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.clear();
        script.answerYes();
        Tree source;
        {
            const std::shared_ptr<void> standing = c.arrange();
            source = treeOf(company::companyFolder(QStringLiteral("A")));
            EXPECT_FALSE(backUp(QStringLiteral("A")));  // the form stays open
        }
        EXPECT_EQ(treeOf(company::companyFolder(QStringLiteral("A"))), source);
        ASSERT_EQ(script.messages().size(), 2u);
        const ui::Message& m = script.last();
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("バックアップに失敗しました。\n"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.reason))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("以前のバックアップ"))) << m.text.toStdString();
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        EXPECT_EQ(treeOf(backupOf(QStringLiteral("A"))), earlier);
        // No half-made copy is left beside it.
        EXPECT_EQ(QDir(company::backupDbFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("A")});
    }
}

TEST_F(Backup, ADestinationOverlappingTheCompanyFolderIsRefused) {
    const QString a = company::companyFolder(QStringLiteral("A"));
    const QString outside = QDir(tmp.path()).filePath(QStringLiteral("usb"));
    QDir().mkpath(outside);
    // A link elsewhere that leads into the company folder.
    const QString linkIntoA = QDir(tmp.path()).filePath(QStringLiteral("link-to-A"));
    ASSERT_TRUE(QFile::link(a, linkIntoA));
    struct Case {
        QString parent;
        bool refused;
    };
    const Case cases[] = {
        {a, true},                                                         // A/A inside A
        {QDir(a).filePath(QStringLiteral("帳票/新しい")), true},           // deeper, not yet made
        {company::dataFolder(), true},                                         // onto A itself
        {linkIntoA, true},                                                 // through a link
        {outside, false},
        {company::backupDbFolder(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!company::backupDestinationProblem(a, c.parent).isEmpty(), c.refused) << c.parent.toStdString();
    // The copy would land around the company folder: a company named "Data" backed up into
    // the program folder would replace the whole Data folder.
    writeFile(company::companyFile(QStringLiteral("Data"), QStringLiteral("基本db")), "x");
    EXPECT_FALSE(company::backupDestinationProblem(company::companyFolder(QStringLiteral("Data")), files::programFolder()).isEmpty());

    // Through the form: a folder inside the company on another drive is refused before any
    // question, and nothing is written.
    EXPECT_FALSE(backUp(QStringLiteral("A"), [&](BackupForm& f) {
        f.driveCombo->addItem(QStringLiteral("USB"), outside);
        f.driveCombo->setCurrentIndex(f.driveCombo->count() - 1);
        f.changeDrive();
        f.folderEdit->setText(a);
    }));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("重なっています"))) << script.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(a).filePath(QStringLiteral("A"))));
}

TEST_F(Backup, AnotherDriveCopiesIntoItsChosenFolder) {
    const QString usb = QDir(tmp.path()).filePath(QStringLiteral("usb"));
    const QString chosen = QDir(usb).filePath(QStringLiteral("控え"));
    QDir().mkpath(chosen);
    script.answerYes();
    QString labelAtRoot, labelChosen;
    EXPECT_TRUE(backUp(QStringLiteral("A"), [&](BackupForm& f) {
        // A drive that cannot be read is refused and the list goes back.
        const int own = f.driveCombo->currentIndex();
        f.driveCombo->addItem(QStringLiteral("DVD"), QDir(tmp.path()).filePath(QStringLiteral("no-medium")));
        f.driveCombo->setCurrentIndex(f.driveCombo->count() - 1);
        f.changeDrive();
        EXPECT_EQ(f.driveCombo->currentIndex(), own);
        EXPECT_EQ(script.last().text, QStringLiteral("バックアップ先の準備ができていません。"));
        EXPECT_FALSE(f.chooseFolderButton->isEnabled());

        f.driveCombo->addItem(QStringLiteral("USB"), usb);
        f.driveCombo->setCurrentIndex(f.driveCombo->count() - 1);
        f.changeDrive();
        labelAtRoot = f.destinationLabel->text();
        EXPECT_TRUE(f.chooseFolderButton->isEnabled());
        script.onNextForm([&](QDialog& d) {
            auto& picker = static_cast<QFileDialog&>(d);
            picker.setDirectory(chosen);
            static_cast<QDialog&>(picker).accept();
        });
        f.chooseFolderButton->click();
        labelChosen = f.destinationLabel->text();
    }));
    EXPECT_TRUE(labelAtRoot.contains(usb)) << labelAtRoot.toStdString();
    EXPECT_TRUE(labelChosen.contains(chosen)) << labelChosen.toStdString();
    EXPECT_EQ(treeOf(QDir(chosen).filePath(QStringLiteral("A"))), treeOf(company::companyFolder(QStringLiteral("A"))));
    EXPECT_FALSE(QFileInfo::exists(company::backupDbFolder()));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
}

// A destination folder that cannot be written is told with its path and the cause, and neither
// the company nor the destination changes.
TEST_F(Backup, ADestinationThatCannotBeWrittenIsToldWithItsPathAndCause) {
    const QString usb = QDir(tmp.path()).filePath(QStringLiteral("usb"));
    const QString chosen = QDir(usb).filePath(QStringLiteral("控え"));
    QDir().mkpath(chosen);
    const Tree source = treeOf(company::companyFolder(QStringLiteral("A")));
    const fixtures::WithoutRootRights asUser;
    ASSERT_TRUE(QFile::setPermissions(chosen, QFile::ReadOwner | QFile::ExeOwner));
    script.answerYes();
    EXPECT_FALSE(backUp(QStringLiteral("A"), [&](BackupForm& f) {
        f.driveCombo->addItem(QStringLiteral("USB"), usb);
        f.driveCombo->setCurrentIndex(f.driveCombo->count() - 1);
        f.changeDrive();
        f.folderEdit->setText(chosen);
    }));
    QFile::setPermissions(chosen, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(script.messages().size(), 2u);
    const ui::Message& m = script.last();
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("バックアップに失敗しました。\n"))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("フォルダ「%1」は読み取り専用です。").arg(QDir::toNativeSeparators(chosen))))
        << m.text.toStdString();
    EXPECT_EQ(treeOf(company::companyFolder(QStringLiteral("A"))), source);
    EXPECT_TRUE(treeOf(chosen).isEmpty());
}

TEST_F(Backup, NoCompanyChosenAndTheHelpButton) {
    EXPECT_FALSE(backUp(QString(), [](BackupForm& f) {
        EXPECT_EQ(f.companyCombo->count(), 2);
        EXPECT_EQ(f.companyCombo->currentText(), QString());
        f.helpButton->click();
    }));
    EXPECT_EQ(script.texts().last(), QStringLiteral("バックアップするデータを選択してください。"));
    EXPECT_TRUE(help::log().contains(QStringLiteral("open:Jhelp.chm#5")));
}

}  // namespace

// A company folder given with a trailing separator or "." still names the company: the copy
// goes to parent/<company>, never onto the parent folder itself (whose other backups the
// replacement of an earlier copy would delete).
TEST_F(Backup, ACompanyPathEndingInASeparatorStillCopiesIntoItsOwnSubFolder) {
    const QString parent = QDir(tmp.path()).filePath(QStringLiteral("usb"));
    EXPECT_TRUE(company::copyCompanyFolder(company::companyFolder(QStringLiteral("B")), parent).isEmpty());
    const Tree keptB = treeOf(QDir(parent).filePath(QStringLiteral("B")));
    const QString a = company::companyFolder(QStringLiteral("A"));
    for (const QString& given : {a + QLatin1Char('/'), a + QStringLiteral("/.")}) {
        EXPECT_NO_THROW(company::copyCompanyFolder(given, parent)) << given.toStdString();
        EXPECT_EQ(treeOf(QDir(parent).filePath(QStringLiteral("A"))), treeOf(a)) << given.toStdString();
        EXPECT_EQ(treeOf(QDir(parent).filePath(QStringLiteral("B"))), keptB) << given.toStdString();
    }
}

// A backup cut short leaves hidden work folders beside its copy: they go, and where the copy's
// name is missing (cut between the two renames of a file system that cannot swap folders) the
// earlier copy is first put back under it. What is not a backup's work folder stays.
// On a file system that cannot swap two folders the earlier copy steps aside first; when the
// new copy then cannot take its name, the earlier one gets it back at once.
TEST_F(Backup, WithoutASwapAFailedFinalRenamePutsTheEarlierCopyBackAtOnce) {
    script.answerYes();
    ASSERT_TRUE(backUp(QStringLiteral("A")));
    const Tree earlier = treeOf(backupOf(QStringLiteral("A")));
    writeFile(company::companyFile(QStringLiteral("A"), QStringLiteral("基本db")), "personnel, changed");
    const QString destination = backupOf(QStringLiteral("A"));
    company::setNoSwapFileSystem([&](const QString& from, const QString& to) {
        const bool newCopyTakesTheName = to == destination && QFileInfo(from).fileName().contains(QStringLiteral("作成中"));
        return !newCopyTakesTheName && files::replace(from, to);
    });
    script.clear();
    script.answerYes();
    EXPECT_FALSE(backUp(QStringLiteral("A")));
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("以前のバックアップ「"))) << script.last().text.toStdString();
    EXPECT_EQ(treeOf(destination), earlier);
    EXPECT_EQ(QDir(company::backupDbFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("A")});

    // With the renames working, the new copy takes the earlier one's place.
    company::setNoSwapFileSystem([](const QString& from, const QString& to) { return files::replace(from, to); });
    script.clear();
    script.answerYes();
    EXPECT_TRUE(backUp(QStringLiteral("A")));
    EXPECT_EQ(treeOf(destination), treeOf(company::companyFolder(QStringLiteral("A"))));
    EXPECT_EQ(QDir(company::backupDbFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("A")});
}

TEST_F(Backup, LeftoversOfCutShortBackupsAreCleanedAndAMissingCopyIsPutBack) {
    const QDir backups(company::backupDbFolder());
    writeFile(backups.filePath(QStringLiteral(".A.以前-1a2b/A基本db.db")), "earlier");
    writeFile(backups.filePath(QStringLiteral(".A.作成中-Xy12Ab/A基本db.db")), "complete or not");
    writeFile(backups.filePath(QStringLiteral("B/B基本db.db")), "B");
    writeFile(backups.filePath(QStringLiteral(".B.作成中-Qw34Er/B基本db.db")), "half");
    writeFile(backups.filePath(QStringLiteral(".B.memo")), "kept");

    EXPECT_EQ(company::cleanBackupLeftovers(backups.path()), QStringList());
    EXPECT_EQ(backups.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".B.memo"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(treeOf(backupOf(QStringLiteral("A"))), (Tree{{QStringLiteral("A基本db.db"), "earlier"}}));
    EXPECT_EQ(treeOf(backupOf(QStringLiteral("B"))), (Tree{{QStringLiteral("B基本db.db"), "B"}}));

    // A backup cleans its own company's leftovers in the folder it copies to.
    writeFile(backups.filePath(QStringLiteral(".A.作成中-Zz99Zz/x")), "half");
    script.answerYes();
    EXPECT_TRUE(backUp(QStringLiteral("A")));
    EXPECT_EQ(backups.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".B.memo"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(treeOf(backupOf(QStringLiteral("A"))), treeOf(company::companyFolder(QStringLiteral("A"))));
}

// No program writes a company while it is copied: one another program holds is refused, and
// the message names it.
TEST_F(Backup, ACompanyAnotherProgramHoldsIsNotCopied) {
    const auto other = files::FileLock::tryTake(company::companyLockFile(company::companyFolder(QStringLiteral("A"))));
    ASSERT_TRUE(other);
    script.answerYes();
    EXPECT_FALSE(backUp(QStringLiteral("A")));
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("『A』は別のプログラム"))) << script.last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(backupOf(QStringLiteral("A"))));
}
