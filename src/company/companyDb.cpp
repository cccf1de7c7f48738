#include "company/companyDb.h"

#include "company/companyState.h"
#include "platform/db.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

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
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        db.setDatabaseName(existingFileUri(wagePath));
        if (!db.open()) {
            failure = db.lastError().text() + QStringLiteral("\n") + wagePath;
        } else {
            try {
                // The original databases had no relations; the rollback journal stays the
                // default so that a transaction over both files commits or rolls back as one.
                sql::exec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
                attachExisting(db, personnelPath, QString::fromLatin1(kPersonnelSchema));
                return db;
            } catch (const Failure& e) {
                failure = e.detail() + QStringLiteral("\n") + personnelPath;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    throw Failure(QStringLiteral("会社のデータベースを開けませんでした。"), failure);
}

void attachExisting(const QSqlDatabase& db, const QString& path, const QString& schemaName) {
    sql::exec(db, QStringLiteral("ATTACH DATABASE ? AS ") + sql::ident(schemaName), {existingFileUri(path)});
}

void closeCompanyConnection(const QString& connectionName) {
    if (!QSqlDatabase::contains(connectionName)) return;
    releaseConnection(connectionName);
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

}  // namespace company
