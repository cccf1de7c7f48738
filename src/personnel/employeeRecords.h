#pragma once
// The employee records of 履歴書テーブル without a window: which rows the record form opens on,
// the field rules of the record, and storing, deleting and re-coding an employee together with
// the rows of his transfer history, family and qualifications.
#include "company/codeCarryOver.h"
#include "personnel/personnelMode.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>

namespace personnel {

// --- record sources ----------------------------------------------------------------------------

enum class RecordSource {
    AllInService,  // every employee not retired (from the personnel menu)
    AllListed,     // every employee of the last personnel search (社員絞込) not retired
    OneEmployee,   // one employee, retired or not
};

// The columns the record form reads, in their order.
const QStringList& recordColumns();

// The source a search opens the record form on: every employee in service when the menu's mode
// is EditAll, every employee of the last search when all listed are handed on, else the one
// employee.
RecordSource chooseRecordSource(PersonnelMode mode, bool openAllListed);

struct SourceQuery {
    QString statement;
    QVariantList binds;
};
// The statement of a source, ordered by the numeric value of the code. The one-employee
// source reads the given code.
SourceQuery sourceQuery(RecordSource source, const QString& oneCode = {});

// --- field rules -------------------------------------------------------------------------------

// "12" -> "000012": a code of 1 to 5 characters gets zeros in front; others are left alone.
QString padEmployeeCode(const QString& code);

// The outcome of the code check: the text to put back into the box (padded) and the fault
// message, empty when the code is accepted.
struct CodeCheck {
    QString padded;
    QString fault;
};
enum class EditState { Browsing, Adding, Editing };
// The rules of the code box: required, padded, 1 to 999999, unique among all employees while
// adding or editing (a code equal to codeBeforeEdit is accepted while editing).
CodeCheck checkEmployeeCode(const QSqlDatabase& db, const QString& text, EditState state,
                            const QString& codeBeforeEdit);

// The rules of the birth-date and join-date boxes; the fault message, or empty. A join date is
// compared with the birth date only when that box holds a date.
QString birthDateFault(const QString& text, const QDate& today);
QString joinDateFault(const QString& text, const QString& birthText);

// Whether an employee (retired or not) other than the one with exceptCode holds the code,
// compared by its number ("12" and "000012" are the same code).
bool employeeCodeExists(const QSqlDatabase& db, const QString& code, const QString& exceptCode = {});

// --- storing -----------------------------------------------------------------------------------

// One employee as the record form stores him. Empty texts are stored as Null.
struct EmployeeRecord {
    QString code;  // six digits
    QString name;
    QString kana;
    // The codes "1" to "3" of the three option groups (性別, 婚姻区分, 世帯主区分); Null when
    // none is chosen.
    std::array<QVariant, 3> options;
    QDate birthDate;
    QDate joinDate;
    QString education;  // 最終学歴 (Code)
    QString postcode;
    QString address1;
    QString address2;
    QString tel;
    QString fax;
    QString birthplace;  // 出身地 (Code)
    QString housing;     // 住宅区分 (Code)
    QString hiring;      // 採用区分 (Code)
    std::array<QString, 5> free;  // 自由1 to 自由5 (Code)
};

// The columns of the option groups, in their order.
const QStringList& optionColumns();

// Adds a new employee (in service). Refuses a code that exists. Throws Failure.
void insertEmployee(const QSqlDatabase& db, const EmployeeRecord& r);
// Stores the employee who had the code codeBeforeEdit; a changed code is carried in the same
// transaction (changeEmployeeCode), and a code that exists is refused. Throws Failure (nothing
// is then written).
void updateEmployee(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& codeBeforeEdit,
                    const EmployeeRecord& r);
// Gives an employee a new code in 履歴書テーブル and every row that belongs to him elsewhere
// (company::carryEmployeeCode: his transfers, family, qualifications, the search list, his
// wage, evaluation and bonus rows, the name beside the code where a table keeps it), in one
// transaction. Refuses a code that exists. Throws Failure.
void changeEmployeeCode(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& oldCode,
                        const QString& newCode, const QString& name);
// Deletes an employee with every row that belongs to him (company::removeEmployeeCode; where he
// is only another employee's evaluator, that reference is blanked), in one transaction. Throws
// Failure (also when there is no such employee).
void deleteEmployee(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& code);

// --- masters and titles ------------------------------------------------------------------------

// The master of each of the nine lists of the record form: table and name column
// (最終学歴, 出身地, 住宅区分, 採用区分, 自由1 to 自由5), and the record column it fills.
struct MasterList {
    QString table;
    QString nameColumn;
    QString recordColumn;
};
const std::array<MasterList, 9>& masterLists();
// The statement of a master's rows: Code and name, in the numeric order of the code.
QString masterStatement(const MasterList& m);

// The title of a free item that the company does not use.
inline const char* const kUnsetTitle = "未設定";
// The titles of the five free items (自由マスタ1 to 自由マスタ5 of 会社テーブル); an empty or
// missing title counts as not used. Throws Failure.
std::array<QString, 5> freeItemTitles(const QSqlDatabase& db);

}  // namespace personnel
