#pragma once
// The company selection: lists the company folders of Data and opens the chosen one, then
// shows the main menu from inside its open button.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class CompanySelectionForm : public QDialog {
    Q_OBJECT
public:
    explicit CompanySelectionForm(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;  // 指定
    QPushButton* Command3 = nullptr;  // キャンセル
    QToolButton* Command4 = nullptr;  // help

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

private:
    void setupUi();
    void Form_Load();
};
