#pragma once
// The main window: the MENU button, the File and Help menus and the status bar whose three
// panels show the company name, the reference-date caption and the company folder name.
#include <QMainWindow>

class QAction;
class QLabel;
class QToolButton;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QToolButton* menuButton = nullptr;  // "MENUの表示"
    // The status bar's panels.
    QLabel* companyNamePanel = nullptr;
    QLabel* referencePanel = nullptr;
    QLabel* folderPanel = nullptr;

    // The File menu.
    QAction* newCompanyAction = nullptr;
    QAction* selectCompanyAction = nullptr;
    QAction* passwordAction = nullptr;
    QAction* backupAction = nullptr;
    QAction* compactionAction = nullptr;
    QAction* deleteCompanyAction = nullptr;
    QAction* exitAction = nullptr;
    // The Help menu.
    QAction* menuHelpAction = nullptr;
    QAction* personnelHelpAction = nullptr;
    QAction* wageHelpAction = nullptr;
    QAction* aboutAction = nullptr;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setupUi();
    void refreshOnActivation();
    void showMainMenu();
    // The File menu's items; each shows the hourglass over the window while it runs.
    void newCompany();
    void selectCompany();
    void passwordSettings();
    void backUp();
    void compact();
    void deleteCompany();
    void exitFromMenu();
    // Asks, then ends the program (the File menu's last item and the close box).
    void exitProgram();
    void showAbout();
};
