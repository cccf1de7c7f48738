#include "fixtures/company.h"
#include "fixtures/fileLimits.h"
#include "company/compaction.h"
#include "company/screens/compactionForm.h"
#include "company/companyFolders.h"
#include "fixtures/screens/screenState.h"
#include "fixtures/screens/widgets.h"
#include "platform/db.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

using RowCounts = QMap<QString, qint64>;

// Runs work on a connection of the test's own, removed afterwards.
void withDb(const QString& path, const std::function<void(QSqlDatabase&)>& work) {
    const QString name = QStringLiteral("compaction-test");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A small database file with two tables, grown by rows written and deleted again.
void makeDatabase(const QString& path, int seed) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    withDb(path, [&](QSqlDatabase& db) {
        sql::exec(db, QStringLiteral("CREATE TABLE \"社員\" (\"コード\" TEXT PRIMARY KEY, \"氏名\" TEXT, \"給与\" NUMERIC)"));
        sql::exec(db, QStringLiteral("CREATE TABLE \"履歴\" (\"コード\" TEXT, \"メモ\" TEXT)"));
        sql::Transaction t(db);
        for (int i = 0; i < 120; ++i) {
            sql::exec(db, QStringLiteral("INSERT INTO \"社員\" VALUES (?, ?, ?)"),
                      {QString::number(i), QStringLiteral("社員%1").arg(i), 200000 + seed * 1000 + i});
            sql::exec(db, QStringLiteral("INSERT INTO \"履歴\" VALUES (?, ?)"), {QString::number(i), QString(500, QChar(u'あ'))});
        }
        t.commit();
        sql::exec(db, QStringLiteral("DELETE FROM \"履歴\" WHERE CAST(\"コード\" AS INTEGER) % 4 <> ?"), {seed % 4});
        // The layout version the schema module records.
        sql::exec(db, QStringLiteral("PRAGMA user_version = 7"));
    });
}

RowCounts rowCounts(const QString& path) {
    RowCounts counts;
    withDb(path, [&](QSqlDatabase& db) {
        QStringList tables;
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        while (q.next()) tables << q.value(0).toString();
        for (const QString& t : tables)
            counts[t] = sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + sql::ident(t)).toLongLong();
        counts[QStringLiteral("user_version")] = sql::scalar(db, QStringLiteral("PRAGMA user_version")).toLongLong();
        counts[QStringLiteral("sum")] = sql::scalar(db, QStringLiteral("SELECT sum(\"給与\") FROM \"社員\"")).toLongLong();
    });
    return counts;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QString succeeded(const QString& path) { return QDir::toNativeSeparators(path) + QStringLiteral("の最適化に成功しました。"); }

class Compaction : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        fixtures::resetState();
        files::setProgramFolder(QDir(tmp.path()).filePath(QStringLiteral("app")));
    }
    void TearDown() override {
        company::setCompactionHook(nullptr);
        company::close();
        fixtures::resetState();
    }

    QString file(const QString& suffix) const { return company::companyFile(company, suffix); }

    // The company with the database files of these suffixes.
    void makeCompany(const QStringList& suffixes) {
        int seed = 0;
        for (const QString& s : suffixes) makeDatabase(file(s), ++seed);
    }

    // Shows the form, chooses the company and compacts it (answering Yes).
    void compact() {
        script.answerYes();
        script.onNextForm([&](QDialog& d) {
            auto& form = static_cast<CompactionForm&>(d);
            const auto found = form.companyList->findItems(company, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            form.companyList->setCurrentItem(found.front());
            form.compactButton->click();
            EXPECT_EQ(form.result(), QDialog::Accepted);
        });
        fixtures::showForm<CompactionForm>();
    }

    // The messages after the question.
    QStringList outcomes() const { return script.texts().mid(1); }

    const QString company = QStringLiteral("サンプル");
    QTemporaryDir tmp;
    ui::ScriptedHandler script;
};

