#include "fixtures/screens/screenState.h"
#include "fixtures/screens/widgets.h"
#include "platform/screens/navigation.h"
#include "fixtures/company.h"
#include "fixtures/fileLimits.h"
// Company folders: creating, listing, opening (link check) and deleting companies, through
// the services and through the forms of the File menu.
#include "company/backup.h"
#include "company/compaction.h"
#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "company/screens/companySelectionForm.h"
#include "company/screens/deleteCompanyForm.h"
#include "company/screens/newCompanyForm.h"
#include "company/schema.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// What a user is told to do with a company whose file is missing or unreadable, for the program
// in `programFolder`: where the backup saved the company's folder, and which folder a copy of it
// replaces, with the program closed.
QString restoreFromBackup(const QString& programFolder, const QString& name) {
    return QStringLiteral("バックアップから会社のデータを戻してください。\n\n"
                          "「ﾌｧｲﾙ」メニューの「ﾊﾞｯｸｱｯﾌﾟ」は、会社のフォルダ「%1」をﾊﾞｯｸｱｯﾌﾟ先のフォルダ"
                          "（本システムのあるドライブでは「%2」）の下に保存します。\n"
                          "本システムを終了してから、そのフォルダ「%1」をコピーして「%3」と置き換えてください。")
        .arg(name, QDir::toNativeSeparators(programFolder + QStringLiteral("/BackupDB")),
             QDir::toNativeSeparators(programFolder + QStringLiteral("/Data/") + name));
}

// A program folder in a temporary directory with an empty Data folder; the program's end is
// recorded instead of ending the test.
class CompanyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        files::setProgramFolder(dir.path());
        fixtures::resetState();
        mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
        QDir().mkpath(company::dataFolder());
        ui::setProgramEnder([this](int code) { endedWith = code; });
    }
    void TearDown() override {
        company::close();
        ui::setProgramEnder(nullptr);
        fixtures::resetState();
    }

    QString data() const { return company::dataFolder(); }

    // Runs a statement on one company file through a connection of its own.
    void onFile(const QString& path, const QString& statement) {
        const QString name = QStringLiteral("company_test_file");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            sql::exec(db, statement);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    static QByteArray hashOf(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // Shows the company selection, chooses the folder and presses 指定, answering Yes; the
    // callback runs where a successful opening shows the main menu.
    void chooseInSelection(ui::ScriptedHandler& script, const QString& folder, std::function<void()> mainMenu = {}) {
        navigation::setOpener(navigation::Screen::MainMenu, [mainMenu](QWidget*, const QVariant&) {
            if (mainMenu) mainMenu();
        });
        script.answerYes();
        script.onNextForm([folder](QDialog& d) {
            auto& form = dynamic_cast<CompanySelectionForm&>(d);
            const auto found = form.companyList->findItems(folder, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            form.companyList->setCurrentItem(found.first());
            form.chooseButton->click();
        });
        fixtures::showForm<CompanySelectionForm>();
    }

    QTemporaryDir dir;
    int endedWith = -1;
};

TEST_F(CompanyTest, NewCompanyIsOwnerOnlyListedAndOpensWithoutChangingItsFiles) {
    company::createCompany(data(), QStringLiteral("山田商事"));
    const QString folder = company::companyFolder(QStringLiteral("山田商事"));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(folder) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(folder).testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString wage = company::companyFile(QStringLiteral("山田商事"), QStringLiteral("賃金db"));
    const QString personnel = company::companyFile(QStringLiteral("山田商事"), QStringLiteral("基本db"));
    ASSERT_TRUE(QFile::exists(wage));
    ASSERT_TRUE(QFile::exists(personnel));
    // Nothing but the company folder is left in Data (no work folder).
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("山田商事")});

    const QByteArray wageBefore = hashOf(wage), personnelBefore = hashOf(personnel);
    for (int round = 0; round < 2; ++round) {
        const company::OpenOutcome outcome = company::openCompany(QStringLiteral("山田商事"));
        ASSERT_EQ(outcome.result, company::OpenResult::Opened) << outcome.text.toStdString();
        EXPECT_TRUE(company::isOpen());
        EXPECT_EQ(company::openFolderName(), QStringLiteral("山田商事"));
        EXPECT_EQ(mainWindow::folderName(), QStringLiteral("山田商事"));
        EXPECT_TRUE(company::connection().isOpen());
        // Personnel tables are reached by their plain names through the wage connection.
        EXPECT_EQ(sql::scalar(company::connection(), QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt() >= 0, true);
        company::close();
        EXPECT_FALSE(company::isOpen());
        EXPECT_EQ(hashOf(wage), wageBefore) << "round " << round;
        EXPECT_EQ(hashOf(personnel), personnelBefore) << "round " << round;
    }
}

TEST_F(CompanyTest, FolderNamesThatCouldLeaveDataOrBreakFilesAreRefused) {
    company::createCompany(data(), QStringLiteral("既存"));
    const struct {
        const char* name;
        const char* why;
    } refused[] = {
        {"", "empty"},
        {".", "dot"},
        {"..", "dot dot"},
        {"../外", "parent"},
        {"a/b", "slash"},
        {"/tmp", "absolute"},
        {"a\\b", "backslash"},
        {"a:b", "colon"},
        {"a\tb", "tab"},
        {"a\nb", "newline"},
        {"末尾.", "trailing dot"},
        {" 前", "leading blank"},
        {"既存", "exists"},
    };
    for (const auto& c : refused) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_FALSE(company::newCompanyNameProblem(data(), name).isEmpty()) << c.why;
        EXPECT_THROW(company::createCompany(data(), name), Error) << c.why;
    }
    EXPECT_FALSE(company::newCompanyNameProblem(data(), QString(200, QChar(0x3042))).isEmpty()) << "too long";
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("既存")});
    EXPECT_FALSE(QDir(dir.path()).exists(QStringLiteral("外")));
    // Names of any script, with surrogate pairs, are accepted.
    EXPECT_TRUE(company::newCompanyNameProblem(data(), QStringLiteral("𠮷野家 Co.,Ltd")).isEmpty());
}

