#pragma once
// The retirement menu: the personnel search for the list of employees due to retire and for
// retirement, and the retiree search for the list of retired employees and for reinstatement.
#include "personnel/personnelState.h"

#include <QDialog>

class QToolButton;

class frmMenuJinjiTaisyoku : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuJinjiTaisyoku(QWidget* parent = nullptr);

    QToolButton* Command1 = nullptr;   // 予定者一覧
    QToolButton* Command2 = nullptr;   // 退職処理
    QToolButton* Command3 = nullptr;   // 退職者一覧
    QToolButton* Command5 = nullptr;   // 復活処理
    QToolButton* Command4 = nullptr;   // 人事情報ﾒﾆｭｰへ戻る
    QToolButton* Command11 = nullptr;  // help

    // A search-group button: its flag, then the personnel search.
    void openSearch(personnel::PersonnelMode mode);
    // A button of the retiree pair: its flag, then the retiree search.
    void openRetireeSearch(personnel::PersonnelMode mode);

private:
    void setupUi();
};
