#pragma once
// Small helpers over Qt SQL: identifier quoting, statements that throw on failure, and the
// transaction guard. Values are always bound, never spliced into SQL text.
#include "platform/errors.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <map>
#include <memory>

namespace sql {

// Why the database engine refused, as far as the user can act on it.
enum class Cause {
    Other,         // anything else (a fault of the program, a value the engine refused)
    ReadOnly,      // the file or its folder may not be written (read-only, no permission)
    DiskFull,      // no room left on the disk (or the file reached the largest size allowed)
    InUse,         // another program holds the file locked
    IoError,       // the disk or the network failed while reading or writing
    Damaged,       // the file is damaged
    NotADatabase,  // the file is not a database
    CannotOpen,    // the file cannot be opened (missing, or in a place that cannot be reached)
    MissingTable,  // a table or column the program needs is not in the file
};
// The cause of an engine result code (primary or extended) with the system's error number
// behind it (0 when unknown) and the engine's message.
Cause causeOf(int resultCode, int systemError = 0, const QString& engineMessage = {});
// What the user reads of a cause: what happened and what to do, in Japanese.
QString causeText(Cause cause);
// Whether the cause lies in the database files or the disk that holds them (read-only, full,
// in use, damaged, ...), not in the data worked on nor in the program.
bool liesInTheFiles(Cause cause);

// A failure of the database engine: its summary is the cause's text (on a connection, with the
// files it lies in named), its detail the engine's message, its codes and the statement (for
// support; never in the message's main text).
class DatabaseFailure : public Failure {
public:
    DatabaseFailure(Cause cause, const QString& detail) : DatabaseFailure(cause, causeText(cause), detail) {}
    DatabaseFailure(Cause cause, const QString& summary, const QString& detail) : Failure(summary, detail), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// The failure of a statement or an opening on a connection: the cause is read from the error
// and from the connection's engine handle (its extended code and the system's error number).
// A cause that lies in the files names them, as the opening of a company does: for a refused
// write the files or folders (where the journal is made) that may not be written; else the
// files the failure most likely concerns (for a full disk those the transaction writes, for a
// file in use those it had not locked yet), all files of the connection where that tells none.
DatabaseFailure failure(const QSqlDatabase& db, const QSqlError& error, const QString& statement = {});
// A failure that the engine did not report (a connection that is not open): the summary the
// user reads, with the text as its detail.
Failure failure(const QString& detail, const QString& statement = {});

// Quotes a table or column name that comes from the program itself: `name`, with inner
// back quotes doubled (a missing column is then an error, never a text literal). Never use
// it for values.
QString ident(const QString& name);
// schema.table, both quoted (`kihon`.`履歴書テーブル`).
QString ident(const QString& schema, const QString& name);

// Prepares and runs a statement with positional (?) bindings; throws Failure on failure, and
// Refusal (running nothing) when a bound text holds half of a surrogate pair
// (text::hasLoneSurrogate), which the database could not keep as it is.
QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});
// A forward pass over the rows of a query read straight from the database engine, for lists
// of hundreds of thousands of values where a QVariant per value would cost more than the
// query: a value is read as the number or text the engine holds. Binding and failures are as
// for exec(). The reader must end before its connection closes.
//
//   sql::RowReader rows(db, "SELECT code, amount FROM t WHERE day < ?", {day});
//   while (rows.next()) use(rows.text(0), rows.isNull(1) ? 0 : rows.integer(1));
class RowReader {
public:
    RowReader(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    // Steps to the next row; false after the last. Throws Failure.
    bool next();

    enum class Type { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
    Type type(int column) const;
    bool isNull(int column) const { return type(column) == Type::Null; }
    // The value as an integer or a real number (a text is converted as the engine converts it).
    qint64 integer(int column) const;
    double real(int column) const;
    // The value as text (empty for NULL).
    QString text(int column) const;
    // The value as UTF-8 text, valid until the next step (empty for NULL).
    QByteArrayView utf8(int column) const;
    // The value as exec()'s QSqlQuery gives it: qlonglong, double, QString or QByteArray, and a
    // null QString for NULL.
    QVariant value(int column) const;

private:
    struct Statement;
    std::unique_ptr<Statement> statement_;
};

// A statement prepared once and run many times with positional (?) bindings: the rows of a
// batch go through one preparation. Binding and failures are as for exec().
//
//   sql::Prepared insert(db, "INSERT INTO t (code, amount) VALUES (?, ?)");
//   for (const Row& r : rows) insert.run({r.code, r.amount});
class Prepared {
public:
    Prepared(const QSqlDatabase& db, const QString& statement);
    // Runs the statement with the values; returns the number of rows it changed. Throws Failure.
    int run(const QVariantList& binds);

private:
    QSqlDatabase db_;
    QSqlQuery query_;
    QString statement_;
};

// An INSERT of several rows in one statement run ("INSERT INTO t (...) VALUES (?, ?), (?, ?)"),
// prepared once for each number of rows: fewer statement runs than one per row, where each run
// costs more than a row. Binding and failures are as for exec().
//
//   sql::PreparedRows insert(db, "INSERT INTO t (code, amount) VALUES ", "(?, ?)");
//   insert.run(2, {"a", 1, "b", 2});
class PreparedRows {
public:
    PreparedRows(const QSqlDatabase& db, const QString& head, const QString& row);
    // Inserts `rows` rows (at least one), the values of each row in turn; returns the number of
    // rows it added. Throws Failure.
    int run(int rows, const QVariantList& binds);

private:
    QSqlDatabase db_;
    QString head_, row_;
    std::map<int, Prepared> prepared_;
};

// The row writer by column name: INSERT INTO table (columns) VALUES (?, ...), the table and
// each column quoted with ident() and one value bound for each column, in order. With a
// schema the table is qualified by it. Run it through exec() or, for many rows, Prepared.
QString insertStatement(const QString& table, const QStringList& columns, const QString& schema = {});
// Adds one row: the columns named, their values bound in the same order. Returns the new row's
// rowid. Throws Failure.
QVariant insertRow(const QSqlDatabase& db, const QString& table, const QStringList& columns, const QVariantList& values,
               const QString& schema = {});

// Runs a statement and returns the first column of its first row (null QVariant when no row).
QVariant scalar(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});
// Runs a statement and returns the number of rows it changed.
int execCount(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});

