/*
 * Runs SQL on SQLite connections and turns engine errors into failures with a text for the user
 * and a technical detail. Statements go through Qt (exec, Prepared) or straight to the SQLite
 * handle (RowReader); both ways refuse broken text before binding and bind values alike. On an
 * error, the result code, the system error number and the message give a Cause, and the cause
 * decides the text and which database files it names. Transaction objects nest by a depth kept per
 * connection name, so they must end in the reverse order of their start.
 */
#include "platform/db.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace sql {
namespace {

// The number of living Transaction objects per connection name. The entry is removed when it
// reaches zero, so a missing one means no transaction.
QHash<QString, int>& depths() {
    static QHash<QString, int> d;
    return d;
}

}  // namespace

// The low byte of an extended code is the primary code: 778, a failed write, gives 10,
// SQLITE_IOERR. The system error number is looked at just for open and read or write errors, where
// SQLite's code alone does not tell a full disk from a missing permission.
Cause causeOf(int resultCode, int systemError, const QString& engineMessage) {
    const bool noRoom = systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
    const bool refused = systemError == EACCES || systemError == EPERM || systemError == EROFS;
    switch (resultCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return Cause::ReadOnly;
    case SQLITE_FULL: return Cause::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Cause::InUse;
    case SQLITE_CORRUPT: return Cause::Damaged;
    case SQLITE_NOTADB: return Cause::NotADatabase;
    case SQLITE_CANTOPEN:
        if (refused) return Cause::ReadOnly;
        if (noRoom) return Cause::DiskFull;
        return Cause::CannotOpen;
    case SQLITE_IOERR:
        // A write cut short by a full disk, a quota or the largest file size allowed.
        if (noRoom) return Cause::DiskFull;
        if (refused) return Cause::ReadOnly;
        return Cause::IoError;
    // SQLite uses this code for many kinds of SQL error, so the message has to tell a missing
    // table or column from the rest.
    case SQLITE_ERROR:
        // "no such table: t", "no such column: c", "table t has no column named c"
        if (engineMessage.startsWith(QLatin1String("no such table")) || engineMessage.startsWith(QLatin1String("no such column")) ||
            engineMessage.contains(QLatin1String(" has no column named ")))
            return Cause::MissingTable;
        return Cause::Other;
    default: return Cause::Other;
    }
}

// The first line says what happened and the lines after it what to do. textWithFiles cuts the text
// at the first line break to put file names between the two, so a new text must keep this form.
QString causeText(Cause cause) {
    switch (cause) {
    case Cause::ReadOnly:
        return QStringLiteral("データベースのファイルまたはそのフォルダが読み取り専用か、書き込む権限がないため、書き込めませんでした。\n"
                              "ファイルとフォルダへの書き込みが許可されているか確かめてください。");
    case Cause::DiskFull:
        return QStringLiteral("ディスクの空き容量が足りないため、書き込めませんでした。\n"
                              "不要なファイルを削除して空きを作ってから、やり直してください。");
    case Cause::InUse:
        return QStringLiteral("データベースのファイルをほかのプログラムが使用中のため、処理できませんでした。\n"
                              "そのプログラムを終了してから、やり直してください。");
    case Cause::IoError:
        return QStringLiteral("ディスクの読み書き中にエラーが発生しました。\n"
                              "ディスクやネットワークの接続を確かめてから、やり直してください。");
    case Cause::Damaged:
        return QStringLiteral("データベースのファイルが壊れています。\nバックアップからデータを戻してください。");
    case Cause::NotADatabase:
        return QStringLiteral("データベースではないファイルが置かれています。\nバックアップからデータを戻してください。");
    case Cause::CannotOpen:
        return QStringLiteral("データベースのファイルを開けませんでした。\nファイルがあるか、その場所に届くか確かめてください。");
    case Cause::MissingTable:
        return QStringLiteral("データベースに必要なテーブルまたは項目がありません。\nデータベースが古いか、壊れています。");
    case Cause::Other: break;
    }
    return QStringLiteral("データベースの処理に失敗しました。");
}

