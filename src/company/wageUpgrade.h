#pragma once
// Brings a company's wage database up to the current layout at every opening: the tables an
// older file lacks are made and seeded, and the file's recorded version is raised.
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

namespace company {

// One table the upgrade makes when the file lacks it, and the older table (in the same
// database) whose rows it starts with; no source: the table starts with its own starting rows
// (the statement options) or empty.
struct UpgradeStep {
    QString table;
    QString source;
};
// The steps in their fixed order.
const QVector<UpgradeStep>& wageUpgradeSteps();

// Walks the steps on the connection's main database (the wage file). A table that exists is
// left untouched. A missing one is created from the schema and seeded in one transaction of
// its own: the source's rows are copied column by column by name in the new table's order
// (every column but the counter), values as they stand (amounts unrounded); a missing source
// counts as empty. Then each table of the file gets the indexes of the layout that it lacks
// (schema::Table::indexes), in a transaction of its own. The first failure rolls its step
// back and is thrown as Failure; the steps before it stay done and the later ones run at the
// next opening. Finally an older
// recorded version is raised to the current one, with the mark (schema::recordVersion); a
// file of the current version without the mark gets the mark alone. Returns the tables made.
QStringList upgradeWageDatabase(QSqlDatabase db);

}  // namespace company
