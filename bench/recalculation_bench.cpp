// Time of the recalculation of every per-person wage at the reference date (the adjustment
// rows carried, five basic-pay and ten allowance rows per employee restored, priced and written
// again, in one transaction), against inserting the same number of result rows with one
// prepared statement, for generated companies of 1,000, 10,000 and 100,000 employees with one
// design of every basic-pay and allowance kind.
//
//   build-bench/bench_recalculation
//
// After the benchmark lines it prints, per size, the insert's time next to the recalculation's,
// their ratio, how much each grew from the size before, and the process's peak resident size.
#include "comparison.h"
#include "pricingCompany.h"
#include "wage/person/recalculation.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace wage::person;
using bench::pricing::Company;
using bench::pricing::kReferenceDate;

bench::Companies<Company> companies;

void BM_InsertResults(benchmark::State& state) {
    const int employees = int(state.range(0));
    bench::pricing::insertResults(state, companies(employees).db(), employees);
}

void BM_Recalculation(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    const QString day = kReferenceDate.toString(Qt::ISODate);
    double rows = 0;
    for (auto _ : state) {
        // Each run starts from the adjustment rows of 2023 alone, so that every run copies them.
        state.PauseTiming();
        sql::exec(db, QStringLiteral("DELETE FROM C修正基本給 WHERE 基準日 = ?"), {day});
        rows = 0;
        state.ResumeTiming();
        recalculateAll(db, kReferenceDate, {.employeeDone = [&](const RecalculatedEmployee& e) {
                           rows += e.basicPayRows + e.allowanceRows;
                       }});
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_InsertResults)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recalculation)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_InsertResults", "insert", "recalc");
    std::printf("peak resident size: %.0f MB\n", bench::peakResidentMegabytes());
    companies.clear();
    return 0;
}
