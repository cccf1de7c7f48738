#pragma once
// Employee search of the previous-wage entry (caption "社員検索条件").
#include "wage/intake/screens/employeeSearchForm.h"

class PreviousWageEmployeeSearchForm : public EmployeeSearchForm {
    Q_OBJECT
public:
    explicit PreviousWageEmployeeSearchForm(QWidget* parent = nullptr);

protected:
    void openNextScreen(const QString& employeeCode) override;
};
