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

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdDelete_Click();
    void cmdCancel_Click();

private:
    void setupUi();
    void Form_Load();
};