const QStringList kAll{QStringLiteral("基本db"), QStringLiteral("賃金db"), QStringLiteral("評価db"),
                       QStringLiteral("賞与db"), QStringLiteral("Hydcdb"), QStringLiteral("Compdb")};

TEST_F(Compaction, EveryFileIsCompactedInTurnWithOneMessageEachAndKeepsItsRows) {
    makeCompany(kAll);
    QMap<QString, RowCounts> before;
    QMap<QString, qint64> sizeBefore;
    for (const QString& s : kAll) {
        before[s] = rowCounts(file(s));
        sizeBefore[s] = QFileInfo(file(s)).size();
    }

    compact();
    EXPECT_EQ(script.texts().first(), QStringLiteral("『サンプル』を最適化します。"));
    QStringList expected;
    for (const QString& s : kAll) expected << succeeded(file(s));
    EXPECT_EQ(outcomes(), expected);
    EXPECT_EQ(script.last().title, QStringLiteral("データ最適化の確認"));
    EXPECT_EQ(company::lastCompactedFolder(), company);

    for (const QString& s : kAll) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(rowCounts(file(s)), before[s]);
        EXPECT_LT(QFileInfo(file(s)).size(), sizeBefore[s]);
        EXPECT_FALSE(QFileInfo::exists(company::compactionWorkFile(file(s))));
    }
    // Each file was opened on a connection of its own that is gone again.
    for (const QString& name : QSqlDatabase::connectionNames()) EXPECT_FALSE(name.startsWith(QStringLiteral("compaction")));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(',').toStdString();
}

TEST_F(Compaction, OnlyTheFilesPresentAreCompactedInTheirOrder) {
    struct Case {
        QStringList present;
    };
    const Case cases[] = {
        {{QStringLiteral("基本db"), QStringLiteral("賃金db")}},
        {{QStringLiteral("基本db"), QStringLiteral("賃金db"), QStringLiteral("賞与db")}},
        {{QStringLiteral("賃金db"), QStringLiteral("Hydcdb")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.present.join(',').toStdString());
        QDir(company::dataFolder()).removeRecursively();
        makeCompany(c.present);
        // A folder named like a database file is not one.
        QDir().mkpath(file(QStringLiteral("Compdb")));
        script.clear();
        compact();
        QStringList expected;
        for (const QString& s : c.present) expected << succeeded(file(s));
        EXPECT_EQ(outcomes(), expected);
    }
}

TEST_F(Compaction, ALeftoverWorkFileBlocksOnlyItsOwnFile) {
    makeCompany(kAll);
    const QString wage = file(QStringLiteral("賃金db"));
    const QString work = company::compactionWorkFile(wage);
    EXPECT_EQ(work, wage + QStringLiteral("wk"));
    QFile w(work);
    ASSERT_TRUE(w.open(QIODevice::WriteOnly));
    w.write("left from an earlier run");
    w.close();
    const QByteArray wageBytes = bytesOf(wage);

    compact();
    const QStringList out = outcomes();
    ASSERT_EQ(out.size(), 6);
    EXPECT_EQ(out[0], succeeded(file(QStringLiteral("基本db"))));
    EXPECT_EQ(out[1], QDir::toNativeSeparators(work) + QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。"));
    EXPECT_EQ(script.messages()[2].title, QStringLiteral("処理の中止"));
    EXPECT_EQ(script.messages()[2].icon, ui::Icon::Critical);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(out[i], succeeded(file(kAll[i])));
    EXPECT_EQ(bytesOf(wage), wageBytes);
    EXPECT_EQ(bytesOf(work), QByteArray("left from an earlier run"));
}

TEST_F(Compaction, AnInterruptionBetweenTheStepsLeavesTheFileAsItWas) {
    makeCompany({QStringLiteral("基本db"), QStringLiteral("賃金db")});
    const QString wage = file(QStringLiteral("賃金db"));
    const RowCounts rows = rowCounts(wage);
    const QByteArray bytes = bytesOf(wage);
    bool workWritten = false;
    company::setCompactionHook([&](const QString& path) {
        if (path != wage) return;
        workWritten = QFileInfo(company::compactionWorkFile(wage)).size() > 0;
        throw std::runtime_error("interrupted");
    });

    compact();
    EXPECT_TRUE(workWritten);
    const QStringList out = outcomes();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], succeeded(file(QStringLiteral("基本db"))));
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("最適化に失敗しました。もう一度やり直してください。"))) << out[1].toStdString();
    EXPECT_EQ(script.last().title, QStringLiteral("データ最適化失敗"));
    EXPECT_EQ(bytesOf(wage), bytes);
    EXPECT_EQ(rowCounts(wage), rows);
    // The run's own work file is gone, so the next run is not blocked.
    EXPECT_FALSE(QFileInfo::exists(company::compactionWorkFile(wage)));
    company::setCompactionHook(nullptr);
    EXPECT_EQ(company::compactDatabase(wage).outcome, company::CompactOutcome::Compacted);
    EXPECT_EQ(rowCounts(wage), rows);
}

