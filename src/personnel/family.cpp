/*
 * Builds the SQL for one employee's family rows and runs the writes on the caller's connection.
 * Two functions hand out select texts, one with codes and one with names, for the caller to bind.
 * Insert and update share one helper for the column values; update and delete find their row by
 * employee code and relationship.
 */
#include "personnel/family.h"

#include "personnel/rowWrites.h"
#include "platform/db.h"

namespace personnel::family {

namespace {
// The order must match the column lists below: insertRow puts the employee code in front for nine
// values, updateRow appends its two key values for ten placeholders.
QVariantList values(const Row& r) {
    return {sql::textOrNull(r.name),      sql::textOrNull(r.reading),   sql::textOrNull(r.relationship), sql::textOrNull(r.sex),
            sql::textOrNull(r.birthDate), sql::textOrNull(r.dependant), sql::textOrNull(r.together),     sql::textOrNull(r.disability)};
}
}  // namespace

// The cast sorts code 10 after 2, where text order would put it before; the plain column then
// settles codes of equal number, such as 1 and 01.
QString rowsStatement() {
    return QStringLiteral("SELECT 社員Code, 氏名, フリガナ, 続柄, 性別, 生年月日, 扶養, 同居, 障害 FROM 家族テーブル "
                          "WHERE 社員Code = ? ORDER BY CAST(続柄 AS INTEGER), 続柄");
}

// The sort names f.続柄, the stored code, because the bare name is also the alias of the looked-up
// text.
QString gridStatement() {
    // One name per row whatever the masters hold, so that the grid keeps the rows of the form.
    return QStringLiteral(
        "SELECT f.社員Code, f.フリガナ, f.氏名, "
        "(SELECT m.続柄 FROM 続柄マスタ m WHERE m.Code = f.続柄 LIMIT 1) AS 続柄, "
        "(SELECT m.性別 FROM 性別マスタ m WHERE m.Code = f.性別 LIMIT 1) AS 性別, "
        "f.生年月日, "
        "(SELECT m.扶養 FROM 扶養マスタ m WHERE m.Code = f.扶養 LIMIT 1) AS 扶養, "
        "(SELECT m.同居 FROM 同居マスタ m WHERE m.Code = f.同居 LIMIT 1) AS 同居, "
        "(SELECT m.障害 FROM 障害マスタ m WHERE m.Code = f.障害 LIMIT 1) AS 障害 "
        "FROM 家族テーブル f WHERE f.社員Code = ? ORDER BY CAST(f.続柄 AS INTEGER), f.続柄");
}

CodeList relationshipList(const QSqlDatabase& db) {
    return readCodeList(db, QStringLiteral("SELECT Code, 続柄 FROM 続柄マスタ ORDER BY CAST(Code AS INTEGER)"));
}

bool relationshipTaken(const QSqlDatabase& db, const QString& employee, const QString& relationship) {
    return sql::scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM 家族テーブル WHERE 社員Code = ? AND 続柄 = ?)"),
                       {employee, relationship})
        .toBool();
}

void insertRow(const QSqlDatabase& db, const QString& employee, const Row& row) {
    QVariantList v = values(row);
    v.prepend(employee);
    sql::insertRow(db, QStringLiteral("家族テーブル"),
                   {QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("フリガナ"), QStringLiteral("続柄"),
                    QStringLiteral("性別"), QStringLiteral("生年月日"), QStringLiteral("扶養"), QStringLiteral("同居"),
                    QStringLiteral("障害")},
                   v);
}

// The key is the relationship as stored before the edit, since the row may bring a new one:
// changing 2 to 3 sets 続柄 = 3 on the row that still holds 2.
void updateRow(const QSqlDatabase& db, const QString& employee, const QString& relationshipBefore, const Row& row) {
    QVariantList v = values(row);
    v << employee << relationshipBefore;
    execOneRow(db,
               QStringLiteral("UPDATE 家族テーブル SET 氏名 = ?, フリガナ = ?, 続柄 = ?, 性別 = ?, 生年月日 = ?, 扶養 = ?, "
                              "同居 = ?, 障害 = ? WHERE 社員Code = ? AND 続柄 = ?"),
               v);
}

void deleteRow(const QSqlDatabase& db, const QString& employee, const QString& relationship) {
    execOneRow(db, QStringLiteral("DELETE FROM 家族テーブル WHERE 社員Code = ? AND 続柄 = ?"), {employee, relationship});
}

}  // namespace personnel::family