// The longest name accepted must still leave room for every file the company's work makes
// beside its databases: the journals of a save, the journal over both files, the compaction's
// work file and the backup's work folder.
TEST_F(CompanyTest, TheLongestAcceptedNameMakesACompanyThatSavesCompactsAndBacksUp) {
    QString name;
    for (int n = 255; n > 0 && name.isEmpty(); --n)
        if (company::newCompanyNameProblem(data(), QString(n, QLatin1Char('k'))).isEmpty()) name = QString(n, QLatin1Char('k'));
    ASSERT_FALSE(name.isEmpty());
    company::createCompany(data(), name);
    const company::OpenOutcome outcome = company::openCompany(name);
    ASSERT_EQ(outcome.result, company::OpenResult::Opened) << outcome.text.toStdString();
    // One transaction writing the wage file and the attached personnel file.
    EXPECT_NO_THROW({
        sql::Transaction tx(company::connection());
        sql::exec(company::connection(), QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code) VALUES ('1')"));
        sql::exec(company::connection(), QStringLiteral("INSERT INTO 異動テーブル (社員Code) VALUES ('1')"));
        tx.commit();
    });
    EXPECT_EQ(sql::scalar(company::connection(), QStringLiteral("SELECT count(*) FROM 異動テーブル")).toInt(), 1);
    company::close();

    for (const QString& path : company::presentDatabaseFiles(name))
        { const company::CompactResult r = company::compactDatabase(path); EXPECT_EQ(r.outcome, company::CompactOutcome::Compacted) << r.detail.toStdString(); }
    const QString parent = QDir(dir.path()).filePath(QStringLiteral("backup"));
    EXPECT_NO_THROW(company::copyCompanyFolder(company::companyFolder(name), parent));
    EXPECT_TRUE(QFileInfo(QDir(parent).filePath(name)).isDir());
}

TEST_F(CompanyTest, NewCompanyFormRefusesABadNameAndCreatesAGoodOne) {
    ui::ScriptedHandler script;
    script.onNextForm([&](QDialog& d) {
        auto& form = dynamic_cast<NewCompanyForm&>(d);
        form.folderNameEdit->setText(QStringLiteral("../外"));
        form.createButton->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(script.last().title, QStringLiteral("入力エラー"));
        form.folderNameEdit->setText(QStringLiteral("  新会社 "));
        form.createButton->click();
    });
    fixtures::showForm<NewCompanyForm>();
    EXPECT_EQ(script.last().text, QStringLiteral("『新会社』を作成しました。\n［会社指定］で選択できます。"));
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("新会社")});
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'\n').toStdString();
}

TEST_F(CompanyTest, SelectionOpensTheChosenCompanyAndShowsTheMainMenu) {
    company::createCompany(data(), QStringLiteral("A社"));
    company::createCompany(data(), QStringLiteral("B社"));
    mainWindow::setMenuButtonEnabled(true);
    ui::ScriptedHandler script;
    bool menuShown = false;
    chooseInSelection(script, QStringLiteral("B社"), [&] {
        menuShown = true;
        EXPECT_TRUE(company::isOpen());
        EXPECT_FALSE(mainWindow::menuButtonEnabled());
    });
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(script.formsShown(), (QStringList{"CompanySelectionForm"}));
    ASSERT_TRUE(company::isOpen());
    EXPECT_EQ(company::openFolderName(), QStringLiteral("B社"));
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("B社"));
    EXPECT_EQ(script.messages().front().text, QStringLiteral("『B社』を指定します。"));
    EXPECT_EQ(script.messages().front().title, QStringLiteral("会社指定の確認"));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'\n').toStdString();
    EXPECT_EQ(endedWith, -1);
}

TEST_F(CompanyTest, SelectionWithoutChoiceOrWithNoChangesNothing) {
    company::createCompany(data(), QStringLiteral("A社"));
    mainWindow::setFolderName(QStringLiteral("前の会社"));
    ui::ScriptedHandler script;
    script.answerNo();
    script.onNextForm([](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        form.chooseButton->click();  // nothing chosen
        form.companyList->setCurrentRow(0);
        form.chooseButton->click();  // answered No
        EXPECT_TRUE(form.isVisible());
        form.cancelButton->click();
    });
    fixtures::showForm<CompanySelectionForm>();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.messages()[0].text, QStringLiteral("処理する会社を指定してください。"));
    EXPECT_EQ(script.messages()[0].title, QStringLiteral("会社指定の確認"));
    EXPECT_FALSE(company::isOpen());
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("前の会社"));
}

