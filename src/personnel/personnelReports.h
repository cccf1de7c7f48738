#pragma once
// The printed personnel lists of the employees in the selection table 社員絞込: the employee
// register (also the retirement-due list and the retiree list), the family list and the
// qualification list. Every list keeps an employee, a family member or a qualification whose
// code has no master row; the name then prints empty.
#include "platform/report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace personnel::reports {

// The layouts, with their designed captions.
// The register and the retiree list (DataReportJShain): two lines per employee in six ruled
// columns.
report::Report employeeListLayout();
// The family list (DataReportJkazoku): two lines per family member.
report::Report familyListLayout();
// The qualification list (DataReportJshikaku): one line per qualification.
report::Report qualificationListLayout();

inline const QString kRegisterTitle = QStringLiteral("社員台帳");
inline const QString kRetirementDueTitle = QStringLiteral("退職予定者一覧");

// Whose rows a list prints: every employee of the selection, or the one of them with this
// code (empty: all). Retired employees are left out of every list but the retiree list,
// which holds only them.
struct ListScope {
    QString oneCode;
    QString companyName;  // printed under the title
};

// The register (or the retirement-due list, by its title) as of the date: the employees of
// the selection in service, with the organisation names of the snapshot (an employee without
// a row there prints without them). Throws Error.
report::Report employeeRegister(const QSqlDatabase& db, const QString& title, const QDate& asOf,
                                const ListScope& scope);
// The retirees of the selection, headed by the range of retirement dates they were listed for
// (an empty first day prints nothing before "～"). Throws Error.
report::Report retireeList(const QSqlDatabase& db, const std::optional<QDate>& firstDay, const QDate& lastDay,
                           const ListScope& scope);
// One entry per family member, resp. per qualification, of the employees of the selection in
// service. Throws Error.
report::Report familyList(const QSqlDatabase& db, const ListScope& scope);
report::Report qualificationList(const QSqlDatabase& db, const ListScope& scope);

// "基準日：2018年12月10日".
QString asOfLine(const QDate& asOf);
// "2001年4月1日～2002年3月31日の退職者".
QString retireeRangeLine(const std::optional<QDate>& firstDay, const QDate& lastDay);

}  // namespace personnel::reports
