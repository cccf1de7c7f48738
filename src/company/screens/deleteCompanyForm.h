#pragma once
// Delete company: lists the company folders of Data and removes the chosen one.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class DeleteCompanyForm : public QDialog {
    Q_OBJECT
public:
    explicit DeleteCompanyForm(QWidget* parent = nullptr);

    QLabel* promptLabel = nullptr;
    QListWidget* companyList = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Asks, then removes the chosen company's folder.
    void deleteChosenCompany();

private:
    void setupUi();
    void loadCompanies();
};
