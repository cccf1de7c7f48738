#pragma once
// The allowance-ratio dialog (frmCSyoteatewariai, "諸手当割合表"): the employee category and the
// classification of the rows. Its run shows the allowance-ratio table of the employees taken
// in at the reference date.
#include "wage/analysis/allowanceRatio.h"
#include "wage/analysis/screens/tableDialog.h"

class QComboBox;

namespace wage::analysis {

class AllowanceRatioForm : public TableDialog {
    Q_OBJECT
public:
    explicit AllowanceRatioForm(const TableDates& dates, QWidget* parent = nullptr);

    QComboBox* classificationList = nullptr;  // Combo1: the nine classifications

private:
    bool isClassificationChosen();
    void run() override;
};

}  // namespace wage::analysis
