// A generated company for the benchmarks of the per-person pricing: one design of every
// basic-pay and allowance kind (nine basic-pay items, ten allowances, a version of 2023 under
// the one in force of 2024/4/1), and per employee the snapshot row, the employee record, two
// family members, two qualifications, an adjustment row of 2023/4/1 and five basic-pay and ten
// allowance rows saved at 2024/4/1; and the baseline the pricing is measured against.
#pragma once

#include "company/companyDb.h"
#include "company/schema.h"
#include "platform/db.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace bench::pricing {

// Fills a throwaway pair of database files with invented pay designs and employees, and times
// plain row inserts into a scratch table of the same connection. The constructor runs the whole
// build in order: files, connection, designs, persons, then table r, which insertResults empties
// and refills. Values come from modulo arithmetic on the employee number, so each build of a size
// gives the same rows. The SQL texts and insertResults spell the reference date as 2024-04-01
// themselves, so changing this constant alone would part it from the data.
inline const QDate kReferenceDate(2024, 4, 1);

// A company with the designs of every kind and generated persons, built once per size.
class Company {
public:
    // The connection name is derived from the size alone, so two live objects of one size would
    // share a name. Both files must exist with their schema before the connection opens on them.
    explicit Company(int employees) : name_(QStringLiteral("bench-%1").arg(employees)) {
        const QString wage = dir_.filePath(QStringLiteral("bench賃金db.db"));
        const QString personnel = dir_.filePath(QStringLiteral("bench基本db.db"));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, name_);
        // One transaction spans every insert, since SQLite would otherwise commit each statement
        // separately.
        sql::Transaction tx(db_);
        designs();
        persons(employees);
        // The insert's target: the layout of the saved allowance rows, in the wage file.
        sql::exec(db_, QStringLiteral("CREATE TABLE main.r AS SELECT * FROM C新賃金体系手当 WHERE 0"));
        tx.commit();
    }
    ~Company() {
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is
        // emptied before the close by name. The files go afterwards, when dir_ is destroyed.
        db_ = QSqlDatabase();
        company::closeCompanyConnection(name_);
    }
    const QSqlDatabase& db() const { return db_; }

