#include "platform/db.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(SqlIdent, QuotedNameOfAMissingColumnIsAnErrorNotAText) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ident-test");
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        sql::exec(db, "CREATE TABLE t (" + sql::ident("a`b") + " TEXT)");
        sql::exec(db, "INSERT INTO t VALUES ('x')");
        EXPECT_EQ(sql::scalar(db, "SELECT " + sql::ident("a`b") + " FROM " + sql::ident("main", "t")).toString(), "x");
        EXPECT_THROW(sql::exec(db, "SELECT " + sql::ident("missing") + " FROM t"), Error);
        db.close();
    }
    QSqlDatabase::removeDatabase("ident-test");
}

namespace {
// A connection on an in-memory database with one table t(v), removed again at the end.
struct MemoryDb {
    QSqlDatabase db;
    explicit MemoryDb(const QString& name) : name_(name) {
        db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(":memory:");
        db.open();
        sql::exec(db, "CREATE TABLE t (v TEXT)");
    }
    ~MemoryDb() {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }
    QStringList values() const {
        QStringList out;
        QSqlQuery q = sql::exec(db, "SELECT v FROM t ORDER BY rowid");
        while (q.next()) out << q.value(0).toString();
        return out;
    }
    QString name_;
};
}  // namespace

TEST(Transaction, AnInnerStepThatFailsLeavesNoneOfItsRowsAfterTheOuterCommit) {
    MemoryDb m("transaction-inner-fails");
    {
        sql::Transaction outer(m.db);
        sql::exec(m.db, "INSERT INTO t VALUES ('before')");
        try {
            sql::Transaction inner(m.db);
            sql::exec(m.db, "INSERT INTO t VALUES ('inner 1')");
            sql::exec(m.db, "INSERT INTO t VALUES ('inner 2')");
            throw Refusal("the inner step is refused half way");
        } catch (const Error&) {
            // The caller goes on without the inner step.
        }
        sql::exec(m.db, "INSERT INTO t VALUES ('after')");
        outer.commit();
    }
    EXPECT_EQ(m.values(), (QStringList{"before", "after"}));
}

TEST(Transaction, ACommittedInnerStepGoesWithTheOuterRollbackAndNestsAgain) {
    MemoryDb m("transaction-outer-fails");
    {
        sql::Transaction outer(m.db);
        {
            sql::Transaction inner(m.db);
            sql::exec(m.db, "INSERT INTO t VALUES ('inner')");
            {
                sql::Transaction innermost(m.db);
                sql::exec(m.db, "INSERT INTO t VALUES ('innermost, undone')");
            }
            inner.commit();
        }
        EXPECT_EQ(m.values(), QStringList{"inner"});
        EXPECT_TRUE(sql::inTransaction(m.db));
    }  // no commit: everything goes
    EXPECT_FALSE(sql::inTransaction(m.db));
    EXPECT_TRUE(m.values().isEmpty());
    {
        sql::Transaction again(m.db);
        sql::exec(m.db, "INSERT INTO t VALUES ('kept')");
        again.commit();
    }
    EXPECT_EQ(m.values(), QStringList{"kept"});
}

TEST(PrefixPattern, WildcardsOfThePrefixStandForThemselves) {
    MemoryDb m("prefix-test");
    for (const char* v : {"a%b", "axb", "a_b", "a\\b", "ab"}) sql::exec(m.db, "INSERT INTO t VALUES (?)", {QString::fromUtf8(v)});
    const auto matching = [&](const QString& prefix) {
        QStringList out;
        QSqlQuery q = sql::exec(m.db, "SELECT v FROM t WHERE v LIKE ? ESCAPE '\\' ORDER BY rowid", {sql::prefixPattern(prefix)});
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    EXPECT_EQ(matching("a%"), QStringList{"a%b"});
    EXPECT_EQ(matching("a_"), QStringList{"a_b"});
    EXPECT_EQ(matching("a\\"), QStringList{"a\\b"});
    EXPECT_EQ(matching("a"), (QStringList{"a%b", "axb", "a_b", "a\\b", "ab"}));
}
