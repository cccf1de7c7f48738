#pragma once
// The persons the per-person work can be opened for: the employees of the snapshot in service
// on the reference date, restricted to one group or to one basic-pay pattern, and the
// patterns offered for that choice.
#include "wage/person/groupKeys.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace wage::person {

struct ListedPerson {
    QString code;  // 社員Code
    QString name;  // 氏名
    bool operator==(const ListedPerson&) const = default;
};

// The employees of the snapshot (IdoChuusyutsuMax2, as it stands) with a row of
// 履歴書テーブル, in service on the date (retirement flag off, or retired on or after the
// date), that meet the group condition; in numeric order of 社員Code. Throws Failure.
std::vector<ListedPerson> groupPersons(const QSqlDatabase& db, const QDate& referenceDate,
                                       const GroupCondition& group);

// The same employees whose decision header in force at the date (the C修正基本給 row with the
// latest 基準日 on or before it) carries the pattern's Code. Throws Failure.
std::vector<ListedPerson> patternPersons(const QSqlDatabase& db, const QDate& referenceDate,
                                         const QString& patternCode);

struct PayPattern {
    QString code;  // Code
    QString name;  // 基本給組合せパターン名称
    bool operator==(const PayPattern&) const = default;
};

// The patterns marked for display (表示の有無), in numeric order of Code. Throws Failure.
std::vector<PayPattern> offeredPatterns(const QSqlDatabase& db);

}  // namespace wage::person
