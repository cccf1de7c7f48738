// Time of the allowance-ratio table of one category (rows by sex, through the employee record),
// from the query to the laid-out page model of its report, against fetching the rows it reads
// (the sex code, basic pay and allowances of each employee of the category) with one query, for
// generated companies of 10,000 and 100,000 employees.
//
//   build-bench/bench_ratio
//
// After the benchmark lines it prints, per size, the fetch's time next to the table's, their
// ratio, and how much each grew from the size before.
#include "analysisCompany.h"
#include "comparison.h"
#include "wage/analysis/allowanceRatio.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace wage::analysis;

bench::Companies<bench::AnalysisCompany> companies;

const AllowanceRatioTerms kTerms{.categoryCode = QStringLiteral("1"),
                                 .classification = Classification::Sex,
                                 .referenceDate = QDate(2024, 4, 1)};

// The rows the table reads, every value read, with one query.
void BM_FetchRows(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT r.性別, w.基本計, w.手当計 FROM C従前賃金 AS w"
                                                   " JOIN IdoChuusyutsuMax2 AS s ON s.社員Code = w.社員Code"
                                                   " JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code WHERE s.社員区分 = ?"),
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
void BM_Ratio(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        const AllowanceRatioTable table = allowanceRatio(db, kTerms);
        const report::Document doc = report::layout(allowanceRatioReport(table, {}));
        state.counters["rows"] = double(table.rows.size());
        state.counters["pages"] = double(doc.pages.size());
    }
}

// Each size's fetch runs next to its table, so that a change of the machine's speed between
// them distorts their ratio as little as it can.
BENCHMARK(BM_FetchRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_FetchRows", "fetch", "table");
    companies.clear();
    return 0;
}
