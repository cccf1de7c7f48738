// Time of the employee snapshot build against one plain copy of the transfer history, for
// generated companies of 1,000, 10,000 and 100,000 employees (five transfer rows and two
// family members each).
//
//   build-bench/bench_snapshot
//
// After the benchmark lines it prints, per size, the build's time next to the copy's, their
// ratio, and how much each grew from the size before.
#include "comparison.h"
#include "company/companyDb.h"
#include "company/schema.h"
#include "platform/db.h"
#include "company/snapshot.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const QDate kReferenceDate(2019, 4, 1);

// A company folder with both databases and generated rows, built once per size.
class Company {
public:
    explicit Company(int employees) : name_(QStringLiteral("bench-%1").arg(employees)) {
        const QString wage = dir_.filePath(QStringLiteral("bench賃金db.db"));
        const QString personnel = dir_.filePath(QStringLiteral("bench基本db.db"));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, name_);
        generate(employees);
        // The copy's target: the transfer table's columns, in the wage file.
        sql::exec(db_, QStringLiteral("CREATE TABLE main.t AS SELECT * FROM 異動テーブル WHERE 0"));
    }
    ~Company() {
        db_ = QSqlDatabase();
        company::closeCompanyConnection(name_);
    }
    const QSqlDatabase& db() const { return db_; }

private:
    // Set-based: one statement per table over a counter of the employees.
    void generate(int employees) {
        sql::Transaction tx(db_);
        const QString counter = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
        sql::exec(db_, QStringLiteral("INSERT INTO 続柄グループマスタ (Code, 続柄グループ) VALUES ('1', '配偶者'), ('2', '子')"));
        sql::exec(db_, QStringLiteral("INSERT INTO 続柄マスタ (Code, 続柄, 続柄グループ) VALUES ('1', '妻', '1'), ('2', '長男', '2')"));
        // Born 1955 to 1999, hired 1975 to 2019; one in ten retired, half of them before the date.
        sql::exec(db_,
                  counter + QStringLiteral(
                                "INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 性別, 生年月日, 入社日, 退職フラグ, 退職日)"
                                " SELECT printf('%06d', i), '社員' || i, 'ｼｬｲﾝ' || i, CAST(1 + i % 3 AS TEXT),"
                                " date('1955-01-01', '+' || (i * 7919 % 16400) || ' days'),"
                                " date('1975-04-01', '+' || (i * 104729 % 16000) || ' days'),"
                                " CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END,"
                                " CASE WHEN i % 10 = 0 THEN date('2017-01-01', '+' || (i % 1000) || ' days') END"
                                " FROM n"),
                  {employees});
        // Five transfers a year apart, the last ones around the reference date.
        sql::exec(db_,
                  counter + QStringLiteral(
                                "INSERT INTO 異動テーブル (異動日, 社員Code, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース,"
                                " 等級, 号俸, 評語)"
                                " SELECT date('2015-04-01', '+' || (k * 365 + i % 30) || ' days'), printf('%06d', i), '01',"
                                " CAST(1 + i % 4 AS TEXT), CAST(1 + i % 9 AS TEXT), CAST(1 + i % 5 AS TEXT),"
                                " CAST(1 + i % 6 AS TEXT), CAST(1 + i % 7 AS TEXT), CAST(1 + i % 3 AS TEXT),"
                                " CAST(1 + (i + k) % 20 AS TEXT), CAST(1 + i % 40 AS TEXT), 'B'"
                                " FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3"
                                " UNION ALL SELECT 4)"),
                  {employees});
        sql::exec(db_,
                  counter + QStringLiteral(
                                "INSERT INTO 家族テーブル (社員Code, 氏名, 続柄, 性別, 生年月日, 扶養, 同居, 障害)"
                                " SELECT printf('%06d', i), '家族', r, '3',"
                                " CASE WHEN i % 10 = 0 AND r = '2' THEN NULL"
                                " ELSE date('1960-01-01', '+' || (i * 31 % 20000) || ' days') END, '1', '1', '1'"
                                " FROM n, (SELECT '1' AS r UNION ALL SELECT '2')"),
                  {employees});
        tx.commit();
    }

    QTemporaryDir dir_;
    QString name_;
    QSqlDatabase db_;
};

bench::Companies<Company> companies;

void BM_PlainCopy(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        state.PauseTiming();
        sql::exec(db, QStringLiteral("DELETE FROM main.t"));
        state.ResumeTiming();
        sql::exec(db, QStringLiteral("INSERT INTO t SELECT * FROM 異動テーブル"));
    }
    state.counters["rows"] = sql::scalar(db, QStringLiteral("SELECT count(*) FROM t")).toDouble();
}

void BM_SnapshotBuild(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    const company::snapshot::Request request{kReferenceDate, company::snapshot::Cutoff::OnOrBefore, kReferenceDate,
                                          kReferenceDate, kReferenceDate, company::snapshot::AllTables};
    for (auto _ : state) company::snapshot::build(db, request);
    state.counters["in_force"] = company::snapshot::inForceCount(db);
    state.counters["family"] = sql::scalar(db, QStringLiteral("SELECT count(*) FROM Kazokunenrei")).toDouble();
}

BENCHMARK(BM_PlainCopy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_PlainCopy", "copy", "build");
    companies.clear();
    return 0;
}
