#pragma once
// The per-person wage screen: one employee's wage decision at the reference date. It shows the employee header, the person
// inputs, the basic-pay pattern with five basic-pay rows, ten allowance rows, the adjustment
// pay and the three totals; every edit stays in the decision (wage/person/wageDecision.h) until
// 更新 saves it in one transaction. キャンセル, the close box and Esc cancel.
#include "wage/person/wageDecision.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

class PerPersonWageForm : public QDialog {
    Q_OBJECT
public:
    // The decision of the employee (six-digit code) at the reference date.
    PerPersonWageForm(const QString& employeeCode, const QDate& referenceDate, QWidget* parent = nullptr);
    ~PerPersonWageForm() override;

    // The employee header.
    QLabel* codeLabel = nullptr;         // 社員Code
    QLabel* nameLabel = nullptr;         // 氏名
    QLabel* sexLabel = nullptr;          // 性別
    QLabel* ageLabel = nullptr;          // 年齢 of the snapshot
    QLabel* serviceLabel = nullptr;      // 勤続年数 of the snapshot
    QLabel* categoryLabel = nullptr;     // 社員区分
    QLabel* educationLabel = nullptr;    // 最終学歴
    QLabel* divisionLabel = nullptr;     // 所属大
    QLabel* positionLabel = nullptr;     // 役職
    QLabel* jobLabel = nullptr;          // 職種
    QLabel* courseLabel = nullptr;       // コース
    QLabel* householderLabel = nullptr;  // 世帯主区分
    QLabel* maritalLabel = nullptr;      // 婚姻区分

    // The person inputs.
    QLineEdit* deemedAgeEdit = nullptr;      // みなし年齢
    QLineEdit* deemedServiceEdit = nullptr;  // みなし勤続年数
    QLineEdit* gradeEdit = nullptr;          // 等級
    QLineEdit* payStepEdit = nullptr;        // 号俸
    QLabel* evaluationCaption = nullptr;     // 評価
    QComboBox* evaluationCombo = nullptr;    // the evaluation letter, offered for GradeEvaluationPitch rows
    QComboBox* patternCombo = nullptr;       // 基本給パターン

    struct BasicPayRow {
        QLabel* nameLabel = nullptr;       // the item
        QComboBox* categoryCombo = nullptr;  // kind "02"
        QLineEdit* amountEdit = nullptr;     // PerPersonAmount kind
        QLabel* amountLabel = nullptr;
    };
    std::array<BasicPayRow, wage::person::kBasicPayRows> basicPayRows{};
    QLabel* basicPayTotalLabel = nullptr;  // 【基本給計】

    struct AllowanceRow {
        QComboBox* itemCombo = nullptr;      // the allowance
        QCheckBox* shownCheck = nullptr;     // 表示: the row is switched on
        QComboBox* categoryCombo = nullptr;  // kind "2"
        QLineEdit* amountEdit = nullptr;     // kind "9"
        QLabel* amountLabel = nullptr;
    };
    std::array<AllowanceRow, wage::person::kAllowanceRows> allowanceRows{};
    QLabel* allowanceTotalLabel = nullptr;  // 【手当計】

    QLineEdit* adjustmentPayEdit = nullptr;  // 調整給
    QLabel* wageTotalLabel = nullptr;        // 【賃金計】

    QToolButton* helpButton = nullptr;
    QPushButton* cancelButton = nullptr;  // キャンセル(&C)
    QPushButton* updateButton = nullptr;  // 更新(&U)

    // The decision on the screen; empty when it could not be opened.
    const std::optional<wage::person::WageDecision>& decision() const { return decision_; }

    // 更新: refused while the basic-pay total is 0; otherwise saves and closes. A save that
    // fails is rolled back and the screen closes as cancelled.
    void saveAndClose();
    void showHelp();
    // Every way of closing but 更新 cancels (once).
    void reject() override;

private:
    void setupUi();
    void connectHandlers();
    void open();
    // Shows the decision: lists, choices, amounts, visibility and totals.
    void showDecision();
    void showNotices(const wage::person::Notices& notices);
    // The checks of leaving a box: the value is checked, taken and the rows priced again.
    bool leavePersonInput(QLineEdit* box);
    bool leaveAmount(QLineEdit* box, bool basicPay, int row);
    void chooseAllowance(int row);
    // Runs an edit of the decision that may price rows, and shows the result.
    template <class Edit>
    void edit(Edit&& change);

    QString employeeCode_;
    QDate referenceDate_;
    fields::Validator* validator_ = nullptr;
    std::optional<wage::person::WageDecision> decision_;
    bool showing_ = false;  // the screen itself is setting its controls
    bool closed_ = false;
};
