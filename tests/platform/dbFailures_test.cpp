// What the user reads when the database engine refuses: the cause in Japanese with what to do,
// never the statement nor the engine's English text (those go to the detail), and nothing of
// the refused write is kept.
#include "fixtures/fileLimits.h"
#include "platform/db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

const QString kConnection = QStringLiteral("db-failures");
const QString kOther = QStringLiteral("db-failures-other");

// A database file with one table t(v) of three rows.
void makeFile(const QString& path) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        sql::exec(db, QStringLiteral("CREATE TABLE t (v TEXT)"));
        for (const char* v : {"a", "b", "c"}) sql::exec(db, QStringLiteral("INSERT INTO t VALUES (?)"), {QString::fromUtf8(v)});
        db.close();
    }
    QSqlDatabase::removeDatabase(kOther);
}

struct Case {
    const char* cause;
    const char* expected;  // what the user's text names
    // Makes the file refuse (before it is opened); may return a guard that lives for the case.
    std::function<std::shared_ptr<void>(const QString& path)> prepare;
    // Makes the open connection refuse; returns what the other connection holds, if any.
    std::function<std::shared_ptr<void>(QSqlDatabase& db, const QString& path)> refuse;
    const char* statement;
    // What the text names: the file in use, its folder (where the journal is made), or nothing
    // (the data, not the files).
    enum class Named { File, Folder, Nothing } named = Named::File;
};

const char* const kInsert = "INSERT INTO t VALUES (randomblob(300000))";

const Case kCases[] = {
    {"read-only connection", "読み取り専用", nullptr,
     [](QSqlDatabase& db, const QString&) {
         sql::exec(db, QStringLiteral("PRAGMA query_only = 1"));
         return std::shared_ptr<void>();
     },
     kInsert},
    {"read-only file", "読み取り専用",
     [](const QString& path) {
         ::chmod(QFile::encodeName(path).constData(), 0444);
         return std::shared_ptr<void>(std::make_shared<fixtures::WithoutRootRights>());
     },
     nullptr, kInsert},
    {"full (the file may not grow)", "空き容量", nullptr,
     [](QSqlDatabase& db, const QString&) {
         sql::exec(db, QStringLiteral("PRAGMA max_page_count = ") + sql::scalar(db, QStringLiteral("PRAGMA page_count")).toString());
         return std::shared_ptr<void>();
     },
     kInsert},
    {"full (a file-size limit of the system)", "空き容量", nullptr,
     [](QSqlDatabase&, const QString& path) {
         return std::shared_ptr<void>(std::make_shared<fixtures::FileSizeLimit>(QFileInfo(path).size()));
     },
     kInsert},
    {"locked by a second connection", "ほかのプログラムが使用中", nullptr,
     [](QSqlDatabase&, const QString& path) {
         auto other = std::shared_ptr<QSqlDatabase>(new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther)),
                                                    [](QSqlDatabase* db) {
                                                        db->close();
                                                        delete db;
                                                        QSqlDatabase::removeDatabase(kOther);
                                                    });
         other->setDatabaseName(path);
         other->open();
         sql::exec(*other, QStringLiteral("BEGIN IMMEDIATE"));
         sql::exec(*other, QStringLiteral("INSERT INTO t VALUES ('other')"));
         return std::shared_ptr<void>(other);
     },
     kInsert},
    {"damaged", "壊れています",
     [](const QString& path) {
         // The page type of the schema's page.
         fixtures::overwrite(path, 100, QByteArray(1, '\x7f'));
         return std::shared_ptr<void>();
     },
     nullptr, "SELECT count(*) FROM t"},
    {"not a database", "データベースではない",
     [](const QString& path) {
         QFile::remove(path);
         QFile f(path);
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(8192, 'x'));
         return std::shared_ptr<void>();
     },
     nullptr, "SELECT count(*) FROM t"},
    {"read-only folder (after the opening)", "読み取り専用", nullptr,
     [](QSqlDatabase&, const QString& path) {
         const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
         auto user = std::make_shared<fixtures::WithoutRootRights>();
         ::chmod(folder.constData(), 0500);
         return std::shared_ptr<void>(new int, [user, folder](int* p) {
             ::chmod(folder.constData(), 0700);
             delete p;
         });
     },
     kInsert, Case::Named::Folder},
    {"missing table", "テーブルまたは項目がありません", nullptr, nullptr, "SELECT count(*) FROM nowhere", Case::Named::Nothing},
    {"missing column read", "テーブルまたは項目がありません", nullptr, nullptr, "SELECT nowhere FROM t", Case::Named::Nothing},
    {"missing column written", "テーブルまたは項目がありません", nullptr, nullptr, "INSERT INTO t (nowhere) VALUES (1)",
     Case::Named::Nothing},
};

}  // namespace

