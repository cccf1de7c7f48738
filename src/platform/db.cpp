#include "platform/db.h"

#include <QDate>
#include <QHash>
#include <QSqlError>
#include <QSqlRecord>

namespace sql {
namespace {

QHash<QString, int>& depths() {
    static QHash<QString, int> d;
    return d;
}

}  // namespace

Failure failure(const QString& driverText, const QString& statement) {
    return Failure(QStringLiteral("データベースの処理に失敗しました。"),
                   statement.isEmpty() ? driverText : driverText + QStringLiteral("\n") + statement);
}

// Back quotes, not double quotes: SQLite takes a double-quoted name that matches no column for
// a text literal, so a misspelt or missing column would silently read as its own name.
QString ident(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

QString ident(const QString& schema, const QString& name) { return ident(schema) + QLatin1Char('.') + ident(name); }

QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement)) throw failure(q.lastError().text(), statement);
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
    if (!q.exec()) throw failure(q.lastError().text(), statement);
    return q;
}

QVariant scalar(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q = exec(db, statement, binds);
    if (q.next()) return q.value(0);
    return {};
}

int execCount(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    return exec(db, statement, binds).numRowsAffected();
}

bool tableExists(const QSqlDatabase& db, const QString& table, const QString& schema) {
    if (!schema.isEmpty()) {
        return scalar(db,
                      QStringLiteral("SELECT count(*) FROM ") + ident(schema, QStringLiteral("sqlite_master")) +
                          QStringLiteral(" WHERE type IN ('table','view') AND name = ?"),
                      {table})
                   .toInt() > 0;
    }
    QSqlQuery list = exec(db, QStringLiteral("PRAGMA database_list"));
    QStringList schemas;
    while (list.next()) schemas << list.value(1).toString();
    for (const QString& s : schemas)
        if (tableExists(db, table, s)) return true;
    return false;
}

QStringList columns(const QSqlDatabase& db, const QString& table, const QString& schema) {
    QStringList out;
    const QString pragma = schema.isEmpty()
                               ? QStringLiteral("PRAGMA table_info(") + ident(table) + QStringLiteral(")")
                               : QStringLiteral("PRAGMA ") + ident(schema) + QStringLiteral(".table_info(") +
                                     ident(table) + QStringLiteral(")");
    QSqlQuery q = exec(db, pragma);
    while (q.next()) out << q.value(1).toString();
    return out;
}

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    int& depth = depths()[db_.connectionName()];
    if (depth == 0) {
        exec(db_, QStringLiteral("BEGIN"));
    } else {
        savepoint_ = QStringLiteral("guard%1").arg(depth);
        exec(db_, QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    ++depth;
}

Transaction::~Transaction() {
    if (!done_) rollback();
    int& depth = depths()[db_.connectionName()];
    if (--depth <= 0) depths().remove(db_.connectionName());
}

void Transaction::rollback() {
    done_ = true;
    QSqlQuery q(db_);
    if (savepoint_.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        // Undoes the inner step's work and leaves the outer transaction open.
        q.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
        q.exec(QStringLiteral("RELEASE ") + savepoint_);
    }
}

void Transaction::commit() {
    if (done_) return;
    QSqlQuery q(db_);
    const QString statement = savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_;
    if (!q.exec(statement)) {
        const QString why = q.lastError().text();
        rollback();
        throw failure(why, statement);
    }
    done_ = true;
}

bool inTransaction(const QSqlDatabase& db) { return depths().value(db.connectionName()) > 0; }

QVariant dateValue(const QDate& d) {
    if (!d.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return d.toString(Qt::ISODate);
}

QString prefixPattern(const QString& prefix) {
    QString p = prefix;
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p + QLatin1Char('%');
}

QVariant textOrNull(const QVariant& value) {
    if (value.isNull() || value.toString().isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return value;
}

}  // namespace sql
