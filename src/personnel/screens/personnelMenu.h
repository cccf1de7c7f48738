#pragma once
// The personnel menu: the input-item settings, the registration menu and the retirement menu.
#include <QDialog>

class QToolButton;

class PersonnelMenu : public QDialog {
    Q_OBJECT
public:
    explicit PersonnelMenu(QWidget* parent = nullptr);

    QToolButton* inputItemsButton = nullptr;  // 入力項目設定
    QToolButton* recordsButton = nullptr;     // 人事情報登録
    QToolButton* retirementButton = nullptr;  // 退職処理
    QToolButton* backButton = nullptr;        // メニューへ戻る
    QToolButton* helpButton = nullptr;

    void openInputItemSettings();
    void openRecordsMenu();
    void openRetirementMenu();

private:
    void setupUi();
};