TEST(DatabaseFailures, TheUserReadsTheCauseInJapaneseAndTheRefusedWriteLeavesNothing) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cause);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("case.db"));
        makeFile(path);
        const std::shared_ptr<void> file = c.prepare ? c.prepare(path) : nullptr;
        QString text, detail;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            {
                const std::shared_ptr<void> held = c.refuse ? c.refuse(db, path) : nullptr;
                try {
                    sql::Transaction tx(db);
                    sql::exec(db, QString::fromUtf8(c.statement));
                    tx.commit();
                    ADD_FAILURE() << "not refused";
                } catch (const Error& e) {
                    text = e.text();
                    detail = e.detail();
                }
            }
            if (QString::fromUtf8(c.statement).startsWith(QLatin1String("INSERT"))) {
                sql::exec(db, QStringLiteral("PRAGMA query_only = 0"));
                EXPECT_EQ(sql::scalar(db, QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
        EXPECT_FALSE(text.startsWith(sql::causeText(sql::Cause::Other))) << text.toStdString();
        const QString namedFile = QStringLiteral("ファイル「%1」").arg(QDir::toNativeSeparators(path));
        const QString namedFolder = QStringLiteral("フォルダ「%1」").arg(QDir::toNativeSeparators(dir.path()));
        EXPECT_EQ(text.contains(namedFile), c.named == Case::Named::File) << text.toStdString();
        EXPECT_EQ(text.contains(namedFolder), c.named == Case::Named::Folder) << text.toStdString();
        EXPECT_FALSE(QString(text).remove(namedFile).remove(namedFolder).contains(latin)) << text.toStdString();
        // The statement (or the commit it failed at) is kept for support, out of the text.
        EXPECT_TRUE(detail.contains(QString::fromUtf8(c.statement)) || detail.contains(QLatin1String("COMMIT")))
            << detail.toStdString();
    }
}

// A connection on a wage file with a personnel file attached as `kihon`: a store that writes the
// wage file and then the personnel file, refused at the personnel file, names that file alone.
TEST(DatabaseFailures, TheRefusingFileIsNamedNotTheOneWrittenBeforeIt) {
    const struct {
        const char* cause;
        const char* expected;
        bool readOnly;  // the personnel file is read-only, else another program writes it
    } cases[] = {{"read-only personnel file", "読み取り専用", true}, {"personnel file in use", "ほかのプログラムが使用中", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        QTemporaryDir dir;
        const QString wage = dir.filePath(QStringLiteral("wage.db")), personnel = dir.filePath(QStringLiteral("personnel.db"));
        makeFile(wage);
        makeFile(personnel);
        std::shared_ptr<void> standing;
        if (c.readOnly) {
            ::chmod(QFile::encodeName(personnel).constData(), 0444);
            standing = std::make_shared<fixtures::WithoutRootRights>();
        }
        QString text;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            db.setDatabaseName(wage);
            ASSERT_TRUE(db.open());
            sql::exec(db, QStringLiteral("ATTACH DATABASE ? AS kihon"), {personnel});
            QSqlDatabase other;
            if (!c.readOnly) {
                other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kOther);
                other.setDatabaseName(personnel);
                ASSERT_TRUE(other.open());
                sql::exec(other, QStringLiteral("BEGIN IMMEDIATE"));
            }
            try {
                sql::Transaction tx(db);
                sql::exec(db, QStringLiteral("INSERT INTO main.t VALUES ('wage')"));
                sql::exec(db, QStringLiteral("INSERT INTO kihon.t VALUES ('personnel')"));
                tx.commit();
                ADD_FAILURE() << "not refused";
            } catch (const Error& e) {
                text = e.text();
            }
            EXPECT_EQ(sql::scalar(db, QStringLiteral("SELECT count(*) FROM main.t")).toInt(), 3);
            if (other.isOpen()) {
                sql::exec(other, QStringLiteral("ROLLBACK"));
                other.close();
            }
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(kOther);
            db.close();
        }
        QSqlDatabase::removeDatabase(kConnection);
        standing.reset();
        ::chmod(QFile::encodeName(personnel).constData(), 0600);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ファイル「%1」").arg(QDir::toNativeSeparators(personnel)))) << text.toStdString();
        EXPECT_FALSE(text.contains(QDir::toNativeSeparators(wage))) << text.toStdString();
    }
}

// The cause of an engine result over the system's error numbers behind it: a full disk however
// the system tells it, a refusal of the rights or of a read-only disk, and the rest as they are.
TEST(DatabaseFailures, TheSystemsErrorNumberDecidesTheCauseOfAFailedReadOrWrite) {
    const struct {
        int error;
        const char* name;
        sql::Cause written;  // a write cut short (SQLITE_IOERR_WRITE)
        sql::Cause opened;   // a file not opened (SQLITE_CANTOPEN), as a journal that cannot be made
    } cases[] = {
        {ENOSPC, "ENOSPC", sql::Cause::DiskFull, sql::Cause::DiskFull},
        {EDQUOT, "EDQUOT", sql::Cause::DiskFull, sql::Cause::DiskFull},
        {EFBIG, "EFBIG", sql::Cause::DiskFull, sql::Cause::DiskFull},
        {EACCES, "EACCES", sql::Cause::ReadOnly, sql::Cause::ReadOnly},
        {EPERM, "EPERM", sql::Cause::ReadOnly, sql::Cause::ReadOnly},
        {EROFS, "EROFS", sql::Cause::ReadOnly, sql::Cause::ReadOnly},
        {EIO, "EIO", sql::Cause::IoError, sql::Cause::CannotOpen},
        {ENOENT, "ENOENT", sql::Cause::IoError, sql::Cause::CannotOpen},
        {0, "none", sql::Cause::IoError, sql::Cause::CannotOpen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sql::causeOf(SQLITE_IOERR_WRITE, c.error), c.written) << c.name;
        EXPECT_EQ(sql::causeOf(SQLITE_CANTOPEN, c.error), c.opened) << c.name;
    }
    // Each cause is told in its own words, none as the general text.
    const sql::Cause causes[] = {sql::Cause::ReadOnly, sql::Cause::DiskFull,     sql::Cause::InUse,
                                 sql::Cause::IoError,  sql::Cause::Damaged,      sql::Cause::NotADatabase,
                                 sql::Cause::CannotOpen, sql::Cause::MissingTable};
    QSet<QString> texts{sql::causeText(sql::Cause::Other)};
    for (sql::Cause cause : causes) {
        EXPECT_FALSE(texts.contains(sql::causeText(cause))) << int(cause);
        texts.insert(sql::causeText(cause));
    }
}
