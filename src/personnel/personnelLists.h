#pragma once
// The rows of the personnel lists and sheets: the employees of the selection table 社員絞込
// (or one of them) with the names of their codes, their family members or their
// qualifications, in numeric order of the employee code. A code without a master row keeps
// its row, with the name empty; an employee without a snapshot row keeps his, without the
// organisation names.
#include "platform/report.h"

#include <QSqlDatabase>
#include <QString>

namespace personnel::lists {

enum class List {
    Register,        // 12 columns: code, name, reading, sex, birth and join dates, six organisation names
    Retirees,        // the same with 退職日 in place of 入社日, of retired employees
    EmployeeSheet,   // 30 columns: the record with the names of its codes, organisation names,
                     // grade, pay step and evaluation
    Family,          // 10 columns: code, employee's name, member's reading and name (家族氏名),
                     // relation, sex, birth date, dependant, living together, disability
    Qualifications,  // 5 columns: code, name, qualification, business need, date obtained
};

// The rows of a list; with a code, only that employee's. Every list but Retirees leaves out
// retired employees. Throws Error.
report::Rows rows(const QSqlDatabase& db, List list, const QString& oneCode = {});

}  // namespace personnel::lists