// The user reaches the list with Tab, moves in it with the keys and presses Enter (指定, the
// default button): the list's focus alone chooses no company; the first press of an arrow key
// chooses the first one, with one company listed and with several.
TEST_F(CompanyTest, SelectionByKeyboardChoosesTheCompanyTheKeysReach) {
    struct Case {
        QList<Qt::Key> keys;
        int chosenRow;  // -1: none
    };
    const auto tryCase = [](const Case& c, bool yes) {
        ui::ScriptedHandler script;
        if (yes) script.answerYes();
        else script.answerNo();
        QString expected;
        script.onNextForm([&](QDialog& d) {
            auto& form = dynamic_cast<CompanySelectionForm&>(d);
            fixtures::showActive(form);
            ASSERT_TRUE(fixtures::tabTo(form, form.companyList));
            for (Qt::Key k : c.keys) fixtures::pressKey(form, k);
            if (c.chosenRow >= 0) expected = form.companyList->item(c.chosenRow)->text();
            fixtures::pressKey(form, Qt::Key_Return);
        });
        fixtures::showForm<CompanySelectionForm>();
        if (c.chosenRow < 0) {
            EXPECT_EQ(script.messages().front().text, QStringLiteral("処理する会社を指定してください。"));
        } else {
            EXPECT_EQ(script.messages().front().text, QStringLiteral("『%1』を指定します。").arg(expected));
            EXPECT_EQ(company::isOpen() ? company::openFolderName() : QString(), yes ? expected : QString());
        }
    };
    const Case oneListed[] = {
        {{}, -1},
        {{Qt::Key_Down}, 0},
        {{Qt::Key_Up}, 0},
        {{Qt::Key_Down, Qt::Key_Down}, 0},
        {{Qt::Key_End}, 0},
    };
    company::createCompany(data(), QStringLiteral("A社"));
    for (const Case& c : oneListed) {
        SCOPED_TRACE(testing::Message() << "one company, " << fixtures::keyNames(c.keys).toStdString());
        tryCase(c, false);
    }
    tryCase({{Qt::Key_Down}, 0}, true);
    EXPECT_EQ(company::openFolderName(), QStringLiteral("A社"));
    company::close();

    const Case severalListed[] = {
        {{}, -1},
        {{Qt::Key_Down}, 0},
        {{Qt::Key_Up}, 0},
        {{Qt::Key_Home}, 0},
        {{Qt::Key_Down, Qt::Key_Down}, 1},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}, 1},
        {{Qt::Key_End}, 2},
    };
    QDir(data()).mkdir(QStringLiteral("B社"));
    QDir(data()).mkdir(QStringLiteral("C社"));
    for (const Case& c : severalListed) {
        SCOPED_TRACE(testing::Message() << "three companies, " << fixtures::keyNames(c.keys).toStdString());
        tryCase(c, false);
    }
    EXPECT_EQ(endedWith, -1);
}

TEST_F(CompanyTest, AFolderWithoutItsWageDatabaseFailsAndTheSelectionStaysOpen) {
    QDir(data()).mkdir(QStringLiteral("空"));
    company::createCompany(data(), QStringLiteral("正常"));
    ui::ScriptedHandler script;
    script.answerYes();
    script.answerYes();
    script.onNextForm([&](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        form.companyList->setCurrentItem(form.companyList->findItems(QStringLiteral("空"), Qt::MatchExactly).first());
        form.chooseButton->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(script.last().text.contains(QStringLiteral("空賃金db.db")));
        EXPECT_EQ(script.last().title, ui::programName());
        EXPECT_EQ(script.last().icon, ui::Icon::Warning);
        EXPECT_FALSE(company::isOpen());
        EXPECT_EQ(mainWindow::folderName(), QStringLiteral("空"));
        EXPECT_EQ(mainWindow::companyName(), mainWindow::noCompanyPrompt());
        // No empty database file was made by the attempt.
        EXPECT_FALSE(QFile::exists(company::companyFile(QStringLiteral("空"), QStringLiteral("賃金db"))));
        form.companyList->setCurrentItem(form.companyList->findItems(QStringLiteral("正常"), Qt::MatchExactly).first());
        form.chooseButton->click();
    });
    script.onNextForm([](QDialog&) {});  // the main menu
    fixtures::showForm<CompanySelectionForm>();
    EXPECT_TRUE(company::isOpen());
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("正常"));
    EXPECT_EQ(endedWith, -1);
}

TEST_F(CompanyTest, APersonnelFileMissingALinkedTableFailsTheLinkCheckAndEndsTheProgram) {
    company::createCompany(data(), QStringLiteral("欠落"));
    onFile(company::companyFile(QStringLiteral("欠落"), QStringLiteral("基本db")), QStringLiteral("DROP TABLE 資格・免許マスタ"));
    ui::ScriptedHandler script;
    chooseInSelection(script, QStringLiteral("欠落"));
    EXPECT_EQ(endedWith, 1);
    const ui::Message& m = script.last();
    EXPECT_EQ(m.text, QStringLiteral("リンク更新できませんでした。\r\n資格・免許マスタ : 人事データベースにこのテーブルがありません。"));
    EXPECT_EQ(m.title, QStringLiteral("リンク更新エラー"));
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    EXPECT_TRUE(script.shownUnderTheHourglass().isEmpty()) << script.shownUnderTheHourglass().join(" / ").toStdString();
    EXPECT_FALSE(company::isOpen());
    EXPECT_FALSE(QSqlDatabase::contains(QString::fromLatin1(company::kWageConnectionName)));
}

// A personnel file that is missing altogether is told as a missing wage file is, the file named
// and no table; the program ends after it, and the message is shown with the ordinary pointer.
TEST_F(CompanyTest, AMissingPersonnelFileIsToldAsAMissingFileAndEndsTheProgram) {
    company::createCompany(data(), QStringLiteral("無人事"));
    const QString personnel = company::companyFile(QStringLiteral("無人事"), QStringLiteral("基本db"));
    QFile::remove(personnel);
    ui::ScriptedHandler script;
    chooseInSelection(script, QStringLiteral("無人事"));
    EXPECT_EQ(endedWith, 1);
    const ui::Message& m = script.last();
    EXPECT_EQ(m.text, QStringLiteral("リンク更新できませんでした。\r\n『無人事』を開けません。\nファイル「%1」が見つかりません。\n")
                              .arg(QDir::toNativeSeparators(personnel)) +
                          restoreFromBackup(dir.path(), QStringLiteral("無人事")));
    EXPECT_EQ(m.title, QStringLiteral("リンク更新エラー"));
    EXPECT_TRUE(script.shownUnderTheHourglass().isEmpty()) << script.shownUnderTheHourglass().join(" / ").toStdString();
    EXPECT_FALSE(QFile::exists(personnel));
    EXPECT_FALSE(company::isOpen());
}

