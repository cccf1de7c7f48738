#include "company/companyOpen.h"

#include "company/companyDb.h"
#include "company/companyFolders.h"
#include "company/companyState.h"
#include "company/schema.h"
#include "platform/mainWindowState.h"
#include "company/wageUpgrade.h"
#include "platform/db.h"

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

// What the user reads of a failure: its text (the detail stays out of the main text).
QString describe(const std::exception& e) {
    if (const auto* error = dynamic_cast<const Error*>(&e)) return error->text();
    return QString::fromUtf8(e.what());
}

}  // namespace

OpenOutcome openCompany(const QString& folderName) {
    // The main window closes an open company before it offers the selection; a company
    // still open here is closed the same way, so that no connection is left behind.
    close();

    mainWindow::setFolderName(folderName);
    const QString wagePath = companyFile(folderName, QString::fromUtf8(kWageSuffix));
    const QString personnelPath = companyFile(folderName, QString::fromUtf8(kPersonnelSuffix));
    const QString connection = QString::fromLatin1(kWageConnectionName);

    // Opening a missing file would create an empty one: both are looked for first.
    if (!QFileInfo(wagePath).isFile())
        return {OpenResult::Failed,
                QStringLiteral("ファイル「%1」が見つかりません。").arg(QDir::toNativeSeparators(wagePath))};
    if (!QFileInfo(personnelPath).isFile())
        return {OpenResult::LinkFailed, linkedPersonnelTables().first() + QStringLiteral(" : ") +
                                            QStringLiteral("人事データベース「%1」が見つかりません。")
                                                .arg(QDir::toNativeSeparators(personnelPath))};

    // The company is this program's alone while it is open; its lock comes before any file
    // is opened.
    std::unique_ptr<files::FileLock> lock;
    try {
        lock = lockCompany(companyFolder(folderName));
    } catch (const std::exception& e) {
        return {OpenResult::Failed, describe(e)};
    }

    QSqlDatabase db;
    try {
        db = openCompanyConnection(wagePath, personnelPath, connection);
    } catch (const std::exception& e) {
        return {OpenResult::Failed, describe(e)};
    }

    // Only this program's databases are taken, before anything is written into them.
    QString foreign;
    try {
        foreign = schema::foreignFileProblem(db, QStringLiteral("main"), schema::Database::Wage, wagePath);
        if (foreign.isEmpty())
            foreign = schema::foreignFileProblem(db, QString::fromLatin1(kPersonnelSchema), schema::Database::Personnel,
                                                 personnelPath);
    } catch (const std::exception& e) {
        foreign = describe(e);
    }
    if (!foreign.isEmpty()) {
        db = QSqlDatabase();
        closeCompanyConnection(connection);
        return {OpenResult::Failed, foreign};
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
        return {OpenResult::LinkFailed, linkError};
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
        return {OpenResult::Failed, describe(e)};
    }
    markOpen(folderName, db, std::move(lock));
    return {OpenResult::Opened, {}};
}

}  // namespace company
