#pragma once
// The five free masters (自由マスタ1 to 自由マスタ5): code lists that each company titles for
// itself in its company information, whose codes the employee records hold in 自由1 to 自由5.
// Their rules, and storing and deleting an entry together with the rows of the wage and bonus
// files (and the employee records) that name its code.
#include "company/codeCarryOver.h"
#include "platform/errors.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace masters {

// The title of a free master the company does not use.
inline const char* const kUnusedTitle = "未設定";

// The titles of the five free masters (自由マスタ1 to 自由マスタ5 of 会社テーブル) as the
// company stored them; a title without a value is the empty text. Throws Failure, also when
// 会社テーブル has no row.
std::array<QString, 5> freeMasterTitles(const QSqlDatabase& db);
// Whether the company uses the free master of that title.
bool isUsedTitle(const QString& title);

// The entries of free master `number` (1 to 5) in the numeric order of their codes: Code and
// the name column 自由N.
QString freeMasterStatement(int number);
// The name column of free master `number`: "自由N".
QString freeNameColumn(int number);

// The refusal of a typed code (title "入力エラー") or nullopt: as the two-digit code lists check
// it, an empty box passing while the list has no entries (hasRows false); the duplicate test
// only when checkDuplicate.
std::optional<QString> freeCodeRefusal(const QSqlDatabase& db, int number, const QString& typed, bool hasRows,
                                       bool checkDuplicate);
// The refusal of a name (title "入力のエラー") or nullopt: not empty, no quotes, 16 bytes; the
// message ends with "･･･" and the label of the name (the caption of its box).
std::optional<QString> freeNameRefusal(const QString& name, const QString& label);

// The columns that hold a code of free master `number`: 自由N of the two matrices of the wage
// file (and their copies of the wage revision) and of the bonus file's coefficients; a rename
// also reaches the employee records.
QVector<company::CodeColumn> freeCodeColumns(int number);

// One entry as the editor stores it.
struct FreeEntry {
    QString code;  // "01" to "99"
    QString name;
};

// Stores an entry of free master `number`, new (codeBefore empty) or the one that had
// codeBefore; both checks run again (a Refusal names the broken rule, nameLabel as in
// freeNameRefusal) and a changed code is carried into every column of freeCodeColumns(), all in
// one transaction. Throws Refusal or Failure with nothing written.
void storeFreeEntry(const company::CodeCarrier& carrier, const QSqlDatabase& db, int number, const FreeEntry& entry,
                    const QString& codeBefore, const QString& nameLabel);
// The refusal of deleting a code that an employee record (retired or not) holds, or nullopt.
std::optional<Refusal> freeDeleteRefusal(const QSqlDatabase& db, int number, const QString& code);
// Deletes an entry and the matrix and bonus rows that name its code, in one transaction; a code
// in use is refused (freeDeleteRefusal). Throws Refusal or Failure with nothing deleted.
void deleteFreeEntry(const company::CodeCarrier& carrier, const QSqlDatabase& db, int number, const QString& code);

}  // namespace masters
