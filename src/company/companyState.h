#pragma once
// The open company: whether one is open, its folder, and the one connection to its wage
// database (gWageConnection) with the personnel database attached. Forms ask here; modules
// take the connection as a parameter.
#include "platform/files.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

namespace company {

// The program folder's Data folder, where every company is a sub-folder.
QString dataFolder();
// Absolute path of a company's folder.
QString companyFolder(const QString& folderName);
// Absolute path of a company database file: folder + folder name + suffix + ".db"
// (suffix "基本db", "賃金db", "評価db", "賞与db", "Hydcdb", "Compdb").
QString companyFile(const QString& folderName, const QString& suffix);
inline const char* const kPersonnelSuffix = "基本db";
inline const char* const kWageSuffix = "賃金db";

// Whether a company is open, and its folder name (empty when none).
bool isOpen();
QString openFolderName();
// The open company's connection (gWageConnection): the wage database with the personnel
// database attached as "kihon". Invalid while no company is open.
QSqlDatabase connection();
// Records the company as open on the connection just opened, holding the company folder's
// lock (lockCompany) until it is closed.
void markOpen(const QString& folderName, const QSqlDatabase& connection, std::unique_ptr<files::FileLock> lock = {});
// Lets go of the open company's handle on a connection that is about to be closed, so that
// its files are really closed, and records no company open (closeCompanyConnection calls it).
// Returns the company's lock, for the caller to let go once the files are closed.
std::unique_ptr<files::FileLock> releaseConnection(const QString& connectionName);
// Closes the open company: the connection closed and released, then its lock; panel 1 back
// to the prompt, the MENU button disabled; panels 2 and 3 are left as they are. Nothing when
// none is open.
void close();

// The folder name last handed to the compaction (company::lastCompactedFolder()).
QString lastCompactedFolder();
void setLastCompactedFolder(const QString& folderName);

// No company open and nothing remembered (tests).
void resetState();

}  // namespace company
