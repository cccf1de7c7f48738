// The wage-database upgrade at opening: a current file stays as it is; an older one gains
// exactly the tables it lacks, seeded from the older tables; a failing step leaves no table.
#include "platform/money.h"
#include "company/schema.h"
#include "company/wageUpgrade.h"
#include "fixtures/company.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every table's definition and rows, as text.
QStringList dump(const QSqlDatabase& db) {
    QStringList out;
    QSqlQuery tables = sql::exec(db, "SELECT name, sql FROM main.sqlite_master WHERE type = 'table' ORDER BY name");
    QStringList names;
    while (tables.next()) {
        names << tables.value(0).toString();
        out << tables.value(1).toString();
    }
    for (const QString& t : names) {
        QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident("main", t));
        while (rows.next()) {
            QStringList values;
            for (int i = 0; i < rows.record().count(); ++i) values << rows.value(i).toString();
            out << t + ": " + values.join('|');
        }
    }
    out << QString::number(schema::recordedVersion(db));
    return out;
}

// A wage file of the current layout in a temporary folder, on a plain connection, to be
// turned into an older layout by the test.
class WageFile {
public:
    WageFile() : path_(dir_.filePath("旧会社賃金db.db")), name_("wage-file-" + QString::number(++count_)) {
        schema::createDatabaseFile(path_, schema::Database::Wage);
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name_);
        db.setDatabaseName(path_);
        db.open();
    }
    ~WageFile() {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
    void drop(const QStringList& tables) {
        for (const QString& t : tables) sql::exec(db(), QStringLiteral("DROP TABLE ") + sql::ident(t));
    }
    bool has(const QString& table) const { return sql::tableExists(db(), table, "main"); }
    int rows(const QString& table) const {
        return sql::scalar(db(), QStringLiteral("SELECT count(*) FROM ") + sql::ident(table)).toInt();
    }

private:
    QTemporaryDir dir_;
    QString path_;
    QString name_;
    static inline int count_ = 0;
};

Money money(const QVariant& v) { return Money::fromVariant(v); }

}  // namespace

TEST(WageUpgrade, CurrentFileIsLeftExactlyAsItWas) {
    fixtures::TempCompany company;
    const QStringList before = dump(company.db());
    const int changesBefore = sql::scalar(company.db(), "SELECT total_changes()").toInt();
    EXPECT_TRUE(company::upgradeWageDatabase(company.db()).isEmpty());
    EXPECT_EQ(dump(company.db()), before);
    EXPECT_EQ(sql::scalar(company.db(), "SELECT total_changes()").toInt(), changesBefore);
}

TEST(WageUpgrade, StepsFollowTheirOrderAndTheSchemaLayouts) {
    const QVector<company::UpgradeStep>& steps = company::wageUpgradeSteps();
    ASSERT_EQ(steps.size(), 22);
    EXPECT_EQ(steps[0].table, "Meisai_1");
    EXPECT_EQ(steps[4].table, "C2014Kinzoku");
    EXPECT_EQ(steps[11].table, "C2014Nenrei");
    EXPECT_EQ(steps[21].table, "CKai2014Nenrei");
    for (const company::UpgradeStep& s : steps) {
        const schema::Table* t = schema::find(schema::Database::Wage, s.table);
        ASSERT_TRUE(t) << s.table.toStdString();
        EXPECT_EQ(t->createdBy, "upgrade");
        if (s.source.isEmpty()) continue;
        // A source carries the target's columns (all but the counter) by the same names.
        const schema::Table* source = schema::find(schema::Database::Wage, s.source);
        ASSERT_TRUE(source) << s.source.toStdString();
        EXPECT_EQ(source->columnNames().mid(1), t->columnNames().mid(1)) << s.source.toStdString();
    }
}

