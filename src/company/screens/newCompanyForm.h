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

    QLabel* promptLabel = nullptr;
    QLabel* noteLabel = nullptr;
    QLineEdit* folderNameEdit = nullptr;
    QPushButton* createButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // Checks the folder name and creates the company.
    void createCompany();

private:
    void setupUi();
};
