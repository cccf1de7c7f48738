#pragma once
// What the search forms hand their listed employees (or the chosen one) on to, by the mode the
// personnel menu opened them in, and the steps every hand-on takes first.
#include "personnel/personnelReports.h"
#include "personnel/personnelMode.h"
#include "platform/report.h"
#include "platform/spreadsheet.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace personnel {

enum class Output {
    Register,            // 社員台帳
    RetirementDueList,   // 退職予定者一覧
    FamilyList,          // 家族情報一覧
    QualificationList,   // 資格・免許保有状況一覧
    RecordForm,          // the employee record form
    Retirement,          // the retirement form (one employee)
    EmployeeSheet,       // the spreadsheets
    FamilySheet,
    QualificationSheet,
    RetireeList,         // 退職者一覧
    Reinstatement,       // 復活処理 (one employee)
};

Output outputOf(PersonnelMode mode);
bool isReport(Output output);
bool isSheet(Output output);

// The first steps of a hand-on, in one transaction: the selection table 社員絞込 holds the
// listed employees in their order, and where the output shows organisation names the
// snapshot is rebuilt for them as of the date. Throws Error, with both left as they were.
void prepareHandOn(const QSqlDatabase& db, const QStringList& listed, Output output, const QDate& asOf);

// The report of a list output (not the retiree list, whose heading needs its range) for
// every listed employee, or for scope.oneCode. Throws Error.
report::Report outputReport(const QSqlDatabase& db, Output output, const QDate& asOf,
                            const reports::ListScope& scope);
// The workbook of a sheet output, and the file name suggested for it. Throws Error.
spreadsheet::Workbook outputWorkbook(const QSqlDatabase& db, Output output, const QString& oneCode = {});
QString outputFileName(Output output);

}  // namespace personnel
