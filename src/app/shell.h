#pragma once
// The shared channel of the main window: its three status-bar panels and its MENU button,
// and the state of the open company. Other code uses these functions, never the widgets.
#include <QString>
#include <functional>

namespace app {

// Panel 1's text while no company is open.
QString noCompanyPrompt();

// Panels 1 to 3: company name, reference-date caption, company folder name.
QString statusPanel(int panel);
void setStatusPanel(int panel, const QString& text);

// The MENU button ("MENUの表示") of the main window.
bool menuButtonEnabled();
void setMenuButtonEnabled(bool enabled);

// The main window listens to these changes to show them.
struct ShellListener {
    std::function<void(int panel, const QString& text)> panelChanged;
    std::function<void(bool enabled)> menuButtonChanged;
};
void setShellListener(ShellListener listener);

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
bool companyOpen();
QString openCompanyFolder();
// Records the company as open with the connection already in gWageConnection.
void markCompanyOpen(const QString& folderName);
// Closes the open company: gWageConnection closed and released, panel 1 back to the prompt,
// the MENU button disabled; panels 2 and 3 are left as they are. Nothing when none is open.
void closeCompany();

// Clears the shell state (tests).
void resetShell();

}  // namespace app
