// The sample company: complete, consistent with the tables the screens read, reproducible,
// and opened through the company selection like any company.
#include "sampleCompany.h"

#include "company/companyOpen.h"
#include "company/schema.h"
#include "company/screens/companySelectionForm.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"
#include "platform/text.h"

#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A sample company of 80 employees in a temporary company, opened through the fixture.
class SampleCompanyTest : public ::testing::Test {
protected:
    // Runs before each test on a company of its own, so no test sees rows another has changed.
    // Only the number of employees is set here; the rest of the options keep their defaults.
    void SetUp() override {
        sample::Options o;
        o.employees = 80;
        summary = sample::fill(company.db(), o);
    }
    // Reads the first value of the first row as a number. A comparison in SQL comes back as 1 or
    // 0, so a test can do its arithmetic inside the statement and expect 1; a null reads as 0.
    int count(const QString& statement) { return sql::scalar(company.db(), statement).toInt(); }

    // Built together with the test object, so the database is already open when SetUp fills it.
    fixtures::TempCompany company{QStringLiteral("Sample")};
    sample::Summary summary;
};

// Checks the figures that the fill reports against the rows it really stored, so that a wrong
// summary shows as well as a missing row.
TEST_F(SampleCompanyTest, HoldsEmployeesWithHistoryFamilyAndQualifications) {
    EXPECT_EQ(summary.employees, 80);
    EXPECT_EQ(count("SELECT count(*) FROM 履歴書テーブル"), 80);
    EXPECT_EQ(count("SELECT count(*) FROM 異動テーブル"), summary.transfers);
    // More than 160 rows for 80 people, that is more than two transfers a person on average; a
    // single person may have fewer.
    EXPECT_GT(summary.transfers, 2 * 80);
    EXPECT_GT(summary.familyMembers, 40);
    EXPECT_GT(summary.qualifications, 40);
    EXPECT_GT(summary.retired, 0);
    // The flag and the date must go together: a person flagged as retired without a date makes
    // this count fall short of the summary.
    EXPECT_EQ(count("SELECT count(*) FROM 履歴書テーブル WHERE 退職フラグ <> 0 AND 退職日 IS NOT NULL"), summary.retired);
    // Every employee in service has a decision at the reference date, with rows of every item
    // of the pattern and of every allowance in use.
    EXPECT_EQ(summary.decisions, 80 - summary.retired);
    EXPECT_EQ(count("SELECT count(*) FROM C修正基本給 WHERE 基準日 = '2024-04-01'"), summary.decisions);
    // Seven allowance rows belong to each decision, so 70 decisions, for example, need exactly 490
    // rows.
    EXPECT_EQ(count("SELECT count(*) FROM C新賃金体系手当"), 7 * summary.decisions);
    EXPECT_EQ(count("SELECT count(*) FROM C従前賃金"), summary.decisions);
    // The decisions must between them use four different base pay patterns; a sample that put
    // everybody on one pattern would give 1 here.
    EXPECT_EQ(count("SELECT count(DISTINCT 基本給パターンナンバー) FROM C修正基本給"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM 会社テーブル WHERE 会社名 = '株式会社サンプル商事'"), 1);

    // Every master the screens list holds rows.
    for (const char* master : {"社員区分マスタ", "所属大マスタ", "所属小マスタ", "役職マスタ", "職種マスタ", "コースマスタ",
                               "等級マスタ", "異動事由マスタ", "採用区分マスタ", "最終学歴マスタ", "婚姻区分マスタ",
                               "世帯主区分マスタ", "性別マスタ", "住宅区分マスタ", "出身地マスタ", "扶養マスタ", "同居マスタ",
                               "障害マスタ", "続柄マスタ", "続柄グループマスタ", "資格・免許マスタ", "業務必要性マスタ",
                               "自由マスタ1", "自由マスタ2"})
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM ") + sql::ident(QString::fromUtf8(master))), 0) << master;
}

// The sample is a new company with rows added: the codes the program gives their meaning are
// exactly a new company's, and a single-row table keeps its one row.
TEST_F(SampleCompanyTest, HoldsTheRowsEveryNewCompanyHoldsAsTheyCome) {
    // Tables of both databases are read through the one connection of the company, by table name
    // alone.
    for (const auto which : {schema::Database::Personnel, schema::Database::Wage}) {
        for (const schema::Table& t : schema::tables(which)) {
            // A table for which the schema gives no rows promises nothing to a new company, so the
            // sample may fill it freely.
            if (t.rows.isEmpty()) continue;
            const QString name = sql::ident(t.name);
            // Here only the number of rows is held to the schema's. The values in them may differ,
            // as long as no row is added or lost.
            if (!t.fixedRows) {
                EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + name), t.rows.size()) << t.name.toStdString();
                continue;
            }
            QStringList held, given;
            // The two lists are compared in order, so the rows must lie by rowid in the order in
            // which the schema lists them. A moved row fails just as a missing or an added one
            // does.
            QSqlQuery q = sql::exec(company.db(), QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" ORDER BY rowid"));
            while (q.next()) {
                QStringList row;
                // Each value is written with its column name, so a difference can be read from the
                // failure text. A null becomes empty text, and so does a column that the schema's
                // row leaves out below, which makes the two equal.
                for (const schema::Column& c : t.columns) row << c.name + QLatin1Char('=') + q.value(c.name).toString();
                held << row.join(u'|');
            }
            for (const QVariantMap& r : t.rows) {
                QStringList row;
                for (const schema::Column& c : t.columns) row << c.name + QLatin1Char('=') + r.value(c.name).toString();
                given << row.join(u'|');
            }
            EXPECT_EQ(held, given) << t.name.toStdString();
        }
    }
}

