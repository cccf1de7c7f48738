/*
 * Turns table layouts held as data into SQLite statements, runs them on a caller's connection, and
 * judges whether an attached file belongs to the program. The layout lists are built once, on
 * first use, and lookups hand out references and pointers into them. Creating a file runs the
 * whole path: each table gets its CREATE TABLE, then its indexes, then its starting rows, and the
 * version and mark follow in the same transaction. Names go into the statements built here through
 * sql::ident, since SQLite can't bind an identifier as a value.
 */
#include "company/schema.h"

#include "company/schemaLayouts.h"
#include "platform/db.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <algorithm>
#include <QFileInfo>
#include <QUuid>

namespace schema {
namespace {

// The Counter text carries its own PRIMARY KEY clause because SQLite accepts AUTOINCREMENT only on
// the column itself. The return after the switch is reached only by a value outside the enum.
QString declaredType(Type t) {
    switch (t) {
    case Type::Text:
    case Type::Memo:
    case Type::DateTime: return QStringLiteral("TEXT");
    case Type::Integer:
    case Type::Short:
    case Type::Byte:
    case Type::Bit: return QStringLiteral("INTEGER");
    case Type::Counter: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Type::Currency: return QStringLiteral("NUMERIC");
    case Type::Single:
    case Type::Double: return QStringLiteral("REAL");
    }
    return QStringLiteral("TEXT");
}

// DEFAULT values are numbers the layouts themselves give, never outside input.
QString numberLiteral(const QVariant& v) {
    // Seventeen significant digits let a double survive the trip through text: 0.1 is written as
    // 0.10000000000000001. Other types are written as whole numbers.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return QString::number(v.toDouble(), 'g', 17);
    return QString::number(v.toLongLong());
}

// A text column of size 10 with checkLength becomes TEXT CHECK (length(name) <= 10); with size 0
// it is plain TEXT. A Bit column gets DEFAULT 0 whatever its defaultValue holds.
QString columnDefinition(const Column& c) {
    QString d = sql::ident(c.name) + QLatin1Char(' ') + declaredType(c.type);
    if (c.type == Type::Bit)
        d += QStringLiteral(" DEFAULT 0");
    else if (!c.defaultValue.isNull())
        d += QStringLiteral(" DEFAULT ") + numberLiteral(c.defaultValue);
    // SQLite's length() counts characters of a text, not bytes. A NULL still passes, because a
    // CHECK refuses only a false result.
    if (c.type == Type::Text && c.checkLength && c.size > 0)
        d += QStringLiteral(" CHECK (length(") + sql::ident(c.name) + QStringLiteral(") <= ") + QString::number(c.size) +
             QLatin1Char(')');
    return d;
}

QString identList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << sql::ident(n);
    return quoted.join(QLatin1Char(','));
}

QString qualified(const Table& t, const QString& schemaName) {
    return sql::ident(schemaName.isEmpty() ? QStringLiteral("main") : schemaName, t.name);
}

// The first call builds all four lists, whichever database is asked for. They stay unchanged until
// the program ends, so the pointers that find returns into them stay valid.
const QVector<Table>& cached(Database db) {
    static const QVector<Table> personnel = layout::personnelTables();
    static const QVector<Table> wage = layout::wageTables();
    static const QVector<Table> evaluation = layout::evaluationTables();
    static const QVector<Table> bonus = layout::bonusTables();
    switch (db) {
    case Database::Personnel: return personnel;
    case Database::Wage: return wage;
    case Database::Evaluation: return evaluation;
    case Database::Bonus: return bonus;
    }
    return wage;
}

}  // namespace

int version() { return 1; }

int Table::indexOf(const QString& column) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name == column) return i;
    return -1;
}

QStringList Table::columnNames() const {
    QStringList out;
    for (const Column& c : columns) out << c.name;
    return out;
}

const QVector<Table>& tables(Database db) { return cached(db); }

// The match is exact, case included. The cached list owns the table, so callers must not delete
// the result.
const Table* find(Database db, const QString& name) {
    for (const Table& t : tables(db))
        if (t.name == name) return &t;
    return nullptr;
}

// An unknown table and an unknown column both end at index -1 and give 0, the same answer as an
// unbounded column.
int textLimit(Database db, const QString& table, const QString& column) {
    const Table* t = find(db, table);
    const int i = t ? t->indexOf(column) : -1;
    if (i < 0) return 0;
    const Column& c = t->columns[i];
    return c.type == Type::Text && c.checkLength ? c.size : 0;
}

