#pragma once
// New company: asks for the company's folder name and creates the company under Data.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class NewCompanyForm : public QDialog {
    Q_OBJECT
public:
    explicit NewCompanyForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtFolderName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void setupUi();
};
