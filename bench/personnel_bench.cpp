// Time of the employee register from the personnel search's all-listed button to the laid-out
// page model, against one query that fetches the same rows straight from the personnel
// tables, for sample companies of 10,000 and 100,000 employees.
//
//   build-bench/bench_personnel
//
// The register's run starts from the candidate list of a search without conditions (every
// employee in service on the date) and does what the button does: the selection table
// refilled, the snapshot rebuilt for the listed employees with their organisation names, the
// register's rows read and laid out into pages. The fetch reads the same rows (code, name,
// reading, sex, dates and the six organisation names in force at the date) with one
// statement. After the benchmark lines the program prints, per size, both times, their ratio
// and how each grew from the size before.
#include "comparison.h"
#include "company/companyDb.h"
#include "company/schema.h"
#include "personnel/handOn.h"
#include "personnel/personnelSearch.h"
#include "platform/db.h"
#include "platform/report.h"
#include "sampleCompany.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

const QDate kAsOf(2024, 4, 1);

// The register's rows in one statement: the transfer row in force found per employee, each
// organisation name from the master row set latest on or before the date.
const QString kFetch = QStringLiteral(
    "SELECT r.社員Code, r.氏名, r.フリガナ, (SELECT 性別 FROM 性別マスタ WHERE Code = r.性別 LIMIT 1) AS 性別,"
    " r.生年月日, r.入社日,"
    " (SELECT 社員区分 FROM 社員区分マスタ WHERE Code = i.社員区分 AND 設定年月日 < :d ORDER BY 設定年月日 DESC LIMIT 1) AS 社員区分名,"
    " (SELECT 所属大 FROM 所属大マスタ WHERE Code = i.所属大 AND 設定年月日 < :d ORDER BY 設定年月日 DESC LIMIT 1) AS 所属大名,"
    " (SELECT 所属小 FROM 所属小マスタ WHERE 所属大 = i.所属大 AND Code = i.所属小 AND 設定年月日 < :d"
    " ORDER BY 設定年月日 DESC LIMIT 1) AS 所属小名,"
    " (SELECT 役職 FROM 役職マスタ WHERE Code = i.役職 AND 設定年月日 < :d ORDER BY 設定年月日 DESC LIMIT 1) AS 役職名,"
    " (SELECT 職種 FROM 職種マスタ WHERE Code = i.職種 AND 設定年月日 < :d ORDER BY 設定年月日 DESC LIMIT 1) AS 職種名,"
    " (SELECT コース FROM コースマスタ WHERE Code = i.コース AND 設定年月日 < :d ORDER BY 設定年月日 DESC LIMIT 1) AS コース名"
    " FROM 履歴書テーブル r LEFT JOIN 異動テーブル i ON i.社員Code = r.社員Code AND i.異動日 ="
    " (SELECT MAX(異動日) FROM 異動テーブル WHERE 社員Code = r.社員Code AND 異動日 < :d)"
    " WHERE IFNULL(r.退職フラグ, 0) = 0 AND r.入社日 < :d ORDER BY CAST(r.社員Code AS INTEGER)");

// A sample company in a temporary folder, made once per size, with the candidate list of a
// search without conditions.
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
        listed_ = personnel::codesOf(personnel::searchCandidates(db_, {}, kAsOf));
    }
    ~Company() {
        db_ = QSqlDatabase();
        company::closeCompanyConnection(name_);
    }
    const QSqlDatabase& db() const { return db_; }
    const QStringList& listed() const { return listed_; }

private:
    QTemporaryDir dir_;
    QString name_;
    QSqlDatabase db_;
    QStringList listed_;
};

bench::Companies<Company> companies;

void BM_Fetch(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    const QString statement = QString(kFetch).replace(QLatin1String(":d"), QLatin1String("?"));
    const QVariantList binds(statement.count(QLatin1Char('?')), sql::dateValue(kAsOf.addDays(1)));
    // The rows of the last run are dropped outside the timing: the time ends with the rows read.
    std::optional<report::Rows> rows;
    for (auto _ : state) {
        state.PauseTiming();
        rows.reset();
        state.ResumeTiming();
        rows.emplace(report::Rows::fromSql(db, statement, binds));
    }
    state.counters["rows"] = rows ? rows->size() : 0;
}

void BM_Register(benchmark::State& state) {
    Company& c = companies(int(state.range(0)));
    const personnel::reports::ListScope scope{{}, QStringLiteral("ベンチマーク株式会社")};
    // The report and pages of the last run are dropped outside the timing: the time ends with
    // the pages laid out.
    std::optional<report::Report> register_;
    std::optional<report::Document> pages;
    for (auto _ : state) {
        state.PauseTiming();
        pages.reset();
        register_.reset();
        state.ResumeTiming();
        personnel::prepareHandOn(c.db(), c.listed(), personnel::Output::Register, kAsOf);
        register_.emplace(personnel::outputReport(c.db(), personnel::Output::Register, kAsOf, scope));
        pages.emplace(report::layout(*register_));
    }
    state.counters["rows"] = register_ ? register_->data.size() : 0;
    state.counters["pages"] = pages ? int(pages->pages.size()) : 0;
}

BENCHMARK(BM_Fetch)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Register)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);  // the reports' fonts
    report::fontFace(QStringLiteral("ＭＳ Ｐゴシック"));  // the font list read once, before any timing
    bench::runComparison(&argc, argv, "BM_Fetch", "fetch", "register");
    companies.clear();
    return 0;
}
