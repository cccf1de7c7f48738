#pragma once
// The allowance settings editor (frmCSETeatesettei, "諸手当表設定"): every allowance of the
// company in a list and the current one in its fields, with the editing cycle of the record
// forms. A changed code or a deleted allowance is carried into every table that names it, in
// the transaction of the settings row; the evaluation and bonus files are attached while the
// editor is open so that the carry reaches them. The editor does not close while more than ten
// allowances are in use.
#include "company/codeCarryOver.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/recordForm.h"


class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace wage::design {

class AllowanceSettingsForm : public RecordFormBase {
    Q_OBJECT
public:
    explicit AllowanceSettingsForm(QWidget* parent = nullptr);
    ~AllowanceSettingsForm() override;

    QLineEdit* codeEdit = nullptr;     // txtFields(0): Code
    QLineEdit* nameEdit = nullptr;     // txtFields(1): 手当名称
    CodeCombo* kindCombo = nullptr;    // DataCombo1: 表種区分
    QCheckBox* inUseCheck = nullptr;   // Check1: 表利用の有無
    QTableView* allowanceGrid = nullptr;  // DataGrid1
    // The grid's rows: the settings with the kind's display text (adoGridRS).
    Recordset gridRows;

    // The checks of the code field, the name field and the kind; false after the message was
    // shown (CheckInputError).
    bool isCodeValid();
    bool isNameValid();
    bool isKindValid();

    // Closing (the close button, Esc, the close box): refused while more than ten allowances
    // are in use.
    void done(int result) override;

protected:
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("Code"); }
    int statusMarginTwips() const override { return 3375; }
    QSqlDatabase connection() const override;

private:
    void setupUi();
    void load();
    // The carrier of changed codes.
    company::FormCodeCarrier carrier_;
    QString codeBeforeEdit_;  // mCodeBeforeEdit
};

}  // namespace wage::design