TEST_F(CompanyTest, LinkCheckNamesTheFirstUnreachableTable) {
    // A wage file with its own table of a personnel name would hide the personnel table.
    company::createCompany(data(), QStringLiteral("影"));
    onFile(company::companyFile(QStringLiteral("影"), QStringLiteral("賃金db")), QStringLiteral("CREATE TABLE 家族テーブル(x)"));
    const company::OpenOutcome outcome = company::openCompany(QStringLiteral("影"));
    EXPECT_EQ(outcome.result, company::OpenResult::LinkFailed);
    EXPECT_TRUE(outcome.text.startsWith(QStringLiteral("家族テーブル : 賃金データベースに同じ名前のテーブルがあり")))
        << outcome.text.toStdString();
    EXPECT_FALSE(company::isOpen());
    EXPECT_EQ(endedWith, -1);  // the service only reports; the form ends the program
}

TEST_F(CompanyTest, DeletingTheOpenCompanyClosesItFirst) {
    company::createCompany(data(), QStringLiteral("削除対象"));
    company::createCompany(data(), QStringLiteral("残す"));
    ASSERT_EQ(company::openCompany(QStringLiteral("削除対象")).result, company::OpenResult::Opened);
    mainWindow::setCompanyName(QStringLiteral("株式会社削除対象"));
    mainWindow::setMenuButtonEnabled(true);
    // A mode menu closed with its close box keeps the reference caption.
    mainWindow::setReferenceCaption(QStringLiteral("個人別賃金決定基準日: 2024年4月1日"));

    ui::ScriptedHandler script;
    script.answerYes();
    script.onNextForm([](QDialog& d) {
        auto& form = dynamic_cast<DeleteCompanyForm&>(d);
        form.companyList->setCurrentItem(form.companyList->findItems(QStringLiteral("削除対象"), Qt::MatchExactly).first());
        form.deleteButton->click();
        EXPECT_EQ(form.companyList->count(), 1);
    });
    fixtures::showForm<DeleteCompanyForm>();

    EXPECT_TRUE(script.messages().front().text.contains(QStringLiteral("指定中の会社は閉じてから削除します。")));
    EXPECT_EQ(script.last().text, QStringLiteral("『削除対象』を削除しました。"));
    EXPECT_FALSE(company::isOpen());
    EXPECT_FALSE(company::connection().isValid());
    EXPECT_EQ(mainWindow::companyName(), mainWindow::noCompanyPrompt());
    EXPECT_FALSE(mainWindow::menuButtonEnabled());
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("残す")});
    // The status bar names no company that is gone, nor its work.
    EXPECT_EQ(mainWindow::folderName(), QString());
    EXPECT_EQ(mainWindow::referenceCaption(), QString());
}

// Deleting a company other than the open one leaves the open company and the status bar as they
// were; deleting the company whose folder the status bar still shows after it was closed clears
// that name.
TEST_F(CompanyTest, DeletingAnotherCompanyLeavesTheOpenOneAndTheStatusBar) {
    company::createCompany(data(), QStringLiteral("開いている"));
    company::createCompany(data(), QStringLiteral("閉じた"));
    company::createCompany(data(), QStringLiteral("ほか"));
    const auto deleteCompany = [](const QString& folder) {
        ui::ScriptedHandler script;
        script.answerYes();
        script.onNextForm([folder](QDialog& d) {
            auto& form = dynamic_cast<DeleteCompanyForm&>(d);
            form.companyList->setCurrentItem(form.companyList->findItems(folder, Qt::MatchExactly).first());
            form.deleteButton->click();
        });
        fixtures::showForm<DeleteCompanyForm>();
        EXPECT_EQ(script.last().text, QStringLiteral("『%1』を削除しました。").arg(folder));
    };
    // Opened and closed, as File → 会社指定 leaves it: panel 3 still names it.
    ASSERT_EQ(company::openCompany(QStringLiteral("閉じた")).result, company::OpenResult::Opened);
    company::close();
    ASSERT_EQ(mainWindow::folderName(), QStringLiteral("閉じた"));
    deleteCompany(QStringLiteral("ほか"));
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("閉じた"));
    deleteCompany(QStringLiteral("閉じた"));
    EXPECT_EQ(mainWindow::folderName(), QString());

    ASSERT_EQ(company::openCompany(QStringLiteral("開いている")).result, company::OpenResult::Opened);
    mainWindow::setReferenceCaption(QStringLiteral("追加変更基準日: 2019年4月1日"));
    company::createCompany(data(), QStringLiteral("ほか"));
    deleteCompany(QStringLiteral("ほか"));
    EXPECT_TRUE(company::isOpen());
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("開いている"));
    EXPECT_EQ(mainWindow::referenceCaption(), QStringLiteral("追加変更基準日: 2019年4月1日"));
}

TEST_F(CompanyTest, DeletingAnsweredNoKeepsTheCompanyOpen) {
    company::createCompany(data(), QStringLiteral("開いたまま"));
    ASSERT_EQ(company::openCompany(QStringLiteral("開いたまま")).result, company::OpenResult::Opened);
    ui::ScriptedHandler script;
    script.answerNo();
    script.onNextForm([](QDialog& d) {
        auto& form = dynamic_cast<DeleteCompanyForm&>(d);
        form.companyList->setCurrentRow(0);
        form.deleteButton->click();
    });
    fixtures::showForm<DeleteCompanyForm>();
    EXPECT_TRUE(company::isOpen());
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("開いたまま")});
}

