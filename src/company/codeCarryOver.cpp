#include "company/codeCarryOver.h"

#include "company/companyDb.h"
#include "company/companyState.h"
#include "platform/db.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace company {
namespace {

QString schemaName(schema::Database database) {
    switch (database) {
    case schema::Database::Wage: return QStringLiteral("main");
    case schema::Database::Personnel: return QString::fromLatin1(kPersonnelSchema);
    case schema::Database::Evaluation: return QString::fromLatin1(kEvaluationSchema);
    case schema::Database::Bonus: return QString::fromLatin1(kBonusSchema);
    }
    return {};
}

void detach(const QSqlDatabase& db, schema::Database database) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("DETACH DATABASE ") + sql::ident(schemaName(database)));
}

}  // namespace

CodeCarrier::CodeCarrier(const QSqlDatabase& db, const QString& folderName) : db_(db) {
    const QString evaluationFile = companyFile(folderName, QStringLiteral("評価db"));
    const QString bonusFile = companyFile(folderName, QStringLiteral("賞与db"));
    if (QFileInfo::exists(evaluationFile)) {
        attachExisting(db_, evaluationFile, schemaName(schema::Database::Evaluation));
        evaluation_ = true;
    }
    if (QFileInfo::exists(bonusFile)) {
        try {
            attachExisting(db_, bonusFile, schemaName(schema::Database::Bonus));
        } catch (const Error&) {
            if (evaluation_) detach(db_, schema::Database::Evaluation);
            throw;
        }
        bonus_ = true;
    }
}

CodeCarrier::~CodeCarrier() {
    if (bonus_) detach(db_, schema::Database::Bonus);
    if (evaluation_) detach(db_, schema::Database::Evaluation);
}

bool CodeCarrier::reaches(schema::Database database) const {
    switch (database) {
    case schema::Database::Wage:
    case schema::Database::Personnel: return true;
    case schema::Database::Evaluation: return evaluation_;
    case schema::Database::Bonus: return bonus_;
    }
    return false;
}

QString CodeCarrier::qualifiedTable(const CodeColumn& c) const {
    if (!reaches(c.database)) return {};
    return sql::ident(schemaName(c.database), c.table);
}

int CodeCarrier::rename(const QVector<CodeColumn>& columns, const QString& from, const QString& to) const {
    int rows = 0;
    sql::Transaction t(db_);
    for (const CodeColumn& c : columns) {
        const QString table = qualifiedTable(c);
        if (table.isEmpty()) continue;
        const QString column = sql::ident(c.column);
        rows += sql::execCount(db_,
                               QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                                   QStringLiteral(" = ? WHERE ") + column + QStringLiteral(" = ?"),
                               {to, from});
    }
    t.commit();
    return rows;
}

int CodeCarrier::remove(const QVector<CodeColumn>& columns, const QString& code) const {
    int rows = 0;
    sql::Transaction t(db_);
    for (const CodeColumn& c : columns) {
        const QString table = qualifiedTable(c);
        if (table.isEmpty()) continue;
        rows += sql::execCount(
            db_, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + sql::ident(c.column) + QStringLiteral(" = ?"),
            {code});
    }
    t.commit();
    return rows;
}

}  // namespace company
