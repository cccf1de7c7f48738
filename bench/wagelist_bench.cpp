// Time of the per-person wage list of all employees, from the build (snapshot refresh, rows,
// amounts) to the laid-out page model of its report, against fetching the same rows (the
// finished list's 40 columns) with one query, for generated companies of 10,000 and 100,000
// employees with ten basic-pay items and ten allowances in use.
//
//   build-bench/bench_wagelist
//
// After the benchmark lines it prints, per size, the fetch's time next to the list's, their
// ratio, and how much each grew from the size before.
#include "comparison.h"
#include "wageListCompany.h"
#include "platform/db.h"
#include "wage/person/wageList.h"
#include "wage/person/wageListReport.h"

#include <QDate>
#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using namespace wage::person;

const QDate kReferenceDate = bench::kWageListDate;


bench::Companies<bench::WageListCompany> companies;

// The finished rows, every value of every column read, with one query.
void BM_FetchRows(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM finished ORDER BY ID"));
        qint64 rows = 0;
        while (q.next()) {
            for (int c = 0; c < 40; ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        state.counters["rows"] = double(rows);
    }
}

// The list of all employees built, bound to its report and laid out into pages.
void BM_WageList(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        const WageList list = buildWageList(db, kReferenceDate, WageListFilter::allEmployees());
        const report::Document doc =
            report::layout(wageListReport(list, QStringLiteral("■全対象者一括"), kReferenceDate, QStringLiteral("会社")));
        state.counters["rows"] = double(list.rows.size());
        state.counters["pages"] = double(doc.pages.size());
    }
}

// Each size's fetch runs next to its list, so that a change of the machine's speed between
// them distorts their ratio as little as it can.
BENCHMARK(BM_FetchRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WageList)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WageList)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_FetchRows", "fetch", "list");
    companies.clear();
    return 0;
}