// The list reached with Tab chooses nothing by itself; the arrow keys choose from the first
// company on.
TEST_F(CompanyTest, DeletionByKeyboardAsksAboutTheCompanyTheArrowKeysChoose) {
    // Presses the keys in the list and clicks 削除; row -1: no company chosen.
    const auto pressAndDelete = [](const QList<Qt::Key>& keys, int row) {
        SCOPED_TRACE(fixtures::keyNames(keys).toStdString());
        ui::ScriptedHandler script;
        script.answerNo();
        QString expected = QStringLiteral("削除する会社を選択してください。");
        script.onNextForm([&](QDialog& d) {
            auto& form = dynamic_cast<DeleteCompanyForm&>(d);
            fixtures::showActive(form);
            ASSERT_TRUE(fixtures::tabTo(form, form.companyList));
            for (Qt::Key k : keys) fixtures::pressKey(form, k);
            if (row >= 0) expected = QStringLiteral("『%1』を削除します。").arg(form.companyList->item(row)->text());
            QTest::mouseClick(form.deleteButton, Qt::LeftButton);
        });
        fixtures::showForm<DeleteCompanyForm>();
        ASSERT_FALSE(script.messages().empty());
        EXPECT_TRUE(script.messages().front().text.startsWith(expected)) << script.messages().front().text.toStdString();
    };
    QDir(data()).mkdir(QStringLiteral("A社"));
    pressAndDelete({}, -1);
    pressAndDelete({Qt::Key_Down}, 0);
    pressAndDelete({Qt::Key_Up}, 0);
    QDir(data()).mkdir(QStringLiteral("B社"));
    QDir(data()).mkdir(QStringLiteral("C社"));
    pressAndDelete({Qt::Key_Down}, 0);
    pressAndDelete({Qt::Key_Down, Qt::Key_Down}, 1);
    EXPECT_EQ(company::companyFolders(data()).size(), 3);
}

TEST_F(CompanyTest, RemovingRefusesLinksAndNamesOutsideData) {
    QTemporaryDir outside;
    QFile marker(QDir(outside.path()).filePath(QStringLiteral("keep.txt")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_TRUE(QFile::link(outside.path(), QDir(data()).filePath(QStringLiteral("リンク"))));
    EXPECT_THROW(company::removeCompany(data(), QStringLiteral("リンク")), Error);
    EXPECT_THROW(company::removeCompany(data(), QStringLiteral("..")), Error);
    EXPECT_THROW(company::removeCompany(data(), QStringLiteral("../Data")), Error);
    EXPECT_THROW(company::removeCompany(data(), QStringLiteral("ない")), Error);
    EXPECT_TRUE(QFile::exists(marker.fileName()));

    // A link inside a company folder goes with the folder; its target stays.
    company::createCompany(data(), QStringLiteral("内リンク"));
    ASSERT_TRUE(QFile::link(outside.path(), QDir(company::companyFolder(QStringLiteral("内リンク"))).filePath(QStringLiteral("外へ"))));
    company::removeCompany(data(), QStringLiteral("内リンク"));
    EXPECT_FALSE(QFileInfo::exists(company::companyFolder(QStringLiteral("内リンク"))));
    EXPECT_TRUE(QFile::exists(marker.fileName()));
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("リンク")});
}

TEST_F(CompanyTest, ListingWithoutDataShowsTheFailureAndAnEmptyList) {
    QDir(data()).removeRecursively();
    ui::ScriptedHandler script;
    script.onNextForm([](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        EXPECT_EQ(form.companyList->count(), 0);
        form.chooseButton->click();
    });
    fixtures::showForm<CompanySelectionForm>();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_TRUE(script.messages()[0].text.contains(QStringLiteral("見つかりません")));
    EXPECT_EQ(script.messages()[0].title, ui::programName());
    EXPECT_EQ(script.messages()[1].text, QStringLiteral("処理する会社を指定してください。"));
}


}  // namespace

