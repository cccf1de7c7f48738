#pragma once
// The qualifications and licences of one employee (資格・免許保有状況): the employee's rows of
// 資格・免許テーブル in numeric order of the qualification, with a grid of the same rows and the
// editing cycle of the record forms.
#include "personnel/inputSwitches.h"
#include "personnel/optionGroup.h"
#include "platform/codeCombo.h"
#include "platform/recordForm.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

class frmJinjiSikaku : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmJinjiSikaku(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;          // 社員Code
    QLabel* Label2 = nullptr;          // 社員氏名
    CodeCombo* DataCombo1 = nullptr;   // 資格・免許
    QLineEdit* Text1 = nullptr;        // 取得年月日
    // 業務必要性: code 1 Option1 "－", 2 Option2 "有", 3 Option3 "無".
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QTableView* DataGrid1 = nullptr;
    QLabel* Label4 = nullptr;          // the employee's stored birth date (not shown)

    // The grid's list: the qualification rows with the masters' names.
    Recordset gridList;

    // true when the control's content is refused (its message has been shown): the
    // qualification drop-down and the acquisition-date box.
    bool CheckInputError(QWidget* control);

    // The 資格・免許 of the row being edited.
    QString qualificationBeforeEdit;

protected:
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("資格・免許"); }
    bool addAllowed() const override { return loaded_; }
    int statusMarginTwips() const override { return 1500; }
    QSqlDatabase connection() const override;

private:
    void setupUi();
    void Form_Load();
    bool dateOn() const { return switches_.on(QStringLiteral("取得年月日")); }

    personnel::InputSwitches switches_;
    personnel::OptionGroup necessity_;
    QDate birthDate_;
    bool loaded_ = false;
};
