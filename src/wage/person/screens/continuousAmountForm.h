#pragma once
// Continuous input of amounts (連続入力): every employee with a stored row of the item at the
// reference date (or a non-zero adjustment pay), one amount box per row in a table; the update
// stores every row by its key in one transaction and closes the form.
#include "wage/person/continuousInput.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace fields {
class Validator;
}

class ContinuousAmountForm : public QDialog {
    Q_OBJECT
public:
    // The mode is BasicPayAmount, AllowanceAmount or AdjustmentPay; the item and its name are
    // those of the per-person item (none for the adjustment pay).
    ContinuousAmountForm(wage::person::ContinuousInputMode mode, const QString& item, const QString& itemName,
                         const QDate& referenceDate, QWidget* parent = nullptr);

    QLabel* heading = nullptr;       // Label1
    QTableWidget* list = nullptr;    // Picture1: 氏名, 社員Code, 金額
    std::vector<QLineEdit*> amountEdits;  // Text1(k), one per row
    QPushButton* updateButton = nullptr;  // 更新
    QPushButton* cancelButton = nullptr;  // キャンセル
    QToolButton* helpButton = nullptr;

    // Text1_Validate: an empty box becomes 0 after a message; 100,000,000 or more is refused;
    // else the amount is shown "##,##0". False keeps the focus in the box.
    bool leaveAmount(int row);
    // Command1_Click: every box filled and within the limit, then the store; closes on success.
    void storeEntries();
    void showHelp();

    const std::vector<wage::person::ContinuousInputRow>& rows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void load();

    wage::person::ContinuousInputMode mode_;
    QString item_, itemName_;
    QDate referenceDate_;
    std::vector<wage::person::ContinuousInputRow> rows_;
    fields::Validator* validator_ = nullptr;
};
