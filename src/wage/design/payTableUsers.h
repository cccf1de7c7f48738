#pragma once
// Who uses each pay table at a reference date: for every basic-pay item or allowance in use,
// the employees of the snapshot (IdoChuusyutsuMax2) whose per-person rows in force (those of
// their latest 基準日 on or before the date, over all their rows of the side) include the item.
// Built in memory; nothing is written.
#include "wage/design/designItems.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace wage::design {

struct TableUser {
    QString employeeCode;
    QString name;  // 氏名; empty when the employee record has none
    QDate date;    // the date of the per-person row
};

struct PayTableUsage {
    QString code;      // the item's Code
    QString name;      // 基本給名称 / 手当名称
    QString kindText;  // the kind's display text; empty when the kind list has no row of it
    QVector<TableUser> users;  // one per matching per-person row, in the snapshot's order
};

// Every item in use of the side, in numeric order of Code, with its users at the date.
// Throws Failure.
QVector<PayTableUsage> payTableUsage(const QSqlDatabase& db, PaySide side, const QDate& date);

}  // namespace wage::design
