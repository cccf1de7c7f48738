#pragma once
// Transfer history (異動テーブル): one row per employee and transfer date, giving the reason,
// category, division, section, position, job type, course, grade, pay step and evaluation from
// that date on. The column order is part of the format: the per-person wage decision writes
// rows by position, and the first column is a row number nobody writes.
#include "company/choiceRefusals.h"
#include "platform/codeList.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <utility>

namespace personnel::transfer {

// The seven choice lists of the transfer form, in the order of its combos.
enum Choice { Reason, Category, Division, Section, Position, JobType, Course, ChoiceCount };

struct ChoiceMaster {
    QString master;        // the master table
    QString nameColumn;    // its name column, also the transfer column the Code goes to
    bool dateEffective;    // offered by 設定年月日
    QString emptyMessage;  // shown when no row is offered for the date
};
const ChoiceMaster& choiceMaster(Choice c);

// Every row of the list's master, in numeric order of Code.
CodeList fullList(const QSqlDatabase& db, Choice c);
// The codes offered for a transfer date: those with a row whose 設定年月日 is on or before it,
// once each, named by the row in force at the date (company::namesInForceTable); sections only
// of the given division. The reason list has no date and is the full list.
CodeList listOn(const QSqlDatabase& db, Choice c, const QDate& date, const QString& division = {});
// The names a stored row shows at its date: every code of the master (sections of the given
// division) once, named by the same rule, a code whose rows all come later by the earliest.
CodeList namesOn(const QSqlDatabase& db, Choice c, const QDate& date, const QString& division = {});
// The list as its refusals name it: the item, the master menu's button of its master, the
// section's check in 入力項目設定, and the reason the program gives the reason master itself.
company::ListedItem listedItem(Choice c);
// Whether the list's master holds nothing that the form could store: no row at all, whatever its
// date (a master whose rows all come after a transfer date is not empty), and for the reasons no
// row but the per-person wage decision's. Throws Failure.
bool masterHasNoChoice(const QSqlDatabase& db, Choice c);

// One row as the form writes it; empty texts are stored as null.
struct Row {
    QDate date;  // 異動日
    QString reason, category, division, section, position, jobType, course;
    QString grade, payStep, evaluation, comment;
};

// The form's list of an employee's rows (the thirteen named columns), newest first; bind the
// employee code.
QString listStatement();
// Whether the employee has a stored row on the date.
bool dateTaken(const QSqlDatabase& db, const QString& employee, const QDate& date);
// 号俸 and 評語 for a new row: those of the row in force on the day before its date when that
// row has the same grade; otherwise empty (the pay step of another grade does not apply).
std::pair<QString, QString> carriedPayStep(const QSqlDatabase& db, const QString& employee, const QDate& date,
                                           const QString& grade);
// Writes inside the caller's transaction; throw Failure on failure. The row of an update or
// delete is the employee's row with the stored 異動日 value as read; anything but exactly one
// such row is an error.
void insertRow(const QSqlDatabase& db, const QString& employee, const Row& row);
void updateRow(const QSqlDatabase& db, const QString& employee, const QVariant& storedDate, const Row& row);
void deleteRow(const QSqlDatabase& db, const QString& employee, const QVariant& storedDate);

}  // namespace personnel::transfer
