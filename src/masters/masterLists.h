#pragma once
// The printed lists of the masters, one per master of the master menu: the dated masters with
// their dates, the sections under their divisions, and the plain masters (the free masters
// under the titles the company gave them). Every list is in the numeric order of its codes.
#include "platform/report.h"

#include <QSqlDatabase>
#include <QString>

namespace masters {

// The masters of the master menu, in the order of its buttons.
enum class Master {
    Category,           // 社員区分マスタ
    Division,           // 所属大マスタ
    Section,            // 所属小マスタ (listed under the divisions)
    Position,           // 役職マスタ
    JobType,            // 職種マスタ
    Course,             // コースマスタ
    TransferReason,     // 異動事由マスタ
    Housing,            // 住宅区分マスタ
    Education,          // 最終学歴マスタ
    Hiring,             // 採用区分マスタ
    Qualification,      // 資格・免許マスタ
    RelationshipGroup,  // 続柄グループマスタ
    Relationship,       // 続柄マスタ
    Birthplace,         // 出身地マスタ
    Free1,              // 自由マスタ1 to 自由マスタ5
    Free2,
    Free3,
    Free4,
    Free5,
};
inline constexpr int kMasterCount = 19;

// The free master's number (1 to 5), or 0 for any other master.
int freeNumber(Master master);
// The master's table (所属大マスタ) and its name column (所属大; 自由1 for free master 1).
QString masterTable(Master master);
QString masterNameColumn(Master master);

// The layouts: code, name and date (DataReportAtype); code and name (DataReportBtype); code,
// name and a third column (DataReportDtype); division, section code, name and date
// (DataReportFtype).
report::Report datedMasterLayout();
report::Report plainMasterLayout();
report::Report threeColumnMasterLayout();
report::Report sectionListLayout();

// The list of a master, ready to show, with the company name in its header. A free master's
// list carries freeTitle as its title and the heading of its names. Throws Failure.
report::Report masterList(const QSqlDatabase& db, Master master, const QString& companyName,
                          const QString& freeTitle = {});

}  // namespace masters
