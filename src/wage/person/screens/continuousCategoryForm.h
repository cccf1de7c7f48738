#pragma once
// Continuous input of category codes (連続入力): every employee with a stored row of a category
// item at the reference date, one category box per row in a table offering the categories of
// the version in force; a chosen category shows its amount, and the update stores every row's
// category and amount by its key in one transaction and closes the form.
#include "wage/person/continuousInput.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

class ContinuousCategoryForm : public QDialog {
    Q_OBJECT
public:
    // The mode is BasicPayCategory or AllowanceCategory.
    ContinuousCategoryForm(wage::person::ContinuousInputMode mode, const QString& item, const QString& itemName,
                           const QDate& referenceDate, QWidget* parent = nullptr);

    // Whether the item has a version of its category table in force at the date.
    bool isDesigned() const { return !categories_.empty(); }

    QLabel* heading = nullptr;             // Label1
    QTableWidget* list = nullptr;          // Picture1: 氏名, 社員Code, 区分, 金額
    std::vector<QComboBox*> categoryBoxes;  // DataCombo1(i)
    QPushButton* updateButton = nullptr;   // 更新
    QPushButton* cancelButton = nullptr;   // キャンセル
    QToolButton* helpButton = nullptr;

    // The amount a row shows ("##,##0").
    QString shownAmount(int row) const;
    // Command1_Click: every row has a category, then the store; closes on success.
    void storeEntries();
    void showHelp();

private:
    void setupUi();
    void load();
    // The chosen category's amount in the version in force; 0 without a choice.
    void showCategoryAmount(int row);

    wage::person::ContinuousInputMode mode_;
    QString item_, itemName_;
    QDate referenceDate_;
    std::vector<wage::person::Category> categories_;
    std::vector<wage::person::ContinuousInputRow> rows_;
};
