#pragma once
// Deleting a registered reference date of a work mode together with everything the mode's
// work stored under that date. The tables of each mode are held as data below.
#include "wage/intake/wageState.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace wage::intake {

// One table emptied of the rows of the date.
struct DatedTable {
    QString table;
    QString dateColumn;          // 基準日 unless said otherwise
    bool wageWorkTransfersOnly;  // 異動テーブル: only the rows the per-person wage work wrote
};

// The tables a mode's deletion empties, in order. For the revision work these are the
// tables that go only when the user chose to delete the transfer data too.
const QVector<DatedTable>& datedTables(WorkMode mode);
// The revision work's own tables, emptied whatever that choice.
const QVector<DatedTable>& revisionWorkTables();

struct DeletedRows {
    QString table;
    int rows = 0;
};

struct DeletionResult {
    bool registered = false;  // false: the date was not registered and nothing was deleted
    int registryRows = 0;     // registry rows removed
    QVector<DeletedRows> tables;  // every table emptied of the date, with its row count
    int total() const;
};

// Deletes the date's data of the mode and its registry rows in one transaction; refuses
// (deletes nothing, registered = false) when the mode's registry holds no row of the date.
// With transfersToo false the revision work keeps its transfer data and wage tables. Throws
// Failure after rolling everything back.
DeletionResult deleteReferenceDate(const QSqlDatabase& db, WorkMode mode, const QDate& day, bool transfersToo = true);

}  // namespace wage::intake
