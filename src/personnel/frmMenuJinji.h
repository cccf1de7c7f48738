#pragma once
// The personnel menu: the input-item settings, the registration menu and the retirement menu.
#include <QDialog>

class QToolButton;

class frmMenuJinji : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuJinji(QWidget* parent = nullptr);

    QToolButton* Command1 = nullptr;   // 入力項目設定
    QToolButton* Command2 = nullptr;   // 人事情報登録
    QToolButton* Command4 = nullptr;   // 退職処理
    QToolButton* Command3 = nullptr;   // メニューへ戻る
    QToolButton* Command11 = nullptr;  // help

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();

private:
    void setupUi();
};
