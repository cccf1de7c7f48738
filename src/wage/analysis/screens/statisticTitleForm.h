#pragma once
// The statistics-wage title editor (frmCMastaToukeichingin, "統計賃金名称設定"): the titles in a
// list and the current one in its two fields, with the editing cycle of the record forms. A
// changed code takes the title's age rows with it, and a deleted title its age rows, in the
// transaction of the title.
#include "platform/screens/recordForm.h"

class QLineEdit;
class QTableView;

namespace wage::analysis {

class StatisticTitleForm : public RecordFormBase {
    Q_OBJECT
public:
    explicit StatisticTitleForm(QWidget* parent = nullptr);

    QLineEdit* codeEdit = nullptr;    // txtFields(0): Code
    QLineEdit* titleEdit = nullptr;   // txtFields(1): 統計賃金タイトル
    QTableView* titleGrid = nullptr;  // DataGrid1

    // The checks of the two fields; false after the message was shown (CheckInputError).
    bool isCodeValid();
    bool isTitleValid();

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

    QString codeBeforeEdit_;  // the code when editing began
};

}  // namespace wage::analysis
