#include "company/companyOpen.h"

#include "company/backup.h"
#include "company/compaction.h"
#include "company/companyDb.h"
#include "company/companyFolders.h"
#include "company/companyState.h"
#include "company/schema.h"
#include "platform/mainWindowState.h"
#include "company/wageUpgrade.h"
#include "platform/db.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

namespace company {

const QStringList& linkedPersonnelTables() {
    static const QStringList names = schema::tableNames(schema::Database::Personnel);
    return names;
}

QString checkLinkedTables(const QSqlDatabase& db) {
    const QString personnel = QString::fromLatin1(kPersonnelSchema);
    for (const QString& table : linkedPersonnelTables()) {
        QString reason;
        if (!sql::tableExists(db, table, personnel))
            reason = QStringLiteral("人事データベースにこのテーブルがありません。");
        else if (sql::tableExists(db, table, QStringLiteral("main")) || sql::tableExists(db, table, QStringLiteral("temp")))
            reason = QStringLiteral("賃金データベースに同じ名前のテーブルがあり、人事データベースのテーブルに届きません。");
        if (!reason.isEmpty()) return table + QStringLiteral(" : ") + reason;
    }
    return {};
}

namespace {

// How long the opening waits for another program's write to the company's files to end.
constexpr int kWriterWaitMs = 2000;

// What the user reads of a failure: its text (the detail stays out of the main text).
QString describe(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return error->text();
    return QString::fromUtf8(e.what());
}

QString detailOf(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return error->detail();
    return {};
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A refused opening: the company that was not opened, then which file or folder, why and what
// to do.
OpenOutcome refused(const QString& folderName, const QString& problem, const QString& details = {}) {
    return {OpenResult::Failed, QStringLiteral("『%1』を開けません。\n").arg(folderName) + problem, details};
}

// What SQLite refused on a file of the company, told with the file's name.
QString databaseProblemText(const QString& folderName, const QString& path, const sql::DatabaseFailure& e) {
    const QString file = QStringLiteral("ファイル「%1」").arg(shown(path));
    switch (e.cause()) {
    case sql::Cause::InUse:
        return file + QStringLiteral("はほかのプログラムが使用中です。\nそのプログラムを終了してから、もう一度指定してください。");
    case sql::Cause::Damaged:
        return file + QStringLiteral("は壊れています。\n") + restoreAdvice(folderName);
    case sql::Cause::NotADatabase:
        return file + QStringLiteral("はデータベースではありません。\n") + restoreAdvice(folderName);
    default: return file + QStringLiteral("を開けません。\n") + sql::causeText(e.cause());
    }
}

// Whether a database file can be worked on: it is read as a database, and SQLite's write lock
// is taken and let go again (no other program holds it, the file and its journal's place can
// be written), all on a connection of its own that writes nothing. The refusal when it cannot;
// Opened when it can.
OpenOutcome databaseProblem(const QString& folderName, const QString& path) {
    try {
        withOwnConnection(
            path,
            [](QSqlDatabase& db) {
                sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
                sql::exec(db, QStringLiteral("BEGIN IMMEDIATE"));
                sql::exec(db, QStringLiteral("ROLLBACK"));
            },
            kWriterWaitMs);
    } catch (const sql::DatabaseFailure& e) {
        return refused(folderName, databaseProblemText(folderName, path, e), e.detail());
    }
    return {OpenResult::Opened, {}, {}};
}

// SQLite writes its temporary files (large sorts, a compaction) into the first of these folders
// that it may write.
QString temporaryFolderProblem() {
    QStringList candidates;
    for (const char* variable : {"SQLITE_TMPDIR", "TMPDIR"})
        if (!qEnvironmentVariableIsEmpty(variable)) candidates << qEnvironmentVariable(variable);
    candidates << QStringLiteral("/var/tmp") << QStringLiteral("/usr/tmp") << QStringLiteral("/tmp") << QStringLiteral(".");
    for (const QString& folder : candidates)
        if (files::writeProblem(folder, files::Entry::Folder).isEmpty()) return {};
    return QStringLiteral("一時ファイルを作成するフォルダ（%1）に書き込めません。\n"
                          "フォルダへの書き込みを許可してから、もう一度指定してください。")
        .arg(candidates.first());
}

}  // namespace

OpenOutcome openCompany(const QString& folderName) {
    // The main window closes an open company before it offers the selection; a company
    // still open here is closed the same way, so that no connection is left behind.
    close();

    mainWindow::setFolderName(folderName);
    const QString folder = companyFolder(folderName);
    const QString wagePath = companyFile(folderName, QString::fromUtf8(kWageSuffix));
    const QString personnelPath = companyFile(folderName, QString::fromUtf8(kPersonnelSuffix));
    const QString connection = QString::fromLatin1(kWageConnectionName);

    // Nothing of a company that cannot be written is opened: its folder, where SQLite writes
    // the journals, every database file of it, and the folder of SQLite's temporary files are
    // looked at first, with the program's own rights.
    if (const QString problem = files::writeProblem(folder, files::Entry::Folder); !problem.isEmpty())
        return refused(folderName, problem);
    // Opening a missing file would create an empty one: both are looked for first. Without its
    // personnel file the personnel tables cannot be reached: told as a missing wage file is, it
    // ends the program as a failed link check does.
    const auto missing = [&](const QString& path) {
        return refused(folderName, QStringLiteral("ファイル「%1」が見つかりません。\n").arg(shown(path)) + restoreAdvice(folderName));
    };
    if (!QFileInfo(wagePath).isFile()) return missing(wagePath);
    if (!QFileInfo(personnelPath).isFile()) return {OpenResult::LinkFailed, missing(personnelPath).text, {}};
    // Every file that stands in the way is named at once.
    const QStringList databases = presentDatabaseFiles(folderName);
    QStringList fileProblems;
    for (const QString& path : databases)
        if (const QString problem = files::writeProblem(path, files::Entry::File); !problem.isEmpty()) fileProblems << problem;
    if (!fileProblems.isEmpty()) return refused(folderName, files::joinProblems(fileProblems));
    if (const QString problem = temporaryFolderProblem(); !problem.isEmpty()) return refused(folderName, problem);

    // The company is this program's alone while it is open; its lock comes before any file
    // is opened.
    std::unique_ptr<files::FileLock> lock;
    try {
        lock = lockCompany(folder);
    } catch (const Refusal& e) {
        return {OpenResult::Failed, e.text(), {}};
    } catch (const std::exception& e) {
        return refused(folderName, describe(e), detailOf(e));
    }
    for (const QString& path : databases)
        if (OpenOutcome problem = databaseProblem(folderName, path); problem.result != OpenResult::Opened) return problem;

    QSqlDatabase db;
    try {
        db = openCompanyConnection(wagePath, personnelPath, connection);
    } catch (const std::exception& e) {
        return refused(folderName, describe(e), detailOf(e));
    }

    // Only this program's databases are taken, before anything is written into them.
    QString foreign;
    QString foreignDetail;
    try {
        foreign = schema::foreignFileProblem(db, QStringLiteral("main"), schema::Database::Wage, wagePath);
        if (foreign.isEmpty())
            foreign = schema::foreignFileProblem(db, QString::fromLatin1(kPersonnelSchema), schema::Database::Personnel,
                                                 personnelPath);
    } catch (const std::exception& e) {
        foreign = describe(e);
        foreignDetail = detailOf(e);
    }
    if (!foreign.isEmpty()) {
        db = QSqlDatabase();
        closeCompanyConnection(connection);
        return refused(folderName, foreign, foreignDetail);
    }

    QString linkError;
    try {
        linkError = checkLinkedTables(db);
    } catch (const std::exception& e) {
        linkError = linkedPersonnelTables().first() + QStringLiteral(" : ") + describe(e);
    }
    if (!linkError.isEmpty()) {
        db = QSqlDatabase();
        closeCompanyConnection(connection);
        return {OpenResult::LinkFailed, linkError, {}};
    }

    try {
        upgradeWageDatabase(db);
        // A file made before the fixed codes came with every new company gets them where its
        // table is empty, both files in one transaction.
        const QString personnel = QString::fromLatin1(kPersonnelSchema);
        sql::Transaction fill(db);
        schema::fillEmptyFixedTables(db, schema::Database::Wage);
        schema::fillEmptyFixedTables(db, schema::Database::Personnel, personnel);
        fill.commit();
        // A personnel file written before the mark existed gets it.
        if (schema::recordedApplicationId(db, personnel) != schema::applicationId()) schema::recordMark(db, personnel);
    } catch (const std::exception& e) {
        // No company is left open: the connection goes with the failure.
        db = QSqlDatabase();
        closeCompanyConnection(connection);
        return refused(folderName, describe(e), detailOf(e));
    }
    markOpen(folderName, db, std::move(lock));
    return {OpenResult::Opened, {}, {}};
}

}  // namespace company