// Holds the texts to the widths of the record form. The limits for the employee's own texts are
// counted with text::byteLength, not in characters, so a text with few characters can still be too
// long.
TEST_F(SampleCompanyTest, TextsFitTheRecordFormsLimits) {
    QSqlQuery q = sql::exec(company.db(), "SELECT 社員Code, 氏名, フリガナ, 郵便番号, 住所1, 住所2, 電話番号, 生年月日, 入社日 "
                                          "FROM 履歴書テーブル");
    while (q.next()) {
        const std::string who = q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(0).toString().size(), 6) << who;
        EXPECT_LE(text::byteLength(q.value(1).toString()), 20) << who;
        EXPECT_LE(text::byteLength(q.value(2).toString()), 20) << who;
        EXPECT_TRUE(text::isSingleByteText(q.value(2).toString())) << who;  // half-width reading
        EXPECT_LE(text::byteLength(q.value(3).toString()), 8) << who;
        EXPECT_LE(text::byteLength(q.value(4).toString()), 40) << who;
        EXPECT_LE(text::byteLength(q.value(5).toString()), 40) << who;
        EXPECT_LE(text::byteLength(q.value(6).toString()), 13) << who;
        // The dates are stored as year, month and day with leading zeros, so comparing them as
        // text gives their order in time. Hiring on the reference date itself is allowed; birth
        // must come before hiring.
        EXPECT_LE(q.value(8).toString(), QStringLiteral("2024-04-01")) << who;
        EXPECT_LT(q.value(7).toString(), q.value(8).toString()) << who;
    }
    // SQLite's length() counts characters, so the limits for family members are 10 and 20
    // characters, unlike the byte limits above.
    EXPECT_EQ(count("SELECT count(*) FROM 家族テーブル WHERE length(氏名) > 10 OR length(フリガナ) > 20"), 0);
}