// A cause added later counts as lying in the files unless it is listed here.
bool liesInTheFiles(Cause cause) {
    switch (cause) {
    case Cause::Other:
    case Cause::MissingTable: return false;
    default: return true;
    }
}

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The database files of the connection (main and the attached ones; not the in-memory ones) a
// failure of the cause may lie in: for a full disk or a failed read or write, those its open
// transaction writes; for a file in use, those whose write lock it could not take yet; all of
// them where that leaves none or the cause tells nothing of it.
QStringList filesOf(sqlite3* handle, Cause cause) {
    QStringList all, writing, notWriting;
    // sqlite3_db_name returns null past the last database, which ends the loop.
    for (int i = 0; const char* schema = sqlite3_db_name(handle, i); ++i) {
        const char* file = sqlite3_db_filename(handle, schema);
        // In-memory and temporary databases have a null or empty file name.
        if (!file || !*file) continue;
        all << QString::fromUtf8(file);
        (sqlite3_txn_state(handle, schema) == SQLITE_TXN_WRITE ? writing : notWriting) << all.last();
    }
    const QStringList& likely = cause == Cause::InUse                                ? notWriting
                                : cause == Cause::DiskFull || cause == Cause::IoError ? writing
                                                                                     : all;
    return likely.isEmpty() ? all : likely;
}

// The cause's text with the files it lies in: what happened, which files (for a refused write
// the files and folders that may not be written, as the system tells it now, with its advice),
// and what to do.
QString textWithFiles(sqlite3* handle, Cause cause) {
    const QString general = causeText(cause);
    // Without a handle, or for a cause outside the files, the general text is returned unchanged.
    const QStringList paths = handle && liesInTheFiles(cause) ? filesOf(handle, cause) : QStringList();
    if (paths.isEmpty()) return general;
    const QString happened = general.section(QLatin1Char('\n'), 0, 0);
    if (cause == Cause::ReadOnly || cause == Cause::CannotOpen) {
        // The folder first: SQLite makes its journal there.
        QStringList problems, folders;
        for (const QString& path : paths) {
            const QString folder = QFileInfo(path).absolutePath();
            // Databases in the same folder would otherwise report the folder's problem once for
            // each file.
            if (!folders.contains(folder)) {
                folders << folder;
                if (QString p = files::writeProblem(folder, files::Entry::Folder); !p.isEmpty()) problems << p;
            }
            if (QString p = files::writeProblem(path, files::Entry::File); !p.isEmpty()) problems << p;
        }
        // When the check finds nothing wrong now, the text falls through to the plain list of file
        // names below.
        if (!problems.isEmpty()) return happened + QLatin1Char('\n') + files::joinProblems(problems);
    }
    const QString named = cause == Cause::ReadOnly ? QStringLiteral("ファイル「%1」に書き込めませんでした。")
                                                   : QStringLiteral("ファイル「%1」を処理できませんでした。");
    QStringList lines{happened};
    for (const QString& path : paths) lines << named.arg(shown(path));
    lines << general.section(QLatin1Char('\n'), 1);
    return lines.join(QLatin1Char('\n'));
}

// The failure of an engine call whose result code the caller has: the connection's extended
// code and system error number refine it when they belong to the same failure.
DatabaseFailure failureOf(sqlite3* handle, int resultCode, const QString& message, const QString& statement) {
    // The handle keeps the code of its latest failed call, which may be another one. With result
    // 10 and extended code 778 the low bytes agree and 778 is used; with extended code 5 the
    // result stays 10.
    int code = resultCode;
    int systemError = 0;
    if (handle) {
        const int extended = sqlite3_extended_errcode(handle);
        if ((extended & 0xff) == (resultCode & 0xff)) code = extended;
        systemError = sqlite3_system_errno(handle);
    }
    QString detail = message + QStringLiteral(" (SQLite %1").arg(code);
    if (systemError != 0) detail += QStringLiteral(", errno %1").arg(systemError);
    detail += QLatin1Char(')');
    if (!statement.isEmpty()) detail += QStringLiteral("\n") + statement;
    const Cause cause = causeOf(code, systemError, message);
    return DatabaseFailure(cause, textWithFiles(handle, cause), detail);
}