QStringList tableNames(Database db) {
    QStringList out;
    for (const Table& t : tables(db)) out << t.name;
    return out;
}

// Table-level constraints must follow all column definitions in SQLite. A key of 社員Code and 続柄
// adds one PRIMARY KEY clause over both, while each set in unique adds a UNIQUE clause of its own.
QString createStatement(const Table& t, const QString& schemaName) {
    QStringList parts;
    for (const Column& c : t.columns) parts << columnDefinition(c);
    // A table has either its counter or a declared key as its primary key, never both.
    Q_ASSERT(t.primaryKey.isEmpty() ||
             std::none_of(t.columns.begin(), t.columns.end(), [](const Column& c) { return c.type == Type::Counter; }));
    if (!t.primaryKey.isEmpty()) parts << QStringLiteral("PRIMARY KEY (") + identList(t.primaryKey) + QLatin1Char(')');
    for (const QStringList& u : t.unique) parts << QStringLiteral("UNIQUE (") + identList(u) + QLatin1Char(')');
    return QStringLiteral("CREATE TABLE ") + qualified(t, schemaName) + QStringLiteral(" (") +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Columns a row doesn't mention are left out of the INSERT, so they take their DEFAULT or NULL.
// Walking the table's columns keeps names and values in step.
void insertStartingRows(const QSqlDatabase& db, const Table& t, const QString& schemaName) {
    for (const QVariantMap& row : t.rows) {
        QStringList names;
        QVariantList values;
        for (const Column& c : t.columns) {
            if (!row.contains(c.name)) continue;
            names << c.name;
            values << row.value(c.name);
        }
        Q_ASSERT(names.size() == row.size());  // every value names a column of the table
        sql::insertRow(db, t.name, names, values, schemaName.isEmpty() ? QStringLiteral("main") : schemaName);
    }
}

// SQLite takes the schema on the index name and not on the table after ON, which it looks up in
// the index's own schema. Table T with columns A and B gives the index T_A_B; IF NOT EXISTS
// compares that name only, not the columns.
QStringList indexStatements(const Table& t, const QString& schemaName) {
    QStringList out;
    for (const QStringList& columns : t.indexes) {
        const QString name = t.name + QLatin1Char('_') + columns.join(QLatin1Char('_'));
        out << QStringLiteral("CREATE INDEX IF NOT EXISTS ") +
                   (schemaName.isEmpty() ? sql::ident(name) : sql::ident(schemaName, name)) + QStringLiteral(" ON ") +
                   sql::ident(t.name) + QStringLiteral(" (") + identList(columns) + QLatin1Char(')');
    }
    return out;
}

void createIndexes(const QSqlDatabase& db, const Table& t, const QString& schemaName) {
    for (const QString& statement : indexStatements(t, schemaName)) sql::exec(db, statement);
}

// The table must exist before its indexes and rows. No transaction is opened here, so a caller
// wanting all or nothing wraps the call, as createDatabaseFile does.
void createTable(const QSqlDatabase& db, const Table& t, const QString& schemaName) {
    sql::exec(db, createStatement(t, schemaName));
    createIndexes(db, t, schemaName);
    insertStartingRows(db, t, schemaName);
}

void fillEmptyFixedTables(const QSqlDatabase& db, Database which, const QString& schemaName) {
    sql::Transaction tx(db);
    for (const Table& t : tables(which)) {
        if (!t.fixedRows) continue;
        // EXISTS yields 0 or 1 and can stop at the first row, so a large table costs no full
        // count.
        const QString any = QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(schemaName, t.name) + QLatin1Char(')');
        if (sql::scalar(db, any).toInt() == 0) insertStartingRows(db, t, schemaName);
    }
    tx.commit();
}

// SQLite reports 0 for a file whose user_version was never set.
int recordedVersion(const QSqlDatabase& db, const QString& schemaName) {
    const QString pragma = QStringLiteral("PRAGMA ") + sql::ident(schemaName) + QStringLiteral(".user_version");
    return sql::scalar(db, pragma).toInt();
}

void recordVersion(const QSqlDatabase& db, const QString& schemaName) {
    // PRAGMA takes no bound value; the numbers are the program's own constants.
    const QString prefix = QStringLiteral("PRAGMA ") + sql::ident(schemaName);
    sql::exec(db, prefix + QStringLiteral(".user_version = ") + QString::number(version()));
    recordMark(db, schemaName);
}

void recordMark(const QSqlDatabase& db, const QString& schemaName) {
    sql::exec(db, QStringLiteral("PRAGMA ") + sql::ident(schemaName) + QStringLiteral(".application_id = ") +
                      QString::number(applicationId()));
}

// "CHNG": the program's own number among the file types SQLite files carry.
qint32 applicationId() { return 0x43484E47; }

// SQLite keeps application_id as a signed 32-bit number, so narrowing to qint32 loses nothing.
qint32 recordedApplicationId(const QSqlDatabase& db, const QString& schemaName) {
    return qint32(sql::scalar(db, QStringLiteral("PRAGMA ") + sql::ident(schemaName) + QStringLiteral(".application_id")).toLongLong());
}

// The order of the checks matters: another program's mark refuses at once, and a file without
// tables is refused even when it carries the right mark. Only an unmarked file has its tables
// compared with the layout.
QString foreignFileProblem(const QSqlDatabase& db, const QString& schemaName, Database which, const QString& path) {
    const QString refused = QStringLiteral("「%1」は本システムの会社のデータベースではないため開けません。").arg(QDir::toNativeSeparators(path));
    const qint32 mark = recordedApplicationId(db, schemaName);
    if (mark != 0 && mark != applicationId()) return refused + QStringLiteral("\n（別のプログラムのデータベースです。）");
    const QString master = sql::ident(schemaName, QStringLiteral("sqlite_master"));
    if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + master + QStringLiteral(" WHERE type = 'table'")).toInt() == 0)
        return refused + QStringLiteral("\n（テーブルが一つもありません。）");
    if (mark == applicationId()) return {};
    // A file written before the mark existed is taken when it has the current layout's tables.
    for (const Table& t : tables(which)) {
        // Tables with a createdBy may be absent from a file that hasn't been upgraded, so their
        // absence proves nothing.
        if (!t.createdBy.isEmpty()) continue;
        const bool present = sql::scalar(db,
                                         QStringLiteral("SELECT count(*) FROM ") + master +
                                             QStringLiteral(" WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                         {t.name})
                                 .toInt() > 0;
        // Here arg() applies to the second literal alone, so a "%1" within the path already placed
        // in refused stays untouched.
        if (!present) return refused + QStringLiteral("\n（テーブル「%1」がありません。）").arg(t.name);
    }
    return {};
}

void createDatabaseFile(const QString& path, Database which) {
    // Throwing before anything is created keeps the removal at the end from ever reaching a file
    // that was already there.
    if (QFileInfo::exists(path)) throw Failure(QStringLiteral("ファイルが既に存在します。"), path);
    // Personnel and wage data: readable by its owner only from the first byte (SQLite gives
    // its journal the same).
    QString why;
    if (!files::createPrivateFile(path, &why))
        throw Failure(QStringLiteral("データベースファイルを作成できませんでした。"), path + QStringLiteral(" : ") + why);
    const QString name = QStringLiteral("schema-create-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString failure;
    {
        // SQLite treats the empty file just made as a new database. The random connection name
        // avoids replacing a connection already registered with Qt.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            failure = db.lastError().text() + QStringLiteral("\n") + path;
        } else {
            try {
                // Declared inside the try block, the transaction object is gone before db.close()
                // runs, on success and on a throw alike.
                sql::Transaction tx(db);
                for (const Table& t : tables(which)) createTable(db, t);
                recordVersion(db);
                tx.commit();
            } catch (const Error& e) {
                failure = e.detail().isEmpty() ? e.text() : e.detail();
            }
            db.close();
        }
    }
    // Qt requires every QSqlDatabase copy to be gone before its connection is removed, hence the
    // inner block. Errors wait in failure until then, so the file is closed before it is deleted.
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        QFile::remove(path);
        throw Failure(QStringLiteral("データベースファイルを作成できませんでした。"), failure);
    }
}

const QVector<Table>& scratchTables() {
    static const QVector<Table> list = layout::scratchTableList();
    return list;
}

// With an empty variant the first layout of that name wins, so a name with two layouts needs its
// variant: CKojinbetsu with "wageList" skips the "persons" layout.
const Table* findScratch(const QString& name, const QString& variant) {
    for (const Table& t : scratchTables())
        if (t.name == name && (variant.isEmpty() || t.variant == variant)) return &t;
    return nullptr;
}

}  // namespace schema
