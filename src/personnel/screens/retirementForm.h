#pragma once
// Retirement of one employee (caption "退職処理"): his code and name, the retirement date,
// and after a question the employee marked as retired. An employee already retired is only
// shown.
#include "personnel/retirement.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QToolButton;
namespace fields {
class Validator;
}

class RetirementForm : public QDialog {
    Q_OBJECT
public:
    explicit RetirementForm(const QString& employeeCode, QWidget* parent = nullptr);

    QLabel* codeLabel = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* dateEdit = nullptr;
    QToolButton* retireButton = nullptr;
    QToolButton* cancelButton = nullptr;
    QToolButton* helpButton = nullptr;

    void retire();  // Command1
    void showHelp();
    // The date box's check when it is left; false keeps the focus there.
    bool checkDate();

private:
    void setupUi();
    void load(const QString& employeeCode);

    fields::Validator* validator_ = nullptr;
    personnel::retirement::EmployeeState employee_;
};
