// The company connection: the wage file with the personnel file attached, one transaction
// over both, and the test fixture built on it.
#include "company/companyDb.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "company/companyState.h"
#include "platform/files.h"

#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads one value from a file on a connection of its own (the company connection closed).
QVariant readFile(const QString& path, const QString& statement) {
    const QString name = QStringLiteral("read-file");
    // Declared outside the block so that the value outlives the connection handle; db must be
    // destroyed before removeDatabase, or Qt warns that the connection is still in use.
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        value = sql::scalar(db, statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

// One write to each file: 会社テーブル lies in the personnel file and Meisai_1 in the wage file, so a
// transaction that covered just one of them would show.
void writeBoth(const QSqlDatabase& db) {
    sql::exec(db, "UPDATE 会社テーブル SET 会社名 = ?", {"株式会社サンプル"});
    sql::exec(db, "INSERT INTO Meisai_1 (テキスト名称) VALUES (?)", {"追加"});
}

}  // namespace

TEST(CompanyConnection, ReachesThePersonnelTablesByTheirPlainNames) {
    fixtures::TempCompany company("社名 #1?");  // blanks and URI characters in the path
    const QSqlDatabase db = company.db();
    EXPECT_EQ(sql::scalar(db, "SELECT count(*) FROM 入力可・不可テーブル").toInt(), 1);
    EXPECT_EQ(sql::scalar(db, "SELECT count(*) FROM Meisai_1").toInt(), 1);
    // SQLite searches main before the attached files for a plain name, so a table of the same name
    // in main would hide the one in kihon.
    EXPECT_TRUE(sql::tableExists(db, "履歴書テーブル", "kihon"));
    EXPECT_FALSE(sql::tableExists(db, "履歴書テーブル", "main"));
    QSqlQuery files = sql::exec(db, "PRAGMA database_list");
    QMap<QString, QString> paths;
    while (files.next()) paths.insert(files.value(1).toString(), files.value(2).toString());
    // Canonical paths resolve symbolic links, so two spellings of the same file compare equal.
    EXPECT_EQ(QFileInfo(paths.value("main")).canonicalFilePath(), QFileInfo(company.wagePath()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(paths.value("kihon")).canonicalFilePath(),
              QFileInfo(company.personnelPath()).canonicalFilePath());
    // SQLite commits several attached files as one unit only with a rollback journal; in WAL mode
    // a crash could leave one file changed and the other not.
    EXPECT_EQ(sql::scalar(db, "PRAGMA main.journal_mode").toString(), "delete");
    EXPECT_EQ(sql::scalar(db, "PRAGMA kihon.journal_mode").toString(), "delete");
    EXPECT_EQ(sql::scalar(db, "PRAGMA foreign_keys").toInt(), 0);
}

TEST(CompanyConnection, OneTransactionOverBothFilesRollsBackAndCommitsAsOne) {
    fixtures::TempCompany company;
    {
        // No commit follows, so leaving the block undoes both writes. The count of 2 inside it is
        // the fixture's one row plus the added one.
        sql::Transaction tx(company.db());
        writeBoth(company.db());
        EXPECT_EQ(sql::scalar(company.db(), "SELECT count(*) FROM Meisai_1").toInt(), 2);
    }  // rolled back
    // Closed first so that readFile sees what is stored in the files, through a connection of its
    // own.
    company.closeConnection();
    EXPECT_TRUE(readFile(company.personnelPath(), "SELECT 会社名 FROM 会社テーブル").isNull());
    EXPECT_EQ(readFile(company.wagePath(), "SELECT count(*) FROM Meisai_1").toInt(), 1);

    company.openConnection();
    {
        sql::Transaction tx(company.db());
        writeBoth(company.db());
        tx.commit();
    }
    company.closeConnection();
    EXPECT_EQ(readFile(company.personnelPath(), "SELECT 会社名 FROM 会社テーブル").toString(), "株式会社サンプル");
    EXPECT_EQ(readFile(company.wagePath(), "SELECT count(*) FROM Meisai_1").toInt(), 2);
}

TEST(CompanyConnection, MissingFileFailsWithoutCreatingOneOrKeepingTheConnection) {
    fixtures::TempCompany company;
    company.closeConnection();
    const QString name = "missing-file";
    const QString nowhere = company.folder() + "/なし.db";
    // Each file is missing once while the other exists, so a failure on either one must leave no
    // connection behind.
    const QVector<QPair<QString, QString>> cases{{nowhere, company.personnelPath()}, {company.wagePath(), nowhere}};
    for (const auto& [wage, personnel] : cases) {
        EXPECT_THROW(company::openCompanyConnection(wage, personnel, name), Error);
        EXPECT_FALSE(QSqlDatabase::contains(name));
        // SQLite by default creates a missing database file on opening, so its absence is checked
        // as well.
        EXPECT_FALSE(QFileInfo::exists(nowhere));
    }
}

TEST(CompanyConnection, FixtureOpensIntoTheGlobalConnectionAndCleansUp) {
    // Kept outside the block to check, after the fixture is destroyed, that its connection and
    // folder are gone.
    QString name;
    QString folder;
    {
        fixtures::TempCompany company;
        name = company.connectionName();
        folder = company.folder();
        EXPECT_EQ(files::programFolder(), company.appPath());
        EXPECT_TRUE(folder.startsWith(files::programFolder() + "/Data/"));
        EXPECT_EQ(company::connection().connectionName(), name);
        EXPECT_TRUE(company::connection().isOpen());
        EXPECT_TRUE(QFileInfo::exists(company.personnelPath()));
        company.closeConnection();
        EXPECT_FALSE(company::connection().isValid());
        EXPECT_FALSE(QSqlDatabase::contains(name));
        company.openConnection();
        EXPECT_TRUE(company::connection().isOpen());
    }
    EXPECT_FALSE(company::connection().isValid());
    EXPECT_FALSE(QSqlDatabase::contains(name));
    EXPECT_FALSE(QFileInfo::exists(folder));
}