// The open company's files are compacted through its own connection: the company stays open on
// the same connection, the status bar as it was, and what it writes afterwards lands in the
// compacted files.
TEST_F(Compaction, TheOpenCompanysFilesAreCompactedAndItStaysOpenAsItWas) {
    makeCompany(kAll);
    QMap<QString, RowCounts> before;
    QMap<QString, qint64> sizeBefore;
    for (const QString& s : kAll) {
        before[s] = rowCounts(file(s));
        sizeBefore[s] = QFileInfo(file(s)).size();
    }
    QSqlDatabase live = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compaction-test-wage"));
    live.setDatabaseName(file(QStringLiteral("賃金db")));
    ASSERT_TRUE(live.open());
    sql::exec(live, QStringLiteral("ATTACH DATABASE ? AS kihon"), {file(QStringLiteral("基本db"))});
    company::markOpen(company, live);
    mainWindow::setCompanyName(QStringLiteral("株式会社サンプル"));
    mainWindow::setFolderName(company);
    mainWindow::setReferenceCaption(QStringLiteral("基準日 2024/4/1"));
    // A temporary table of the connection's work, and a statement prepared before.
    sql::exec(live, QStringLiteral("CREATE TEMP TABLE 作業 (x)"));
    sql::exec(live, QStringLiteral("INSERT INTO 作業 VALUES (1)"));
    sql::Prepared insert(live, QStringLiteral("INSERT INTO main.\"社員\" VALUES (?, 'x', 1)"));

    compact();
    QStringList expected;
    for (const QString& s : kAll) expected << succeeded(file(s));
    EXPECT_EQ(outcomes(), expected);

    EXPECT_TRUE(company::isOpen());
    EXPECT_EQ(company::connection().connectionName(), QStringLiteral("compaction-test-wage"));
    EXPECT_TRUE(company::connection().isOpen());
    EXPECT_EQ(mainWindow::companyName(), QStringLiteral("株式会社サンプル"));
    EXPECT_EQ(mainWindow::folderName(), company);
    EXPECT_EQ(mainWindow::referenceCaption(), QStringLiteral("基準日 2024/4/1"));
    EXPECT_EQ(sql::scalar(company::connection(), QStringLiteral("SELECT count(*) FROM 作業")).toInt(), 1);
    for (const QString& s : kAll) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_EQ(rowCounts(file(s)), before[s]);
        EXPECT_LT(QFileInfo(file(s)).size(), sizeBefore[s]);
    }
    // What the company writes lands in the files that stay.
    insert.run({QStringLiteral("x")});
    sql::exec(company::connection(), QStringLiteral("INSERT INTO kihon.\"社員\" VALUES ('x', 'x', 1)"));
    EXPECT_EQ(rowCounts(file(QStringLiteral("賃金db")))[QStringLiteral("社員")], 121);
    EXPECT_EQ(rowCounts(file(QStringLiteral("基本db")))[QStringLiteral("社員")], 121);
}

