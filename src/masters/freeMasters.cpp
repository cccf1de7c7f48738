/*
 * Reads, checks, stores and deletes the entries of the five free code lists, building the table
 * and column names from the list's number. Storing and deleting each open a transaction, check the
 * rules inside it, let the CodeCarrier treat the columns of the other files, then change the
 * list's own row and commit last, so that an exception on the way leaves before the commit.
 * Nothing here checks the number, so callers must pass 1 to 5.
 */
#include "masters/freeMasters.h"

#include "company/masterCodes.h"
#include "platform/db.h"
#include "platform/text.h"

namespace masters {
QString freeNameColumn(int number) { return QStringLiteral("自由%1").arg(number); }

namespace {

QString listTable(int number) { return QStringLiteral("自由マスタ%1").arg(number); }

// The columns of the wage file's matrices (and their copies of the wage revision) and the bonus
// file; a deletion removes their rows.
QVector<company::CodeColumn> payCodeColumns(int number) {
    using schema::Database;
    const QString column = freeNameColumn(number);
    // The bonus table carries the number in its own name too: number 2 gives 自由2 of S係数自由2, while
    // the four wage tables stay the same and just the column changes.
    return {{Database::Wage, QStringLiteral("C基本給マトリックス"), column},
            {Database::Wage, QStringLiteral("C手当マトリックス"), column},
            {Database::Wage, QStringLiteral("C改定ベア基本給マトリックス"), column},
            {Database::Wage, QStringLiteral("C改定ベア手当マトリックス"), column},
            {Database::Bonus, QStringLiteral("S係数自由%1").arg(number), column}};
}

}  // namespace

std::array<QString, 5> freeMasterTitles(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 自由マスタ1, 自由マスタ2, 自由マスタ3, 自由マスタ4, 自由マスタ5 FROM 会社テーブル LIMIT 1"));
    if (!q.next())
        throw Failure(QStringLiteral("会社情報が登録されていません。"), QStringLiteral("会社テーブル has no row."));
    std::array<QString, 5> titles;
    // A NULL title becomes the empty text, which isUsedTitle() counts as used because it differs
    // from 未設定.
    for (int i = 0; i < 5; ++i) titles[size_t(i)] = q.value(i).toString();
    return titles;
}

bool isUsedTitle(const QString& title) { return title != QString::fromUtf8(kUnusedTitle); }

QString freeMasterStatement(int number) {
    return QStringLiteral("SELECT Code, ") + sql::ident(freeNameColumn(number)) + QStringLiteral(" FROM ") +
           sql::ident(listTable(number)) + QStringLiteral(" ORDER BY CAST(Code AS INTEGER)");
}

std::optional<QString> freeCodeRefusal(const QSqlDatabase& db, int number, const QString& typed, bool hasRows,
                                       bool checkDuplicate) {
    // storeFreeEntry() does not go through this function, so the allowance for an empty box covers
    // the typing check and not storing.
    if (typed.isEmpty() && !hasRows) return std::nullopt;
    return company::twoDigitCodeRefusal(db, listTable(number), typed, checkDuplicate);
}

std::optional<QString> freeNameRefusal(const QString& name, const QString& label) {
    return text::freeTextRefusal(name, 16, false, QStringLiteral("･･･") + label);
}

// Deleting works with payCodeColumns() alone, because freeDeleteRefusal() has by then ruled out a
// use in 履歴書テーブル; a rename has to reach that table as well.
QVector<company::CodeColumn> freeCodeColumns(int number) {
    return payCodeColumns(number) << company::CodeColumn{schema::Database::Personnel, QStringLiteral("履歴書テーブル"),
                                                         freeNameColumn(number)};
}

void storeFreeEntry(const company::CodeCarrier& carrier, const QSqlDatabase& db, int number, const FreeEntry& entry,
                    const QString& codeBefore, const QString& nameLabel) {
    sql::Transaction t(db);
    const bool adding = codeBefore.isEmpty();
    const QString inputError = QStringLiteral("入力エラー");
    // An entry that keeps its code skips the duplicate test, since its own row already holds that
    // code: storing 05 as 05 with a new name must pass.
    if (const auto refusal = company::twoDigitCodeRefusal(db, listTable(number), entry.code, adding || entry.code != codeBefore))
        throw Refusal(*refusal, inputError);
    // The columns are matched with the code as text, so one spelling has to be kept: 5 is refused
    // here and 05 goes on.
    if (entry.code != company::paddedTwoDigitCode(entry.code))
        throw Refusal(QStringLiteral("1～99を入力してください。･･･Code"), inputError);
    if (const auto refusal = freeNameRefusal(entry.name, nameLabel)) throw Refusal(*refusal, QStringLiteral("入力のエラー"));
    const QString table = sql::ident(listTable(number));
    const QString name = sql::ident(freeNameColumn(number));
    if (adding) {
        sql::insertRow(db, listTable(number), {QStringLiteral("Code"), freeNameColumn(number)}, {entry.code, entry.name});
    } else {
        // The list's own table is not among freeCodeColumns(); its Code is changed by the UPDATE
        // below, which therefore still looks the row up by codeBefore.
        if (entry.code != codeBefore) carrier.rename(freeCodeColumns(number), codeBefore, entry.code);
        const int n = sql::execCount(
            db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Code = ?, ") + name + QStringLiteral(" = ? WHERE Code = ?"),
            {entry.code, entry.name, codeBefore});
        // No row means the entry is gone by now. Throwing here skips the commit, so a rename just
        // carried out is not kept either.
        if (n != 1) throw Failure(QStringLiteral("Code %1 が見つかりません。").arg(codeBefore));
    }
    t.commit();
}

std::optional<Refusal> freeDeleteRefusal(const QSqlDatabase& db, int number, const QString& code) {
    const bool inUse = sql::scalar(db,
                                   QStringLiteral("SELECT EXISTS (SELECT 1 FROM 履歴書テーブル WHERE ") +
                                       sql::ident(freeNameColumn(number)) + QStringLiteral(" = ?)"),
                                   {code})
                           .toBool();
    if (!inUse) return std::nullopt;
    return Refusal(QStringLiteral("履歴書に使用中のデータがあるため削除できません。"), QStringLiteral("削除制限"));
}

void deleteFreeEntry(const company::CodeCarrier& carrier, const QSqlDatabase& db, int number, const QString& code) {
    sql::Transaction t(db);
    // Tested before remove(), so that a code still held by an employee record keeps its matrix and
    // bonus rows.
    if (auto refusal = freeDeleteRefusal(db, number, code)) throw *refusal;
    carrier.remove(payCodeColumns(number), code);
    const int n = sql::execCount(db, QStringLiteral("DELETE FROM ") + sql::ident(listTable(number)) + QStringLiteral(" WHERE Code = ?"),
                                 {code});
    if (n != 1) throw Failure(QStringLiteral("Code %1 が見つかりません。").arg(code));
    t.commit();
}

}  // namespace masters