// Declared ahead because failure() below needs it before its definition further down.
sqlite3* openHandle(const QSqlDatabase& db);

}  // namespace

// Without a numeric code the handle is not asked and the error counts as SQLITE_ERROR. The message
// alone then decides between MissingTable and Other, and no file is named.
DatabaseFailure failure(const QSqlDatabase& db, const QSqlError& error, const QString& statement) {
    bool known = false;
    const int code = error.nativeErrorCode().toInt(&known);
    const QString message = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return failureOf(known ? openHandle(db) : nullptr, known ? code : SQLITE_ERROR, message, statement);
}

// For errors that do not come from the engine: the user sees the general text, and the detail
// carries the explanation.
Failure failure(const QString& detail, const QString& statement) {
    return Failure(causeText(Cause::Other), statement.isEmpty() ? detail : detail + QStringLiteral("\n") + statement);
}

// Back quotes, not double quotes: SQLite takes a double-quoted name that matches no column for
// a text literal, so a misspelt or missing column would silently read as its own name.
QString ident(const QString& name) {
    QString n = name;
    // A back quote inside the name is doubled, or it would end the quoted name early.
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

QString ident(const QString& schema, const QString& name) { return ident(schema) + QLatin1Char('.') + ident(name); }

namespace {

// SQLite would merge half a surrogate pair with the character after it: such a text is
// refused, never stored changed.
void refuseLoneSurrogates(const QVariantList& binds) {
    // Looks at values held as QString. RowReader, exec and Prepared::run call it before they bind
    // anything, so a refused text leaves the database untouched.
    for (const QVariant& value : binds)
        if (value.typeId() == QMetaType::QString && text::hasLoneSurrogate(value.toString()))
            throw Refusal(QStringLiteral("入力された文字列に使用できない文字が含まれているため、保存できません。"),
                          QStringLiteral("入力のエラー"));
}

// The engine's handle of an open connection of the SQLite driver (the driver uses the system's
// SQLite library, the one this program links); null when there is none.
sqlite3* openHandle(const QSqlDatabase& db) {
    const QVariant handle = db.isValid() && db.driver() ? db.driver()->handle() : QVariant();
    // The type name is checked before the cast below, because another driver's handle would be
    // read as the wrong pointer type.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    // The variant holds the pointer itself, so its data is a pointer to that pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

// For callers that cannot go on without a handle; openHandle returns null instead, which failure()
// can still report with.
sqlite3* handleOf(const QSqlDatabase& db) {
    sqlite3* h = openHandle(db);
    if (!h) throw failure(QStringLiteral("The connection is not an open SQLite connection."));
    return h;
}

// Whether the Qt driver binds the value as NULL: an empty QVariant, and a null text or byte
// array or an invalid date or time, as it tells them.
bool bindsAsNull(const QVariant& v) {
    // In Qt 6 isNull() does not look into the held value, so the switch asks the value itself. An
    // empty text that is not null stays a text and is stored as '', not as NULL.
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().isNull();
    case QMetaType::QByteArray: return v.toByteArray().isNull();
    case QMetaType::QDate: return !v.toDate().isValid();
    case QMetaType::QTime: return !v.toTime().isValid();
    case QMetaType::QDateTime: return !v.toDateTime().isValid();
    default: return false;
    }
}

// Binds a value as the Qt driver binds it.
int bindValue(sqlite3_stmt* s, int index, const QVariant& v) {
    // The index counts from 1, as SQLite numbers placeholders.
    if (bindsAsNull(v)) return sqlite3_bind_null(s, index);
    QString text;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(s, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone when the
        // function returns. The text bound at the end needs the same.
        return sqlite3_bind_blob(s, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: text = v.toDateTime().toString(Qt::ISODateWithMs); break;
    case QMetaType::QTime: text = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")); break;
    // A QDate comes here too, and QVariant writes it as ISO text such as "2018-12-10".
    default: text = v.toString(); break;
    }
    // The length is in bytes: two for each UTF-16 unit.
    return sqlite3_bind_text16(s, index, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

}  // namespace

// Owns the compiled statement. When the RowReader constructor throws, this member is already
// built, so its destructor still releases the statement; finalizing a null one does nothing.
struct RowReader::Statement {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    QString text;
    ~Statement() { sqlite3_finalize(stmt); }
};

RowReader::RowReader(const QSqlDatabase& db, const QString& statement, const QVariantList& binds)
    : statement_(std::make_unique<Statement>()) {
    refuseLoneSurrogates(binds);
    Statement* s = statement_.get();
    s->db = handleOf(db);
    s->text = statement;
    // The last argument is null, so where the text holds several statements the first is compiled
    // and the rest is ignored without an error.
    const int prepared = sqlite3_prepare16_v2(s->db, statement.utf16(), int(statement.size() * sizeof(QChar)), &s->stmt, nullptr);
    if (prepared != SQLITE_OK) throw failureOf(s->db, prepared, QString::fromUtf8(sqlite3_errmsg(s->db)), statement);
    for (int i = 0; i < binds.size(); ++i) {
        const int bound = bindValue(s->stmt, i + 1, binds[i]);
        if (bound != SQLITE_OK) throw failureOf(s->db, bound, QString::fromUtf8(sqlite3_errmsg(s->db)), statement);
    }
}

// Defined here because unique_ptr needs the complete Statement type to delete it, and that type is
// known in this file alone.
RowReader::~RowReader() = default;

// Has to return true before a column is read. An error halfway through the rows throws, so false
// means that the rows are complete.
bool RowReader::next() {
    const int rc = sqlite3_step(statement_->stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw failureOf(statement_->db, rc, QString::fromUtf8(sqlite3_errmsg(statement_->db)), statement_->text);
}

// The plain cast needs Type's enumerators to have the values of SQLite's own type codes.
RowReader::Type RowReader::type(int column) const { return Type(sqlite3_column_type(statement_->stmt, column)); }

// SQLite converts here: NULL reads as 0 and the text "12abc" as 12. Ask type() first where NULL
// and zero must be told apart.
qint64 RowReader::integer(int column) const { return sqlite3_column_int64(statement_->stmt, column); }

double RowReader::real(int column) const { return sqlite3_column_double(statement_->stmt, column); }

QString RowReader::text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_->stmt, column));
    // The byte count is read after sqlite3_column_text, which may convert the value; asked before,
    // it could be the length of another form. NULL gives a null QString.
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(statement_->stmt, column)) : QString();
}

// The view points into SQLite's memory and is not a copy. It ends with the next step, with a
// conversion of the same column or with the reader, so a caller that keeps the bytes must copy
// them.
QByteArrayView RowReader::utf8(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_->stmt, column));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(statement_->stmt, column)) : QByteArrayView();
}

