#pragma once
// The connection to an open company: the wage database, with the personnel database
// attached as "kihon" so that every statement reaches the personnel tables by their names.
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

namespace company {

// The schema name under which the personnel database is attached.
inline const char* const kPersonnelSchema = "kihon";

// Opens the wage database file under the connection name and attaches the personnel file
// (its path bound, never spliced). Foreign-key and journal settings as the program needs, and
// the functions its statements call (sql::addFunctions).
// Both files must exist: a missing one is an error, never a new empty file. A connection
// already under the name is closed first. Throws Failure on failure (the connection is
// then removed again).
QSqlDatabase openCompanyConnection(const QString& wagePath, const QString& personnelPath,
                                   const QString& connectionName);
// Attaches an existing database file to the connection under the schema name (its path bound,
// never spliced); a missing file is an error, never a new empty one. Not inside a transaction.
// Throws Failure.
void attachExisting(const QSqlDatabase& db, const QString& path, const QString& schemaName);
// Opens an existing database file on a connection of its own (never a new empty file), runs the
// work on it and removes the connection again. With a wait, a lock another program holds is
// waited for that long before a statement fails busy. Throws sql::DatabaseFailure when the file
// cannot be opened; what the work throws goes on to the caller.
void withOwnConnection(const QString& path, const std::function<void(QSqlDatabase&)>& work,
                       std::optional<int> busyWaitMs = std::nullopt);
// Closes and removes a connection made by openCompanyConnection (gWageConnection is released
// first when it holds that connection, and the open company's lock is let go after the
// files are closed). Nothing when there is none of the name.
void closeCompanyConnection(const QString& connectionName);

}  // namespace company
