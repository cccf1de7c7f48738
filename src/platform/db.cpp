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

QString describe(const QSqlQuery& q, const QString& statement) {
    return q.lastError().text() + QStringLiteral("\n") + statement;
}

}  // namespace

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) {}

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
    if (!q.prepare(statement)) throw Error(describe(q, statement));
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
    if (!q.exec()) throw Error(describe(q, statement));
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
    outer_ = depth == 0;
    if (outer_) exec(db_, QStringLiteral("BEGIN"));
    ++depth;
}

Transaction::~Transaction() {
    int& depth = depths()[db_.connectionName()];
    --depth;
    if (outer_ && !done_) {
        QSqlQuery q(db_);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    if (depth <= 0) depths().remove(db_.connectionName());
}

void Transaction::commit() {
    if (done_) return;
    done_ = true;
    if (!outer_) return;
    QSqlQuery q(db_);
    if (!q.exec(QStringLiteral("COMMIT"))) {
        const QString why = q.lastError().text();
        QSqlQuery rb(db_);
        rb.exec(QStringLiteral("ROLLBACK"));
        throw Error(why);
    }
}

bool inTransaction(const QSqlDatabase& db) { return depths().value(db.connectionName()) > 0; }

QVariant dateValue(const QDate& d) {
    if (!d.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return d.toString(Qt::ISODate);
}

QDate toDate(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return {};
    return QDate::fromString(s.left(10), Qt::ISODate);
}

}  // namespace sql
