#pragma once
// Small helpers of the personnel record writers.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace personnel {

// Runs an UPDATE or DELETE meant for exactly one row; throws Failure when it changed another
// number of rows (inside the caller's transaction, which then rolls back).
void execOneRow(const QSqlDatabase& db, const QString& statement, const QVariantList& binds);

}  // namespace personnel