// While the company's connection is inside a transaction, its files are left as they are, and
// the message says what to do.
TEST_F(Compaction, TheOpenCompanyInTheMiddleOfAnUpdateIsLeftAsItIs) {
    makeCompany({QStringLiteral("賃金db")});
    QSqlDatabase live = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compaction-test-wage"));
    live.setDatabaseName(file(QStringLiteral("賃金db")));
    ASSERT_TRUE(live.open());
    company::markOpen(company, live);
    const QByteArray bytes = bytesOf(file(QStringLiteral("賃金db")));
    sql::Transaction update(live);
    compact();
    ASSERT_EQ(outcomes().size(), 1);
    EXPECT_EQ(outcomes()[0], QDir::toNativeSeparators(file(QStringLiteral("賃金db"))) +
                                 QStringLiteral("は処理中のため最適化できません。開いている画面を閉じてから、もう一度最適化してください。"));
    EXPECT_EQ(bytesOf(file(QStringLiteral("賃金db"))), bytes);
}

// A folder that cannot take the work file, and a disk that fills while the copy is written: the
// file and the cause are told in Japanese, the engine's text only in the details, and the
// database file is as it was; an open company stays open and usable.
TEST_F(Compaction, ADestinationThatCannotBeWrittenIsToldWithItsCauseAndTheFileStays) {
    struct Case {
        const char* what;
        bool open;          // the company is open
        const char* cause;  // what the message says
        std::function<std::shared_ptr<void>()> arrange;
    };
    const Case cases[] = {
        {"read-only folder", false, "は読み取り専用です",
         [this] {
             const QByteArray folder = QFile::encodeName(company::companyFolder(company));
             ::chmod(folder.constData(), 0500);
             // Given back write access before the rights come back.
             return std::shared_ptr<void>(new fixtures::WithoutRootRights, [folder](void* user) {
                 ::chmod(folder.constData(), 0700);
                 delete static_cast<fixtures::WithoutRootRights*>(user);
             });
         }},
        {"the disk fills", false, "空き容量", [] { return std::shared_ptr<void>(std::make_shared<fixtures::FileSizeLimit>(8192)); }},
        {"the disk fills under the open company", true, "空き容量",
         [] { return std::shared_ptr<void>(std::make_shared<fixtures::FileSizeLimit>(8192)); }},
    };
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(company::dataFolder()).removeRecursively();
        makeCompany({QStringLiteral("賃金db")});
        const QString wage = file(QStringLiteral("賃金db"));
        QSqlDatabase live;
        if (c.open) {
            live = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("compaction-test-wage"));
            live.setDatabaseName(wage);
            ASSERT_TRUE(live.open());
            company::markOpen(company, live);
        }
        const QByteArray bytes = bytesOf(wage);
        const RowCounts rows = rowCounts(wage);
        script.clear();
        {
            const std::shared_ptr<void> standing = c.arrange();
            compact();
        }
        ASSERT_EQ(outcomes().size(), 1);
        const ui::Message& m = script.last();
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("最適化に失敗しました。もう一度やり直してください。\n"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.cause))) << m.text.toStdString();
        EXPECT_FALSE(QString(m.text).remove(QDir::toNativeSeparators(wage)).remove(QDir::toNativeSeparators(company::companyFolder(company)))
                         .contains(latin))
            << m.text.toStdString();
        EXPECT_EQ(m.title, QStringLiteral("データ最適化失敗"));
        EXPECT_EQ(bytesOf(wage), bytes);
        EXPECT_EQ(rowCounts(wage), rows);
        EXPECT_FALSE(QFileInfo::exists(company::compactionWorkFile(wage)));
        if (c.open) {
            EXPECT_TRUE(company::isOpen());
            sql::exec(company::connection(), QStringLiteral("INSERT INTO \"社員\" VALUES ('x', 'x', 1)"));
            live = QSqlDatabase();
            company::close();
        }
    }
}

