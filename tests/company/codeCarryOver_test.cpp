// Carrying a changed or deleted code through the company's files: the wage and personnel files
// of the open connection and the evaluation and bonus files attached when they exist.
#include "company/codeCarryOver.h"
#include "company/companyState.h"
#include "fixtures/company.h"
#include "platform/db.h"

#include <QDir>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using company::CodeCarrier;
using company::CodeColumn;
using schema::Database;

class CodeCarryOverTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    QString companionFile(const char* suffix) const { return company::companyFile(company.folderName(), QString::fromUtf8(suffix)); }
    void createCompanion(Database database, const char* suffix) { schema::createDatabaseFile(companionFile(suffix), database); }

    // Rows of each code in a table of the given schema ("main", "kihon", "shoyo", ...).
    QStringList codes(const QString& schemaName, const QString& table, const QString& column) const {
        QStringList out;
        QSqlQuery q = sql::exec(db(), "SELECT " + sql::ident(column) + " FROM " + sql::ident(schemaName, table) +
                                          " ORDER BY rowid");
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    fixtures::TempCompany company;
    // A wage table, a personnel table and a bonus table that hold a code.
    const QVector<CodeColumn> columns{{Database::Wage, "C新賃金体系手当", "手当"},
                                      {Database::Personnel, "資格・免許テーブル", "資格・免許"},
                                      {Database::Bonus, "S基礎額手当", "手当名称"}};
};

void addRows(const QSqlDatabase& db, const QString& schemaName, const QString& table, const QString& column,
             const QStringList& codes) {
    for (const QString& c : codes)
        sql::insertRow(db, table, {column}, {c}, schemaName);
}

bool attached(const QSqlDatabase& db, const QString& schemaName) {
    QSqlQuery q = sql::exec(db, "PRAGMA database_list");
    while (q.next())
        if (q.value(1).toString() == schemaName) return true;
    return false;
}

}  // namespace

TEST_F(CodeCarryOverTest, RenamesAndDeletesInEveryFileThatIsThere) {
    createCompanion(Database::Bonus, "賞与db");
    {
        CodeCarrier carrier(db(), company.folderName());
        EXPECT_TRUE(carrier.reaches(Database::Bonus));
        EXPECT_FALSE(carrier.reaches(Database::Evaluation));
        EXPECT_TRUE(attached(db(), "shoyo"));
        addRows(db(), "main", "C新賃金体系手当", "手当", {"03", "30", "03", "05"});
        addRows(db(), "kihon", "資格・免許テーブル", "資格・免許", {"03", "3"});
        addRows(db(), "shoyo", "S基礎額手当", "手当名称", {"03", "30"});

        EXPECT_EQ(carrier.rename(columns, "03", "07"), 4);
        EXPECT_EQ(codes("main", "C新賃金体系手当", "手当"), (QStringList{"07", "30", "07", "05"}));
        EXPECT_EQ(codes("kihon", "資格・免許テーブル", "資格・免許"), (QStringList{"07", "3"}));
        EXPECT_EQ(codes("shoyo", "S基礎額手当", "手当名称"), (QStringList{"07", "30"}));

        EXPECT_EQ(carrier.remove(columns, "07"), 4);
        EXPECT_EQ(codes("main", "C新賃金体系手当", "手当"), (QStringList{"30", "05"}));
        EXPECT_EQ(codes("shoyo", "S基礎額手当", "手当名称"), QStringList{"30"});
        // A code nobody uses changes nothing.
        EXPECT_EQ(carrier.rename(columns, "99", "98"), 0);
    }
    // The carrier lets go of the files it attached.
    EXPECT_FALSE(attached(db(), "shoyo"));
}

TEST_F(CodeCarryOverTest, WithoutACompanionFileItsColumnsAreLeftAlone) {
    CodeCarrier carrier(db(), company.folderName());
    EXPECT_FALSE(carrier.reaches(Database::Bonus));
    addRows(db(), "main", "C新賃金体系手当", "手当", {"03"});
    EXPECT_EQ(carrier.rename(columns, "03", "05"), 1);
    EXPECT_EQ(codes("main", "C新賃金体系手当", "手当"), QStringList{"05"});
}

TEST_F(CodeCarryOverTest, AFailureInTheBonusFileLeavesEveryFileAsItWas) {
    createCompanion(Database::Bonus, "賞与db");
    createCompanion(Database::Evaluation, "評価db");
    CodeCarrier carrier(db(), company.folderName());
    ASSERT_TRUE(carrier.reaches(Database::Evaluation));
    addRows(db(), "main", "C新賃金体系手当", "手当", {"03"});
    addRows(db(), "kihon", "資格・免許テーブル", "資格・免許", {"03"});
    addRows(db(), "shoyo", "S基礎額手当", "手当名称", {"03"});
    // The bonus file refuses the change.
    sql::exec(db(), "CREATE TRIGGER shoyo.refuse BEFORE UPDATE ON S基礎額手当 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    sql::exec(db(), "CREATE TRIGGER shoyo.refuseDelete BEFORE DELETE ON S基礎額手当 BEGIN SELECT RAISE(ABORT, 'refused'); END");

    {
        // Inside the caller's transaction, as the settings editor runs it.
        sql::Transaction t(db());
        EXPECT_THROW(carrier.rename(columns, "03", "05"), Failure);
        t.commit();
    }
    EXPECT_THROW(carrier.remove(columns, "03"), Failure);
    EXPECT_EQ(codes("main", "C新賃金体系手当", "手当"), QStringList{"03"});
    EXPECT_EQ(codes("kihon", "資格・免許テーブル", "資格・免許"), QStringList{"03"});
    EXPECT_EQ(codes("shoyo", "S基礎額手当", "手当名称"), QStringList{"03"});
}

// A bonus file that cannot be attached (a folder stands where it should be): the carrier fails
// and lets go of the evaluation file it had attached, so that a carrier made once the obstacle
// is gone attaches both files again.
TEST_F(CodeCarryOverTest, ABonusFileThatCannotBeAttachedLeavesNothingAttached) {
    createCompanion(Database::Evaluation, "評価db");
    ASSERT_TRUE(QDir().mkpath(companionFile("賞与db")));
    EXPECT_THROW(CodeCarrier(db(), company.folderName()), Failure);
    EXPECT_FALSE(attached(db(), "hyouka"));
    EXPECT_FALSE(attached(db(), "shoyo"));

    ASSERT_TRUE(QDir(companionFile("賞与db")).removeRecursively());
    createCompanion(Database::Bonus, "賞与db");
    CodeCarrier carrier(db(), company.folderName());
    EXPECT_TRUE(carrier.reaches(Database::Evaluation));
    EXPECT_TRUE(carrier.reaches(Database::Bonus));
    addRows(db(), "shoyo", "S基礎額手当", "手当名称", {"03"});
    EXPECT_EQ(carrier.rename(columns, "03", "05"), 1);
    EXPECT_EQ(codes("shoyo", "S基礎額手当", "手当名称"), QStringList{"05"});
}
