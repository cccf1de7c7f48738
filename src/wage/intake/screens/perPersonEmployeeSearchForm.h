#pragma once
// Employee search of the per-person wage decision (caption "検索条件").
#include "wage/intake/screens/employeeSearchForm.h"

class PerPersonEmployeeSearchForm : public EmployeeSearchForm {
    Q_OBJECT
public:
    explicit PerPersonEmployeeSearchForm(QWidget* parent = nullptr);

protected:
    void openNextScreen() override;
};
