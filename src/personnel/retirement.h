#pragma once
// Retiring an employee and reinstating a retired one, and the search of the employees who
// retired within a range of dates. Each change is one row of 履歴書テーブル, written in one
// transaction.
#include "personnel/personnelSearch.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace personnel::retirement {

struct EmployeeState {
    QString code;
    QString name;
    bool retired = false;
    QDate retirementDate;  // invalid when none is stored
};

// The employee's retirement state. Throws Refusal when there is no such employee, Error
// otherwise.
EmployeeState load(const QSqlDatabase& db, const QString& code);

// "山田 は退職処理済です。"
QString alreadyRetiredText(const QString& name);
// "山田 の退職日を2020/3/31で登録します。\nよろしいですか。", the date as the box holds it.
QString retireQuestion(const QString& name, const QString& dateText);

// Marks the employee retired on the date. Refuses an invalid date and an employee who has
// retired meanwhile. Throws Error; nothing is written then.
void retire(const QSqlDatabase& db, const QString& code, const QDate& date);

// The employees whose retirement flag is on and whose retirement date lies within the range
// (both days inclusive; no first day: every date up to the last), in numeric order of the
// code. Throws Error.
QVector<Candidate> searchRetirees(const QSqlDatabase& db, const std::optional<QDate>& firstDay,
                                  const QDate& lastDay);

// The name of the employee when he is retired; nullopt when he is not (any more). Throws Error.
std::optional<QString> retiredName(const QSqlDatabase& db, const QString& code);
// "山田 を復活させますか？"
QString reinstateQuestion(const QString& name);
// Puts the employee back in service: no retirement date, the flag off. Refuses an employee
// who is not retired. Throws Error; nothing is written then.
void reinstate(const QSqlDatabase& db, const QString& code);

}  // namespace personnel::retirement
