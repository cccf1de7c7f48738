#pragma once
// The registries of reference dates, one per work mode (Design and AddChange share one and
// tell their rows apart by 設計の内容). Each row is a reference date with the dates at which
// ages, lengths of service and family members' ages are computed.
#include "company/snapshot.h"
#include "wage/intake/wageState.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace wage::intake {

struct Registry {
    QString table;
    QString contentColumn;  // the registry's text column after the four dates
    QString content;        // what a registration of the mode writes there (empty: nothing)
    bool listByContent;     // the list offers only the rows holding `content`
    bool needsEarlierDesign;  // a new date needs a "賃金設計" date before it
    bool familyDateShown;     // the intake asks for the family-age date
    QString caption;          // status-bar panel 2 before the date (empty: no caption, no menu)
};

// The registry of a mode (not None).
const Registry& registryOf(WorkMode mode);

// Which transfer row the snapshot of a mode takes: strictly before the reference date in the
// revision work, on or before it in every other.
company::snapshot::Cutoff cutoffOf(WorkMode mode);

struct RegisteredDate {
    QDate reference;
    QDate age;
    QDate service;
    QDate familyAge;
    QString content;
};

// The condition "column lies on the day" and its two values, so that a stored date with a
// time of day matches too and an index on the column still serves.
QString onDay(const QString& column);
QVariantList dayValues(const QDate& day);

// The dates the intake's list offers for the mode, oldest first. Throws Failure.
QVector<RegisteredDate> offeredDates(const QSqlDatabase& db, WorkMode mode);
// The mode's registry rows of one day (for Design and AddChange whatever their content).
QVector<RegisteredDate> rowsOn(const QSqlDatabase& db, WorkMode mode, const QDate& day);
// Whether the day is registered anywhere in the mode's table (both contents for Design and
// AddChange).
bool isRegistered(const QSqlDatabase& db, WorkMode mode, const QDate& day);
// Whether a "賃金設計" date lies strictly before the day.
bool hasEarlierDesignDate(const QSqlDatabase& db, const QDate& day);
// Adds the mode's row for a new date (the content column as the mode writes it).
void registerDate(const QSqlDatabase& db, WorkMode mode, const RegisteredDate& row);

// The intake's rules for a new reference date of a mode.
enum class NewDateCheck {
    Taken,
    AlreadyRegistered,  // the day is registered in the mode's table already
    NoEarlierDesign,    // the mode needs a "賃金設計" date before the day, and there is none
};
NewDateCheck checkNewDate(const QSqlDatabase& db, WorkMode mode, const QDate& day);

// Takes a new date in: builds the snapshot as of the reference date with the row's calculation
// dates and, when it holds an employee in service, registers the row; both in one transaction
// (joining the caller's). Returns the number of employees in the snapshot (0: nothing is
// registered). The caller has checked the date with checkNewDate. Throws Failure.
int takeInNewDate(const QSqlDatabase& db, WorkMode mode, const RegisteredDate& row);

}  // namespace wage::intake