QVariant RowReader::value(int column) const {
    switch (type(column)) {
    case Type::Integer:
        return integer(column);
    case Type::Real:
        return real(column);
    case Type::Blob: {
        const void* data = sqlite3_column_blob(statement_->stmt, column);
        return QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(statement_->stmt, column));
    }
    case Type::Text:
        return text(column);
    case Type::Null:
        break;
    }
    // NULL comes back as a null variant of text type: isNull() is true and toString() is empty.
    return QVariant(QMetaType::fromType<QString>());
}

QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    refuseLoneSurrogates(binds);
    QSqlQuery q(db);
    // Must be set before the query runs; Qt then need not keep rows already passed, and the caller
    // can read them only once, from first to last.
    q.setForwardOnly(true);
    if (!q.prepare(statement)) throw failure(db, q.lastError(), statement);
    // Qt counts positions from 0, unlike bindValue above. The query returned stands before its
    // first row, so the caller calls next() first.
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
    if (!q.exec()) throw failure(db, q.lastError(), statement);
    return q;
}

// Compiles the statement once for many runs; a mistake in the SQL shows here, before a value is
// bound.
Prepared::Prepared(const QSqlDatabase& db, const QString& statement) : db_(db), query_(db), statement_(statement) {
    query_.setForwardOnly(true);
    if (!query_.prepare(statement_)) throw failure(db_, query_.lastError(), statement_);
}

