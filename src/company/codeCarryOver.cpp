/*
 * Changes a code to a new value, or removes it, in the columns a caller lists, across the schemas
 * of one database connection. The CodeCarrier constructor attaches the companion files it finds
 * and records each in a flag; rename and remove turn every listed column into one statement,
 * passing over those whose schema the flags rule out, and the destructor detaches by the same
 * flags. FormCodeCarrier keeps one carrier for a form, so its attach must succeed before get is
 * called.
 */
#include "company/codeCarryOver.h"

#include "company/companyDb.h"
#include "company/companyState.h"
#include "platform/db.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace company {
namespace {

// The wage file is the one the connection was opened on, which SQLite itself calls main; the other
// names are those given when the files are attached.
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
            // A constructor that throws gets no destructor call, so the evaluation file attached
            // above must be detached here or it would stay on the caller's connection.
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

int CodeCarrier::rename(const QVector<CodeColumn>& columns, const QString& from, const QString& to,
                        const QVariant& name) const {
    int rows = 0;
    sql::Transaction t(db_);
    for (const CodeColumn& c : columns) {
        const QString table = qualifiedTable(c);
        if (table.isEmpty()) continue;
        const QString column = sql::ident(c.column);
        QString sets = column + QStringLiteral(" = ?");
        QVariantList binds{to};
        // An invalid QVariant, the default argument, leaves the name column as it is.
        if (!c.nameColumn.isEmpty() && name.isValid()) {
            sets += QStringLiteral(", ") + sql::ident(c.nameColumn) + QStringLiteral(" = ?");
            binds << name;
        }
        // The binds follow the placeholders from left to right: for 03 becoming 05 with a name
        // given they are 05, the name, 03.
        binds << from;
        rows += sql::execCount(db_, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets + QStringLiteral(" WHERE ") +
                                        column + QStringLiteral(" = ?"),
                               binds);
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
        const QString column = sql::ident(c.column);
        // Blanked and deleted rows both count. A row deleted through one column is gone when a
        // later column of the same table is handled, so it is not counted again.
        rows += sql::execCount(db_,
                               (c.onRemove == CodeColumn::OnRemove::Blank
                                    ? QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ''")
                                    : QStringLiteral("DELETE FROM ") + table) +
                                   QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?"),
                               {code});
    }
    t.commit();
    return rows;
}

void FormCodeCarrier::attach(const QSqlDatabase& db, const QString& folderName) {
    // The assignment happens only once the constructor has succeeded, so a first attach that
    // throws leaves carrier_ empty, which get turns into a Failure.
    carrier_ = std::make_unique<CodeCarrier>(db, folderName);
}

const CodeCarrier& FormCodeCarrier::get() const {
    if (!carrier_)
        throw Failure(QStringLiteral("会社のデータベースを開けませんでした。"),
                      QStringLiteral("The evaluation or bonus file of the company could not be attached."));
    return *carrier_;
}

}  // namespace company