private:
    // The texts are decoded as UTF-8 because table and column names are Japanese. Callers pass
    // c_str() of a temporary string, which lives until the call ends.
    void exec(const char* statement, const QVariantList& binds = {}) { sql::exec(db_, QString::fromUtf8(statement), binds); }

    // Nine basic-pay items and ten allowances; a version of 2023 under the one in force.
    void designs() {
        // Basic-pay codes are two digits with a leading zero, allowance codes below are unpadded.
        // The saved rows in persons() must form them the same way, or they match no design.
        exec("INSERT INTO C基本給設定テーブル (Code, 基本給名称, 表種区分, 表利用の有無) VALUES"
             " ('01', '本人給', '10', 1), ('02', '職能給', '20', 1), ('03', '勤続給', '11', 1),"
             " ('04', '役割給', '03', 1), ('05', '職務給', '02', 1), ('06', '基礎給', '01', 1),"
             " ('07', '成果給', '21', 1), ('08', '専門職給', '23', 1), ('09', '特別給', '99', 1)");
        exec("INSERT INTO C手当設定テーブル (Code, 手当名称, 表種区分, 表利用の有無) VALUES"
             " ('1', '役職手当', '3', 1), ('2', '家族手当', '4', 1), ('3', '資格手当', '5', 1), ('4', '住宅手当', '2', 1),"
             " ('5', '通勤手当', '9', 1), ('6', '精皆勤手当', '1', 1), ('7', '地域手当', '3', 1),"
             " ('8', '単身赴任手当', '1', 1), ('9', '職務手当', '2', 1), ('10', '特別手当', '9', 1)");
        // Counts 0 to 100 inclusive, so each insert cuts out its own range with WHERE. A range
        // past 100 would be silently short.
        const char* numbers = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 100) ";
        // Both versions get identical amounts, so a priced total doesn't reveal which version was
        // read.
        for (const char* date : {"2023-04-01", "2024-04-01"}) {
            // Binds are positional: a statement with several date placeholders needs d repeated as
            // often, as in d + d.
            const QVariantList d{QString::fromUtf8(date)};
            exec("INSERT INTO C基本給一律金額 (基本給名称, 金額, 基準日) VALUES ('06', 150000, ?)", d);
            exec("INSERT INTO C手当一律金額 (手当名称, 金額, 基準日) VALUES ('6', 5000, ?), ('8', 30000, ?)", d + d);
            // Codes 1 to 5 cover the 1 + i % 5 that persons() saves for item 05.
            exec((std::string(numbers) +
                  "INSERT INTO C基本給区分指定 (基本給名称, Code, 支給区分, 金額, 基準日)"
                  " SELECT '05', i, '職務' || i, i * 10000, ? FROM n WHERE i BETWEEN 1 AND 5")
                     .c_str(),
                 d);
            exec((std::string(numbers) +
                  "INSERT INTO C手当区分指定 (手当名称, Code, 支給区分, 金額, 基準日)"
                  " SELECT a, i, '区分' || i, i * 5000, ? FROM n, (SELECT '4' AS a UNION ALL SELECT '9') WHERE i BETWEEN 1 AND 4")
                     .c_str(),
                 d);
            exec("INSERT INTO C基本給マトリックス (基本給名称, Code, 社員区分, 役職, 年齢, 金額, 基準日) VALUES"
                 " ('04', '1', '01', '4', NULL, 60000, ?), ('04', '2', '01', '5', NULL, 80000, ?),"
                 " ('04', '3', '01', '6', NULL, 100000, ?), ('04', '4', NULL, NULL, '30', 2000, ?)",
                 d + d + d + d);
            // Allowance 7 falls as its code rises: 01 gives 20000, 02 gives 10000 and 03 gives 0.
            // The %02d padding matches the 自由1 values written by persons(). Each half of the UNION
            // has its own date placeholder.
            exec((std::string(numbers) +
                  "INSERT INTO C手当マトリックス (手当名称, Code, 役職, 自由1, 金額, 基準日)"
                  " SELECT '1', i, i, NULL, i * 10000, ? FROM n WHERE i BETWEEN 1 AND 6"
                  " UNION ALL SELECT '7', i, NULL, printf('%02d', i), 30000 - i * 10000, ? FROM n WHERE i BETWEEN 1 AND 3")
                     .c_str(),
                 d + d);
            exec("INSERT INTO C手当家族 (手当名称, Code, 続柄グループ区分, 扶養区分, 同居区分, 障害区分, 下限, 上限, 金額, 基準日)"
                 " VALUES ('2', '1', '1', '2', NULL, NULL, NULL, NULL, 10000, ?), ('2', '2', '2', '2', NULL, NULL, '0', '21', 5000, ?),"
                 " ('2', '3', '3', '2', '2', NULL, NULL, NULL, 3000, ?), ('2', '4', '2', NULL, NULL, '2', NULL, NULL, 5000, ?)",
                 d + d + d + d);
            // CASE has no ELSE, so odd codes get NULL in 業務必要性 and even ones '2'.
            exec((std::string(numbers) +
                  "INSERT INTO C手当資格 (手当名称, Code, `資格・免許`, 業務必要性, 金額, 基準日)"
                  " SELECT '3', i, i, CASE WHEN i % 2 = 0 THEN '2' END, i * 1000, ? FROM n WHERE i BETWEEN 1 AND 10")
                     .c_str(),
                 d);
            // Ages 15 to 75 enclose the generated 20 to 64 and the fixed 40 of みなし年齢.
            exec((std::string(numbers) +
                  "INSERT INTO C2014Nenrei (基本給名称, 基準日, 年齢, 金額) SELECT '01', ?, i, 100000 + i * 3000 FROM n"
                  " WHERE i BETWEEN 15 AND 75")
                     .c_str(),
                 d);
            // Starts at zero years, with amount 0, because employees with i % 40 = 0 have no full
            // year.
            exec((std::string(numbers) +
                  "INSERT INTO C2014Kinzoku (基本給名称, 基準日, 勤続年数, 金額) SELECT '03', ?, i, i * 1000 FROM n WHERE i <= 50")
                     .c_str(),
                 d);
            // Joins the counter to itself for 10 grades by 60 steps, 600 rows per table and date.
            const std::string grades = std::string(numbers) + "SELECT g.i AS g, s.i AS s FROM n g, n s WHERE g.i BETWEEN 1 AND 10"
                                                              " AND s.i BETWEEN 1 AND 60";
            exec(("INSERT INTO C2014Toukyuu1 (基本給名称, 基準日, 等級, 号俸, 金額) SELECT '02', ?, g, s,"
                  " 150000 + g * 20000 + s * 800 FROM (" + grades + ")")
                     .c_str(),
                 d);
            exec(("INSERT INTO C2014Toukyuu2 (基本給名称, 基準日, 等級, 号俸, 金額) SELECT '07', ?, g, s,"
                  " 160000 + g * 20000 + s * 800 FROM (" + grades + ")")
                     .c_str(),
                 d);
            // The rating multiplies the grid by five, to 3,000 rows per date. Grade 1, step 1,
            // rating S comes to 170000 + 20000 + 800 + 4 * 500 = 192800.
            exec(("INSERT INTO C2014Toukyuu3 (基本給名称, 基準日, 等級, 号俸, 評価, 金額) SELECT '08', ?, g, s, l,"
                  " 170000 + g * 20000 + s * 800 + k * 500 FROM (" + grades +
                  "), (SELECT 'S' AS l, 4 AS k UNION ALL SELECT 'A', 3 UNION ALL SELECT 'B', 2 UNION ALL SELECT 'C', 1"
                  " UNION ALL SELECT 'D', 0)")
                     .c_str(),
                 d);
        }
    }

    // Set-based: one statement per table over a counter of the employees.
    void persons(int employees) {
        // The single placeholder is the employee count. The seed row 1 appears regardless, so a
        // size of 0 would still produce one employee.
        const std::string counter = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
        const QVariantList size{employees};
        exec((counter + "INSERT INTO 履歴書テーブル (社員Code, 氏名, 最終学歴, 世帯主区分, 住宅区分, 婚姻区分, 自由1)"
                        " SELECT printf('%06d', i), '社員' || i, CAST(1 + i % 4 AS TEXT), CAST(1 + i % 2 AS TEXT),"
                        " CAST(1 + i % 4 AS TEXT), CAST(1 + i % 2 AS TEXT), printf('%02d', 1 + i % 3) FROM n")
                 .c_str(),
             size);
        // Employee 7 becomes 000007 with category 02, age 27, grade 8, step 8 and rating B. Since
        // 60 is a multiple of 10, step fixes grade, and only 60 of the 600 grade and step pairs
        // occur.
        exec((counter + "INSERT INTO IdoChuusyutsuMax2 (社員Code, 社員区分, 所属大, 所属小, 役職, 職種, コース, 年齢, 勤続年数,"
                        " 等級, 号俸, 評語) SELECT printf('%06d', i), printf('%02d', 1 + i % 3), CAST(1 + i % 9 AS TEXT),"
                        " CAST(1 + i % 5 AS TEXT), CAST(1 + i % 6 AS TEXT), CAST(1 + i % 7 AS TEXT), CAST(1 + i % 3 AS TEXT),"
                        " 20 + i % 45, i % 40, CAST(1 + i % 10 AS TEXT), CAST(1 + i % 60 AS TEXT),"
                        " substr('SABCD', 1 + i % 5, 1) FROM n")
                 .c_str(),
             size);
        // Dated before the reference date, so the recalculation benchmark has an earlier row to
        // carry forward. Every seventh employee also gets a みなし年齢 of 40.
        exec((counter + "INSERT INTO C修正基本給 (社員Code, 基準日, 仮等級, みなし年齢, 決定年齢, 決定勤続年数)"
                        " SELECT printf('%06d', i), '2023-04-01', CAST(1 + i % 10 AS TEXT),"
                        " CASE WHEN i % 7 = 0 THEN '40' END, 20 + i % 45, i % 40 FROM n")
                 .c_str(),
             size);
        // % and / bind equally from left to right, so 1 + i % 5 / 4 is 2 only when i % 5 is 4, one
        // employee in five. 家族年齢 is set independently of the birth date. Group 2 ages reach 24,
        // past the design's upper limit of 21.
        exec((counter + "INSERT INTO Kazokunenrei (社員Code, 続柄, 続柄グループ, 生年月日, 扶養, 同居, 障害, 家族年齢)"
                        " SELECT printf('%06d', i), r, r, date('1960-01-01', '+' || (i * 31 % 20000) || ' days'),"
                        " CAST(1 + i % 2 AS TEXT), '2', CAST(1 + i % 5 / 4 AS TEXT), CASE r WHEN '1' THEN 30 + i % 30 ELSE i % 25 END"
                        " FROM n, (SELECT '1' AS r UNION ALL SELECT '2')")
                 .c_str(),
             size);
        // The offset of 5 within a cycle of 10 keeps the two qualifications distinct: employee 3
        // gets 4 and 9.
        exec((counter + "INSERT INTO `資格・免許テーブル` (社員Code, `資格・免許`, 業務必要性, 取得年月日)"
                        " SELECT printf('%06d', i), CAST(1 + (i + k * 5) % 10 AS TEXT), CAST(1 + i % 3 AS TEXT), '2015-04-01'"
                        " FROM n, (SELECT 0 AS k UNION ALL SELECT 1)")
                 .c_str(),
             size);
        // Five basic-pay items of the nine per person, ten allowances each.
        exec((counter + "INSERT INTO C新賃金体系基本給 (社員Code, 基準日, 基本給組合せパターン名称, 基本給, 区分指定Code, 個人別金額)"
                        " SELECT printf('%06d', i), '2024-04-01', '1', printf('%02d', 1 + (i + k) % 9),"
                        " CASE WHEN 1 + (i + k) % 9 = 5 THEN CAST(1 + i % 5 AS TEXT) END, 1000 * (i % 50)"
                        " FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4)")
                 .c_str(),
             size);
        // Only allowances 4 and 9 have designs by 区分指定Code, so the others save NULL there.
        // Employee 7 gets code 4 for those two and 3500 as 個人別金額 on all ten rows.
        exec((counter + "INSERT INTO C新賃金体系手当 (社員Code, 基準日, 手当, 手当表示YN, 予備YN, 区分指定Code, 個人別金額)"
                        " SELECT printf('%06d', i), '2024-04-01', CAST(a AS TEXT), 1, 0,"
                        " CASE WHEN a IN (4, 9) THEN CAST(1 + i % 4 AS TEXT) END, 500 * (i % 40)"
                        " FROM n, (WITH RECURSIVE m(a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM m WHERE a < 10) SELECT a FROM m)")
                 .c_str(),
             size);
    }

    // Declared first so that it is destroyed last, after the database handle.
    QTemporaryDir dir_;
    QString name_;
    QSqlDatabase db_;
};

