#pragma once
// The menu of the previous wages (frmMenuCJyuuzen): the item names, the entry of one employee
// at a time through the employee search, and the deletion of registered rows, all of them or
// of chosen employees.
#include <QDialog>

class QToolButton;

namespace wage::analysis {

class PreviousWageMenu : public QDialog {
    Q_OBJECT
public:
    // Opened from the design work, the return button names the design menu.
    explicit PreviousWageMenu(bool fromDesignWork, QWidget* parent = nullptr);

    QToolButton* itemNamesButton = nullptr;      // Command1: 賃金項目名称　設定
    QToolButton* entryButton = nullptr;          // Command2: 従前賃金登録
    QToolButton* deleteAllButton = nullptr;      // Command4: 全登録データ　削除
    QToolButton* deletePersonsButton = nullptr;  // Command5: 個人別不要　データ削除
    QToolButton* returnButton = nullptr;         // Command3
    QToolButton* helpButton = nullptr;           // Command11

    void openItemNames();
    // The employee search, whose next button opens the entry of the chosen employee.
    void openEmployeeSearch();
    // Deletes every registered row after asking.
    void deleteAll();
    // The list of registered employees, to delete chosen ones.
    void openPersonDeletion();
    void showHelp();

private:
    void setupUi(bool fromDesignWork);
};

}  // namespace wage::analysis