// Takes one value for each placeholder, in their order, and returns the number of rows changed.
int Prepared::run(const QVariantList& binds) {
    refuseLoneSurrogates(binds);
    for (int i = 0; i < binds.size(); ++i) query_.bindValue(i, binds[i]);
    if (!query_.exec()) throw failure(db_, query_.lastError(), statement_);
    return query_.numRowsAffected();
}

PreparedRows::PreparedRows(const QSqlDatabase& db, const QString& head, const QString& row)
    : db_(db), head_(head), row_(row) {}

// Repeats the row part in one statement: with a row of "(?, ?)" and rows = 3, the head is followed
// by three such groups and binds must hold six values, row after row.
int PreparedRows::run(int rows, const QVariantList& binds) {
    Q_ASSERT(rows > 0);
    // Statements are kept by row count, so batches of equal size reuse one and a shorter last
    // batch gets its own.
    auto made = prepared_.find(rows);
    if (made == prepared_.end())
        made = prepared_.try_emplace(rows, db_, head_ + QStringList(rows, row_).join(QStringLiteral(", "))).first;
    return made->second.run(binds);
}

// Names are quoted, while values stay placeholders, one for each column.
QString insertStatement(const QString& table, const QStringList& columns, const QString& schema) {
    QStringList names;
    for (const QString& c : columns) names << ident(c);
    return QStringLiteral("INSERT INTO ") + (schema.isEmpty() ? ident(table) : ident(schema, table)) +
           QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
           QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariant insertRow(const QSqlDatabase& db, const QString& table, const QStringList& columns, const QVariantList& values,
                   const QString& schema) {
    // Checked in debug builds only, so the caller answers for equal lengths.
    Q_ASSERT(columns.size() == values.size());
    return exec(db, insertStatement(table, columns, schema), values).lastInsertId();
}

// No row and a NULL value both give a null variant, so toBool() is false and toInt() is 0 in
// either case. Rows after the first are not read.
QVariant scalar(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q = exec(db, statement, binds);
    if (q.next()) return q.value(0);
    return {};
}

int execCount(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    return exec(db, statement, binds).numRowsAffected();
}

// Without a schema the databases of the connection are tried in turn; each inner call has a schema
// name, so the recursion goes one level deep. The name is compared with =, so its letter case must
// be that of the stored name.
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
        // SQLite refuses a BEGIN inside a transaction, so inner levels use savepoints: the second
        // object gets guard1, the third guard2.
        savepoint_ = QStringLiteral("guard%1").arg(depth);
        exec(db_, QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    // Raised after the statement has succeeded: if BEGIN throws, the destructor does not run and
    // would not take the count back.
    ++depth;
}

Transaction::~Transaction() {
    // Leaving the scope without a commit, as an exception does, undoes the work.
    if (!done_) rollback();
    int& depth = depths()[db_.connectionName()];
    // The depth falls here and not in commit, so inTransaction stays true until the object is
    // gone, and a Transaction begun before that would use a savepoint.
    if (--depth <= 0) depths().remove(db_.connectionName());
}

void Transaction::rollback() {
    // Set first, so the destructor does not roll back again. The results below are not checked, as
    // a destructor must not throw and SQLite may have rolled back by itself after a serious error.
    done_ = true;
    QSqlQuery q(db_);
    if (savepoint_.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        // Undoes the inner step's work and leaves the outer transaction open.
        q.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
        // ROLLBACK TO leaves the savepoint in place; RELEASE takes it away.
        q.exec(QStringLiteral("RELEASE ") + savepoint_);
    }
}

void Transaction::commit() {
    // A second commit, or one after a rollback, does nothing.
    if (done_) return;
    QSqlQuery q(db_);
    // RELEASE hands the inner work to the outer transaction. It is lasting only after the outer
    // COMMIT and is lost if the outer one rolls back.
    const QString statement = savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_;
    if (!q.exec(statement)) {
        // Built before the rollback, which would change the handle's error code and end the write
        // state that filesOf uses to pick the files.
        const DatabaseFailure why = failure(db_, q.lastError(), statement);
        rollback();
        throw why;
    }
    done_ = true;
}

// value() is used because the index operator would add an entry for each connection asked about.
bool inTransaction(const QSqlDatabase& db) { return depths().value(db.connectionName()) > 0; }

// Walks the connection's compiled statements; one is busy when it has been stepped but neither
// finished nor reset, such as a SELECT read halfway.
bool hasStatementInProgress(const QSqlDatabase& db) {
    sqlite3* h = handleOf(db);
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s))
        if (sqlite3_stmt_busy(s)) return true;
    return false;
}

