// Time of the wage distribution table of one category (age columns, rows by division), from
// the query to the laid-out page model of its report, against fetching the rows it reads (the
// wage, the age and the division code of each employee of the category) with one query, for
// generated companies of 10,000 and 100,000 employees.
//
//   build-bench/bench_distribution
//
// After the benchmark lines it prints, per size, the fetch's time next to the table's, their
// ratio, and how much each grew from the size before.
#include "analysisCompany.h"
#include "comparison.h"
#include "wage/analysis/wageDistribution.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace wage::analysis;

bench::Companies<bench::AnalysisCompany> companies;

const DistributionTerms kTerms{.categoryCode = QStringLiteral("1"),
                               .wageKind = WageKind::AnnualIncome,
                               .columns = Classification::Age,
                               .rows = Classification::Division,
                               .referenceDate = QDate(2024, 4, 1)};

// The rows the table reads, every value read, with one query.
void BM_FetchRows(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT w.年収, s.年齢, s.所属大 FROM C従前賃金 AS w"
                                                   " JOIN IdoChuusyutsuMax2 AS s ON s.社員Code = w.社員Code WHERE s.社員区分 = ?"),
                                {kTerms.categoryCode});
        qint64 rows = 0;
        while (q.next()) {
            for (int c = 0; c < 3; ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        state.counters["rows"] = double(rows);
    }
}

// The table computed, bound to its report and laid out into pages.
void BM_Distribution(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        const DistributionTable table = wageDistribution(db, kTerms);
        const report::Document doc = report::layout(wageDistributionReport(table, {}));
        state.counters["rows"] = double(table.rows.size());
        state.counters["pages"] = double(doc.pages.size());
    }
}

// Each size's fetch runs next to its table, so that a change of the machine's speed between
// them distorts their ratio as little as it can.
BENCHMARK(BM_FetchRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distribution)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distribution)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_FetchRows", "fetch", "table");
    companies.clear();
    return 0;
}