// Another program writing to the file through SQLite (a database browser, a script) is not
// seen by the company lock; SQLite's own lock keeps its commits from being thrown away.
TEST_F(Compaction, AnotherWritersCommitIsNeverThrownAwayByTheReplacement) {
    makeCompany({QStringLiteral("賃金db")});
    const QString wage = file(QStringLiteral("賃金db"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(wage).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto run = [&](const char* statement) { return sqlite3_exec(other, statement, nullptr, nullptr, nullptr); };

    // A commit tried while the copy is being put in place waits for the compaction and is
    // refused; the file keeps every row it had.
    int commitDuringCompaction = SQLITE_OK;
    company::setCompactionHook([&](const QString&) {
        commitDuringCompaction = run("INSERT INTO \"社員\" VALUES ('new', 'x', 1)");
    });
    EXPECT_EQ(company::compactDatabase(wage).outcome, company::CompactOutcome::Compacted);
    EXPECT_EQ(commitDuringCompaction, SQLITE_BUSY);
    EXPECT_EQ(rowCounts(wage)[QStringLiteral("社員")], 120);
    company::setCompactionHook(nullptr);

    // A change not yet committed when the compaction starts: it gives up after its wait,
    // untouched, and the change commits afterwards into the file that stays.
    sqlite3_close(other);
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(wage).constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(run("BEGIN IMMEDIATE; INSERT INTO \"社員\" VALUES ('open', 'x', 1)"), SQLITE_OK);
    const QByteArray bytes = bytesOf(wage);
    compact();
    EXPECT_EQ(outcomes(), QStringList{QDir::toNativeSeparators(wage) +
                                      QStringLiteral("は別のプログラムが書き込み中のため最適化できません。\nしばらくしてからやり直してください。")});
    EXPECT_EQ(bytesOf(wage), bytes);
    EXPECT_FALSE(QFileInfo::exists(company::compactionWorkFile(wage)));
    EXPECT_EQ(run("COMMIT"), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(rowCounts(wage)[QStringLiteral("社員")], 121);
}

// The compacted file keeps the mode its owner gave the database file.
TEST_F(Compaction, TheCompactedFileKeepsItsOwnMode) {
    makeCompany({QStringLiteral("賃金db")});
    const QByteArray wage = QFile::encodeName(file(QStringLiteral("賃金db")));
    ASSERT_EQ(::chmod(wage.constData(), 0640), 0);
    const ino_t before = inodeOf(file(QStringLiteral("賃金db")));
    EXPECT_EQ(company::compactDatabase(file(QStringLiteral("賃金db"))).outcome, company::CompactOutcome::Compacted);
    EXPECT_NE(inodeOf(file(QStringLiteral("賃金db"))), before);  // the copy took its place
    struct stat st {};
    ASSERT_EQ(::stat(wage.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file its owner made read-only is not replaced, although its folder would allow it.
TEST_F(Compaction, AReadOnlyFileIsNotReplaced) {
    makeCompany({QStringLiteral("基本db"), QStringLiteral("賃金db")});
    const QString wage = file(QStringLiteral("賃金db"));
    ASSERT_TRUE(QFile::setPermissions(wage, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray bytes = bytesOf(wage);
    const ino_t inode = inodeOf(wage);  // the file itself, not a copy put in its place

    compact();
    const QStringList out = outcomes();
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], succeeded(file(QStringLiteral("基本db"))));
    EXPECT_EQ(out[1], QDir::toNativeSeparators(wage) + QStringLiteral("は読み取り専用のため最適化できません。"));
    EXPECT_EQ(script.last().title, QStringLiteral("データ最適化失敗"));
    EXPECT_EQ(bytesOf(wage), bytes);
    EXPECT_EQ(inodeOf(wage), inode);
    EXPECT_FALSE(QFile::permissions(wage) & QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(company::compactionWorkFile(wage)));
}

// A company another program holds (its lock) is not compacted, and the message names it.
TEST_F(Compaction, ACompanyAnotherProgramHoldsIsNotCompacted) {
    makeCompany({QStringLiteral("基本db")});
    const QString personnel = file(QStringLiteral("基本db"));
    const QByteArray bytes = bytesOf(personnel);
    const auto other = files::FileLock::tryTake(company::companyLockFile(company::companyFolder(company)));
    ASSERT_TRUE(other);
    compact();
    ASSERT_EQ(outcomes().size(), 1);
    EXPECT_TRUE(outcomes()[0].contains(QStringLiteral("『サンプル』は別のプログラム"))) << outcomes()[0].toStdString();
    EXPECT_EQ(script.last().icon, ui::Icon::Warning);
    EXPECT_EQ(bytesOf(personnel), bytes);
}

TEST_F(Compaction, NoChoiceNoAnswerAndTheHelpButtonTouchNothing) {
    makeCompany({QStringLiteral("基本db")});
    const QByteArray bytes = bytesOf(file(QStringLiteral("基本db")));
    script.answerNo();
    script.onNextForm([&](QDialog& d) {
        auto& form = static_cast<CompactionForm&>(d);
        EXPECT_EQ(form.messageLabel->text(), QStringLiteral("データベースを最適化します。"));
        form.compactButton->click();
        EXPECT_EQ(script.last().text, QStringLiteral("最適化するデータを指定してください。"));
        form.companyList->setCurrentRow(0);
        form.compactButton->click();
        EXPECT_EQ(script.last().text, QStringLiteral("『サンプル』を最適化します。"));
        EXPECT_TRUE(form.isVisible());
        form.helpButton->click();
    });
    fixtures::showForm<CompactionForm>();
    EXPECT_EQ(bytesOf(file(QStringLiteral("基本db"))), bytes);
    EXPECT_TRUE(help::log().contains(QStringLiteral("open:Jhelp.chm#6")));
}

// The list reached with Tab chooses nothing by itself; the first arrow key chooses the first
// company, Enter presses 最適化 (the default button).
TEST_F(Compaction, TheArrowKeysChooseTheCompanyFromTheFirstOn) {
    makeCompany({QStringLiteral("基本db")});
    // Presses the keys in the list and Enter; row -1: no company chosen.
    const auto pressAndCompact = [this](const QList<Qt::Key>& keys, int row) {
        SCOPED_TRACE(fixtures::keyNames(keys).toStdString());
        script.clear();
        script.answerNo();
        QString expected = QStringLiteral("最適化するデータを指定してください。");
        script.onNextForm([&](QDialog& d) {
            auto& form = static_cast<CompactionForm&>(d);
            fixtures::showActive(form);
            ASSERT_TRUE(fixtures::tabTo(form, form.companyList));
            for (Qt::Key k : keys) fixtures::pressKey(form, k);
            if (row >= 0) expected = QStringLiteral("『%1』を最適化します。").arg(form.companyList->item(row)->text());
            fixtures::pressKey(form, Qt::Key_Return);
        });
        fixtures::showForm<CompactionForm>();
        ASSERT_FALSE(script.messages().empty());
        EXPECT_EQ(script.messages().front().text, expected);
    };
    pressAndCompact({}, -1);
    pressAndCompact({Qt::Key_Down}, 0);
    pressAndCompact({Qt::Key_Up}, 0);
    QDir().mkpath(company::companyFolder(QStringLiteral("別会社")));
    pressAndCompact({Qt::Key_Down}, 0);
    pressAndCompact({Qt::Key_Down, Qt::Key_Down}, 1);
}

}  // namespace
