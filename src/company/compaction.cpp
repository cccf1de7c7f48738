#include "company/compaction.h"

#include "company/companyDb.h"
#include "company/companyFolders.h"
#include "company/companyState.h"

#include "platform/db.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace company {
namespace {

// How long the compaction waits for another program's write to end before it gives up.
constexpr int kWriterWaitMs = 3000;

CompactionHook& hook() {
    static CompactionHook h;
    return h;
}

QString realFile(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? QFileInfo(path).absoluteFilePath() : real;
}

// The schema under which the open company's connection holds the file ("main", "kihon"); empty
// when it does not hold it.
QString openCompanySchemaOf(const QString& path) {
    if (!isOpen()) return {};
    const QString target = realFile(path);
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("PRAGMA database_list"))) return {};
    while (q.next()) {
        const QString file = q.value(2).toString();
        if (!file.isEmpty() && realFile(file) == target) return q.value(1).toString();
    }
    return {};
}

// A file its owner made read-only is not compacted (the folder would allow the replacement).
bool isReadOnly(const QString& path) {
    const QFileInfo file(path);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !file.isWritable() || !(file.permissions() & anyWrite);
}

CompactResult failed(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return {CompactOutcome::Failed, error->text(), error->detail()};
    return {CompactOutcome::Failed, {}, QString::fromUtf8(e.what())};
}

// The open company's file is compacted in place through the company's own connection: SQLite's
// VACUUM rewrites it inside one transaction of the rollback journal, so a failure or a crash
// part-way leaves the file as it was, and the connection, the company's state and whatever the
// screens hold stay as they are.
CompactResult compactThroughCompanyConnection(const QString& schema, const QString& path) {
    const QSqlDatabase db = connection();
    // VACUUM cannot run inside a transaction or while a statement of the connection reads.
    if (sql::inTransaction(db) || sql::hasStatementInProgress(db)) return {CompactOutcome::InUse, {}, {}};
    if (isReadOnly(path)) return {CompactOutcome::ReadOnly, {}, {}};
    try {
        const QString check =
            sql::scalar(db, QStringLiteral("PRAGMA ") + sql::ident(schema) + QStringLiteral(".quick_check")).toString();
        if (check != QLatin1String("ok")) throw sql::DatabaseFailure(sql::Cause::Damaged, QStringLiteral("quick_check: ") + check);
        if (hook()) hook()(path);
        sql::exec(db, QStringLiteral("VACUUM ") + sql::ident(schema));
        return {CompactOutcome::Compacted, {}, {}};
    } catch (const sql::DatabaseFailure& e) {
        if (e.cause() == sql::Cause::InUse) return {CompactOutcome::Busy, {}, e.detail()};
        return failed(e);
    } catch (const std::exception& e) {
        return failed(e);
    }
}

}  // namespace

const QStringList& companyDatabaseSuffixes() {
    static const QStringList suffixes{QString::fromUtf8(kPersonnelSuffix), QString::fromUtf8(kWageSuffix),
                                      QStringLiteral("評価db"),          QStringLiteral("賞与db"),
                                      QStringLiteral("Hydcdb"),          QStringLiteral("Compdb")};
    return suffixes;
}

QStringList presentDatabaseFiles(const QString& folderName) {
    QStringList out;
    for (const QString& suffix : companyDatabaseSuffixes()) {
        const QString path = companyFile(folderName, suffix);
        if (QFileInfo(path).isFile()) out << path;
    }
    return out;
}

QString compactionWorkFile(const QString& path) { return path + QStringLiteral("wk"); }

bool databaseFileInUse(const QString& path) {
    const QString target = realFile(path);
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen() || db.driverName() != QLatin1String("QSQLITE")) continue;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA database_list"))) continue;
        while (q.next()) {
            const QString file = q.value(2).toString();
            if (!file.isEmpty() && realFile(file) == target) return true;
        }
    }
    return false;
}

