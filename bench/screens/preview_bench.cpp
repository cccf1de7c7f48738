// Time from the click to the first page of the preview of the per-person wage list of all
// employees (全対象者一括): the list built, its report laid out, its pages drawn into the
// preview and the preview shown with its first page painted, against the list built and laid
// out alone, for a generated company of 10,000 employees with ten basic-pay items and ten
// allowances in use.
//
//   build-bench/bench_preview
//
// The benchmark lines give, beside the time, the pages and the share of the layout and of the
// drawing into the preview (layoutMs, drawMs). After them it prints the list's time next to the
// preview's.
#include "comparison.h"
#include "platform/screens/reportPreview.h"
#include "wageListCompany.h"
#include "wage/person/wageListReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace wage::person;

bench::Companies<bench::WageListCompany> companies;

report::Report allEmployeesReport(const WageList& list) {
    return wageListReport(list, QStringLiteral("■全対象者一括"), bench::kWageListDate, QStringLiteral("会社"));
}

// The list of all employees built and laid out into pages.
void BM_ListLaidOut(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        const WageList list = buildWageList(db, bench::kWageListDate, WageListFilter::allEmployees());
        const report::Document doc = report::layout(allEmployeesReport(list));
        state.counters["pages"] = double(doc.pages.size());
    }
}

// From the click to the first page on the screen: the list built, the preview made (its pages
// laid out and drawn) and shown, its first page painted.
void BM_PreviewFirstPage(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const WageList list = buildWageList(db, bench::kWageListDate, WageListFilter::allEmployees());
        const report::Report r = allEmployeesReport(list);
        const qint64 built = clock.elapsed();
        report::PreviewDialog preview(r);
        const qint64 made = clock.elapsed();
        preview.show();
        preview.repaint();
        QCoreApplication::processEvents();
        state.counters["pages"] = double(preview.document().pages.size());
        state.counters["shownPages"] = double(preview.findChild<QPrintPreviewWidget*>()->pageCount());
        state.counters["layoutAndDrawMs"] = double(made - built);
        state.counters["firstPageMs"] = double(clock.elapsed());
    }
}

BENCHMARK(BM_ListLaidOut)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewFirstPage)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_ListLaidOut", "list", "preview");
    companies.clear();
    return 0;
}
