#pragma once
// The names of the previous-wage items (frmCJKoumokumei, "賃金項目名称設定"): five basic-pay
// items and ten allowances, stored in the one row of C従前賃金項目名 when the user confirms.
#include "wage/analysis/previousWages.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

namespace wage::analysis {

class PreviousWageItemNamesForm : public QDialog {
    Q_OBJECT
public:
    explicit PreviousWageItemNamesForm(QWidget* parent = nullptr);

    std::array<QLineEdit*, kNamedItemCount> nameEdits{};  // txtFields(0) .. txtFields(14)
    QPushButton* updateButton = nullptr;                  // Command1: 更新
    QPushButton* cancelButton = nullptr;                  // Command2: キャンセル
    QToolButton* helpButton = nullptr;                    // Command3

    // The check of a name box as it is left (CheckInputError): an empty name takes its
    // default; true when the name passes.
    bool isNameValid(int item);
    // Checks every name, asks, stores the names and closes.
    void storeNames();
    void showHelp();

    PreviousWageItemNames names() const;

private:
    void setupUi();
    void load();

    fields::Validator* validator_ = nullptr;
};

}  // namespace wage::analysis
