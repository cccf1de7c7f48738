#pragma once
// The design screen of an allowance's table at the reference date, one for each kind with a
// table (flat, category, matrix, family, qualification): a grid with a row per category or
// rule and the kind's columns (masters chosen by name, ages and amounts typed), started from
// the version dated the reference date, or from a copy of the latest earlier version, and
// stored as the version of that date in one transaction. It works on the allowance and the date it
// is opened with (the allowance-table choice's choice at the reference date).
#include "platform/screens/codeCombo.h"
#include "wage/design/allowanceTables.h"

#include <QDate>
#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace wage::design {

class AllowanceTableForm : public QDialog {
    Q_OBJECT
public:
    // The table of this kind of the allowance (gAllowanceCode, gAllowanceName) at the date.
    AllowanceTableForm(AllowanceKind kind, const PayItem& allowance, const QDate& date, QWidget* parent = nullptr);
    ~AllowanceTableForm() override;

    QLabel* titleLabel = nullptr;     // the allowance's name and the table's kind
    QLabel* dateLabel = nullptr;      // 基準日
    QLabel* sourceLabel = nullptr;    // which version the grid started from
    QTableWidget* grid = nullptr;     // one row per category or rule
    QPushButton* addRowButton = nullptr;
    QPushButton* removeRowButton = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* closeButton = nullptr;
    QToolButton* helpButton = nullptr;

    // A cell's value as stored (a master's code, digits, text) and setting it as the user's
    // entry does; the grid shows a code by its master's name and an amount grouped.
    QString value(int row, int column) const;
    void setValue(int row, int column, const QString& value);
    // The rows as entered.
    std::vector<AllowanceRow> rows() const;
    bool isModified() const { return modified_; }

    void addRow();
    // Removes the current row.
    void removeRow();
    // Checks the rows and, after the question, stores them as the version of the reference
    // date.
    void updateTable();
    void showHelp();

    // The codes a column offers (empty for a typed column).
    const CodeCombo::List& choices(int column) const { return choices_[column]; }
    const QVector<AllowanceColumn>& columns() const { return allowanceColumns(kind_); }

protected:
    // Closing with entries not stored asks first.
    void done(int result) override;

private:
    void setupUi();
    void load();
    void showRows(const std::vector<AllowanceRow>& rows);
    // The columns' headings, the free items' by their titles (empty: not in use).
    void showHeadings(const QStringList& freeTitles, const std::vector<AllowanceRow>& rows);
    // Takes what the cell being edited holds, as leaving the cell does: an update or a close by
    // its shortcut key leaves the cell's editor open.
    void commitOpenEditor();
    // The text a cell shows for a value.
    QString shownText(int column, const QString& value) const;

    AllowanceKind kind_;
    QString allowance_;
    QString allowanceName_;
    QDate date_;
    QVector<CodeCombo::List> choices_;  // by column
    bool modified_ = false;
    bool filling_ = false;
};

}  // namespace wage::design
