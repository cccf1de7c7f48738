#include "platform/db.h"

#include <gtest/gtest.h>

TEST(SqlIdent, QuotedNameOfAMissingColumnIsAnErrorNotAText) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "ident-test");
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        sql::exec(db, "CREATE TABLE t (" + sql::ident("a`b") + " TEXT)");
        sql::exec(db, "INSERT INTO t VALUES ('x')");
        EXPECT_EQ(sql::scalar(db, "SELECT " + sql::ident("a`b") + " FROM " + sql::ident("main", "t")).toString(), "x");
        EXPECT_THROW(sql::exec(db, "SELECT " + sql::ident("missing") + " FROM t"), sql::Error);
        db.close();
    }
    QSqlDatabase::removeDatabase("ident-test");
}
