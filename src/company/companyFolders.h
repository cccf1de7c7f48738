#pragma once
// The company folders under Data: listing them, creating a new company and removing one.
// Every function takes the Data folder, so that tools and tests can work on any folder.
#include "platform/errors.h"

#include <QString>
#include <QStringList>

namespace company {

// The names of the sub-folders of the Data folder, in the order of the file system's listing:
// not sorted and not filtered (hidden folders too); files are left out. Throws Failure
// when the folder cannot be read (for example when it does not exist).
QStringList companyFolders(const QString& dataDir);

// Why a name cannot become a new company folder in the Data folder, as the message shown to
// the user; empty when it can. Refused: an empty name, "." and "..", separators and the
// characters other file systems refuse (the folder is copied to backup drives), control
// characters, names too long for the database files and the journals SQLite writes beside
// them (in file name and in full path), and names that exist.
QString newCompanyNameProblem(const QString& dataDir, const QString& name);

// Creates Data/<name>/, readable only by its owner, with both company databases and their
// full layout. The folder appears complete or not at all: it is built under a hidden work
// name and renamed at the end. Throws Failure on failure.
void createCompany(const QString& dataDir, const QString& name);

// Removes the company folder Data/<name> with everything in it. Only a real direct
// sub-folder of the Data folder is removed: a link, a file or anything outside Data is
// refused. The folder is first renamed away, so a failure part-way never leaves a company
// that looks whole. Throws Failure on failure. The company must not be open.
void removeCompany(const QString& dataDir, const QString& name);

}  // namespace company
