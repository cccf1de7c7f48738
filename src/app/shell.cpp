/*
 * Keeps the main window's state in one function-local object and passes changes to a registered
 * listener, so callers need no widget. A company counts as open while its folder name is
 * non-empty; markCompanyOpen sets that name and closeCompany clears it. Paths are derived from
 * gAppPath on each call, so it must be set first.
 */
#include "app/shell.h"

#include "app/companyDb.h"
#include "app/globals.h"

#include <QDir>
#include <QSqlDatabase>

namespace app {
namespace {

struct ShellState {
    QString panels[3];
    bool menuButton = false;
    QString openFolder;
    ShellListener listener;
};

ShellState& state() {
    static ShellState s;
    return s;
}

}  // namespace

QString noCompanyPrompt() { return QStringLiteral("処理する会社を指定してください"); }

QString statusPanel(int panel) {
    if (panel < 1 || panel > 3) return {};
    return state().panels[panel - 1];
}

void setStatusPanel(int panel, const QString& text) {
    if (panel < 1 || panel > 3) return;
    // Stored before the listener runs, so a listener that calls statusPanel reads the new text.
    // Calling an empty std::function would throw, hence the test.
    state().panels[panel - 1] = text;
    if (state().listener.panelChanged) state().listener.panelChanged(panel, text);
}

bool menuButtonEnabled() { return state().menuButton; }

void setMenuButtonEnabled(bool enabled) {
    state().menuButton = enabled;
    if (state().listener.menuButtonChanged) state().listener.menuButtonChanged(enabled);
}

void setShellListener(ShellListener listener) { state().listener = std::move(listener); }

QString dataFolder() { return QDir(gAppPath).filePath(QStringLiteral("Data")); }

QString companyFolder(const QString& folderName) { return QDir(dataFolder()).filePath(folderName); }

QString companyFile(const QString& folderName, const QString& suffix) {
    return QDir(companyFolder(folderName)).filePath(folderName + suffix + QStringLiteral(".db"));
}

bool companyOpen() { return !state().openFolder.isEmpty(); }

QString openCompanyFolder() { return state().openFolder; }

void markCompanyOpen(const QString& folderName) { state().openFolder = folderName; }

void closeCompany() {
    if (!companyOpen()) return;
    closeCompanyConnection(gWageConnection.connectionName());
    state().openFolder.clear();
    setStatusPanel(1, noCompanyPrompt());
    setMenuButtonEnabled(false);
}

void resetShell() {
    // The listener is saved across the reset so the window stays connected, but it is not told of
    // the cleared values.
    ShellListener keep = state().listener;
    state() = ShellState{};
    state().listener = keep;
}

}  // namespace app
