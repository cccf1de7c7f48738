#pragma once
// The frame the master editors share, on the record-form frame: the Code box (two digits, 1 to
// 99), the name box, the list of entries in a grid that is hidden while an entry is edited, and
// the code carrier, attached while the editor is open, that carries a changed or deleted code
// into the tables that name it.
#include "company/codeCarryOver.h"
#include "platform/errors.h"
#include "platform/screens/recordForm.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;

namespace masters {

class CodeMasterForm : public RecordFormBase {
    Q_OBJECT
public:
    QLineEdit* codeEdit = nullptr;   // txtFields(0): Code
    QLineEdit* nameEdit = nullptr;   // txtFields(1): the name
    QLabel* nameLabel = nullptr;     // lblLabels(1)
    QTableView* entryGrid = nullptr;  // DataGrid1
    // The grid's rows: the entries as the list shows them.
    Recordset gridRows;

    // The checks of the two boxes; false after the message was shown (CheckInputError).
    bool isCodeValid();
    bool isNameValid();

protected:
    CodeMasterForm(QWidget* parent, int helpTopic);

    // Builds the code and name boxes with their captions and notes and the grid; the form adds
    // its own fields, then calls finishSetup().
    void setupCodeAndName(const QString& nameCaption);
    void finishSetup();
    // Reads the entries (the record set and the grid's rows) and attaches the carrier.
    void loadEntries(const QString& statement, const QString& gridStatement,
                     const QVector<std::pair<QString, int>>& gridColumns);

    // The refusal of the code and of the name, or nullopt.
    virtual std::optional<QString> codeRefusal(const QString& code, bool checkDuplicate) const = 0;
    virtual std::optional<QString> nameRefusal(const QString& name) const = 0;
    // The column of the record set that holds the name.
    virtual QString nameColumn() const = 0;

    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QString keyColumn() const override { return QStringLiteral("Code"); }
    int statusMarginTwips() const override { return 3375; }
    QSqlDatabase connection() const override;
    // The fields in their order (code, name, then the form's own); the checks run in this order.
    QVector<std::pair<QLineEdit*, std::function<bool()>>> checkedFields;

    // Shows a refusal (critical icon) and returns false, or returns true when there is none.
    static bool passes(const std::optional<QString>& refusal, const QString& title);
    // Asks whether the current entry may be deleted; false after the refusal was shown.
    bool passesDeleteCheck(const std::function<std::optional<Refusal>()>& check);

    company::FormCodeCarrier carrier_;
    QString codeBeforeEdit_;  // savedCode, OldCode
};

}  // namespace masters
