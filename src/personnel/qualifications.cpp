/*
 * Reads and writes the qualification rows of one employee. Two functions only return SELECT texts
 * for the caller to bind and run, one with codes and one with names; both sort by the code, so
 * their rows can be matched by position. The others run their SQL themselves, with updates and
 * deletes passing through execOneRow for the check of the row count.
 */
#include "personnel/qualifications.h"

#include "personnel/rowWrites.h"
#include "platform/dates.h"
#include "platform/db.h"

namespace personnel::qualifications {

QString rowsStatement() {
    // Sorted as text, "10" would come before "2"; the cast puts 2 first. Codes with the same
    // number, such as "1" and "01", are then ordered by their text.
    return QStringLiteral("SELECT 社員Code, 資格・免許, 業務必要性, 取得年月日 FROM 資格・免許テーブル "
                          "WHERE 社員Code = ? ORDER BY CAST(資格・免許 AS INTEGER), 資格・免許");
}

QString gridStatement() {
    // One name per row whatever the masters hold, so that the grid keeps the rows of the form.
    return QStringLiteral(
        "SELECT q.社員Code, "
        "(SELECT m.資格・免許 FROM 資格・免許マスタ m WHERE m.Code = q.資格・免許 LIMIT 1) AS 資格・免許, "
        "(SELECT m.業務必要性 FROM 業務必要性マスタ m WHERE m.Code = q.業務必要性 LIMIT 1) AS 業務必要性, "
        "q.取得年月日 "
        "FROM 資格・免許テーブル q WHERE q.社員Code = ? ORDER BY CAST(q.資格・免許 AS INTEGER), q.資格・免許");
}

CodeList qualificationList(const QSqlDatabase& db) {
    return readCodeList(db, QStringLiteral("SELECT Code, 資格・免許 FROM 資格・免許マスタ ORDER BY CAST(Code AS INTEGER)"));
}

QDate storedBirthDate(const QSqlDatabase& db, const QString& employee) {
    return dates::fromStored(sql::scalar(db, QStringLiteral("SELECT 生年月日 FROM 履歴書テーブル WHERE 社員Code = ?"), {employee}));
}

bool qualificationTaken(const QSqlDatabase& db, const QString& employee, const QString& qualification) {
    // EXISTS yields 0 or 1 even when no row matches, so there is a value to convert in both cases.
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM 資格・免許テーブル WHERE 社員Code = ? AND 資格・免許 = ?)"),
                       {employee, qualification})
        .toBool();
}

void insertRow(const QSqlDatabase& db, const QString& employee, const Row& row) {
    sql::insertRow(db, QStringLiteral("資格・免許テーブル"),
                   {QStringLiteral("社員Code"), QStringLiteral("資格・免許"), QStringLiteral("業務必要性"), QStringLiteral("取得年月日")},
                   {employee, sql::textOrNull(row.qualification), sql::textOrNull(row.necessity), sql::textOrNull(row.acquired)});
}

void updateRow(const QSqlDatabase& db, const QString& employee, const QString& qualificationBefore, const Row& row) {
    // The row is found by its former qualification, because the SET may replace that very column.
    execOneRow(db,
               QStringLiteral("UPDATE 資格・免許テーブル SET 資格・免許 = ?, 業務必要性 = ?, 取得年月日 = ? "
                              "WHERE 社員Code = ? AND 資格・免許 = ?"),
               {sql::textOrNull(row.qualification), sql::textOrNull(row.necessity), sql::textOrNull(row.acquired), employee, qualificationBefore});
}

void deleteRow(const QSqlDatabase& db, const QString& employee, const QString& qualification) {
    execOneRow(db, QStringLiteral("DELETE FROM 資格・免許テーブル WHERE 社員Code = ? AND 資格・免許 = ?"),
               {employee, qualification});
}

}  // namespace personnel::qualifications