TEST_F(SampleCompanyTest, EveryCodeIsInItsMaster) {
    // Each statement counts the rows without a partner, so 0 is the only good answer. A null code
    // counts as an orphan too, because nothing equals null. The smaller unit is looked up together
    // with its larger one, as its code alone is not enough. Two statements tie the history to the
    // hiring date: no transfer comes before it, and one falls exactly on it.
    const char* orphans[] = {
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 社員区分マスタ m WHERE m.Code = t.社員区分)",
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 所属小マスタ m WHERE m.Code = t.所属小 AND m.所属大 = t.所属大)",
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 役職マスタ m WHERE m.Code = t.役職)",
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 職種マスタ m WHERE m.Code = t.職種)",
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM コースマスタ m WHERE m.Code = t.コース)",
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 異動事由マスタ m WHERE m.Code = t.異動事由)",
        "SELECT count(*) FROM 異動テーブル t WHERE NOT EXISTS (SELECT 1 FROM 履歴書テーブル r WHERE r.社員Code = t.社員Code "
        "AND r.入社日 <= t.異動日)",
        "SELECT count(*) FROM 履歴書テーブル r WHERE NOT EXISTS (SELECT 1 FROM 異動テーブル t WHERE t.社員Code = r.社員Code "
        "AND t.異動日 = r.入社日)",
        "SELECT count(*) FROM 履歴書テーブル r WHERE NOT EXISTS (SELECT 1 FROM 最終学歴マスタ m WHERE m.Code = r.最終学歴) "
        "OR NOT EXISTS (SELECT 1 FROM 出身地マスタ m WHERE m.Code = r.出身地) "
        "OR NOT EXISTS (SELECT 1 FROM 住宅区分マスタ m WHERE m.Code = r.住宅区分) "
        "OR NOT EXISTS (SELECT 1 FROM 採用区分マスタ m WHERE m.Code = r.採用区分) "
        "OR NOT EXISTS (SELECT 1 FROM 自由マスタ1 m WHERE m.Code = r.自由1) "
        "OR NOT EXISTS (SELECT 1 FROM 自由マスタ2 m WHERE m.Code = r.自由2)",
        "SELECT count(*) FROM 家族テーブル f WHERE NOT EXISTS (SELECT 1 FROM 続柄マスタ m JOIN 続柄グループマスタ g "
        "ON g.Code = m.続柄グループ WHERE m.Code = f.続柄)",
        "SELECT count(*) FROM 資格・免許テーブル q WHERE NOT EXISTS (SELECT 1 FROM 資格・免許マスタ m WHERE m.Code = q.資格・免許)",
        "SELECT count(*) FROM C新賃金体系基本給 b WHERE NOT EXISTS (SELECT 1 FROM C基本給組合せパターンの設定 p "
        "WHERE p.基本給組合せパターン名称 = b.基本給組合せパターン名称 AND p.基本給名称 = b.基本給)",
    };
    for (const char* q : orphans) EXPECT_EQ(count(QString::fromUtf8(q)), 0) << q;
}

