#pragma once
// The main window: the MENU button, the File and Help menus and the status bar whose three
// panels show the company name, the reference-date caption and the company folder name.
#include <QMainWindow>
#include <QVector>

class QAction;
class QLabel;
class QToolButton;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // File menu items 0 to 9 (2, 6 and 8 are separators) and Help menu items 0 to 3.
    void mnuFileNo_Click(int index);
    void mnuHelpNo_Click(int index);
    void Command1_Click();

    QToolButton* Command1 = nullptr;        // "MENUの表示"
    QLabel* Panel[3] = {nullptr, nullptr, nullptr};
    QVector<QAction*> mnuFileNo;
    QVector<QAction*> mnuHelpNo;

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setupUi();
    void Form_Load();
    void Form_Activate();
    void companySelection();
    void exitProgram();
};
