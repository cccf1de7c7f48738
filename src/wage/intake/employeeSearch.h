#pragma once
// Finding the employees in service on the reference date for the wage work on one person:
// by employee code, or by the beginning of the name reading, sex and the organisation of the
// transfer row in force.
#include "company/organisation.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace wage::intake {

// The organisation masters offered as criteria, in the order of the dialog's combos, and
// their lists.
using company::kOrgMasterCount;
using company::MasterItem;
using company::masterItems;
using company::OrgMaster;

struct SearchCriteria {
    QString code;     // exact employee code; when given, every other criterion is ignored
    QString reading;  // beginning of フリガナ, in any kana kind and width (sql::readingBeginsWith)
    QString sex;      // "1" (－), "2" (男), "3" (女); empty: any
    QString org[kOrgMasterCount];  // codes of the organisation masters; empty: any

    // Whether a criterion other than the code is given.
    bool hasOtherCriteria() const;
};

// The dates a search works at: the reference date (who is in service, which organisation rows
// are valid) and the dates ages and lengths of service are reckoned at.
struct SearchDates {
    QDate reference;
    QDate age;
    QDate service;
};

struct FoundEmployee {
    QString code;
    QString name;
};

// The employees in service on the reference date that match, in numeric order of code.
// Only employees with a row in the snapshot (IdoChuusyutsuMax2) are found, since the screens
// that follow read that row. A search with criteria other than the code first rebuilds the
// snapshot's employee tables as of the reference date (ages at ageDate and serviceDate);
// without any criterion the snapshot is read as it stands. Throws Failure.
QVector<FoundEmployee> searchEmployees(const QSqlDatabase& db, const SearchCriteria& criteria,
                                       const QDate& referenceDate, const QDate& ageDate, const QDate& serviceDate);

}  // namespace wage::intake
