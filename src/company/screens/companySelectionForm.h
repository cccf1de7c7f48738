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

    QLabel* sidePicture = nullptr;
    QLabel* purposeLabel = nullptr;      // "処理する会社を指定します。"
    QLabel* instructionLabel = nullptr;  // "会社名を選択し、［指定］を押してください。"
    QListWidget* companyList = nullptr;
    QPushButton* chooseButton = nullptr;  // 指定
    QPushButton* cancelButton = nullptr;  // キャンセル
    QToolButton* helpButton = nullptr;

    // Asks, opens the chosen company and shows the main menu.
    void openChosenCompany();

private:
    void setupUi();
    void loadCompanies();
};
