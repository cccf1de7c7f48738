#pragma once
// The base of the three forms that the employee record opens on the shown employee's rows
// (transfer history, family, qualifications): the employee's code and name at the top, loading
// the input switches, what the form chooses from and the employee's rows, the grid of the same
// rows where the form has one, and what their checks and stores share. Each form is modal and
// keeps to the employee it was opened on while it is open.
#include "personnel/inputSwitches.h"
#include "platform/screens/recordForm.h"

#include <QDate>
#include <QVector>
#include <functional>
#include <initializer_list>
#include <utility>

class QLabel;
class QTableView;

namespace personnel {
// The employee the record form shows, as it opens a sub-form on him: the code, the name as shown,
// and the dates of his birth and joining (null where the box holds no date).
struct ShownEmployee {
    QString code = {};
    QString name = {};
    QDate birthDate = {};
    QDate joinDate = {};
};
}  // namespace personnel

class EmployeeSubForm : public RecordFormBase {
    Q_OBJECT
public:
    QLabel* employeeCodeLabel = nullptr;
    QLabel* employeeNameLabel = nullptr;
    // The list of the same rows, its current row following the form's (family and
    // qualifications; none on the transfer history).
    QTableView* rowGrid = nullptr;

    // The employee the form is open on.
    const personnel::ShownEmployee& employee() const { return employee_; }

    // The check of one input field, as leaving it runs it; false after its message was shown.
    virtual bool isFieldValid(QWidget* field) = 0;

protected:
    EmployeeSubForm(const personnel::ShownEmployee& employee, QWidget* parent, int helpTopic);

    // --- layout (twips) ---
    struct HeaderLayout {
        int captionWidth;  // the captions run from 120 to the right
        int valueLeft;
        int codeWidth;
        int nameWidth;
    };
    // "社員Code:" and the name caption, each followed by its orange value, at the top.
    void addEmployeeHeader(const QString& nameCaption, const HeaderLayout& layout);
    // The yellow grid of the rows.
    void addRowGrid(int left, int top, int width, int height);

    // --- what each form fills in for the load ---
    // Reads what the form shows besides the rows: its choice lists, the grid's list
    // (openGrid), ... Throws Error.
    virtual void readFormData(const QSqlDatabase& db) = 0;
    // The statement of the employee's rows; it binds the employee's code.
    virtual QString rowsStatement() const = 0;
    // Greys the controls whose input switch is off and sets up what depends on the switches;
    // runs after the load, also after a failed one.
    virtual void applySwitches() = 0;

    // Shows the employee, reads the switches and the form's data and opens the employee's rows;
    // a failure is reported and the form then only browses what it could read. Ends browsing,
    // with the buttons refreshed. Call at the end of the form's constructor.
    void loadEmployeeRows();
    // Opens the grid's list (the statement binds the employee's code) and binds the grid to
    // it, showing the given columns with their widths in twips.
    void openGrid(const QSqlDatabase& db, const QString& statement, const QVector<std::pair<QString, int>>& columns);

    // --- checks and stores ---
    // The code of the employee the form is open on.
    const QString& employeeCode() const { return employee_.code; }
    // The 社員Code of the current row as stored (the row an update or delete writes).
    QString rowEmployee() const;
    // Whether the item's input switch is on.
    bool switchedOn(const char* column) const;
    // The key of the row being edited as stored (異動日, 続柄, 資格・免許; keyColumn()); null
    // until an edit begins.
    const QVariant& keyBeforeEdit() const { return keyBeforeEdit_; }
    // A value of the row being edited as stored; null while adding. What a switched-off box or
    // an unchosen option leaves as the row holds it.
    QVariant keptValue(const QString& column) const;
    // The duplicate test of a row's key: only a new row's key, or one the edit changed
    // (keyChanged), is looked up; a key the employee has already is refused with the message.
    // A failed look-up is reported and refuses too. True when the key passes.
    bool isKeyFree(bool keyChanged, const std::function<bool(const QSqlDatabase&)>& taken, const QString& message,
                   const QString& title = QStringLiteral("入力エラー"));
    // Every field's check runs when the focus leaves it.
    void checkOnLeave(std::initializer_list<QWidget*> fields);
    // The fields' checks in their order before a store; the first refused field gets the focus.
    bool allFieldsValid(std::initializer_list<QWidget*> fields);

    void beginEdit() override;
    bool addAllowed() const override { return loaded_; }
    QSqlDatabase connection() const override;

private:
    personnel::InputSwitches switches_;
    Recordset gridList_;  // the grid's rows: the form's rows with the masters' names
    personnel::ShownEmployee employee_;
    QVariant keyBeforeEdit_;
    bool loaded_ = false;
};
