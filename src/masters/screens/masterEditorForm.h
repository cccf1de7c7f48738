#pragma once
// The editor of the thirteen masters 所属大 to 出身地 of the master menu ("所属大マスタ" and its
// siblings): one class for all of them, told apart by the master's description
// (codeMasters.h). The dated masters carry 設定年月日 as the employee-category master does; a
// section chooses its division and a relationship its group from a list; an education carries its
// age. A changed code is carried into every table that holds it; a code in use is not deleted.
#include "masters/codeMasters.h"
#include "masters/screens/codeMasterForm.h"

class CodeCombo;

namespace masters {

class MasterEditorForm : public CodeMasterForm {
    Q_OBJECT
public:
    // The editor of one of the thirteen masters (isCodeMaster).
    explicit MasterEditorForm(Master master, QWidget* parent = nullptr);

    Master master() const { return master_; }

    // 所属小: the division, 続柄: the group (DataCombo1); null for the other masters.
    CodeCombo* parentCombo = nullptr;
    // 最終学歴: 対応年齢; null for the other masters.
    QLineEdit* ageEdit = nullptr;

    // The check of the division, group or age; false after its message was shown.
    bool isExtraValid();

protected:
    std::optional<QString> codeRefusal(const QString& code, bool checkDuplicate) const override;
    std::optional<QString> nameRefusal(const QString& name) const override;
    QString nameColumn() const override { return spec_.nameColumn; }
    QString nameMessageLabel() const override;
    void showCurrent() override;
    QVariant store(const QSqlDatabase& db) override;
    bool isDeletable() override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    // Rows are told apart by their rowid: two rows may hold one code.
    QString keyColumn() const override { return QStringLiteral("RowId"); }

private:
    void setupUi();
    void load();
    // The text of the extra field (the chosen code, or the age).
    QString extraText() const;

    Master master_;
    const CodeMasterSpec& spec_;
    // The row being deleted keeps its code in another row (said in the question).
    bool codeStaysInOtherRows_ = false;
};

}  // namespace masters
