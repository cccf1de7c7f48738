#include "company/compaction.h"

#include "company/companyFolders.h"
#include "company/companyState.h"

#include "platform/db.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <atomic>
#include <optional>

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

// A connection name no other connection has, however the connections nest.
QString newConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("compaction-%1").arg(++counter);
}

// Opens the file on a connection of its own, runs the work, and removes the connection. A
// connection given a wait waits that long for another program's lock before it fails busy.
template <typename Work>
void withConnection(const QString& path, Work work, std::optional<int> busyWaitMs = std::nullopt) {
    const QString name = newConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    struct Remove {
        QSqlDatabase& db;
        QString name;
        ~Remove() {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    } remove{db, name};
    // Opened as a URI in read-write mode, so that a file that has gone is not created anew.
    QString options = QStringLiteral("QSQLITE_OPEN_URI");
    if (busyWaitMs) options += QStringLiteral(";QSQLITE_BUSY_TIMEOUT=") + QString::number(*busyWaitMs);
    db.setConnectOptions(options);
    db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
    if (!db.open()) throw sql::failure(db.lastError().text(), path);
    work(db);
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
    if (left.exists() || left.isSymLink()) return {CompactOutcome::WorkFileExists, {}};
    // Replacing a file under an open connection would send that connection's later writes
    // into the replaced file, where they are lost: neither a connection of this program nor
    // another program may have it open.
    if (databaseFileInUse(path)) return {CompactOutcome::InUse, {}};
    std::unique_ptr<files::FileLock> lock;
    try {
        lock = lockCompany(QFileInfo(path).absolutePath());
    } catch (const Refusal& e) {
        return {CompactOutcome::HeldElsewhere, e.text()};
    } catch (const Error& e) {
        return {CompactOutcome::Failed, e.text() + QStringLiteral("\n") + e.detail()};
    }
    // A file its owner made read-only is not replaced (the folder would allow the rename).
    const QFileInfo file(path);
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    if (!file.isWritable() || !(file.permissions() & anyWrite)) return {CompactOutcome::ReadOnly, {}};

    bool wroteWork = false;
    bool busy = false;
    try {
        withConnection(path, [&](QSqlDatabase& guard) {
            // SQLite's own write lock on the file, from before the copy until the copy has
            // taken its place: another program writing to the file (a database browser, a
            // script) can neither keep a change it has not committed yet nor commit one that
            // the replacement would throw away.
            QSqlQuery begin(guard);
            if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                const QString code = begin.lastError().nativeErrorCode();
                busy = code == QLatin1String("5") || code == QLatin1String("6");  // SQLITE_BUSY, SQLITE_LOCKED
                throw sql::failure(begin.lastError().text(), path);
            }
            withConnection(path, [&](QSqlDatabase& db) {
                const QString check = sql::scalar(db, QStringLiteral("PRAGMA quick_check")).toString();
                if (check != QLatin1String("ok")) throw Failure(QStringLiteral("データベースが壊れています。"), QStringLiteral("quick_check: ") + check);
                // The copy of the data is private from its first byte: the work file is made
                // empty and owner-only, and VACUUM INTO writes into it.
                QString why;
                if (!files::createPrivateFile(work, &why)) throw Failure(QStringLiteral("ワークファイルを作成できませんでした。"), work + QStringLiteral(" : ") + why);
                wroteWork = true;
                sql::exec(db, QStringLiteral("VACUUM INTO ?"), {work});
            });
            // The compacted copy must be whole and on the disk before it takes the file's place.
            withConnection(work, [&](QSqlDatabase& db) {
                const QString check = sql::scalar(db, QStringLiteral("PRAGMA quick_check")).toString();
                if (check != QLatin1String("ok")) throw Failure(QStringLiteral("データベースが壊れています。"), QStringLiteral("quick_check: ") + check);
            });
            if (!files::sync(work)) throw Failure(QStringLiteral("ワークファイルを書き込めませんでした。"), work);
            QFile::setPermissions(work, QFileInfo(path).permissions());
            if (hook()) hook()(path);
            QString why;
            if (!files::replace(work, path, &why)) throw Failure(QStringLiteral("最適化したファイルで置き換えられませんでした。"), why);
            files::sync(QFileInfo(path).absolutePath());
            sql::exec(guard, QStringLiteral("ROLLBACK"));
        }, kWriterWaitMs);
        return {CompactOutcome::Compacted, {}};
    } catch (const std::exception& e) {
        if (busy) return {CompactOutcome::Busy, {}};
        // The database file is as it was; the work file of this run goes.
        if (wroteWork) QFile::remove(work);
        return {CompactOutcome::Failed, QString::fromUtf8(e.what())};
    }
}

void setCompactionHook(CompactionHook h) { hook() = std::move(h); }

}  // namespace company
