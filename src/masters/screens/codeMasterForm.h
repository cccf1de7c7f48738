#pragma once
// The frame the master editors share, on the record-form frame: the Code box, the name box, the
// date box of a dated master, the list of entries in a grid that is hidden while an entry is
// edited, and the code carrier, attached while the editor is open, that carries a changed or
// deleted code into the tables that name it.
#include "company/codeCarryOver.h"
#include "platform/errors.h"
#include "platform/screens/recordForm.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QTableView;

namespace masters {

// Where the editors' checks differ: the employee-category master checks as it always has, the
// free masters and the other masters as the free masters do.
struct EditorRules {
    // A one-digit code gets its "0" before the range test, so "0" becomes "00" and is refused;
    // otherwise the range test comes first and a refused "0" stays as typed.
    bool padBeforeRangeTest = false;
    // The save tests an empty code box and an empty name box itself, before the field checks,
    // with its own messages ("未入力は許されません。･･･Code", "未入力は許されません。･･･" and the
    // name's caption, title "入力エラー").
    bool saveTestsEmptyBoxes = true;
    // A code typed as the number the entry has keeps the form it is stored in ("1" stays "1"),
    // so editing a name stored by other means renames no code.
    bool keepsStoredCodeForm = false;
    // The icon of the delete question.
    ui::Icon deleteQuestionIcon = ui::Icon::None;
};

class CodeMasterForm : public RecordFormBase {
    Q_OBJECT
public:
    QLineEdit* codeEdit = nullptr;   // txtFields(0): Code
    QLineEdit* nameEdit = nullptr;   // txtFields(1): the name
    QLineEdit* dateEdit = nullptr;   // txtFields(2): 設定年月日, dated masters only
    QLabel* nameLabel = nullptr;     // lblLabels(1)
    QTableView* entryGrid = nullptr;  // DataGrid1
    // The grid's rows: the entries as the list shows them.
    Recordset gridRows;

    // The checks of the boxes; false after the message was shown (CheckInputError).
    bool isCodeValid();
    bool isNameValid();
    bool isDateValid();

protected:
    CodeMasterForm(QWidget* parent, int helpTopic, const EditorRules& rules);

    // Builds the code and name boxes with their captions and notes (the code of at most
    // codeDigits digits) and the grid; the form adds its own fields (addDateField, and its
    // own rows below), then calls finishSetup().
    void setupCodeAndName(const QString& nameCaption, int codeDigits = 2);
    // The 設定年月日 box with its caption and example, in the row below the name.
    void addDateField();
    // A caption in the left column at a row's top (twips).
    QLabel* addCaption(const QString& text, int top, const QString& objectName);
    // The field checks in their order; the form's own fields are appended after addDateField.
    void addCheckedField(QWidget* field, std::function<bool()> check);
    // Places the grid at its top (twips) and the frame at the form's height (twips).
    void finishSetup(int gridTop = 1320, int height = 4290);
    // Reads the entries (the record set and the grid's rows) and attaches the carrier.
    void loadEntries(const QString& statement, const QString& gridStatement,
                     const QVector<std::pair<QString, int>>& gridColumns);

    // The refusal of the code and of the name, or nullopt.
    virtual std::optional<QString> codeRefusal(const QString& code, bool checkDuplicate) const = 0;
    virtual std::optional<QString> nameRefusal(const QString& name) const = 0;
    // The column of the record set that holds the name.
    virtual QString nameColumn() const = 0;
    // What the name's messages end with after "･･･": the caption of the name box.
    virtual QString nameMessageLabel() const;

    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QString keyColumn() const override { return QStringLiteral("Code"); }
    int statusMarginTwips() const override { return 3375; }
    ui::Icon deleteQuestionIcon() const override { return rules_.deleteQuestionIcon; }
    QSqlDatabase connection() const override;

    // Shows a refusal (critical icon) and returns false, or returns true when there is none.
    static bool passes(const std::optional<QString>& refusal, const QString& title);
    // Shows a refusal as it stands and returns false, or returns true when there is none; a
    // failure of the check is reported and refuses too.
    static bool passes(const std::function<std::optional<Refusal>()>& check);

    company::FormCodeCarrier carrier_;
    QString codeBeforeEdit_;  // savedCode, OldCode

private:
    // The fields in their order (code, name, date, then the form's own); the checks run in it.
    QVector<std::pair<QWidget*, std::function<bool()>>> checkedFields_;
    EditorRules rules_;
};

}  // namespace masters
