#pragma once
// The grid of the record forms: a list that holds the rows of the form's
// record set in the same order, with the masters' names in place of the codes. Its current row
// follows the record set, choosing a row moves the record set, and whenever the record set is
// read again the list is read again with it.
#include <QString>
#include <QVector>
#include <utility>

class QTableView;
class Recordset;

// visibleColumns: the list's columns to show with their widths in twips; the others are hidden.
// The list may be the record set itself (the employee record's list of employees).
void bindRecordGrid(QTableView* grid, Recordset* list, Recordset* primary,
                    const QVector<std::pair<QString, int>>& visibleColumns);
