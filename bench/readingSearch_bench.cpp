// Time of the reading search of the personnel side (検索条件) and of the wage side's employee
// search, each with a reading typed in hiragana, against one query that finds the same employees
// by their stored half-width reading with a plain LIKE, for sample companies of 10,000 and
// 100,000 employees; and that query with the reading compared by its key instead (Key), the
// comparison's own cost.
//
//   build-bench/bench_reading --benchmark_filter='Plain|Key'
//   build-bench/bench_reading --benchmark_filter='Plain|Personnel'
//   build-bench/bench_reading --benchmark_filter='Plain|Wage'
//
// A search runs as its button runs it: the snapshot its conditions need rebuilt as of the date,
// then every reading compared through its comparison key in the statement. After the benchmark
// lines the program prints, per size, both times, their ratio and how each grew from the size
// before.
#include "comparison.h"
#include "company/companyDb.h"
#include "company/schema.h"
#include "personnel/personnelSearch.h"
#include "platform/db.h"
#include "sampleCompany.h"
#include "wage/intake/employeeSearch.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate kAsOf(2024, 4, 1);
const QString kTyped = QStringLiteral("やま");
const QString kStored = QStringLiteral("ﾔﾏ");

// A sample company in a temporary folder, made once per size (its readings stored in half-width
// katakana, as the reading capture stores them).
class Company {
public:
    explicit Company(int employees) : name_(QStringLiteral("bench-%1").arg(employees)) {
        const QString wage = dir_.filePath(QStringLiteral("bench賃金db.db"));
        const QString personnel = dir_.filePath(QStringLiteral("bench基本db.db"));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, name_);
        sample::Options options;
        options.employees = employees;
        options.referenceDate = kAsOf;
        sample::fill(db_, options);
    }
    ~Company() {
        db_ = QSqlDatabase();
        company::closeCompanyConnection(name_);
    }
    const QSqlDatabase& db() const { return db_; }

private:
    QTemporaryDir dir_;
    QString name_;
    QSqlDatabase db_;
};

bench::Companies<Company> companies;

void BM_Plain(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    int found = 0;
    for (auto _ : state) {
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT 社員Code, 氏名 FROM 履歴書テーブル WHERE IFNULL(退職フラグ, 0) = 0"
                                               " AND フリガナ LIKE ? ESCAPE '\\' ORDER BY CAST(社員Code AS INTEGER)"),
                                {sql::prefixPattern(kStored)});
        for (found = 0; q.next(); ++found) benchmark::DoNotOptimize(q.value(1).toString());
    }
    state.counters["found"] = found;
}

// The plain query with the reading compared by its key: what the comparison itself costs.
void BM_Key(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    int found = 0;
    for (auto _ : state) {
        QSqlQuery q = sql::exec(db,
                                QStringLiteral("SELECT 社員Code, 氏名 FROM 履歴書テーブル WHERE IFNULL(退職フラグ, 0) = 0 AND ") +
                                    sql::readingBeginsWith(QStringLiteral("フリガナ")) +
                                    QStringLiteral(" ORDER BY CAST(社員Code AS INTEGER)"),
                                {sql::readingPrefix(kTyped)});
        for (found = 0; q.next(); ++found) benchmark::DoNotOptimize(q.value(1).toString());
    }
    state.counters["found"] = found;
}

void BM_PersonnelSearch(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    qsizetype found = 0;
    for (auto _ : state) found = personnel::searchCandidates(db, {.reading = kTyped}, kAsOf).size();
    state.counters["found"] = double(found);
}

void BM_WageSearch(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    wage::intake::SearchCriteria criteria;
    criteria.reading = kTyped;
    qsizetype found = 0;
    for (auto _ : state) found = wage::intake::searchEmployees(db, criteria, kAsOf, kAsOf, kAsOf).size();
    state.counters["found"] = double(found);
}

BENCHMARK(BM_Plain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Key)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonnelSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WageSearch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_Plain", "plain LIKE", "search");
    companies.clear();
    return 0;
}
