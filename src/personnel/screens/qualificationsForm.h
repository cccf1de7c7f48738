#pragma once
// The qualifications and licences of one employee (資格・免許保有状況): the employee's rows of
// 資格・免許テーブル in numeric order of the qualification, with a grid of the same rows and the
// editing cycle of the record forms.
#include "personnel/screens/employeeSubForm.h"
#include "personnel/screens/optionGroup.h"
#include "platform/screens/codeCombo.h"

#include <QDate>

class QLabel;
class QLineEdit;

class QualificationsForm : public EmployeeSubForm {
    Q_OBJECT
public:
    explicit QualificationsForm(const personnel::ShownEmployee& employee, QWidget* parent = nullptr);

    CodeCombo* qualificationCombo = nullptr;  // 資格・免許
    QLineEdit* acquiredDateEdit = nullptr;    // 取得年月日
    // 業務必要性: code 1 "－", 2 "有", 3 "無".
    personnel::OptionGroup necessityOptions;
    QLabel* birthDateLabel = nullptr;  // the employee's stored birth date (not shown)

    // The qualification drop-down and the acquisition-date box; false when the content is
    // refused (its message has been shown).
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
    QString keyColumn() const override { return QStringLiteral("資格・免許"); }
    int statusMarginTwips() const override { return 1500; }

private:
    void setupUi();
    bool dateOn() const { return switchedOn("取得年月日"); }

    QDate birthDate_;
};
