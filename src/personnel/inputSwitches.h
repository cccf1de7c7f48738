#pragma once
// The input-item switches of 入力可・不可テーブル: one row of 26 yes/no flags deciding which
// optional items of the personnel records can be entered (a switched-off item's control is
// grey: personnel::paintSwitchedOff of screens/formParts.h).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

namespace personnel {

// The 26 columns in their fixed order.
const QStringList& inputSwitchColumns();

struct InputSwitches {
    std::array<bool, 26> values{};  // in the order of inputSwitchColumns(); true = can be entered
    // The switch of a column (true for a name that is not a switch).
    bool on(const QString& column) const;
};

// Reads the first row (every switch on when the table has no row). Throws Failure.
InputSwitches readInputSwitches(const QSqlDatabase& db);
// Writes the row (in the caller's transaction). Throws Failure.
void writeInputSwitches(const QSqlDatabase& db, const InputSwitches& s);


}  // namespace personnel