// A cut-short new company or deletion leaves a hidden work folder; no list shows it as a
// company, a name that would be taken for one is refused, and the start-up removes it (a
// deletion completes) unless a program still works in it. A compaction's leftover work file
// goes too; the company stays.
TEST_F(CompanyTest, WorkFoldersOfCutShortRunsAreNeverListedAndTheStartUpFinishesThem) {
    company::createCompany(data(), QStringLiteral("A社"));
    const QDir d(data());
    const QString halfMade = d.filePath(QStringLiteral(".新規作成-AbC123"));
    const QString halfDeleted = d.filePath(QStringLiteral(".削除中-1f2e"));
    const QString stillWorking = d.filePath(QStringLiteral(".新規作成-Busy01"));
    for (const QString& folder : {halfMade, halfDeleted, stillWorking}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(QStringLiteral("B社賃金db.db")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString leftover = company::compactionWorkFile(company::companyFile(QStringLiteral("A社"), QStringLiteral("基本db")));
    {
        QFile f(leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("A社")});
    EXPECT_FALSE(company::newCompanyNameProblem(data(), QStringLiteral(".新規作成-x")).isEmpty());
    EXPECT_FALSE(company::newCompanyNameProblem(data(), QStringLiteral(".削除中-x")).isEmpty());

    const auto busy = files::FileLock::tryTake(company::companyLockFile(stillWorking));
    ASSERT_TRUE(busy);
    EXPECT_EQ(company::finishCutShortWork(data(), QDir(dir.path()).filePath(QStringLiteral("BackupDB"))), QStringList());
    EXPECT_FALSE(QFileInfo::exists(halfMade));
    EXPECT_FALSE(QFileInfo::exists(halfDeleted));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(stillWorking));
    EXPECT_EQ(company::openCompany(QStringLiteral("A社")).result, company::OpenResult::Opened);
}

// Only this program's databases open as a company, and a refused file is left exactly as it
// was; files of the current layout written before the mark existed open and get it.
TEST_F(CompanyTest, OnlyThisProgramsDatabasesOpenAndARefusedFileIsLeftUntouched) {
    const struct {
        const char* why;
        const char* suffix;  // the file replaced or changed
        const char* statement;  // run on the file; "" leaves an empty file
    } refused[] = {
        {"empty wage file", "賃金db", ""},
        {"empty personnel file", "基本db", ""},
        {"another program's database", "賃金db", "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"},
        {"another program's mark", "賃金db", "PRAGMA application_id = 1234"},
        {"unmarked, a table missing", "基本db", "DROP TABLE 家族テーブル; PRAGMA application_id = 0"},
    };
    company::createCompany(data(), QStringLiteral("原本"));
    // A company of its own for each case: the new company's files under the case's name.
    const auto copyOfNew = [&](const QString& name) {
        ASSERT_TRUE(QDir().mkpath(company::companyFolder(name)));
        for (const QString& suffix : {QStringLiteral("基本db"), QStringLiteral("賃金db")})
            ASSERT_TRUE(QFile::copy(company::companyFile(QStringLiteral("原本"), suffix), company::companyFile(name, suffix)));
    };
    for (const auto& c : refused) {
        const QString name = QStringLiteral("他%1").arg(int(&c - refused));
        copyOfNew(name);
        const QString path = company::companyFile(name, QString::fromUtf8(c.suffix));
        if (*c.statement == '\0') {
            QFile::remove(path);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            if (QString::fromUtf8(c.statement).startsWith(QStringLiteral("CREATE"))) QFile::remove(path);
            for (const QString& s : QString::fromUtf8(c.statement).split(QStringLiteral("; "))) onFile(path, s);
        }
        const QByteArray before = hashOf(path);
        const qint64 size = QFileInfo(path).size();
        const company::OpenOutcome outcome = company::openCompany(name);
        EXPECT_EQ(outcome.result, company::OpenResult::Failed) << c.why;
        EXPECT_TRUE(outcome.text.contains(QDir::toNativeSeparators(path))) << c.why << ": " << outcome.text.toStdString();
        EXPECT_FALSE(company::isOpen()) << c.why;
        EXPECT_EQ(hashOf(path), before) << c.why;
        EXPECT_EQ(QFileInfo(path).size(), size) << c.why;
    }

    // Written before the mark existed: both files open and get it.
    copyOfNew(QStringLiteral("旧会社"));
    const QString wage = company::companyFile(QStringLiteral("旧会社"), QStringLiteral("賃金db"));
    const QString personnel = company::companyFile(QStringLiteral("旧会社"), QStringLiteral("基本db"));
    for (const QString& path : {wage, personnel}) onFile(path, QStringLiteral("PRAGMA application_id = 0"));
    onFile(personnel, QStringLiteral("PRAGMA user_version = 0"));  // the mark alone is added
    ASSERT_EQ(company::openCompany(QStringLiteral("旧会社")).result, company::OpenResult::Opened);
    EXPECT_EQ(schema::recordedApplicationId(company::connection()), schema::applicationId());
    EXPECT_EQ(schema::recordedApplicationId(company::connection(), QStringLiteral("kihon")), schema::applicationId());
    EXPECT_EQ(schema::recordedVersion(company::connection()), schema::version());
    EXPECT_EQ(schema::recordedVersion(company::connection(), QStringLiteral("kihon")), 0);
}

// A company made before the fixed codes came with every new company gets them at opening, in
// each table that has none; a table that holds any row, the user's own, is left as it is.
TEST_F(CompanyTest, OpeningGivesTheFixedCodesToATableThatHasNoneAndLeavesTheOthers) {
    company::createCompany(data(), QStringLiteral("旧会社"));
    const QString wage = company::companyFile(QStringLiteral("旧会社"), QStringLiteral("賃金db"));
    const QString personnel = company::companyFile(QStringLiteral("旧会社"), QStringLiteral("基本db"));
    for (const char* statement : {"DELETE FROM 性別マスタ", "DELETE FROM 業務必要性マスタ", "DELETE FROM 扶養マスタ",
                                  "INSERT INTO 扶養マスタ (Code, 扶養) VALUES ('1', '対象外')"})
        onFile(personnel, QString::fromUtf8(statement));
    onFile(wage, QStringLiteral("DELETE FROM C手当タイプマスタ"));
    onFile(wage, QStringLiteral("DELETE FROM C基本給等級別2評語タイプ WHERE Code <> '1'"));

    ASSERT_EQ(company::openCompany(QStringLiteral("旧会社")).result, company::OpenResult::Opened);
    const auto rows = [](const char* table, const char* column) {
        QSqlQuery q = sql::exec(company::connection(), QStringLiteral("SELECT Code, %1 FROM %2 ORDER BY rowid")
                                                            .arg(sql::ident(QString::fromUtf8(column)),
                                                                 sql::ident(QString::fromUtf8(table))));
        QStringList out;
        while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    };
    EXPECT_EQ(rows("性別マスタ", "性別"), (QStringList{"1 －", "2 男", "3 女"}));
    EXPECT_EQ(rows("業務必要性マスタ", "業務必要性"), (QStringList{"1 －", "2 有", "3 無"}));
    EXPECT_EQ(rows("扶養マスタ", "扶養"), QStringList{"1 対象外"});
    EXPECT_EQ(rows("同居マスタ", "同居"), (QStringList{"1 －", "2 同居", "3 別居"}));
    EXPECT_EQ(rows("C手当タイプマスタ", "表種区分").size(), 6);
    EXPECT_EQ(rows("C基本給等級別2評語タイプ", "標語タイプ"), QStringList{"1 S～H（9段階）"});
}

// The fixed codes of both files come in one transaction: a failure while the personnel file's
// masters are filled leaves the wage file's tables as they were too, and the next opening fills
// them all.
TEST_F(CompanyTest, OpeningFillsTheFixedCodesOfBothFilesAllOrNothing) {
    company::createCompany(data(), QStringLiteral("旧会社"));
    const QString wage = company::companyFile(QStringLiteral("旧会社"), QStringLiteral("賃金db"));
    const QString personnel = company::companyFile(QStringLiteral("旧会社"), QStringLiteral("基本db"));
    onFile(wage, QStringLiteral("DELETE FROM C手当タイプマスタ"));
    onFile(personnel, QStringLiteral("DELETE FROM 性別マスタ"));
    onFile(personnel, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 性別マスタ BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QByteArray wageBefore = hashOf(wage);

    EXPECT_EQ(company::openCompany(QStringLiteral("旧会社")).result, company::OpenResult::Failed);
    EXPECT_FALSE(company::isOpen());
    EXPECT_EQ(hashOf(wage), wageBefore);

    onFile(personnel, QStringLiteral("DROP TRIGGER refuse"));
    ASSERT_EQ(company::openCompany(QStringLiteral("旧会社")).result, company::OpenResult::Opened);
    EXPECT_EQ(sql::scalar(company::connection(), "SELECT count(*) FROM C手当タイプマスタ").toInt(), 6);
    EXPECT_EQ(sql::scalar(company::connection(), "SELECT count(*) FROM 性別マスタ").toInt(), 3);
}

// While a company is open, its lock is held: another holder of the lock (another program) is
// refused by every operation, with a message naming the company; closing lets go.
TEST_F(CompanyTest, AnOpenCompanyHoldsItsLockUntilItIsClosed) {
    company::createCompany(data(), QStringLiteral("A社"));
    const QString lockFile = company::companyLockFile(company::companyFolder(QStringLiteral("A社")));
    ASSERT_EQ(company::openCompany(QStringLiteral("A社")).result, company::OpenResult::Opened);
    EXPECT_FALSE(files::FileLock::tryTake(lockFile));
    company::close();
    auto other = files::FileLock::tryTake(lockFile);
    ASSERT_TRUE(other);
    const company::OpenOutcome outcome = company::openCompany(QStringLiteral("A社"));
    EXPECT_EQ(outcome.result, company::OpenResult::Failed);
    EXPECT_TRUE(outcome.text.startsWith(QStringLiteral("『A社』は別のプログラム"))) << outcome.text.toStdString();
    EXPECT_THROW(company::removeCompany(data(), QStringLiteral("A社")), Refusal);
    EXPECT_EQ(company::companyFolders(data()), QStringList{QStringLiteral("A社")});
    other.reset();
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_EQ(company::openCompany(QStringLiteral("A社")).result, company::OpenResult::Opened);
}

// A company that cannot be worked on is not opened: one message names the company, the file or
// folder, the cause and what to do, and nothing of the company changes.
namespace {

// Every file in a folder (hidden ones too) by relative path: its bytes and its modification
// time to the nanosecond.
QMap<QString, QByteArray> filesOf(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        out[QDir(folder).relativeFilePath(path)] =
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex() + ' ' +
            QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec));
    }
    return out;
}

