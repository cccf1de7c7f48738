#pragma once
// One employee's previous one-month wage (frmCJDounyuugi, "従前1ヶ月賃金の入力"): five
// basic-pay items, ten allowances, the overtime pay and three bonuses under the company's item
// names, with the totals and yearly incomes. Every amount is checked when its box is left and
// the totals follow each accepted amount; the row is written only when the user confirms.
#include "wage/analysis/previousWages.h"

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

namespace wage::analysis {

class PreviousWageEntryForm : public QDialog {
    Q_OBJECT
public:
    PreviousWageEntryForm(const QString& employeeCode, QWidget* parent = nullptr);

    enum Total { BasicTotal, AllowanceTotal, ScheduledTotal, MonthlyTotal, BonusTotal, YearlyWithoutOvertime, Yearly, TotalCount };

    QLabel* codeLabel = nullptr;  // lblCode
    QLabel* nameLabel = nullptr;  // lblShimei
    // Text1(0..4), Text2(0..9), Text3, Text7(0..2), in the order of PreviousWageAmount.
    std::array<QLineEdit*, PreviousWageAmountCount> amountEdits{};
    // lblKihonmei(0..4), lblTeatemei(0..9).
    std::array<QLabel*, kNamedItemCount> itemNameLabels{};
    // lblKihonTotal, lblTeateTotal, lblSyoteinai, lblTotal, lblSyouyoTotal, lblNensyuuZannashi, lblNensyuu.
    std::array<QLabel*, TotalCount> totalLabels{};
    QPushButton* updateButton = nullptr;  // Command2: 更新
    QPushButton* cancelButton = nullptr;  // Command3: キャンセル
    QToolButton* helpButton = nullptr;    // Command1

    // The check of an amount box as it is left (CheckInputError): an emptied box takes 0;
    // a refused amount keeps the focus. On acceptance the totals follow (RecalculateTotals).
    bool acceptAmount(int amount);
    // Asks, writes the row and closes.
    void storeAmounts();
    void showHelp();

    // The item name an amount's messages end with.
    QString itemName(int amount) const;

private:
    void setupUi();
    void load();
    void showTotals();
    PreviousWageAmounts amounts() const;

    QString employeeCode_;
    fields::Validator* validator_ = nullptr;
};

}  // namespace wage::analysis
