#pragma once
// The company folders under Data.
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace app {

// A company folder operation that could not be done; what() is the user's message.
class CompanyError : public std::runtime_error {
public:
    explicit CompanyError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// The names of the sub-folders of the Data folder, in the order of the file system's listing:
// not sorted and not filtered (hidden folders too); files are left out. Throws CompanyError
// when the folder cannot be read (for example when it does not exist).
QStringList companyFolders(const QString& dataDir);

}  // namespace app
