// Time of a grade table's print model and of its sheet against a plain fetch of its rows. The
// pay table has 20 grades of 1,000 steps each (20,000 amounts). The print reads the grid and
// the header values and lays out both pages of ten grades; the export reads the same and fills
// the sheet in memory.
//
//   build-bench/bench_tables
//
// After the benchmark lines it prints the three times and each one's ratio to the fetch.
#include "company/companyDb.h"
#include "company/schema.h"
#include "platform/db.h"
#include "wage/tables/gradeGrid.h"
#include "wage/tables/gradeReports.h"
#include "wage/tables/gradeSheets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

using namespace wage::tables;

const QDate kDate(2019, 4, 1);
const GradeTableRef kTable{QStringLiteral("02"), QStringLiteral("職能給"), wage::GradeTableType::PayStepsNoEvaluation, kDate};
constexpr int kGrades = 20, kSteps = 1000;

class Company {
public:
    Company() {
        const QString wage = dir_.filePath(QStringLiteral("bench賃金db.db"));
        const QString personnel = dir_.filePath(QStringLiteral("bench基本db.db"));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, QStringLiteral("bench-tables"));
        const QVariant day = sql::dateValue(kDate);
        sql::Transaction tx(db_);
        sql::exec(db_,
                  QStringLiteral("INSERT INTO C基本給等級別1設計テーブル1 (基本給名称, 基準日, 最低等級, 最高等級) VALUES (?, ?, 1, ?)"),
                  {kTable.code, day, kGrades});
        QSqlQuery amounts(db_);
        amounts.prepare(QStringLiteral("INSERT INTO C2014Toukyuu1 (基本給名称, 基準日, 等級, 号俸, 金額) VALUES (?, ?, ?, ?, ?)"));
        for (int g = 1; g <= kGrades; ++g) {
            sql::exec(db_,
                      QStringLiteral("INSERT INTO C2014Toukyuu1_table2 (基本給名称, 基準日, 等級, 昇格昇給額, 級内昇給額)"
                                     " VALUES (?, ?, ?, ?, ?)"),
                      {kTable.code, day, QString::number(g), 10000 + 100 * g, 1000 + 10 * g});
            for (int s = 1; s <= kSteps; ++s) {
                amounts.addBindValue(kTable.code);
                amounts.addBindValue(day);
                amounts.addBindValue(QString::number(g));
                amounts.addBindValue(QString::number(s));
                amounts.addBindValue(150000 + 20000 * g + 500 * s);
                amounts.exec();
            }
        }
        tx.commit();
    }
    ~Company() {
        db_ = QSqlDatabase();
        company::closeCompanyConnection(QStringLiteral("bench-tables"));
    }
    const QSqlDatabase& db() const { return db_; }

private:
    QTemporaryDir dir_;
    QSqlDatabase db_;
};

std::unique_ptr<Company> bench;

// Every amount of the version read once, as a plain query reads it.
void BM_Fetch(benchmark::State& state) {
    qint64 sum = 0;
    for (auto _ : state) {
        QSqlQuery q = sql::exec(bench->db(),
                                QStringLiteral("SELECT 等級, 号俸, 金額 FROM C2014Toukyuu1 WHERE 基本給名称 = ? AND date(基準日) = ?"),
                                {kTable.code, sql::dateValue(kDate)});
        while (q.next()) sum += q.value(0).toString().size() + q.value(1).toString().size() + q.value(2).toLongLong();
    }
    benchmark::DoNotOptimize(sum);
}

// The grid, the header values and both printed pages laid out.
void BM_PrintModel(benchmark::State& state) {
    size_t pages = 0;
    for (auto _ : state) {
        const GradeDesignRange design = gradeDesignRange(bench->db(), kTable);
        const StepGrid grid = payStepGrid(bench->db(), kTable);
        for (const GradeRange& range : printRanges(design)) {
            const GradeHeadings headings = gradeHeadings(bench->db(), kTable, design, range);
            pages += report::layout(payStepGradeReport(kTable, grid, headings, range, {}, QStringLiteral("会社"))).pages.size();
        }
    }
    benchmark::DoNotOptimize(pages);
}

// The grid, the header values and the whole table on a sheet in memory.
void BM_Export(benchmark::State& state) {
    for (auto _ : state) {
        const GradeDesignRange design = gradeDesignRange(bench->db(), kTable);
        const StepGrid grid = payStepGrid(bench->db(), kTable);
        const GradeHeadings headings = gradeHeadings(bench->db(), kTable, design, {design.firstGrade, design.lastGrade});
        spreadsheet::Workbook book;
        writePayStepGradeSheet(kTable, design, grid, headings, {}, book.addSheet());
        benchmark::DoNotOptimize(book.sheets().front().rowCount());
    }
}

BENCHMARK(BM_Fetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the page layout measures text with the report's fonts
    benchmark::Initialize(&argc, argv);
    bench = std::make_unique<Company>();
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double fetch = reporter.times["BM_Fetch"];
    std::printf("\n%8s %10s %14s %10s %10s %10s\n", "amounts", "fetch ms", "print model ms", "ratio", "export ms", "ratio");
    std::printf("%8d %10.2f %14.2f %10.2f %10.2f %10.2f\n", kGrades * kSteps, fetch, reporter.times["BM_PrintModel"],
                reporter.times["BM_PrintModel"] / fetch, reporter.times["BM_Export"], reporter.times["BM_Export"] / fetch);
    bench.reset();
    benchmark::Shutdown();
    return 0;
}
