#pragma once
// The editor of a free master (frmMastaGiyuu1 to frmMastaGiyuu5): one class for the five lists,
// which differ only in their number. The list's title, from the company information, names the
// window, the name box and the grid's name column. A changed code is carried into the matrices,
// the bonus coefficients and the employee records; a code an employee record holds is not
// deleted.
#include "masters/screens/codeMasterForm.h"

namespace masters {

class FreeMasterForm : public CodeMasterForm {
    Q_OBJECT
public:
    // The editor of free master `number` (1 to 5).
    explicit FreeMasterForm(int number, QWidget* parent = nullptr);

    int number() const { return number_; }
    // The list's title as the company information names it.
    const QString& title() const { return title_; }

protected:
    std::optional<QString> codeRefusal(const QString& code, bool checkDuplicate) const override;
    std::optional<QString> nameRefusal(const QString& name) const override;
    QString nameColumn() const override;
    QVariant store(const QSqlDatabase& db) override;
    bool isDeletable() override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;

private:
    void setupUi();
    void load();

    int number_;
    QString title_;
};

}  // namespace masters
