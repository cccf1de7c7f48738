#pragma once
// The family of one employee (家族情報): the employee's rows of 家族テーブル in numeric order of
// the relationship, with a grid of the same rows and the editing cycle of the record forms.
#include "personnel/screens/employeeSubForm.h"
#include "personnel/screens/formParts.h"
#include "personnel/screens/optionGroup.h"
#include "platform/screens/codeCombo.h"

#include <array>

class QLineEdit;

class FamilyForm : public EmployeeSubForm {
    Q_OBJECT
public:
    explicit FamilyForm(const personnel::ShownEmployee& employee, QWidget* parent = nullptr);

    // The option groups, each with the buttons of the codes 1 ("－"), 2 and 3.
    enum OptionItem { Sex, Dependant, Together, Disability, OptionItemCount };

    QLineEdit* nameEdit = nullptr;       // 氏名
    QLineEdit* readingEdit = nullptr;    // フリガナ
    QLineEdit* birthDateEdit = nullptr;  // 生年月日
    CodeCombo* relationshipCombo = nullptr;  // 続柄
    // The kana form of captured readings (shared with the employee record form).
    personnel::ReadingFormButtons readingForms;
    // 性別, 扶養, 同居, 障害 by OptionItem.
    std::array<personnel::OptionGroup, OptionItemCount> optionGroups;

    // The name, reading and birth-date boxes and the relationship drop-down; false when the
    // content is refused (its message has been shown).
    bool isFieldValid(QWidget* field) override;

protected:
    void readFormData(const QSqlDatabase& db) override;
    QString rowsStatement() const override;
    void applySwitches() override;
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("続柄"); }
    int statusMarginTwips() const override { return 1500; }

private:
    void setupUi();
    // Enter on an option button: the next control, and from the 障害 group back to the top.
    void moveOnFromOption(OptionItem item);
    bool boxOn(QLineEdit* box) const;
};