// Looks up the price of each decided item again in the pay tables and compares it with the amount
// stored for the person.
TEST_F(SampleCompanyTest, DecisionsArePricedFromTheTablesInForce) {
    // The transfer row in force at the reference date gives the step and the evaluation.
    const QString inForce = QStringLiteral(
        "(SELECT t.* FROM 異動テーブル t WHERE t.異動日 = (SELECT max(u.異動日) FROM 異動テーブル u "
        "WHERE u.社員Code = t.社員Code AND u.異動日 <= '2024-04-01'))");
    // Each entry gives the item code, its pay table and the condition that finds the price. The
    // conditions use the aliases of the statement below: p is the pay table, a the decision and t
    // the transfer row in force. The grade comes from the decision, but the step and the
    // evaluation come from the transfer row. Age and years of service are cast because the tables
    // keep them as text.
    const struct {
        const char* item;
        const char* table;
        const char* match;
    } kinds[] = {
        {"01", "C2014Nenrei", "p.年齢 = CAST(a.決定年齢 AS TEXT)"},
        {"03", "C2014Kinzoku", "p.勤続年数 = CAST(a.決定勤続年数 AS TEXT)"},
        {"02", "C2014Toukyuu1", "p.等級 = a.仮等級 AND p.号俸 = t.号俸"},
        {"07", "C2014Toukyuu2", "p.等級 = a.仮等級 AND p.号俸 = t.号俸"},
        {"08", "C2014Toukyuu3", "p.等級 = a.仮等級 AND p.号俸 = t.号俸 AND p.評価 = t.評語"},
    };
    for (const auto& k : kinds) {
        // Counts the item rows and, beside that, those whose amount equals the price. An item
        // without a price compares as null, which sum() skips, so with 70 rows and one of them
        // unpriced the sum is 69 and the test fails.
        const QString statement =
            QStringLiteral("SELECT count(*), sum(b.個人別金額 = (SELECT p.金額 FROM ") + QString::fromUtf8(k.table) +
            QStringLiteral(" p WHERE p.基本給名称 = b.基本給 AND ") + QString::fromUtf8(k.match) +
            QStringLiteral(")) FROM C新賃金体系基本給 b JOIN C修正基本給 a ON a.社員Code = b.社員Code AND a.基準日 = b.基準日 "
                           "JOIN ") + inForce + QStringLiteral(" t ON t.社員Code = b.社員Code WHERE b.基本給 = ?");
        QSqlQuery q = sql::exec(company.db(), statement, {QString::fromUtf8(k.item)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt()) << k.item;
        // With no rows at all the count is 0 and the null sum also reads as 0, so the comparison
        // above would hold for nothing. This line demands that the item really occurs.
        EXPECT_GT(q.value(0).toInt(), 0) << k.item;
    }
    // Category items carry their category; the others none.
    EXPECT_EQ(count("SELECT count(*) FROM C新賃金体系基本給 WHERE (基本給 = '05') <> (区分指定Code IS NOT NULL)"), 0);
    // Both sides are 1 or 0, so a row is counted when just one of them holds: allowance 04 without
    // a category, or another allowance with one.
    EXPECT_EQ(count("SELECT count(*) FROM C新賃金体系手当 WHERE (手当 = '04') <> (区分指定Code IS NOT NULL)"), 0);
    // Previous wages keep their totals.
    EXPECT_EQ(count("SELECT count(*) FROM C従前賃金 WHERE 所定内賃金 <> 基本計 + 手当計 OR 合計 <> 所定内賃金 + 時間外手当 "
                    "OR 賞与計 <> 賞与１ + 賞与２ + 賞与３ OR 年収 <> 12 * 合計 + 賞与計 OR 残業無年収 <> 12 * 所定内賃金 + 賞与計 "
                    "OR 手当計 <> 手当１ + 手当２ + 手当３ + 手当４ + 手当５ + 手当６ + 手当７ + 手当８ + 手当９ + 手当１０"),
              0);
}

TEST_F(SampleCompanyTest, PayTablesAreTheRoundedDesigns) {
    // Rounded to the 100 yen of the rounding unit in force; the unrounded amounts stay.
    EXPECT_EQ(count("SELECT count(*) FROM C2014Tani WHERE 単位 = '2' AND 基準日 = '2024-04-01'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM C2014Kagen WHERE 下限 = '0' AND 基準日 = '2024-04-01'"), 1);
    for (const char* t : {"C2014Toukyuu1", "C2014Toukyuu2", "C2014Toukyuu3", "C2014Nenrei", "C2014Kinzoku"}) {
        const QString table = QString::fromUtf8(t);
        EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM ") + table), 0) << t;
        // The remainder shows an amount that is off the hundred: 180050 leaves 50 and is counted,
        // 180100 leaves 0.
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE 金額 % 100 <> 0")), 0) << t;
    }
    // At least one design amount must be off the hundred. If the design table had been rounded as
    // well, this count would be 0.
    EXPECT_GT(count("SELECT count(*) FROM C基本給等級別2 WHERE 金額 % 100 <> 0"), 0);
    // For each of the three types the design and the table in force have the same number of rows,
    // so rounding changes amounts but neither drops nor adds a step.
    for (int type = 1; type <= 3; ++type)
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM C基本給等級別%1").arg(type)),
                  count(QStringLiteral("SELECT count(*) FROM C2014Toukyuu%1").arg(type)));
    // Type 1, grade 1: steps 1 to the upper limit rise by the grade's raise; the steps below
    // the first step come first, from the step just below it downward.
    QSqlQuery q = sql::exec(company.db(), "SELECT 号俸, 金額 FROM C基本給等級別1 WHERE 等級 = '1' ORDER BY ID");
    QStringList steps;
    while (q.next()) steps << q.value(0).toString();
    // Grade 1 has two steps below the first, 0 and -1, and they were stored before step 1.
    // Numbering the steps in plain ascending order would give -1 first.
    EXPECT_EQ(steps.mid(0, 4), (QStringList{"0", "-1", "1", "2"}));
    EXPECT_EQ(count("SELECT (SELECT 金額 FROM C基本給等級別1 WHERE 等級 = '1' AND 号俸 = '2') - "
                    "(SELECT 金額 FROM C基本給等級別1 WHERE 等級 = '1' AND 号俸 = '1')"),
              1500);
    // The promotion raise in force: first step of the grade minus the standard promotion step
    // of the grade below (here grade 3 against grade 2, three years in grade 2).
    EXPECT_EQ(count("SELECT (SELECT 昇格昇給額 FROM C2014Toukyuu1_table2 WHERE 等級 = '3') = "
                    "(SELECT 金額 FROM C2014Toukyuu1 WHERE 等級 = '3' AND 号俸 = '1') - "
                    "(SELECT 金額 FROM C2014Toukyuu1 WHERE 等級 = '2' AND 号俸 = '4')"),
              1);
    // Type 3: five letters a step, one pitch apart, the standard letter in the middle.
    EXPECT_EQ(count("SELECT count(DISTINCT 評価) FROM C2014Toukyuu3"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM C基本給等級別3評価テーブル"), 5);
    // Age table: the pitch is the step to the next listed age; the top age has none.
    EXPECT_EQ(count("SELECT count(*) FROM C2014Nenrei a JOIN C2014Nenrei b ON CAST(b.年齢 AS INTEGER) = CAST(a.年齢 AS INTEGER) + 1 "
                    "WHERE CAST(a.ピッチ AS INTEGER) <> b.金額 - a.金額"),
              0);
    // The join above passes over a null pitch, because a comparison with null is not true. This
    // count catches a lower age that has lost its pitch: there would then be two nulls.
    EXPECT_EQ(count("SELECT count(*) FROM C2014Nenrei WHERE ピッチ IS NULL"), 1);
}

TEST(SampleCompany, TheSameSeedMakesTheSameCompanyAndAnotherSeedAnother) {
    // Makes a company in a temporary folder of its own and returns the rows of four tables as
    // text. The folder goes away with the lambda, so only the text is left to compare.
    auto dump = [](const sample::Options& o) {
        QTemporaryDir dir;
        sample::createSampleCompany(dir.path(), o);
        QStringList out;
        const QString connection = QStringLiteral("sample-dump");
        {
            // The inner block ends the life of the handle and the queries before removeDatabase is
            // called. Qt warns when a connection is removed while they still exist, and queries
            // left over stop working.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QDir(dir.path()).filePath(o.folderName + QStringLiteral("/") + o.folderName +
                                                            QStringLiteral("基本db.db")));
            EXPECT_TRUE(db.open());
            for (const char* table : {"履歴書テーブル", "異動テーブル", "家族テーブル", "資格・免許テーブル"}) {
                // Without a fixed order SQLite may return the rows in another one, and two equal
                // companies could then look different.
                QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident(QString::fromUtf8(table)) +
                                                QStringLiteral(" ORDER BY rowid"));
                while (q.next()) {
                    QStringList row;
                    for (int i = 0; i < q.record().count(); ++i) row << q.value(i).toString();
                    out << row.join(u'|');
                }
            }
            db.close();
        }
        // Frees the connection name, which the next call of the lambda uses again for another
        // file.
        QSqlDatabase::removeDatabase(connection);
        return out;
    };
    sample::Options o;
    o.employees = 25;
    // The two runs use different folders, so equal dumps also show that the path has no influence
    // on these rows.
    const QStringList first = dump(o), second = dump(o);
    EXPECT_EQ(first, second);
    // Only the seed changes, so a difference can come from nothing else. The check needs a default
    // seed other than 10.
    o.seed = 10;
    EXPECT_NE(dump(o), first);
}


}  // namespace
