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
    static const QStringList names = {
        // personnel tables
        QStringLiteral("履歴書テーブル"), QStringLiteral("異動テーブル"), QStringLiteral("家族テーブル"),
        QStringLiteral("資格・免許テーブル"), QStringLiteral("会社テーブル"), QStringLiteral("入力可・不可テーブル"),
        QStringLiteral("社員絞込"),
        // masters
        QStringLiteral("社員区分マスタ"), QStringLiteral("所属大マスタ"), QStringLiteral("所属小マスタ"),
        QStringLiteral("役職マスタ"), QStringLiteral("職種マスタ"), QStringLiteral("コースマスタ"),
        QStringLiteral("等級マスタ"), QStringLiteral("異動事由マスタ"), QStringLiteral("採用区分マスタ"),
        QStringLiteral("最終学歴マスタ"), QStringLiteral("婚姻区分マスタ"), QStringLiteral("世帯主区分マスタ"),
        QStringLiteral("性別マスタ"), QStringLiteral("住宅区分マスタ"), QStringLiteral("出身地マスタ"),
        QStringLiteral("扶養マスタ"), QStringLiteral("同居マスタ"), QStringLiteral("障害マスタ"),
        QStringLiteral("続柄マスタ"), QStringLiteral("続柄グループマスタ"), QStringLiteral("資格・免許マスタ"),
        QStringLiteral("業務必要性マスタ"), QStringLiteral("自由マスタ1"), QStringLiteral("自由マスタ2"),
        QStringLiteral("自由マスタ3"), QStringLiteral("自由マスタ4"), QStringLiteral("自由マスタ5"),
        // evaluation results (full-width Ｈ)
        QStringLiteral("Ｈ評価実績"),
    };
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
        // A personnel file written before the mark existed gets it.
        const QString personnel = QString::fromLatin1(kPersonnelSchema);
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
