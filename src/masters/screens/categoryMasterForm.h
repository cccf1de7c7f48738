#pragma once
// The employee-category master (frmMastaSyain, "社員区分マスタ"): every category in a list and
// the current one in its fields, with the editing cycle of the record forms. A changed code or
// a deleted category is carried into every table that names it, in the transaction of the
// category's row; the evaluation and bonus files are attached while the master is open.
#include "company/codeCarryOver.h"
#include "platform/recordForm.h"

class QLineEdit;
class QTableView;

namespace masters {

class CategoryMasterForm : public RecordFormBase {
    Q_OBJECT
public:
    explicit CategoryMasterForm(QWidget* parent = nullptr);

    QLineEdit* codeEdit = nullptr;   // txtFields(0): Code
    QLineEdit* nameEdit = nullptr;   // txtFields(1): 社員区分
    QLineEdit* dateEdit = nullptr;   // txtFields(2): 設定年月日
    QTableView* categoryGrid = nullptr;  // DataGrid1
    // The grid's rows: the categories with their dates as the list shows them.
    Recordset gridRows;

    // The checks of the three fields; false after the message was shown (CheckInputError).
    bool isCodeValid();
    bool isNameValid();
    bool isDateValid();

protected:
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    bool isDeletable() override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("Code"); }
    int statusMarginTwips() const override { return 3375; }
    QSqlDatabase connection() const override;

private:
    void setupUi();
    void load();

    company::FormCodeCarrier carrier_;
    QString codeBeforeEdit_;  // savedCode
};

}  // namespace masters
