#include "company/companyDb.h"

#include "company/companyState.h"
#include "platform/db.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

#include <atomic>

namespace company {
namespace {

// An SQLite URI that opens an existing file only: a missing file is an error, never a new
// empty database left in the company folder.
QString existingFileUri(const QString& path) {
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

}  // namespace

QSqlDatabase openCompanyConnection(const QString& wagePath, const QString& personnelPath,
                                   const QString& connectionName) {
    closeCompanyConnection(connectionName);  // a connection left under the name is replaced
    std::optional<sql::DatabaseFailure> error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(existingFileUri(wagePath));
        if (!db.open()) {
            error = sql::failure(db, db.lastError(), wagePath);
        } else {
            try {
                // The original databases had no relations; the rollback journal stays the
                // default so that a transaction over both files commits or rolls back as one.
                sql::exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
                sql::addFunctions(db);
                attachExisting(db, personnelPath, QString::fromLatin1(kPersonnelSchema));
                return db;
            } catch (const sql::DatabaseFailure& e) {
                error = sql::DatabaseFailure(e.cause(), e.detail() + QStringLiteral("\n") + personnelPath);
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    throw *error;
}

void attachExisting(const QSqlDatabase& db, const QString& path, const QString& schemaName) {
    sql::exec(db, QStringLiteral("ATTACH DATABASE ? AS ") + sql::ident(schemaName), {existingFileUri(path)});
}

void withOwnConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work, std::optional<int> busyWaitMs) {
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("file-connection-%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    struct Remove {
        QSqlDatabase& db;
        QString name;
        ~Remove() {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    } remove{db, name};
    QString options = QStringLiteral("QSQLITE_OPEN_URI");
    if (busyWaitMs) options += QStringLiteral(";QSQLITE_BUSY_TIMEOUT=") + QString::number(*busyWaitMs);
    db.setConnectOptions(options);
    db.setDatabaseName(existingFileUri(path));
    if (!db.open()) throw sql::failure(db, db.lastError(), path);
    work(db);
}

void closeCompanyConnection(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName)) return;
    // The company's lock is let go only once its files are closed (at the end of this call).
    const std::unique_ptr<files::FileLock> lock = releaseConnection(connectionName);
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

}  // namespace company
