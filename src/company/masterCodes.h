#pragma once
// The two-digit codes "01" to "99" of the small code lists that the editors keep (the
// allowances, the employee categories, the free masters): typed as 1 to 99, a one-digit code
// gets a "0" in front, and no two rows of a list share a code.
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace company {

// "7" -> "07"; any other text as it is.
QString paddedTwoDigitCode(const QString& typed);

// The refusal of a typed code (the message the editor shows under "入力エラー"), or nullopt:
// empty, not a number of 1 to 99, or (checkDuplicate) held by a row of the table's Code
// column once padded.
std::optional<QString> twoDigitCodeRefusal(const QSqlDatabase& db, const QString& table, const QString& typed,
                                           bool checkDuplicate);

}  // namespace company
