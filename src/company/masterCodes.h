#pragma once
// The codes of the small code lists that the editors keep (the allowances, the employee
// categories, the free masters and the other masters of the master menu): text holding a whole
// number of at most two digits (four for the sections), typed as 1 to 99 (1 to 9999); a
// one-digit code gets a "0" in front, and no two rows of a list share a code.
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace company {

// "7" -> "07"; any other text as it is.
QString paddedTwoDigitCode(const QString& typed);

// The refusal of a typed code without looking at the table (the message the editor shows under
// "入力エラー"), or nullopt: empty, or not a number from 1 written in at most maxDigits digits
// (1 to 99 for two, 1 to 9999 for four).
std::optional<QString> codeRangeRefusal(const QString& typed, int maxDigits);

// The refusal of a typed code, or nullopt: codeRangeRefusal of two digits, or (checkDuplicate)
// held by a row of the table's Code column once padded.
std::optional<QString> twoDigitCodeRefusal(const QSqlDatabase& db, const QString& table, const QString& typed,
                                           bool checkDuplicate);

}  // namespace company
