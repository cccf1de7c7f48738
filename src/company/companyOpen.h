#pragma once
// Opening a company: the wage database becomes gWageConnection with the personnel database
// attached, the link check proves that every personnel table is reached from it, and the
// wage database is brought to the current layout.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace company {

// The connection name of company::connection().
inline const char* const kWageConnectionName = "gWageConnection";

// The personnel tables every screen reaches through company::connection(), in the order they are
// checked: every table of the schema's personnel database (the seven personnel tables, the 27
// masters and the evaluation results), in its order.
const QStringList& linkedPersonnelTables();

// The link check on a connection whose personnel database is attached: every linked table
// must exist in the attached file and must not also exist in the wage file, where it would
// hide the personnel table. Returns "" when all are reached, else the first failing table,
// " : " and the reason.
QString checkLinkedTables(const QSqlDatabase& db);

enum class OpenResult {
    Opened,      // gWageConnection is open, the company is recorded as open
    LinkFailed,  // the personnel tables cannot be reached: the program must end
    Failed,      // anything else: no company is open, the choice can be made again
};

struct OpenOutcome {
    OpenResult result = OpenResult::Failed;
    // LinkFailed: the failing table and the reason, or for a missing personnel file the
    // description a missing wage file has; Failed: the failure's description (the company,
    // which file or folder, why and what to do).
    QString text;
    // Failed: the technical detail behind it (the engine's text), for the message's details.
    QString details;
};

// The opening of a company folder of the Data folder, up to the wage-database upgrade:
// panel 3 takes the folder name; a company that cannot be worked on fails before anything of it
// is opened or changed: its folder, every database file of it and the folder of SQLite's
// temporary files must be readable and writable with the program's rights; the company's lock
// is taken (a company another program holds fails); each database file must read as a database
// and give SQLite's write lock (not held by another program), and one that is missing, damaged
// or not a database is told with the way to put the company's backup back (restoreAdvice); the
// wage database is opened by
// its path and the personnel database attached;
// a file that is not this program's company database fails untouched
// (schema::foreignFileProblem); the link check; the upgrade, the fixed codes for a table of
// either file that has none (schema::fillEmptyFixedTables), and the mark for a file without
// it; then gWageConnection holds the connection and the company is recorded as open, holding
// its lock. After LinkFailed or Failed no connection and no lock is left and no company is
// open; panel 3 keeps the folder name. Shows nothing.
OpenOutcome openCompany(const QString& folderName);

}  // namespace company
