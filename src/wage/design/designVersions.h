#pragma once
// Date-effective design rows: every design table keeps versions per item (基本給名称) and
// 基準日, and the version in force at a date is the one with the latest 基準日 on or before it.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace wage::design {

struct CopyOrder {
    QString orderBy = QStringLiteral("ID");  // the order the rows are copied in (SQL, program text)
    bool firstRowOnly = false;               // copy only the first row of the earlier version
};

// Whether the table has rows of the item at the date.
bool hasVersionAt(const QSqlDatabase& db, const QString& table, const QString& item, const QDate& date);
// Whether the table has rows of the item on or before the date (a version in force there).
bool hasVersionOnOrBefore(const QSqlDatabase& db, const QString& table, const QString& item, const QDate& date);
// Copies the item's latest version before the date to the date with one INSERT ... SELECT,
// when the table has no row of the item at the date; every column but the counter keeps its
// value, 基準日 becomes the date. Returns the number of rows copied (0 when a version is
// there already or none lies before the date). Run it inside the caller's transaction.
int carryVersionForward(const QSqlDatabase& db, const QString& table, const QString& item, const QDate& date,
                        const CopyOrder& order = {});

}  // namespace wage::design
