#pragma once
// Carrying a changed or deleted employee code into every row that belongs to the employee
// outside his employee record: his transfer, family and qualification rows, his evaluation
// results and his place in the search list (personnel file), his per-person wage and revision rows (wage file), his
// evaluations and the evaluations he made (evaluation file) and his bonus rows (bonus file),
// the companion files when they are there. The personnel store calls it when the employee
// record changes or deletes a code, inside its own transaction.
//
//   company::CodeCarrier carrier(db, company::openFolderName());   // outside any transaction
//   sql::Transaction t(db);
//   company::carryEmployeeCode(carrier, "000012", "000099", "山田太郎");
//   ... the employee record's own row ...
//   t.commit();
#include "company/codeCarryOver.h"

namespace company {

// Every column that holds an employee's code, in the order they are followed: the personnel
// tables, the wage file's per-person tables (the two revision tables keep the name beside the
// code), the evaluation file (an evaluator named in another employee's rows is blanked on a
// removal, never the other employee's rows deleted) and the bonus file.
const QVector<CodeColumn>& employeeCodeColumns();

// Rewrites the code `from` to `to` in every column of the list, and the employee's name beside
// it where a table keeps it. One transaction (a savepoint inside the caller's); throws Failure
// with nothing changed. Returns the number of rows rewritten.
int carryEmployeeCode(const CodeCarrier& carrier, const QString& from, const QString& to, const QString& name);
// Deletes the employee's rows from every table of the list and blanks him where he is named
// as the evaluator of another employee; alike.
int removeEmployeeCode(const CodeCarrier& carrier, const QString& code);

}  // namespace company
