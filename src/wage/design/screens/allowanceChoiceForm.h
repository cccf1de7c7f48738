#pragma once
// The allowance-table choice (frmCSETeatesekkei, "手当設計指定"): the allowances in use, one of
// which the user chooses to design its table at the reference date (the design screen of its
// kind; an allowance without any table yet may be started there) or to print its version
// dated the reference date in the layout of its kind. An allowance priced per person has no
// table.
#include "wage/design/allowanceTables.h"
#include "wage/intake/wageState.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace wage::design {

class AllowanceChoiceForm : public QDialog {
    Q_OBJECT
public:
    // The allowances' tables at the reference date; the return caption names the menu of the
    // work mode.
    AllowanceChoiceForm(const QDate& referenceDate, WorkMode mode, QWidget* parent = nullptr);

    QLabel* promptLabel = nullptr;        // Label1
    QListWidget* allowanceList = nullptr;  // DataList1: 手当名称, holding the Code
    QPushButton* designButton = nullptr;  // Command1: 設計画面へ
    QPushButton* printButton = nullptr;   // Command4: 諸手当表
    QPushButton* returnButton = nullptr;  // Command2
    QToolButton* helpButton = nullptr;    // Command3

    void openDesign();
    void printTable();
    void showHelp();

    // The allowance last chosen (gAllowanceCode, gAllowanceName) and, after the confirmation,
    // its table kind (表種区分, gAllowanceTableKind).
    const PayItem& chosenAllowance() const { return chosen_; }
    TableKind chosenKind() const { return chosenKind_; }

private:
    void setupUi(WorkMode mode);
    void load();
    // Takes the chosen allowance and, after the confirmation, its kind; false (after the
    // message) when nothing is chosen or the kind cannot be read.
    bool takeChoice(const QString& noChoiceMessage);
    // takeChoice(), then the kind of the chosen allowance's table; none (after the message)
    // also for an allowance decided per person, which has no table.
    std::optional<AllowanceKind> chosenTableKind(const QString& noChoiceMessage);

    QDate referenceDate_;
    PayItem chosen_;
    TableKind chosenKind_ = TableKind::Unknown;
};

}  // namespace wage::design