TEST(WageUpgrade, OlderFileGainsExactlyTheMissingTablesSeededFromTheOlderOnes) {
    WageFile file;
    QSqlDatabase db = file.db();
    const QStringList missing{"Meisai_3",   "C2014Toukyuu1_table2", "C2014Toukyuu3",
                              "C2014Tani",  "CKai2014Toukyuu1",     "CKai2014Nenrei"};
    file.drop(missing);
    file.drop({"C改定ベア基本給年齢別"});  // a missing source counts as empty
    sql::exec(db, "PRAGMA user_version = 0");

    // Rows of the older tables. The grade rows come back in the engine's order (by row id),
    // whatever their own counters say.
    sql::exec(db,
              "INSERT INTO C基本給等級別1設計テーブル2 (ID, 基本給名称, 基準日, 等級, 初号学歴, 初号年齢, 在級年数, "
              "昇格昇給額, 級内昇給額, 初号金額, 号俸下限, 号俸上限, 号俸追加) VALUES "
              "(7, '03', '2020-04-01', '2', '1', '22', '4', 1234.5678, 3000, 200000, '-3', '40', '5'), "
              "(3, '03', '2020-04-01', '1', '1', '18', '3', 0, 2500.25, 180000, '0', '30', '')");
    sql::exec(db, "INSERT INTO C基本給等級別3 (基本給名称, 基準日, 等級, 号俸, 評価, 金額) VALUES "
                  "('05', '2021-04-01', '1', '1', 'S', 12345.6789), ('05', '2021-04-01', '1', '1', 'A', 12000)");
    sql::exec(db, "INSERT INTO C改定ベア基本給等級別1 (基本給名称, 基準日, 等級, 号俸, 処理前金額, 処理後金額, "
                  "シミュレナンバー) VALUES ('03', '2022-04-01', '1', '-2', 100.25, 101.125, '01')");
    // A table that exists is not touched, whatever it holds and whatever its source holds.
    sql::exec(db, "INSERT INTO C2014Toukyuu1 (基本給名称, 基準日, 等級, 号俸, 金額) VALUES ('09', '2019-04-01', '1', '1', 1)");
    sql::exec(db, "INSERT INTO C基本給等級別1 (基本給名称, 基準日, 等級, 号俸, 金額) VALUES ('03', '2020-04-01', '1', '1', 5)");

    EXPECT_EQ(company::upgradeWageDatabase(db), missing);

    for (const QString& t : missing)
        EXPECT_EQ(sql::columns(db, t), schema::find(schema::Database::Wage, t)->columnNames()) << t.toStdString();

    QSqlQuery meisai = sql::exec(db, "SELECT * FROM Meisai_3");
    ASSERT_TRUE(meisai.next());
    EXPECT_EQ(meisai.value("ID").toInt(), 1);
    EXPECT_EQ(meisai.value("テキスト名称").toString(), "昇給明細");
    EXPECT_EQ(meisai.value("テキストコメント").toString(), "貴殿の給与は、平成○年○月分から以下のとおりです。");
    for (int f = 3; f <= 14; ++f) EXPECT_EQ(meisai.value(f).toInt(), 0);
    EXPECT_FALSE(meisai.next());

    QSqlQuery grades = sql::exec(db, "SELECT * FROM C2014Toukyuu1_table2 ORDER BY ID");
    ASSERT_TRUE(grades.next());
    EXPECT_EQ(grades.value("ID").toInt(), 1);
    EXPECT_EQ(grades.value("等級").toString(), "1");
    EXPECT_EQ(money(grades.value("級内昇給額")), Money::fromRaw(25002500));
    EXPECT_EQ(grades.value("号俸追加").toString(), "");
    ASSERT_TRUE(grades.next());
    EXPECT_EQ(grades.value("ID").toInt(), 2);
    EXPECT_EQ(grades.value("等級").toString(), "2");
    EXPECT_EQ(money(grades.value("昇格昇給額")), Money::fromRaw(12345678));
    EXPECT_EQ(grades.value("号俸下限").toString(), "-3");
    EXPECT_EQ(grades.value("初号年齢").toString(), "22");
    EXPECT_EQ(dates::fromStored(grades.value("基準日")), QDate(2020, 4, 1));
    EXPECT_FALSE(grades.next());

    QSqlQuery steps = sql::exec(db, "SELECT 評価, 金額 FROM C2014Toukyuu3 ORDER BY ID");
    ASSERT_TRUE(steps.next());
    EXPECT_EQ(steps.value(0).toString(), "S");
    EXPECT_EQ(money(steps.value(1)), Money::fromRaw(123456789));  // not rounded
    ASSERT_TRUE(steps.next());
    EXPECT_EQ(money(steps.value(1)), Money::yen(12000));

    QSqlQuery revision = sql::exec(db, "SELECT * FROM CKai2014Toukyuu1");
    ASSERT_TRUE(revision.next());
    EXPECT_EQ(revision.value("号俸").toString(), "-2");
    EXPECT_EQ(money(revision.value("処理後金額")), Money::fromRaw(1011250));
    EXPECT_EQ(revision.value("シミュレナンバー").toString(), "01");

    EXPECT_EQ(file.rows("C2014Tani"), 0);
    EXPECT_EQ(file.rows("CKai2014Nenrei"), 0);
    EXPECT_EQ(file.rows("C2014Toukyuu1"), 1);
    EXPECT_EQ(sql::scalar(db, "SELECT 基本給名称 FROM C2014Toukyuu1").toString(), "09");
    EXPECT_FALSE(file.has("C改定ベア基本給年齢別"));  // sources are not the upgrade's to make
    EXPECT_EQ(schema::recordedVersion(db), schema::version());

    // The next opening finds everything present.
    const QStringList after = dump(db);
    EXPECT_TRUE(company::upgradeWageDatabase(db).isEmpty());
    EXPECT_EQ(dump(db), after);
}

