// What the user reads when the database engine refuses: the cause in Japanese with what to do,
// never the statement nor the engine's English text (those go to the detail), and nothing of
// the refused write is kept.
#include "fixtures/fileLimits.h"
#include "platform/db.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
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
    {"missing table", "テーブルまたは項目がありません", nullptr, nullptr, "SELECT count(*) FROM nowhere"},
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
        EXPECT_FALSE(text.contains(latin)) << text.toStdString();
        // The statement (or the commit it failed at) is kept for support, out of the text.
        EXPECT_TRUE(detail.contains(QString::fromUtf8(c.statement)) || detail.contains(QLatin1String("COMMIT")))
            << detail.toStdString();
    }
}
