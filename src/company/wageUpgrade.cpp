#include "company/wageUpgrade.h"

#include "company/schema.h"
#include "platform/db.h"

namespace company {
namespace {

const QString kMain = QStringLiteral("main");

// Only an ordinary table of the wage file counts: a view of the name does not (its CREATE
// then fails and is reported). Names compare as SQLite compares them, without letter case.
bool ordinaryTableExists(const QSqlDatabase& db, const QString& name) {
    return sql::scalar(db,
                       QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table' "
                                      "AND name = ? COLLATE NOCASE"),
                       {name})
               .toInt() > 0;
}

// Appends every row of the source to the new table: each column of the table but its
// counter takes the source's column of the same name; the counter numbers the rows anew.
void copyRows(const QSqlDatabase& db, const schema::Table& target, const QString& source) {
    QStringList names;
    for (const schema::Column& c : target.columns)
        if (c.type != schema::Type::Counter) names << sql::ident(c.name);
    const QString list = names.join(QLatin1Char(','));
    const QString statement = QStringLiteral("INSERT INTO ") + sql::ident(kMain, target.name) + QStringLiteral(" (") +
                              list + QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") +
                              sql::ident(kMain, source);
    sql::exec(db, statement);
}

}  // namespace

const QVector<UpgradeStep>& wageUpgradeSteps() {
    static const QVector<UpgradeStep> steps{
        {"Meisai_1", {}},
        {"Meisai_2", {}},
        {"Meisai_3", {}},
        {"Meisai_4", {}},
        {"C2014Kinzoku", "C基本給勤続年数別"},
        {"C2014Toukyuu1", "C基本給等級別1"},
        {"C2014Toukyuu1_table2", "C基本給等級別1設計テーブル2"},
        {"C2014Toukyuu2", "C基本給等級別2"},
        {"C2014Toukyuu2_table2", "C基本給等級別2設計テーブル2"},
        {"C2014Toukyuu3", "C基本給等級別3"},
        {"C2014Toukyuu3_table2", "C基本給等級別3設計テーブル2"},
        {"C2014Nenrei", "C基本給年齢別"},
        {"C2014Tani", {}},
        {"C2014Kagen", {}},
        {"CKai2014Kinzoku", "C改定ベア基本給勤続年数別"},
        {"CKai2014Toukyuu1", "C改定ベア基本給等級別1"},
        {"CKai2014Toukyuu1_table2", "C改定ベア基本給等級別1設計テーブル2"},
        {"CKai2014Toukyuu2", "C改定ベア基本給等級別2"},
        {"CKai2014Toukyuu2_table2", "C改定ベア基本給等級別2設計テーブル2"},
        {"CKai2014Toukyuu3", "C改定ベア基本給等級別3"},
        {"CKai2014Toukyuu3_table2", "C改定ベア基本給等級別3設計テーブル2"},
        {"CKai2014Nenrei", "C改定ベア基本給年齢別"},
    };
    return steps;
}

QStringList upgradeWageDatabase(QSqlDatabase db) {
    QStringList made;
    for (const UpgradeStep& step : wageUpgradeSteps()) {
        if (ordinaryTableExists(db, step.table)) continue;
        const schema::Table* table = schema::find(schema::Database::Wage, step.table);
        Q_ASSERT(table);
        try {
            sql::Transaction tx(db);
            schema::createTable(db, *table, kMain);  // with its starting rows
            if (!step.source.isEmpty() && sql::tableExists(db, step.source, kMain)) copyRows(db, *table, step.source);
            tx.commit();
        } catch (const Error& e) {
            throw Failure(e.text(), step.table + QStringLiteral(" : ") + e.detail());
        }
        made << step.table;
    }
    // Indexes that a file of an older layout lacks, on the tables it has; those that the
    // current ones replace are dropped.
    for (const char* retired : {"C新賃金体系基本給_社員Code_基準日", "C新賃金体系手当_社員Code_基準日"})
        sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS ") + sql::ident(kMain, QString::fromUtf8(retired)));
    for (const schema::Table& table : schema::tables(schema::Database::Wage)) {
        if (table.indexes.isEmpty() || !ordinaryTableExists(db, table.name)) continue;
        try {
            sql::Transaction tx(db);
            schema::createIndexes(db, table, kMain);
            tx.commit();
        } catch (const Error& e) {
            throw Failure(e.text(), table.name + QStringLiteral(" : ") + e.detail());
        }
    }
    if (schema::recordedVersion(db) < schema::version())
        schema::recordVersion(db);
    else if (schema::recordedApplicationId(db) != schema::applicationId())
        schema::recordMark(db);
    return made;
}

}  // namespace company
