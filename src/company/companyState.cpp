#include "company/companyState.h"

#include "company/companyDb.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"

#include <QDir>

namespace company {
namespace {

struct State {
    QString openFolder;
    QSqlDatabase connection;                // gWageConnection
    std::unique_ptr<files::FileLock> lock;  // the open company's lock
    QString lastCompacted;                  // company::lastCompactedFolder()
};

State& state() {
    static State s;
    return s;
}

}  // namespace

QString dataFolder() { return QDir(files::programFolder()).filePath(QStringLiteral("Data")); }

QString companyFolder(const QString& folderName) { return QDir(dataFolder()).filePath(folderName); }

QString companyFile(const QString& folderName, const QString& suffix) {
    return QDir(companyFolder(folderName)).filePath(folderName + suffix + QStringLiteral(".db"));
}

bool isOpen() { return !state().openFolder.isEmpty(); }

QString openFolderName() { return state().openFolder; }

QSqlDatabase connection() { return state().connection; }

void markOpen(const QString& folderName, const QSqlDatabase& connection, std::unique_ptr<files::FileLock> lock) {
    state().openFolder = folderName;
    state().connection = connection;
    state().lock = std::move(lock);
}

std::unique_ptr<files::FileLock> releaseConnection(const QString& connectionName) {
    if (state().connection.connectionName() != connectionName) return {};
    // A company whose connection is gone is no longer open.
    state().connection = QSqlDatabase();
    state().openFolder.clear();
    return std::move(state().lock);
}

void close() {
    if (!isOpen()) return;
    // The connection and then the lock go (closeCompanyConnection lets go of both).
    closeCompanyConnection(state().connection.connectionName());
    state().connection = QSqlDatabase();
    state().openFolder.clear();
    state().lock.reset();
    mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
    mainWindow::setMenuButtonEnabled(false);
}

QString lastCompactedFolder() { return state().lastCompacted; }

void setLastCompactedFolder(const QString& folderName) { state().lastCompacted = folderName; }

void resetState() { state() = State{}; }

}  // namespace company