// Fifteen result rows per employee through one prepared statement, in one transaction.
inline void insertResults(benchmark::State& state, const QSqlDatabase& db, int employees) {
    for (auto _ : state) {
        // Emptying the table stays off the clock, while preparing, binding, inserting and
        // committing are all timed.
        state.PauseTiming();
        sql::exec(db, QStringLiteral("DELETE FROM main.r"));
        state.ResumeTiming();
        sql::Transaction tx(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO main.r (社員Code, 基準日, 手当, 手当表示YN, 予備YN, 区分指定Code, 個人別金額)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const QString date = QStringLiteral("2024-04-01");
        for (int i = 1; i <= employees; ++i) {
            // Pads to six digits like printf('%06d') in persons(): 42 becomes 000042.
            const QString code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            for (int row = 1; row <= 15; ++row) {
                q.bindValue(0, code);
                q.bindValue(1, date);
                q.bindValue(2, QString::number(row));
                q.bindValue(3, 1);
                q.bindValue(4, 0);
                // A typed null QVariant is stored as SQL NULL, not as an empty string.
                q.bindValue(5, QVariant(QMetaType(QMetaType::QString)));
                q.bindValue(6, qlonglong(1000 * row));
                if (!q.exec()) state.SkipWithError("insert failed");
            }
        }
        tx.commit();
    }
    // Counts what the last run left, since each run starts empty: 150,000 rows for 10,000
    // employees.
    state.counters["rows"] = sql::scalar(db, QStringLiteral("SELECT count(*) FROM main.r")).toDouble();
}

}  // namespace bench::pricing
