#pragma once
// The employee-category master (frmMastaSyain, "社員区分マスタ"): every category in a list and
// the current one in its fields, with the editing cycle of the record forms. A changed code or
// a deleted category is carried into every table that names it, in the transaction of the
// category's row.
#include "masters/screens/codeMasterForm.h"

namespace masters {

class CategoryMasterForm : public CodeMasterForm {
    Q_OBJECT
public:
    explicit CategoryMasterForm(QWidget* parent = nullptr);

protected:
    std::optional<QString> codeRefusal(const QString& code, bool checkDuplicate) const override;
    std::optional<QString> nameRefusal(const QString& name) const override;
    QString nameColumn() const override { return QStringLiteral("社員区分"); }
    QVariant store(const QSqlDatabase& db) override;
    bool isDeletable() override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;

private:
    void setupUi();
};

}  // namespace masters
