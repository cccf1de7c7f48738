#pragma once
// The layout of every table of every company database, held as data. Creating a new company,
// the upgrade at opening and the test fixtures all build their tables from it; the screens
// build their scratch tables from the scratch layouts kept here as well.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace schema {

// The current layout's version, recorded in PRAGMA user_version of every company file.
int version();

enum class Database { Personnel, Wage, Evaluation, Bonus };

// Column types and how they are declared in SQLite:
//   Text(n) -> TEXT (with a CHECK on the length where the program relies on refusing longer
//   values), Memo -> TEXT, Integer / Short / Byte -> INTEGER, Counter -> INTEGER PRIMARY KEY
//   AUTOINCREMENT, Currency -> NUMERIC (yen, see Money), Single / Double -> REAL,
//   DateTime -> TEXT (ISO "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS"), Bit -> INTEGER (0 / 1,
//   DEFAULT 0: a flag nobody set reads false).
enum class Type { Text, Memo, Integer, Short, Byte, Counter, Currency, Single, Double, DateTime, Bit };

struct Column {
    QString name;
    Type type = Type::Text;
    int size = 0;              // characters of a Text column (0 = unbounded)
    bool checkLength = false;  // the database refuses a longer value
    QVariant defaultValue;     // DEFAULT of the column (null: none; Bit columns always 0)
};

enum class Kind {
    Persistent,  // must exist in the company database
    Snapshot,    // work table that builds empty and refill (exists in every company)
    Scratch,     // made and dropped again by one operation (see scratchTables())
};

struct Table {
    QString name;
    QVector<Column> columns;   // in their fixed order
    Kind kind = Kind::Persistent;
    QStringList primaryKey;    // empty: none besides a Counter column
    QString createdBy;         // e.g. "upgrade" for the tables the wage-database upgrade makes
    QVector<QStringList> unique;  // further column sets that no two rows may share
    QVector<QStringList> indexes; // column sets that reads look rows up by (an index each)
    QVector<QVariantMap> rows;    // rows a new table holds from the start (column -> value)
    // The starting rows are codes the program itself gives their meaning and no screen enters
    // (the fixed masters, the table-kind lists, the evaluation stage sets): a file whose table
    // has no row gets them at opening (fillEmptyFixedTables).
    bool fixedRows = false;
    QString variant;           // scratch tables only: which of several layouts of one name

    // Position of a column (0-based), or -1.
    int indexOf(const QString& column) const;
    QStringList columnNames() const;
};

// Every table of a database, in creation order.
const QVector<Table>& tables(Database db);
// A table by its exact name, or nullptr.
const Table* find(Database db, const QString& name);
// The names of every table of a database, in creation order.
QStringList tableNames(Database db);
// The most characters a text column holds: the size beyond which the database refuses a text
// (Column::size); 0 where it holds any length, or where the table has no such column.
int textLimit(Database db, const QString& table, const QString& column);

// The CREATE TABLE statement of a table (in the given schema, "main" when empty; "temp"
// makes a TEMP table).
QString createStatement(const Table& t, const QString& schemaName = {});
// Creates the table in the schema with its indexes and adds its starting rows. Throws Failure.
void createTable(const QSqlDatabase& db, const Table& t, const QString& schemaName = {});
// The CREATE INDEX IF NOT EXISTS statements of a table's indexes (Table::indexes), each
// named after the table and its columns.
QStringList indexStatements(const Table& t, const QString& schemaName = {});
// Creates the table's indexes that the schema lacks. Throws Failure.
void createIndexes(const QSqlDatabase& db, const Table& t, const QString& schemaName = {});
// Adds a table's starting rows (Table::rows). Throws Failure.
void insertStartingRows(const QSqlDatabase& db, const Table& t, const QString& schemaName = {});

// Gives each table of the database whose starting rows are fixed (Table::fixedRows) those rows
// when it holds no row at all, in one transaction: a file made before they came with every new
// company lacks them. A table holding any row is left as it is, whatever its rows. Throws
// Failure.
void fillEmptyFixedTables(const QSqlDatabase& db, Database which, const QString& schemaName = QStringLiteral("main"));

// Creates a new database file with every table of the database, the rows that must exist
// from the start, and the version and mark, in one transaction; the file is readable by its
// owner only from its creation on. Throws Failure on failure (no file is then left behind);
// the file must not exist.
void createDatabaseFile(const QString& path, Database db);

// The version recorded in a schema of an open connection (PRAGMA user_version).
int recordedVersion(const QSqlDatabase& db, const QString& schemaName = QStringLiteral("main"));
// Records the current version and this program's mark in a schema. Throws Failure.
void recordVersion(const QSqlDatabase& db, const QString& schemaName = QStringLiteral("main"));
// Records this program's mark only, the version left as it is. Throws Failure.
void recordMark(const QSqlDatabase& db, const QString& schemaName = QStringLiteral("main"));

// The mark of this program's company databases, recorded beside the version (PRAGMA
// application_id) when a file is created, upgraded or first opened by a program that marks.
qint32 applicationId();
// The mark recorded in a schema (0: none).
qint32 recordedApplicationId(const QSqlDatabase& db, const QString& schemaName = QStringLiteral("main"));
// Why the file attached under the schema is no company database of the kind, as the user's
// message naming `path`; empty when it is one. Refused: another program's mark, a file without
// any table (an empty file), and a file without the mark that lacks a table every file of the
// current layout holds (the tables the upgrade makes aside). Only reads. Throws Failure.
QString foreignFileProblem(const QSqlDatabase& db, const QString& schemaName, Database which, const QString& path);

// Scratch tables: made, filled, read and dropped by one operation of a screen, so they are
// no part of a company database. Their fixed layouts, in the wage database's naming; two
// names carry two layouts each, told apart by Table::variant:
//   CKojinbetsu   "persons" (person list of the pattern road) / "wageList" (the wage list)
//   Toukyuubetsu1 "paySteps" (one column per grade) / "evaluation" (one column per letter)
//   CBunpunenrei1 "age" / "service" (the band columns)
const QVector<Table>& scratchTables();
// A scratch layout by name (and variant where the name has several), or nullptr.
const Table* findScratch(const QString& name, const QString& variant = {});

// Scratch layouts whose column names are formed from a word or from item names that the
// program chooses (a classification word such as "性別" or "年齢", item names).
namespace scratch {
// CBunpunenrei2: ID, <row>Code, <row>名称, セット１..セット９, 全, 平均値, 最大値, 最小値.
Table bunpunenrei2(const QString& rowWord);
// CBunpunenrei3: ID, <row>Code, <row>.
Table bunpunenrei3(const QString& rowWord);
// CBunpunenrei4: ID, 社員Code, <row>名称, 金額.
Table bunpunenrei4(const QString& rowWord);
// CWariai: ID, Code, <word>名称, 基本給計平均, 手当計平均, 合計平均, 諸手当割合.
Table wariai(const QString& word);
// AAA: ID, one unbounded text column per item, 年齢.
Table aaa(const QStringList& itemColumns);
// CCC: ID, 統計賃金, one unbounded text column per item, 年齢.
Table ccc(const QStringList& itemColumns);
}  // namespace scratch

}  // namespace schema
