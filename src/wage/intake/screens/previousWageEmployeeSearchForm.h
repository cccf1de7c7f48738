#pragma once
// Employee search of the previous-wage entry (caption "社員検索条件").
#include "wage/intake/screens/employeeSearchForm.h"

class PreviousWageEmployeeSearchForm : public EmployeeSearchForm {
    Q_OBJECT
public:
    // Once the previous-wage entry has been used (the work state keeps it), the chosen
    // employee's entry opens.
    PreviousWageEmployeeSearchForm(bool opensEntry, const wage::intake::SearchDates& dates, QWidget* parent = nullptr);

protected:
    void openNextScreen(const QString& employeeCode) override;

private:
    bool opensEntry_;
};
