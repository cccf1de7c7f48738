#pragma once
// The registration menu: the employee record on all employees in service, and the personnel
// search for editing chosen employees, the employee register, the family and qualification
// lists and their spreadsheet exports.
#include "personnel/personnelState.h"

#include <QDialog>

class QToolButton;

class frmMenuJinjiSub : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuJinjiSub(QWidget* parent = nullptr);

    QToolButton* Command1 = nullptr;   // 追加・編集 全員表示
    QToolButton* Command2 = nullptr;   // 追加・編集 条件選択
    QToolButton* Command4 = nullptr;   // 社員台帳
    QToolButton* Command5 = nullptr;   // 社員台帳 to Excel
    QToolButton* Command6 = nullptr;   // 家族情報の確認
    QToolButton* Command7 = nullptr;   // 家族 to Excel
    QToolButton* Command8 = nullptr;   // 資格・免許保有状況の確認
    QToolButton* Command9 = nullptr;   // 資格・免許 to Excel
    QToolButton* Command3 = nullptr;   // 人事情報ﾒﾆｭｰへ戻る
    QToolButton* Command11 = nullptr;  // help

    void Command1_Click();
    // The search-group buttons: the button's flag, then the personnel search.
    void openSearch(personnel::PersonnelMode mode);

private:
    void setupUi();
};
