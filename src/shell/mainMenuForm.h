#pragma once
// The main menu: the hub of an open company. It shows the company name in panel 1, opens the
// areas of the program, and prints the lists of registered reference dates of four work modes.
#include "wage/intake/wageState.h"

#include <QDialog>

class QLabel;
class QToolButton;

class MainMenuForm : public QDialog {
    Q_OBJECT
public:
    explicit MainMenuForm(QWidget* parent = nullptr);

    QToolButton* Command1 = nullptr;   // 会社情報
    QToolButton* Command2 = nullptr;   // 各種マスタ
    QToolButton* Command3 = nullptr;   // 人事情報
    QToolButton* Command4 = nullptr;   // 賃金体系
    QToolButton* Command5 = nullptr;   // 診断 list
    QToolButton* Command6 = nullptr;   // 設計 list
    QToolButton* Command7 = nullptr;   // 個人別 list
    QToolButton* Command8 = nullptr;   // 改定 list
    QToolButton* Command9 = nullptr;   // 終了
    QToolButton* Command10 = nullptr;  // 賃金表表示・印刷・削除
    QToolButton* Command11 = nullptr;  // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command10_Click();
    void Command11_Click();
    // The four lists of registered reference dates (0 diagnosis, 1 design, 2 per-person, 3 revision).
    void showIntakeDateList(wage::WorkMode mode);

protected:
    void changeEvent(QEvent* e) override;

private:
    void leaveDesignWork();
    void setupUi();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
};

namespace shell {
// The company name for panel 1: 会社名 of the company row, or the folder name (panel 3) when
// none is stored. Throws Failure when the table cannot be read.
QString companyNameForPanel();
}  // namespace shell
