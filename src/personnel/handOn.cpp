/*
 * Connects a personnel mode with the output it leads to. outputOf translates the mode,
 * prepareHandOn stores the listed employees and any snapshot the output needs, and outputReport or
 * outputWorkbook then builds the result from the same database. The preparation has to come first,
 * so that the output finds the current selection.
 */
#include "personnel/handOn.h"

#include "personnel/personnelSearch.h"
#include "personnel/personnelSheets.h"
#include "personnel/personnelSnapshot.h"
#include "platform/db.h"

namespace personnel {

// The switch names every mode and has no default, so a compiler can warn when a new mode is not
// handled. The editing modes and None lead to the record form.
Output outputOf(PersonnelMode mode) {
    switch (mode) {
    case PersonnelMode::EmployeeLedger: return Output::Register;
    case PersonnelMode::RetirementDueList: return Output::RetirementDueList;
    case PersonnelMode::FamilyReport: return Output::FamilyList;
    case PersonnelMode::QualificationReport: return Output::QualificationList;
    case PersonnelMode::EmployeesToExcel: return Output::EmployeeSheet;
    case PersonnelMode::FamilyToExcel: return Output::FamilySheet;
    case PersonnelMode::QualificationsToExcel: return Output::QualificationSheet;
    case PersonnelMode::Retire: return Output::Retirement;
    case PersonnelMode::RetiredList: return Output::RetireeList;
    case PersonnelMode::Reinstate: return Output::Reinstatement;
    case PersonnelMode::EditSelected:
    case PersonnelMode::EditAll:
    case PersonnelMode::None: break;
    }
    return Output::RecordForm;
}

bool isReport(Output o) {
    return o == Output::Register || o == Output::RetirementDueList || o == Output::FamilyList ||
           o == Output::QualificationList || o == Output::RetireeList;
}

bool isSheet(Output o) { return o == Output::EmployeeSheet || o == Output::FamilySheet || o == Output::QualificationSheet; }

// Selection and snapshot are written in one transaction, and commit is reached only if both steps
// succeed, so they belong to the same list of employees.
void prepareHandOn(const QSqlDatabase& db, const QStringList& listed, Output output, const QDate& asOf) {
    sql::Transaction tx(db);
    replaceSelection(db, listed);
    // The register, the retirement-due list and the employee sheet share one kind of snapshot, and
    // the retiree list has its own. For the other outputs only the selection is replaced.
    switch (output) {
    case Output::Register:
    case Output::RetirementDueList:
    case Output::EmployeeSheet: company::snapshot::build(db, snapshot::forListedEmployees(asOf)); break;
    case Output::RetireeList: company::snapshot::build(db, snapshot::forListedRetirees(asOf)); break;
    default: break;
    }
    tx.commit();
}

// Covers four outputs; the register and the retirement-due list are the same report under
// different titles. Any other output throws, RetireeList included, although isReport accepts it.
report::Report outputReport(const QSqlDatabase& db, Output output, const QDate& asOf,
                            const reports::ListScope& scope) {
    switch (output) {
    case Output::Register: return reports::employeeRegister(db, reports::kRegisterTitle, asOf, scope);
    case Output::RetirementDueList: return reports::employeeRegister(db, reports::kRetirementDueTitle, asOf, scope);
    case Output::FamilyList: return reports::familyList(db, scope);
    case Output::QualificationList: return reports::qualificationList(db, scope);
    default: break;
    }
    throw Failure(QStringLiteral("この処理には一覧表がありません。"), QString());
}

// Accepts exactly the outputs for which isSheet is true and throws for the rest, so callers can
// test with isSheet first.
spreadsheet::Workbook outputWorkbook(const QSqlDatabase& db, Output output, const QString& oneCode) {
    switch (output) {
    case Output::EmployeeSheet: return sheets::employees(db, oneCode);
    case Output::FamilySheet: return sheets::family(db, oneCode);
    case Output::QualificationSheet: return sheets::qualifications(db, oneCode);
    default: break;
    }
    throw Failure(QStringLiteral("この処理には表計算のデータがありません。"), QString());
}

// Unlike outputWorkbook, this does not throw for an output without a sheet but returns an empty
// name.
QString outputFileName(Output output) {
    switch (output) {
    case Output::EmployeeSheet: return QStringLiteral("社員データ");
    case Output::FamilySheet: return QStringLiteral("家族データ");
    case Output::QualificationSheet: return QStringLiteral("資格・免許データ");
    default: return QString();
    }
}

}  // namespace personnel
