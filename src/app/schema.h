#pragma once
// The layout of every table of every company database, held as data. Creating a new company,
// the upgrade at opening and the test fixtures all build their tables from it.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace schema {

// The current layout's version, recorded in PRAGMA user_version of every company file.
int version();

enum class Database { Personnel, Wage, Evaluation, Bonus };

// Column types and how they are declared in SQLite:
//   Text(n) -> TEXT (with a CHECK on the length where the program relies on refusing longer
//   values), Memo -> TEXT, Integer / Short / Byte -> INTEGER, Counter -> INTEGER PRIMARY KEY
//   AUTOINCREMENT, Currency -> NUMERIC (yen, see Money), Single / Double -> REAL,
//   DateTime -> TEXT (ISO "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"), Bit -> INTEGER (0 / 1).
enum class Type { Text, Memo, Integer, Short, Byte, Counter, Currency, Single, Double, DateTime, Bit };

struct Column {
    QString name;
    Type type = Type::Text;
    int size = 0;              // characters of a Text column (0 = unbounded)
    bool checkLength = false;  // the database refuses a longer value
};

enum class Kind {
    Persistent,  // must exist in the company database
    Snapshot,    // work table that builds empty and refill (exists in every company)
};

struct Table {
    QString name;
    QVector<Column> columns;   // in their fixed order
    Kind kind = Kind::Persistent;
    QStringList primaryKey;    // empty: none besides a Counter column
    QString createdBy;         // e.g. "upgrade" for the tables the wage-database upgrade makes
};

// Every table of a database, in creation order.
const QVector<Table>& tables(Database db);
// A table by its exact name, or nullptr.
const Table* find(Database db, const QString& name);

// The CREATE TABLE statement of a table (in the given schema, "main" when empty).
QString createStatement(const Table& t, const QString& schemaName = {});

// Creates a new database file with every table of the database, the rows that must exist
// from the start, and the version. Throws sql::Error on failure; the file must not exist.
void createDatabaseFile(const QString& path, Database db);

}  // namespace schema