void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }


// What stands in the way, made on the company `name`; what it returns lives while the company
// is opened (a guard, another program's connection), and `undo` takes it away again.
struct Case {
    const char* why;
    const char* suffix;  // the file named ("" : the folder)
    const char* cause;   // what the message says of it
    std::function<std::shared_ptr<void>(const QString& name)> make;
    std::function<void(const QString& name)> undo;
    bool fromBackup = false;  // the user is told to put the company's backup back
};

QString fileOf(const QString& name, const char* suffix) { return company::companyFile(name, QString::fromUtf8(suffix)); }

// Another program's write held open on the file (its journal is in the folder meanwhile).
std::shared_ptr<void> heldWrite(const QString& path) {
    const QString name = QStringLiteral("other-program");
    auto db = std::shared_ptr<QSqlDatabase>(new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name)),
                                            [name](QSqlDatabase* d) {
                                                d->close();
                                                delete d;
                                                QSqlDatabase::removeDatabase(name);
                                            });
    db->setDatabaseName(path);
    db->open();
    sql::exec(*db, QStringLiteral("BEGIN IMMEDIATE"));
    sql::exec(*db, QStringLiteral("UPDATE 会社テーブル SET 会社名 = '他のプログラム'"));
    return db;
}

const Case kCases[] = {
    {"read-only folder", "", "は読み取り専用です",
     [](const QString& name) {
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         setMode(company::companyFolder(name), 0500);
         return std::shared_ptr<void>(user);
     },
     [](const QString& name) { setMode(company::companyFolder(name), 0700); }},
    {"read-only wage file", "賃金db", "は読み取り専用です",
     [](const QString& name) {
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         setMode(fileOf(name, "賃金db"), 0400);
         return std::shared_ptr<void>(user);
     },
     [](const QString& name) { setMode(fileOf(name, "賃金db"), 0600); }},
    {"read-only personnel file", "基本db", "は読み取り専用です",
     [](const QString& name) {
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         setMode(fileOf(name, "基本db"), 0400);
         return std::shared_ptr<void>(user);
     },
     [](const QString& name) { setMode(fileOf(name, "基本db"), 0600); }},
    {"missing wage file", "賃金db", "が見つかりません",
     [](const QString& name) {
         QFile::rename(fileOf(name, "賃金db"), fileOf(name, "賃金db") + QStringLiteral(".away"));
         return std::shared_ptr<void>();
     },
     [](const QString& name) { QFile::rename(fileOf(name, "賃金db") + QStringLiteral(".away"), fileOf(name, "賃金db")); },
     true},
    {"not a database", "賃金db", "はデータベースではありません",
     [](const QString& name) {
         QFile::rename(fileOf(name, "賃金db"), fileOf(name, "賃金db") + QStringLiteral(".away"));
         QFile f(fileOf(name, "賃金db"));
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(4096, 'x'));
         f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         return std::shared_ptr<void>();
     },
     [](const QString& name) {
         QFile::remove(fileOf(name, "賃金db"));
         QFile::rename(fileOf(name, "賃金db") + QStringLiteral(".away"), fileOf(name, "賃金db"));
     },
     true},
    {"damaged", "基本db", "は壊れています",
     [](const QString& name) {
         QFile::copy(fileOf(name, "基本db"), fileOf(name, "基本db") + QStringLiteral(".away"));
         fixtures::overwrite(fileOf(name, "基本db"), 100, QByteArray(1, '\x7f'));  // the schema page's type
         return std::shared_ptr<void>();
     },
     [](const QString& name) {
         QFile::remove(fileOf(name, "基本db"));
         QFile::rename(fileOf(name, "基本db") + QStringLiteral(".away"), fileOf(name, "基本db"));
     },
     true},
    {"locked by a second connection", "基本db", "はほかのプログラムが使用中です",
     [](const QString& name) { return heldWrite(fileOf(name, "基本db")); }, [](const QString&) {}},
};

}  // namespace

