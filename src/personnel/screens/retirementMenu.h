#pragma once
// The retirement menu: the personnel search for the list of employees due to retire and for
// retirement, and the retiree search for the list of retired employees and for reinstatement.
#include "personnel/personnelMode.h"

#include <QDialog>

class QToolButton;

class RetirementMenu : public QDialog {
    Q_OBJECT
public:
    explicit RetirementMenu(QWidget* parent = nullptr);

    QToolButton* dueListButton = nullptr;      // 予定者一覧
    QToolButton* retireButton = nullptr;       // 退職処理
    QToolButton* retiredListButton = nullptr;  // 退職者一覧
    QToolButton* reinstateButton = nullptr;    // 復活処理
    QToolButton* backButton = nullptr;         // 人事情報ﾒﾆｭｰへ戻る
    QToolButton* helpButton = nullptr;

    // A search-group button: its mode, then the personnel search.
    void openSearch(personnel::PersonnelMode mode);
    // A button of the retiree pair: its mode, then the retiree search.
    void openRetireeSearch(personnel::PersonnelMode mode);

private:
    void setupUi();
};
