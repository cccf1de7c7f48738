#include "platform/db.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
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

// SQLite would merge half a surrogate pair with the character after it, losing that
// character: such a text is refused and nothing is stored; a whole pair is stored exactly.
TEST(SqlExec, TextWithHalfASurrogatePairIsRefusedAndAWholePairStoredExactly) {
    MemoryDb m("surrogate-test");
    const QString whole = QStringLiteral("A") + QChar(0xD842) + QChar(0xDFB7) + QStringLiteral("BC");
    sql::exec(m.db, "INSERT INTO t VALUES (?)", {whole});
    EXPECT_EQ(m.values(), QStringList{whole});
    for (const QString& broken : {QStringLiteral("A") + QChar(0xD842) + QStringLiteral("BC"),
                                  QStringLiteral("A") + QChar(0xDFB7) + QStringLiteral("BC")}) {
        EXPECT_THROW(sql::exec(m.db, "INSERT INTO t VALUES (?)", {broken}), Refusal);
        EXPECT_THROW(sql::exec(m.db, "UPDATE t SET v = ?", {broken}), Refusal);
    }
    EXPECT_EQ(m.values(), QStringList{whole});
}

// The row writer quotes every name it is given (a back quote, a key word, a space) and binds
// every value, so a value that looks like SQL is stored as the text it is; a table of an
// attached schema is reached by its schema; the new row's rowid comes back.
TEST(InsertRow, QuotesTheNamesAndBindsTheValues) {
    MemoryDb m("insert-row-test");
    sql::exec(m.db, "ATTACH ':memory:' AS other");
    for (const QString& schemaName : {QString(), QStringLiteral("other")}) {
        const QString table = QStringLiteral("order`s");
        const QStringList columns{"select", "a`b", "社員 Code"};
        QStringList definitions;
        for (const QString& c : columns) definitions << sql::ident(c) + " TEXT";
        sql::exec(m.db, "CREATE TABLE " + (schemaName.isEmpty() ? sql::ident(table) : sql::ident(schemaName, table)) +
                            " (" + definitions.join(", ") + ")");
        const QString sqlLooking = "x'); DROP TABLE t; --";
        EXPECT_EQ(sql::insertRow(m.db, table, columns, {sqlLooking, {}, "000001"}, schemaName).toInt(), 1);
        EXPECT_EQ(sql::insertRow(m.db, table, {"社員 Code"}, {"000002"}, schemaName).toInt(), 2);
        const QString from = schemaName.isEmpty() ? QStringLiteral("main") : schemaName;
        QSqlQuery q = sql::exec(m.db, "SELECT " + sql::ident("select") + ", " + sql::ident("a`b") + ", " +
                                          sql::ident("社員 Code") + " FROM " + sql::ident(from, table) + " ORDER BY rowid");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), sqlLooking);
        EXPECT_TRUE(q.value(1).isNull());
        EXPECT_EQ(q.value(2).toString(), "000001");
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(2).toString(), "000002");
    }
    EXPECT_TRUE(sql::tableExists(m.db, "t"));
    EXPECT_THROW(sql::insertRow(m.db, "t", {"missing"}, {1}), Failure);
}

// The row reader gives each value as exec()'s query does (the lists built on it print the
// same), binds as exec() does, and reports a bad statement or a broken text.
// The reader binds every value as the Qt driver does: a null text as NULL, an empty one as
// empty text, a date as its ISO text.
TEST(RowReader, BindsEachValueAsTheDriverDoes) {
    MemoryDb m("row-reader-binds");
    const QVariant values[] = {QString(),     QString(""),       QVariant(),         QByteArray(),        QByteArray(""),
                               QDate(),       QDate(2024, 4, 1), QDateTime(),        QDateTime(QDate(2024, 4, 1), QTime(9, 30)),
                               QTime(),       QTime(9, 30, 5),   qlonglong(1) << 40, 2.5,                 true,
                               QStringLiteral("給与")};
    const QString select = "SELECT typeof(?), quote(?)";
    for (const QVariant& v : values) {
        SCOPED_TRACE(testing::Message() << v.typeName() << " " << v.toString().toStdString());
        QSqlQuery driver = sql::exec(m.db, select, {v, v});
        ASSERT_TRUE(driver.next());
        sql::RowReader reader(m.db, select, {v, v});
        ASSERT_TRUE(reader.next());
        EXPECT_EQ(reader.text(0), driver.value(0).toString());
        EXPECT_EQ(reader.text(1), driver.value(1).toString());
    }
    sql::RowReader null(m.db, "SELECT ? IS NULL, ? IS NULL", {QString(), QString("")});
    ASSERT_TRUE(null.next());
    EXPECT_EQ(null.integer(0), 1);
    EXPECT_EQ(null.integer(1), 0);
}