CompactResult compactDatabase(const QString& path) {
    const QString work = compactionWorkFile(path);
    const QFileInfo left(work);
    if (left.exists() || left.isSymLink()) return {CompactOutcome::WorkFileExists, {}, {}};
    const QString schema = openCompanySchemaOf(path);
    if (!schema.isEmpty()) return compactThroughCompanyConnection(schema, path);
    // Replacing a file under an open connection would send that connection's later writes
    // into the replaced file, where they are lost: neither another connection of this program
    // nor another program may have it open.
    if (databaseFileInUse(path)) return {CompactOutcome::InUse, {}, {}};
    // The work file is made in the file's folder, and takes the file's place there.
    const QString folder = QFileInfo(path).absolutePath();
    const QString folderProblem = files::writeProblem(folder, files::Entry::Folder);
    if (!folderProblem.isEmpty()) return {CompactOutcome::Failed, folderProblem, {}};
    std::unique_ptr<files::FileLock> lock;
    try {
        lock = lockCompany(folder);
    } catch (const Refusal& e) {
        return {CompactOutcome::HeldElsewhere, e.text(), {}};
    } catch (const Error& e) {
        return failed(e);
    }
    if (isReadOnly(path)) return {CompactOutcome::ReadOnly, {}, {}};

    bool wroteWork = false;
    try {
        withOwnConnection(path, [&](QSqlDatabase& guard) {
            // SQLite's own write lock on the file, from before the copy until the copy has
            // taken its place: another program writing to the file (a database browser, a
            // script) can neither keep a change it has not committed yet nor commit one that
            // the replacement would throw away.
            sql::exec(guard, QStringLiteral("BEGIN IMMEDIATE"));
            withOwnConnection(path, [&](QSqlDatabase& db) {
                const QString check = sql::scalar(db, QStringLiteral("PRAGMA quick_check")).toString();
                if (check != QLatin1String("ok")) throw sql::DatabaseFailure(sql::Cause::Damaged, QStringLiteral("quick_check: ") + check);
                // The copy of the data is private from its first byte: the work file is made
                // empty and owner-only, and VACUUM INTO writes into it.
                QString why;
                if (!files::createPrivateFile(work, &why))
                    throw Failure(QStringLiteral("ワークファイル「%1」を作成できませんでした。").arg(QDir::toNativeSeparators(work)) + why);
                wroteWork = true;
                sql::exec(db, QStringLiteral("VACUUM INTO ?"), {work});
            });
            // The compacted copy must be whole and on the disk before it takes the file's place.
            withOwnConnection(work, [&](QSqlDatabase& db) {
                const QString check = sql::scalar(db, QStringLiteral("PRAGMA quick_check")).toString();
                if (check != QLatin1String("ok")) throw sql::DatabaseFailure(sql::Cause::Damaged, QStringLiteral("quick_check: ") + check);
            });
            if (!files::sync(work))
                throw Failure(QStringLiteral("ワークファイル「%1」を書き込めませんでした。").arg(QDir::toNativeSeparators(work)));
            QFile::setPermissions(work, QFileInfo(path).permissions());
            if (hook()) hook()(path);
            QString why;
            if (!files::replace(work, path, &why)) throw Failure(QStringLiteral("最適化したファイルで置き換えられませんでした。") + why);
            files::sync(folder);
            sql::exec(guard, QStringLiteral("ROLLBACK"));
        }, kWriterWaitMs);
        return {CompactOutcome::Compacted, {}, {}};
    } catch (const std::exception& e) {
        // The database file is as it was; the work file of this run goes.
        if (wroteWork) QFile::remove(work);
        if (const auto* busy = dynamic_cast<const sql::DatabaseFailure*>(&e); busy && busy->cause() == sql::Cause::InUse)
            return {CompactOutcome::Busy, {}, busy->detail()};
        return failed(e);
    }
}

void setCompactionHook(CompactionHook h) { hook() = std::move(h); }

}  // namespace company
