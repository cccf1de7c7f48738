#pragma once
// Small helpers over Qt SQL: identifier quoting, statements that throw on failure, and the
// transaction guard. Values are always bound, never spliced into SQL text.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <stdexcept>

namespace sql {

// A failed statement; what() holds the driver's text and the statement.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Quotes a table or column name that comes from the program itself: `name`, with inner
// back quotes doubled (a missing column is then an error, never a text literal). Never use
// it for values.
QString ident(const QString& name);
// schema.table, both quoted (`kihon`.`履歴書テーブル`).
QString ident(const QString& schema, const QString& name);

// Prepares and runs a statement with positional (?) bindings; throws Error on failure.
QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});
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
// Nested guards on one connection join the outer transaction (only the outermost commits).
class Transaction {
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // Throws Error when the commit fails (the transaction is then rolled back).
    void commit();

private:
    QSqlDatabase db_;
    bool outer_ = false;
    bool done_ = false;
};

// Whether a transaction guard is open on the connection.
bool inTransaction(const QSqlDatabase& db);

// Text of a QDate as stored (ISO "YYYY-MM-DD"); null QVariant for an invalid date.
QVariant dateValue(const QDate& d);
// A stored date (ISO text, or "YYYY-MM-DD HH:MM:SS") as QDate; invalid when empty.
QDate toDate(const QVariant& v);

}  // namespace sql