// An invalid date becomes a null text, so the column receives NULL and not ''.
QVariant dateValue(const QDate& d) {
    if (!d.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return d.toString(Qt::ISODate);
}

QString prefixPattern(const QString& prefix) {
    QString p = prefix;
    // The backslash goes first; done later, it would double the backslashes added for % and _. The
    // typed text 5%_ becomes 5\%\_%, and an empty prefix becomes %, which fits any text but NULL.
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p + QLatin1Char('%');
}

namespace {

void readingKeyFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    // The text is fetched before its size, since this call may convert it to UTF-16. The size is
    // in bytes, hence the division by 2.
    const auto* units = static_cast<const char16_t*>(sqlite3_value_text16(arguments[0]));
    const QString key = text::readingKey(QString::fromUtf16(units, sqlite3_value_bytes16(arguments[0]) / 2));
    sqlite3_result_text16(context, key.utf16(), int(key.size() * sizeof(QChar)), SQLITE_TRANSIENT);
}

}  // namespace

// SQLite keeps functions per connection, so this must run on a connection before a statement there
// uses reading_key.
void addFunctions(const QSqlDatabase& db) {
    sqlite3* h = handleOf(db);
    // SQLITE_DETERMINISTIC promises the same key for the same text, which lets SQLite reuse
    // results and allow the function in an index; text::readingKey must keep that promise.
    const int rc = sqlite3_create_function_v2(h, "reading_key", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              nullptr, readingKeyFunction, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw failureOf(h, rc, QString::fromUtf8(sqlite3_errmsg(h)), QStringLiteral("reading_key"));
}

// The column goes into the SQL as given, so the caller quotes it. The placeholder takes the result
// of readingPrefix, whose backslashes fit the ESCAPE clause.
QString readingBeginsWith(const QString& column) {
    return QStringLiteral("reading_key(") + column + QStringLiteral(") LIKE ? ESCAPE '\\'");
}

QString readingPrefix(const QString& typed) { return prefixPattern(text::readingKey(typed)); }

// Blanks are kept as text and a number 0 stays 0; just null and empty values become NULL.
QVariant textOrNull(const QVariant& value) {
    if (value.isNull() || value.toString().isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    return value;
}

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

}  // namespace sql