// Rows inserted a few at a time through the statements prepared for each number of rows: a run
// of fewer rows after one of more writes its own rows alone, with their own values.
TEST(PreparedRows, EachRunWritesTheRowsItIsGivenAndNoOther) {
    MemoryDb m("prepared-rows");
    sql::PreparedRows insert(m.db, "INSERT INTO t (v) VALUES ", "(?)");
    EXPECT_EQ(insert.run(3, {"a1", "a2", "a3"}), 3);
    EXPECT_EQ(insert.run(1, {"b1"}), 1);
    EXPECT_EQ(insert.run(2, {"c1", "c2"}), 2);
    EXPECT_EQ(insert.run(3, {"d1", "d2", "d3"}), 3);
    EXPECT_EQ(insert.run(1, {"e1"}), 1);
    EXPECT_EQ(m.values(), QStringList({"a1", "a2", "a3", "b1", "c1", "c2", "d1", "d2", "d3", "e1"}));
}

TEST(RowReader, ReadsAndBindsValuesAsTheQueryDoes) {
    MemoryDb m("row-reader-test");
    sql::exec(m.db, "CREATE TABLE u (i INTEGER, r REAL, n NUMERIC, t TEXT, b BLOB)");
    sql::exec(m.db, "INSERT INTO u VALUES (?, ?, ?, ?, ?)",
              {qlonglong(1) << 40, 2.5, QStringLiteral("12.50"), QStringLiteral("給与𠮷"), QByteArray("\x01\x02", 2)});
    sql::exec(m.db, "INSERT INTO u VALUES (NULL, NULL, NULL, NULL, NULL)");
    sql::exec(m.db, "INSERT INTO u VALUES (?, ?, ?, ?, ?)", {true, 3, QString(""), QVariant(), QVariant()});
    const QString select = "SELECT i, r, n, t, b, i + 1 FROM u WHERE rowid >= ? ORDER BY rowid";
    QSqlQuery query = sql::exec(m.db, select, {1});
    sql::RowReader reader(m.db, select, {1});
    int rows = 0;
    while (query.next()) {
        ASSERT_TRUE(reader.next());
        for (int c = 0; c < 6; ++c) {
            SCOPED_TRACE(testing::Message() << "row " << rows << " column " << c);
            const QVariant expected = query.value(c);
            const QVariant read = reader.value(c);
            EXPECT_EQ(read.metaType(), expected.metaType());
            EXPECT_EQ(read.isNull(), expected.isNull());
            EXPECT_EQ(read, expected);
            EXPECT_EQ(reader.isNull(c), expected.isNull());
        }
        ++rows;
    }
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(rows, 3);

    sql::RowReader first(m.db, "SELECT i, n, t FROM u WHERE t = ?", {QStringLiteral("給与𠮷")});
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.type(0), sql::RowReader::Type::Integer);
    EXPECT_EQ(first.integer(0), qlonglong(1) << 40);
    EXPECT_EQ(first.type(1), sql::RowReader::Type::Real);  // the column's numeric affinity
    EXPECT_EQ(first.real(1), 12.5);
    EXPECT_EQ(first.text(2), QStringLiteral("給与𠮷"));
    EXPECT_EQ(first.utf8(2), QStringLiteral("給与𠮷").toUtf8());
    EXPECT_FALSE(first.next());

    EXPECT_THROW(sql::RowReader(m.db, "SELECT missing FROM u"), Failure);
    EXPECT_THROW(sql::RowReader(m.db, "SELECT 1 WHERE ? = 1", {QStringLiteral("A") + QChar(0xD842)}), Refusal);
    sql::RowReader failing(m.db, "SELECT abs(-9223372036854775807 - 1)");
    EXPECT_THROW(failing.next(), Failure);
}
