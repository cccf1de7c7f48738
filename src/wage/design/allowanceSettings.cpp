/*
 * Reads and changes the company's allowance settings. The readers query the table on each call and
 * keep no copy. Storing and deleting change the settings row first and then let the CodeCarrier
 * apply the same change to the columns in allowanceCodeColumns, before one commit.
 * storeAllowanceSetting checks neither the code nor the number of allowances in use, so
 * allowanceCodeRefusal and allowancesInUseCount belong before it.
 */
#include "wage/design/allowanceSettings.h"

#include "company/masterCodes.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace wage::design {

QString allowanceSettingsStatement() {
    // Code is text, so the cast is what puts an unpadded 7 before 10; ID settles the order of
    // equal codes.
    return QStringLiteral("SELECT Code, 手当名称, 表種区分, 表利用の有無 FROM C手当設定テーブル ORDER BY CAST(Code AS INTEGER), ID");
}

QString allowanceSettingsListStatement() {
    // The kind's text comes from a subquery with LIMIT 1 and not from a join, so a settings row is
    // listed exactly once whether its kind has no master row or several. A NULL flag stays NULL.
    return QStringLiteral(
        "SELECT s.Code, s.手当名称,"
        " (SELECT k.表種区分 FROM C手当タイプマスタ k WHERE k.Code = s.表種区分 LIMIT 1) AS 表種区分,"
        " CASE WHEN s.表利用の有無 IS NULL THEN NULL WHEN s.表利用の有無 <> 0 THEN 'True' ELSE 'False' END AS 表利用の有無"
        " FROM C手当設定テーブル s ORDER BY CAST(s.Code AS INTEGER), s.ID");
}

CodeList allowanceKinds(const QSqlDatabase& db) {
    return readCodeList(db, QStringLiteral("SELECT Code, 表種区分 FROM C手当タイプマスタ ORDER BY CAST(Code AS INTEGER)"));
}

QString paddedAllowanceCode(const QString& typed) { return company::paddedTwoDigitCode(typed); }

std::optional<QString> allowanceCodeRefusal(const QSqlDatabase& db, const QString& typed, bool checkDuplicate) {
    return company::twoDigitCodeRefusal(db, QStringLiteral("C手当設定テーブル"), typed, checkDuplicate);
}

QVector<PayItem> allowancesInUse(const QSqlDatabase& db) {
    QVector<PayItem> out;
    // The comparison with 0 also leaves out rows whose flag is NULL. allowancesInUseCount uses the
    // same condition, and the two must keep agreeing.
    QSqlQuery q = sql::exec(
        db, QStringLiteral("SELECT Code, 手当名称 FROM C手当設定テーブル WHERE 表利用の有無 <> 0 ORDER BY CAST(Code AS INTEGER), ID"));
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

TableKind allowanceKind(const QSqlDatabase& db, const QString& code) {
    return tableKindOf(PaySide::Allowance,
                       sql::scalar(db, QStringLiteral("SELECT 表種区分 FROM C手当設定テーブル WHERE Code = ? ORDER BY ID LIMIT 1"),
                                   {code})
                           .toString());
}

int allowancesInUseCount(const QSqlDatabase& db) {
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM C手当設定テーブル WHERE 表利用の有無 <> 0")).toInt();
}

const QVector<company::CodeColumn>& allowanceCodeColumns() {
    using schema::Database;
    // A table that stores an allowance code must be listed here, or renames and deletions will
    // pass it by. Note that three tables call the column 手当, not 手当名称, and that the last entry is
    // in the bonus database.
    static const QVector<company::CodeColumn> columns{
        {Database::Wage, QStringLiteral("Cモデル賃金手当"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("Cモデル賃金手当金額"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C手当マトリックス"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C手当マトリックスＹＮ"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C手当一律金額"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C手当家族"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C手当区分指定"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C手当資格"), QStringLiteral("手当名称")},
        {Database::Wage, QStringLiteral("C新賃金体系All手当"), QStringLiteral("手当")},
        {Database::Wage, QStringLiteral("C新賃金体系Group手当"), QStringLiteral("手当")},
        {Database::Wage, QStringLiteral("C新賃金体系手当"), QStringLiteral("手当")},
        {Database::Bonus, QStringLiteral("S基礎額手当"), QStringLiteral("手当名称")},
    };
    return columns;
}

void storeAllowanceSetting(const company::CodeCarrier& carrier, const QSqlDatabase& db, const AllowanceSetting& setting,
                           const QString& codeBefore) {
    sql::Transaction t(db);
    const QVariantList values{setting.code, setting.name, setting.kind, setting.inUse ? 1 : 0};
    if (codeBefore.isEmpty()) {
        sql::exec(db, QStringLiteral("INSERT INTO C手当設定テーブル (Code, 手当名称, 表種区分, 表利用の有無) VALUES (?, ?, ?, ?)"),
                  values);
    } else {
        // The old code is bound last, for the WHERE, because the SET may change Code itself.
        // Changing 07 to 12 updates this row and then renames 07 in the listed columns; the
        // settings table is not among them.
        sql::exec(db,
                  QStringLiteral("UPDATE C手当設定テーブル SET Code = ?, 手当名称 = ?, 表種区分 = ?, 表利用の有無 = ? WHERE Code = ?"),
                  values + QVariantList{codeBefore});
        if (setting.code != codeBefore) carrier.rename(allowanceCodeColumns(), codeBefore, setting.code);
    }
    t.commit();
}

void deleteAllowance(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& code) {
    sql::Transaction t(db);
    sql::exec(db, QStringLiteral("DELETE FROM C手当設定テーブル WHERE Code = ?"), {code});
    // Runs before the commit, so the settings row and the rows that name the code go together.
    carrier.remove(allowanceCodeColumns(), code);
    t.commit();
}

}  // namespace wage::design
