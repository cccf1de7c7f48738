// Time of the charts' series over one employee category (the comparison by divisions: every
// employee's scheduled wage and age, by the division he belongs to), and of drawing those
// series into a 1,600 x 1,000 image, against fetching the rows the series read (wage, age and
// division of each employee of the category) with one query, for generated companies of
// 10,000 and 100,000 employees.
//
//   build-bench/bench_charts
//
// After the benchmark lines it prints, per size, the fetch's time next to the drawing's; the
// series' times stand in the benchmark lines. Where CHINGIN_CHART_PICTURES names a folder, the
// last picture of each size is kept there (draw<employees>.png) for a person to look at.
#include "analysisCompany.h"
#include "company/companyState.h"
#include "comparison.h"
#include "platform/screens/ui.h"
#include "wage/analysis/chartData.h"
#include "wage/analysis/screens/chartWindow.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace wage::analysis::charts;

bench::Companies<bench::AnalysisCompany> companies;
const QDate kReference(2024, 4, 1);

ItemWageQuery divisions(const QSqlDatabase& db) {
    return {QStringLiteral("1"), Classification::Division, WageKind::ScheduledPay, kReference,
            classificationItems(db, Classification::Division, kReference).items};
}

// The rows the series read, every value read, with one query.
void BM_FetchRows(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT s.所属大, w.所定内賃金, s.年齢 FROM C従前賃金 AS w"
                                                   " JOIN IdoChuusyutsuMax2 AS s ON s.社員Code = w.社員Code WHERE s.社員区分 = ?"),
                                {QStringLiteral("1")});
        qint64 rows = 0;
        while (q.next()) {
            for (int c = 0; c < 3; ++c) benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        state.counters["rows"] = double(rows);
    }
}

// The series of the comparison by divisions, and of the statistics comparison's own wages.
void BM_Series(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    const ItemWageQuery query = divisions(db);
    for (auto _ : state) {
        const QVector<WageSeries> series = itemWageSeries(db, query);
        qint64 points = 0;
        for (const WageSeries& s : series) points += s.points.size();
        state.counters["points"] = double(points);
    }
}

// The series put on a new chart window's chart, and the chart pictured at 1,600 x 1,000.
void BM_Draw(benchmark::State& state) {
    const bench::AnalysisCompany& company = companies(int(state.range(0)));
    const QVector<WageSeries> series = itemWageSeries(company.db(), divisions(company.db()));
    // The window reads its lists from the open company, as it does for a user.
    const company::OpenOutcome opened = company.openAsTheProgramDoes();
    if (opened.result != company::OpenResult::Opened) {
        state.SkipWithError(opened.text.toStdString().c_str());
        return;
    }
    ui::ScriptedHandler script;  // a message would be the window failing: it ends the benchmark
    QImage last;
    for (auto _ : state) {
        ChartWindow window(ChartKind::Plot, {kReference, kReference});
        window.show();
        window.chartArea->show();
        window.chartArea->resize(1600, 1000);
        QElapsedTimer t;
        t.start();
        window.showSeries(series, chartFooter(int(state.range(0)), kReference, {QStringLiteral("正社員")}));
        state.counters["seriesMs"] = double(t.restart());
        const QImage image = window.chartImage(QSize(1600, 1000));
        state.counters["imageMs"] = double(t.restart());
        benchmark::DoNotOptimize(image.constBits());
        last = image;
    }
    company::close();
    if (!script.messages().empty()) state.SkipWithError(script.texts().join(QLatin1Char('\n')).toStdString().c_str());
    if (const QString folder = qEnvironmentVariable("CHINGIN_CHART_PICTURES"); !folder.isEmpty() && QDir().mkpath(folder))
        last.save(QDir(folder).filePath(QStringLiteral("draw%1.png").arg(state.range(0))));
}

BENCHMARK(BM_FetchRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Series)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchRows)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Series)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Draw)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_FetchRows", "fetch", "draw");
    companies.clear();
    return 0;
}
