#pragma once
// The wage-structure menu: each work button fixes the work mode and opens the reference-date
// intake; the statistics button opens the statistics-wage menu without a mode or date.
#include "wage/intake/wageState.h"

#include <QDialog>

class QGroupBox;
class QToolButton;

class frmMenuChingin : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuChingin(QWidget* parent = nullptr);

    QToolButton* Command1 = nullptr;  // 賃金診断
    QToolButton* Command2 = nullptr;  // 賃金設計
    QToolButton* Command3 = nullptr;  // 個人別賃金決定
    QToolButton* Command4 = nullptr;  // 賃金改定
    QToolButton* Command5 = nullptr;  // メニューへ戻る
    QToolButton* Command6 = nullptr;  // 統計賃金
    QToolButton* Command7 = nullptr;  // 追加変更
    QToolButton* Command11 = nullptr;  // help
    QGroupBox* Frame1 = nullptr;       // 賃金設計

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command11_Click();

private:
    void setupUi();
    // A work button: the mode's flag, then the intake.
    void startWork(wage::WorkMode mode);
};