TEST(WageUpgrade, FailingStepLeavesNoHalfMadeTableAndIsRepeatedNextTime) {
    WageFile file;
    QSqlDatabase db = file.db();
    file.drop({"Meisai_1", "C2014Toukyuu1", "C2014Kagen", "C基本給等級別1"});
    // An older source whose pay step is too long for the table in force.
    sql::exec(db, "CREATE TABLE C基本給等級別1 (ID INTEGER PRIMARY KEY, 基本給名称 TEXT, 基準日 TEXT, 等級 TEXT, "
                  "号俸 TEXT, 金額 NUMERIC)");
    sql::exec(db, "INSERT INTO C基本給等級別1 (基本給名称, 基準日, 等級, 号俸, 金額) VALUES "
                  "('03', '2020-04-01', '1', '1', 1000), ('03', '2020-04-01', '1', '1098', 2000)");

    try {
        company::upgradeWageDatabase(db);
        FAIL() << "the over-long pay step was stored";
    } catch (const Error& e) {
        EXPECT_TRUE(e.detail().startsWith("C2014Toukyuu1 : ")) << e.what();
    }
    EXPECT_TRUE(file.has("Meisai_1"));        // the step before stays done
    EXPECT_FALSE(file.has("C2014Toukyuu1"));  // the failing step left nothing
    EXPECT_FALSE(file.has("C2014Kagen"));     // the steps after it wait for the next opening

    sql::exec(db, "UPDATE C基本給等級別1 SET 号俸 = '98' WHERE 号俸 = '1098'");
    EXPECT_EQ(company::upgradeWageDatabase(db), (QStringList{"C2014Toukyuu1", "C2014Kagen"}));
    EXPECT_EQ(file.rows("C2014Toukyuu1"), 2);
    EXPECT_EQ(file.rows("Meisai_1"), 1);
}

TEST(WageUpgrade, SourceWithoutATargetColumnFailsItsStep) {
    WageFile file;
    QSqlDatabase db = file.db();
    file.drop({"C2014Kinzoku", "C基本給勤続年数別"});
    sql::exec(db, "CREATE TABLE C基本給勤続年数別 (ID INTEGER PRIMARY KEY, 基本給名称 TEXT, 基準日 TEXT, 勤続年数 TEXT, "
                  "金額 NUMERIC)");
    EXPECT_THROW(company::upgradeWageDatabase(db), Error);
    EXPECT_FALSE(file.has("C2014Kinzoku"));
}

TEST(WageUpgrade, ViewOfAStepsNameIsNoTableAndIsReported) {
    WageFile file;
    QSqlDatabase db = file.db();
    file.drop({"C2014Tani"});
    sql::exec(db, "CREATE VIEW C2014Tani AS SELECT 1 AS 単位");
    EXPECT_THROW(company::upgradeWageDatabase(db), Error);
}

TEST(WageUpgrade, AFileWithoutTheDecisionIndexesGetsThemAndKeepsItsRows) {
    WageFile file;
    const QSqlDatabase db = file.db();
    const QString indexes = "SELECT group_concat(name, ',') FROM (SELECT name FROM main.sqlite_master"
                            " WHERE type = 'index' AND tbl_name IN ('C新賃金体系基本給', 'C新賃金体系手当') ORDER BY name)";
    const QString made = sql::scalar(db, indexes).toString();
    EXPECT_EQ(made, "C新賃金体系基本給_社員Code_基準日_基本給_個人別金額,C新賃金体系手当_社員Code_基準日_手当_個人別金額");
    for (const QString& name : made.split(',')) sql::exec(db, "DROP INDEX " + sql::ident(name));
    // A file of the layout before: an index on person and date only, which the new one replaces.
    sql::exec(db, "CREATE INDEX C新賃金体系手当_社員Code_基準日 ON C新賃金体系手当 (社員Code, 基準日)");
    sql::exec(db, "INSERT INTO C新賃金体系手当 (社員Code, 基準日, 手当, 個人別金額) VALUES ('000001', '2024-04-01', '1', 500)");
    EXPECT_TRUE(company::upgradeWageDatabase(db).isEmpty());
    EXPECT_EQ(sql::scalar(db, indexes).toString(), made);
    EXPECT_EQ(file.rows("C新賃金体系手当"), 1);
    // The reads of the list find a person's items and amounts at a date in the index alone.
    QSqlQuery plan = sql::exec(db,
                               "EXPLAIN QUERY PLAN SELECT 手当, 個人別金額 FROM C新賃金体系手当 WHERE 社員Code = ? AND 基準日 = ?",
                               {"000001", "2024-04-01"});
    ASSERT_TRUE(plan.next());
    EXPECT_TRUE(plan.value(3).toString().contains("COVERING INDEX C新賃金体系手当_社員Code_基準日_手当_個人別金額"))
        << plan.value(3).toString().toStdString();
}
