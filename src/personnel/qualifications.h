#pragma once
// Qualifications and licences of an employee (資格・免許テーブル): one row per employee and
// qualification, with its necessity for the job (業務必要性 "1" to "3") and the acquisition
// date. The qualification allowance and the qualification lists read these rows.
#include "platform/codeList.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace personnel::qualifications {

// One row as the form writes it (empty: stored as null; the date as ISO text; a value the form
// keeps is passed as it was read).
struct Row {
    QVariant qualification, necessity, acquired;
};

// The employee's rows (社員Code, 資格・免許, 業務必要性, 取得年月日) in numeric order of the
// qualification; bind the employee code.
QString rowsStatement();
// The same rows in the same order with the masters' names (an unknown code shows an empty name).
QString gridStatement();
// The qualification list: 資格・免許マスタ in numeric order of Code.
CodeList qualificationList(const QSqlDatabase& db);
// The employee's birth date as stored in 履歴書テーブル (invalid when empty or no such employee).
QDate storedBirthDate(const QSqlDatabase& db, const QString& employee);
// Whether the employee has a stored row with the qualification.
bool qualificationTaken(const QSqlDatabase& db, const QString& employee, const QString& qualification);

// Writes inside the caller's transaction; throw Failure on failure. An update or delete
// changes exactly the employee's row with the given qualification or fails.
void insertRow(const QSqlDatabase& db, const QString& employee, const Row& row);
void updateRow(const QSqlDatabase& db, const QString& employee, const QString& qualificationBefore, const Row& row);
void deleteRow(const QSqlDatabase& db, const QString& employee, const QString& qualification);

}  // namespace personnel::qualifications
