#pragma once
// Spreadsheets: a workbook of sheets and cells held in memory (tests read it), saved as an
// .xlsx file where the user confirms, then opened with the desktop's spreadsheet program.
//
//     spreadsheet::Workbook book;
//     spreadsheet::Sheet& sheet = book.addSheet();
//     sheet.setText(1, 1, QStringLiteral("社員Code"));
//     sheet.setText(2, 1, QStringLiteral("000123"));        // text stays text: "000123"
//     sheet.setMoney(2, 2, Money::yen(250000));             // a number shown as 250,000
//     sheet.setValue(2, 3, query.value(QStringLiteral("氏名")));  // as the database returns it
//     spreadsheet::saveAndOpen(book, QStringLiteral("社員台帳"));   // screens/spreadsheetSave.h
//
// Rows and columns count from 1 (row 1, column 4 is D1).
#include "platform/money.h"

#include "platform/errors.h"

#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

namespace spreadsheet {

// A file that cannot be written, or a cell out of the sheet, is a Failure (platform/errors.h).

struct Cell {
    // A QString (text, written as text whatever it looks like), a double (a number) or a
    // QDate (a date).
    QVariant value;
    QString numberFormat;  // an Excel number format such as "#,##0"; empty for General
    bool bold = false;

    bool isText() const { return value.typeId() == QMetaType::QString; }
    bool isNumber() const { return value.typeId() == QMetaType::Double; }
    bool isDate() const { return value.typeId() == QMetaType::QDate; }
};

class Sheet {
public:
    explicit Sheet(QString name) : name_(std::move(name)) {}

    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value, const QString& numberFormat = {});
    // Money as a number with a format ("#,##0": whole yen with separators).
    void setMoney(int row, int column, Money value, const QString& numberFormat = QStringLiteral("#,##0"));
    // A date, shown "yyyy/m/d" unless another format is given.
    void setDate(int row, int column, const QDate& value, const QString& numberFormat = {});
    // A value as the database returns it: null or empty leaves the cell empty; integers and
    // reals become numbers; QDate a date; anything else text (a code keeps its zeros).
    void setValue(int row, int column, const QVariant& value, const QString& numberFormat = {});
    // Empties a cell.
    void clear(int row, int column);
    void setBold(int row, int column, bool bold = true);
    // Width of a column in characters of the default font.
    void setColumnWidth(int column, double width);

    const QString& name() const { return name_; }
    // The cell; nullptr when it is empty.
    const Cell* cell(int row, int column) const;
    // The cell's value as text (numbers without format, dates "yyyy/m/d"); empty when none.
    QString text(int row, int column) const;
    int rowCount() const;     // the last row that holds a cell
    int columnCount() const;  // the last column that holds a cell
    const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
    const std::map<int, double>& columnWidths() const { return widths_; }

private:
    Cell& at(int row, int column);
    QString name_;
    std::map<std::pair<int, int>, Cell> cells_;
    std::map<int, double> widths_;
};

class Workbook {
public:
    // A new sheet at the end. An empty name gives "Sheet1", "Sheet2", ...; a name is made
    // valid for the file format (at most 31 characters, none of []:*?/\, unique).
    Sheet& addSheet(const QString& name = {});
    const std::deque<Sheet>& sheets() const { return sheets_; }
    Sheet& sheet(int index) { return sheets_.at(size_t(index)); }

    // Writes the .xlsx file. The file is written beside the target and moved over it at the
    // end, so a failure leaves an existing file as it was. Throws Failure.
    void save(const QString& path) const;

private:
    std::deque<Sheet> sheets_;
};

// A file name made safe: no path separators, control or reserved characters, no leading
// dots, not empty, not too long; ".xlsx" added when missing.
QString safeFileName(const QString& name);

}  // namespace spreadsheet
