#pragma once
// The wage distribution dialog (frmCChinginbunpu, "賃金分布表"): the wage compared, the employee
// category, the classification of the columns (年齢 or 勤続年数) and of the rows. Its run shows
// the wage distribution table of the employees taken in at the reference date.
#include "wage/analysis/screens/tableDialog.h"
#include "wage/analysis/wageDistribution.h"

#include <array>

class QComboBox;
class QFrame;
class QRadioButton;

namespace wage::analysis {

class WageDistributionForm : public TableDialog {
    Q_OBJECT
public:
    explicit WageDistributionForm(const TableDates& dates, QWidget* parent = nullptr);

    QFrame* wageKindFrame = nullptr;                  // Frame1
    std::array<QRadioButton*, 3> wageKindButtons{};   // Option1(0..2), indexed by WageKind
    QComboBox* columnList = nullptr;                  // Combo1(0): 年齢, 勤続年数
    QComboBox* rowList = nullptr;                     // Combo1(1): the nine classifications

    // The wage chosen; the annual income when no button is chosen.
    WageKind wageKind() const;

private:
    void setupUi();
    bool isColumnChosen();
    bool isRowChosen();
    void run() override;
};

}  // namespace wage::analysis