// Whether a table (or view) is reachable by its plain name through the connection: in main,
// temp or any attached schema. With a schema, only there.
bool tableExists(const QSqlDatabase& db, const QString& table, const QString& schema = {});
// Column names of a table in their stored order (empty when the table does not exist).
QStringList columns(const QSqlDatabase& db, const QString& table, const QString& schema = {});

// Begins a transaction on construction; rolls back in the destructor unless commit() ran.
// A guard opened while another is open on the same connection is a savepoint: its commit
// keeps its work for the outer transaction to commit; ending without commit() rolls back its
// own work only, so an outer commit never stores half of an inner step.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Throws Failure when the commit fails (the transaction or savepoint is then rolled back).
    void commit();

private:
    void rollback();

    QSqlDatabase db_;
    QString savepoint_;  // empty for the outermost guard
    bool done_ = false;
};

// Whether a transaction guard is open on the connection.
bool inTransaction(const QSqlDatabase& db);
// Whether a statement of the connection is part-way through its rows (a query still read).
bool hasStatementInProgress(const QSqlDatabase& db);

// A LIKE pattern matching the texts that begin with the prefix, in which "%", "_" and the
// backslash stand for themselves (use it with ESCAPE '\').
QString prefixPattern(const QString& prefix);

// Adds to an open connection the functions the program's statements call: reading_key(text),
// the comparison key of a kana reading (text::readingKey; NULL stays NULL). Throws Failure.
void addFunctions(const QSqlDatabase& db);
// The condition that the reading in a column begins with what was typed, whatever kana kind and
// width either side uses (compared by text::readingKey, "%" and "_" typed standing for
// themselves), on a connection with addFunctions; bind readingPrefix(typed) for its "?".
//
//   where << sql::readingBeginsWith(QStringLiteral("r.フリガナ"));
//   binds << sql::readingPrefix(typed);
QString readingBeginsWith(const QString& column);
QString readingPrefix(const QString& typed);

// A date as a bound value: ISO text "YYYY-MM-DD", or NULL for an invalid date.
QVariant dateValue(const QDate& d);
// A value to bind where an empty text is stored as NULL: null or empty text gives NULL, any
// other value is bound as it is.
QVariant textOrNull(const QVariant& value);
// The text of a value read from a column: empty (null) for NULL.
QString text(const QVariant& value);

}  // namespace sql
