#pragma once
// Employee search of the per-person wage decision (caption "検索条件").
#include "wage/intake/screens/employeeSearchForm.h"

class PerPersonEmployeeSearchForm : public EmployeeSearchForm {
    Q_OBJECT
public:
    // The processing without overtime (gExcludeOvertime) opens the per-person wage screen of the
    // chosen employee; the one with overtime has no screen of its own.
    PerPersonEmployeeSearchForm(bool withoutOvertime, const wage::intake::SearchDates& dates, QWidget* parent = nullptr);

protected:
    void openNextScreen(const QString& employeeCode) override;

private:
    bool withoutOvertime_;
};