TEST_F(CompanyTest, ACompanyThatCannotBeWrittenIsNotOpenedAndNothingOfItChanges) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        const QString name = QStringLiteral("会社%1").arg(int(&c - kCases));
        company::createCompany(data(), name);
        const QString named = *c.suffix ? fileOf(name, c.suffix) : company::companyFolder(name);
        {
            const std::shared_ptr<void> standing = c.make(name);
            const QMap<QString, QByteArray> before = filesOf(company::companyFolder(name));
            const company::OpenOutcome outcome = company::openCompany(name);
            EXPECT_EQ(outcome.result, company::OpenResult::Failed) << outcome.text.toStdString();
            EXPECT_FALSE(company::isOpen());
            EXPECT_EQ(mainWindow::companyName(), mainWindow::noCompanyPrompt());
            // The company, the file or folder, the cause, what to do; in Japanese but for the path.
            const QString shown = QDir::toNativeSeparators(named);
            EXPECT_TRUE(outcome.text.startsWith(QStringLiteral("『%1』を開けません。\n").arg(name))) << outcome.text.toStdString();
            EXPECT_TRUE(outcome.text.contains(QStringLiteral("「%1」%2").arg(shown, QString::fromUtf8(c.cause))))
                << outcome.text.toStdString();
            EXPECT_GE(outcome.text.count(QLatin1Char('\n')), 2) << "no advice: " << outcome.text.toStdString();
            if (c.fromBackup) {
                EXPECT_EQ(outcome.text, QStringLiteral("『%1』を開けません。\nファイル「%2」%3。\n").arg(name, shown, QString::fromUtf8(c.cause)) +
                                            restoreFromBackup(dir.path(), name));
            }
            // The paths named are the only Latin text.
            QString unnamed = outcome.text;
            for (const QString& path : {shown, company::companyFolder(name), dir.path() + QStringLiteral("/BackupDB")})
                unnamed.remove(QDir::toNativeSeparators(path));
            EXPECT_FALSE(unnamed.contains(latin)) << outcome.text.toStdString();
            EXPECT_EQ(filesOf(company::companyFolder(name)), before);
        }
        // Put right, the company opens.
        c.undo(name);
        const company::OpenOutcome again = company::openCompany(name);
        EXPECT_EQ(again.result, company::OpenResult::Opened) << again.text.toStdString();
        company::close();
    }
}

// Through the company selection: the message under the program's name, with a warning icon
// and the engine's text, if any, only in its details; the form stays for another choice.
TEST_F(CompanyTest, TheSelectionTellsTheRefusalAndStaysOpen) {
    company::createCompany(data(), QStringLiteral("壊れた会社"));
    fixtures::overwrite(company::companyFile(QStringLiteral("壊れた会社"), QStringLiteral("賃金db")), 100, QByteArray(1, '\x7f'));
    navigation::setOpener(navigation::Screen::MainMenu, [](QWidget*, const QVariant&) {});
    ui::ScriptedHandler script;
    script.answerYes();
    script.onNextForm([&](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        form.companyList->setCurrentItem(form.companyList->findItems(QStringLiteral("壊れた会社"), Qt::MatchExactly).first());
        form.chooseButton->click();
        EXPECT_TRUE(form.isVisible());
    });
    fixtures::showForm<CompanySelectionForm>();
    ASSERT_EQ(script.messages().size(), 2u);
    const ui::Message& m = script.last();
    EXPECT_TRUE(m.text.contains(QStringLiteral("は壊れています"))) << m.text.toStdString();
    EXPECT_EQ(m.title, ui::programName());
    EXPECT_EQ(m.icon, ui::Icon::Warning);
    EXPECT_TRUE(m.details.contains(QStringLiteral("malformed"))) << m.details.toStdString();
    EXPECT_TRUE(script.shownUnderTheHourglass().isEmpty()) << script.shownUnderTheHourglass().join(" / ").toStdString();
    EXPECT_FALSE(company::isOpen());
}

// Both database files read-only: one message names both, with its advice once.
TEST_F(CompanyTest, EveryReadOnlyDatabaseFileIsNamed) {
    const QString name = QStringLiteral("読取専用");
    company::createCompany(data(), name);
    const QString wage = fileOf(name, "賃金db"), personnel = fileOf(name, "基本db");
    const company::OpenOutcome outcome = [&] {
        fixtures::WithoutRootRights asUser;
        setMode(wage, 0400);
        setMode(personnel, 0400);
        return company::openCompany(name);
    }();
    setMode(wage, 0600);
    setMode(personnel, 0600);
    EXPECT_EQ(outcome.result, company::OpenResult::Failed);
    EXPECT_EQ(outcome.text, QStringLiteral("『%1』を開けません。\nファイル「%2」は読み取り専用です。\nファイル「%3」は読み取り専用です。\n"
                                           "ファイルの読み取り専用を解除してから、もう一度やり直してください。")
                                .arg(name, QDir::toNativeSeparators(personnel), QDir::toNativeSeparators(wage)));
}
