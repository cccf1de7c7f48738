// Time of one grade-table update against inserting as many rows with one prepared statement.
// The design has 20 grades, each from step -99 up to 900 and 99 added steps (1,099 steps a
// grade, 21,980 in all); the update stores the limits, regenerates every step amount and
// rebuilds the pay table in force and its grade rows, in one transaction.
//
//   build-bench/bench_design
//
// After the benchmark lines it prints both times, the rows and their ratio.
#include "company/companyDb.h"
#include "company/schema.h"
#include "platform/db.h"
#include "wage/design/gradeTableUpdate.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

using wage::GradeTableType;
namespace design = wage::design;

const QDate kDate(2019, 4, 1);
const QString kItem = QStringLiteral("02");
constexpr int kGrades = 20;

// Holds one open company for both benchmarks: the design rows that the update reads, the matching
// update request, and an empty table for the plain inserts. Setup writes go into one transaction.
class Company {
public:
    Company() {
        const QString wage = dir_.filePath(QStringLiteral("bench賃金db.db"));
        const QString personnel = dir_.filePath(QStringLiteral("bench基本db.db"));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, QStringLiteral("bench-design"));
        const QVariant day = sql::dateValue(kDate);
        sql::Transaction tx(db_);
        sql::exec(db_, QStringLiteral("INSERT INTO C2014Tani (単位, 基準日) VALUES ('1', ?)"), {day});
        sql::exec(db_, QStringLiteral("INSERT INTO C2014Kagen (下限, 基準日) VALUES ('0', ?)"), {day});
        sql::exec(db_,
                  QStringLiteral("INSERT INTO C基本給等級別1設計テーブル1 (基本給名称, 基準日, 最低等級, 最高等級, 初号号俸,"
                                 " 追加ピッチ区分, 追加ピッチ率, 逓減号数, 逓減率) VALUES (?, ?, 1, ?, '1', 3, 0, 10, 10)"),
                  {kItem, day, kGrades});
        // Start amount and raise grow with the grade: grade 1 gets 170000 and 1100, grade 20 gets
        // 550000 and 3000. The id of each inserted row goes into the update request, so its
        // entries point at the rows stored here.
        for (int g = 1; g <= kGrades; ++g) {
            const qlonglong id = sql::exec(db_,
                                           QStringLiteral("INSERT INTO C基本給等級別1設計テーブル2 (基本給名称, 基準日, 等級,"
                                                          " 在級年数, 昇格昇給額, 級内昇給額, 初号金額, 号俸下限, 号俸上限, 号俸追加)"
                                                          " VALUES (?, ?, ?, '5', 0, ?, ?, '-99', '900', '99')"),
                                           {kItem, day, QString::number(g), 1000 + 100 * g, 150000 + 20000 * g})
                                     .lastInsertId()
                                     .toLongLong();
            update_.grades << design::GradeEntry{id, QStringLiteral("-99"), QStringLiteral("900"), QStringLiteral("99"), {}};
        }
        update_.type = GradeTableType::PayStepsNoEvaluation;
        update_.item = kItem;
        update_.date = kDate;
        // WHERE 0 matches no row, so only the column names are taken over. A table made this way
        // has no keys or indexes, which keeps the baseline a bare insert.
        sql::exec(db_, QStringLiteral("CREATE TABLE plain AS SELECT * FROM C基本給等級別1 WHERE 0"));
        tx.commit();
    }
    ~Company() {
        // QSqlDatabase copies share one connection, so the member's handle is dropped before the
        // connection is closed by name.
        db_ = QSqlDatabase();
        company::closeCompanyConnection(QStringLiteral("bench-design"));
    }
    const QSqlDatabase& db() const { return db_; }
    const design::GradeUpdate& update() const { return update_; }

private:
    // Declared first and so destroyed last: the folder is removed only after the destructor body
    // has closed the connection to its files.
    QTemporaryDir dir_;
    QSqlDatabase db_;
    design::GradeUpdate update_;
};

// Made in main before the benchmarks run, which use it without a null check.
std::unique_ptr<Company> bench;
// 1,099 steps in each of 20 grades give 21,980. The update replaces this with the count it
// returns; the insert alone, under a filter, uses this starting value.
int rows = kGrades * (900 + 99 + 99 + 1);  // steps -99 to 999 in each grade

void BM_GradeTableUpdate(benchmark::State& state) {
    for (auto _ : state) rows = design::updateGradeTable(bench->db(), bench->update()).stepRows;
    state.counters["rows"] = rows;
}

// The same number of rows, with the step table's columns, through one prepared statement in
// one transaction.
void BM_PreparedInsert(benchmark::State& state) {
    const QSqlDatabase& db = bench->db();
    const QVariant day = sql::dateValue(kDate);
    for (auto _ : state) {
        // Emptying the table is left out of the time, and each pass inserts into an empty table.
        state.PauseTiming();
        sql::exec(db, QStringLiteral("DELETE FROM plain"));
        state.ResumeTiming();
        // Begin and commit are timed. Without the transaction SQLite would commit every insert by
        // itself.
        sql::Transaction tx(db);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO plain (基本給名称, 基準日, 等級, 号俸, 金額) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < rows; ++i) {
            q.bindValue(0, kItem);
            q.bindValue(1, day);
            // Row 0 is grade 1 step -99, row 1098 is grade 1 step 999, and row 1099 starts grade 2
            // at -99. The literal 1099 must follow the steps per grade counted in rows.
            q.bindValue(2, QString::number(1 + i / 1099));
            q.bindValue(3, QString::number(i % 1099 - 99));
            q.bindValue(4, 150000 + i);
            if (!q.exec()) state.SkipWithError(q.lastError().text().toStdString().c_str());
        }
        tx.commit();
    }
    state.counters["rows"] = rows;
}

// Registered first so that it runs first by default, and the insert then writes as many rows as
// the update reported.
BENCHMARK(BM_GradeTableUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedInsert)->Unit(benchmark::kMillisecond);

// Keeps the last reported time of each benchmark, per iteration and in the unit set at
// registration, which the summary's ms headings rely on.
class Reporter : public benchmark::ConsoleReporter {
public:
    // Colour is used only on a terminal, so redirected output has no escape codes.
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            (r.benchmark_name().rfind("BM_GradeTableUpdate", 0) == 0 ? update : insert) = r.GetAdjustedRealTime();
    }
    double update = 0, insert = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built ahead of the run, so creating the files is in neither time.
    bench = std::make_unique<Company>();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%8s %12s %12s %8s\n", "rows", "update ms", "insert ms", "ratio");
    std::printf("%8d %12.2f %12.2f %8.2f\n", rows, reporter.update, reporter.insert, reporter.update / reporter.insert);
    // Released while the application object still exists; a static would otherwise go after main
    // returns.
    bench.reset();
    benchmark::Shutdown();
    return 0;
}
