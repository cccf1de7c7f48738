#pragma once
// The personnel lists as spreadsheets: one sheet with a heading row and one row per record,
// column for column as the list's rows hold them. Codes stay text; dates are written as the
// text "yyyy年M月d日".
#include "platform/spreadsheet.h"

#include <QSqlDatabase>
#include <QString>

namespace personnel::sheets {

// The employees of the selection (or the one with the code) in 30 columns; the headings of
// the five free items are their titles in the company information. Throws Error.
spreadsheet::Workbook employees(const QSqlDatabase& db, const QString& oneCode = {});
// Their family members in 10 columns, or their qualifications in 5. Throws Error.
spreadsheet::Workbook family(const QSqlDatabase& db, const QString& oneCode = {});
spreadsheet::Workbook qualifications(const QSqlDatabase& db, const QString& oneCode = {});

}  // namespace personnel::sheets
