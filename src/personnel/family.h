#pragma once
// Family members of an employee (家族テーブル): one row per employee and relationship (続柄),
// with the member's name, its reading, sex, birth date and the dependant, living-together and
// disability codes ("1" to "3"). The family allowance and the family lists read these codes.
#include "platform/codeList.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace personnel::family {

// One row as the form writes it. Texts and codes as strings (empty: stored as null), the birth
// date as ISO text; a value the form keeps is passed as it was read.
struct Row {
    QVariant name, reading, relationship, sex, birthDate, dependant, together, disability;
};

// The employee's rows (社員Code, 氏名, フリガナ, 続柄, 性別, 生年月日, 扶養, 同居, 障害), in numeric
// order of 続柄; bind the employee code.
QString rowsStatement();
// The same rows in the same order with the masters' names in place of the codes (a code
// without a master row shows an empty name); bind the employee code.
QString gridStatement();
// The relationship list: 続柄マスタ in numeric order of Code.
CodeList relationshipList(const QSqlDatabase& db);
// Whether the employee has a stored row with the relationship.
bool relationshipTaken(const QSqlDatabase& db, const QString& employee, const QString& relationship);

// Writes inside the caller's transaction; throw Failure on failure. An update or delete
// changes exactly the employee's row with the given relationship or fails.
void insertRow(const QSqlDatabase& db, const QString& employee, const Row& row);
void updateRow(const QSqlDatabase& db, const QString& employee, const QString& relationshipBefore, const Row& row);
void deleteRow(const QSqlDatabase& db, const QString& employee, const QString& relationship);

}  // namespace personnel::family
