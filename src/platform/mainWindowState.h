#pragma once
// What the main window shows of the program's state: its three status-bar panels (company
// name, reference-date caption, company folder name) and whether its MENU button is enabled.
// Code sets them through these functions; the main window listens and only shows them.
#include <QString>
#include <functional>

namespace mainWindow {

enum class Panel { CompanyName, ReferenceCaption, FolderName };

// Panel 1's text while no company is open.
QString noCompanyPrompt();

// Panel 1: the company name (from 会社テーブル, the folder name when none is stored).
QString companyName();
void setCompanyName(const QString& text);
// Panel 2: the reference date of the current wage work ("追加変更基準日: 2019年4月1日").
QString referenceCaption();
void setReferenceCaption(const QString& text);
void clearReferenceCaption();
// Panel 3: the company folder's name.
QString folderName();
void setFolderName(const QString& text);

// The MENU button ("MENUの表示").
bool menuButtonEnabled();
void setMenuButtonEnabled(bool enabled);

// The main window listens to the changes to show them.
struct Listener {
    std::function<void(Panel panel, const QString& text)> panelChanged;
    std::function<void(bool enabled)> menuButtonChanged;
};
void setListener(Listener listener);

// Empty panels and a disabled button (the listener is kept).
void reset();

}  // namespace mainWindow
