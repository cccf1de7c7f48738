#pragma once
// Input-item settings: the 26 switches of 入力可・不可テーブル as check boxes, grouped by the
// table whose item each governs; a ticked box means the item can be entered.
#include "personnel/inputSwitches.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

class frmJinjiCheck : public QDialog {
    Q_OBJECT
public:
    explicit frmJinjiCheck(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;  // 履歴書テーブル
    QGroupBox* Frame2 = nullptr;  // 異動テーブル
    QGroupBox* Frame3 = nullptr;  // 家族テーブル
    QGroupBox* Frame4 = nullptr;  // 資格・免許テーブル
    // Check1(0) to Check1(17) and Check1(21) to Check1(28); 18 to 20 do not exist (nullptr).
    QVector<QCheckBox*> Check1;
    QPushButton* Command1 = nullptr;  // 更新
    QPushButton* Command2 = nullptr;  // キャンセル
    QToolButton* Command3 = nullptr;  // help

    // The check box of a switch (its position in the switch row).
    QCheckBox* box(int position) const;
    // The switches as the boxes show them.
    personnel::InputSwitches shown() const;

    void Command1_Click();
    void Command2_Click();

private:
    void setupUi();
    void Form_Load();
};
