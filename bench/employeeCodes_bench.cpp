// Time of an employee's code change and of an employee's deletion as the employee record
// stores them (his record and every row of his in the personnel and wage files, through the
// code carrier, in one transaction), against the same UPDATE / DELETE statements written by
// hand and run on the same kind of rows in one transaction, for sample companies of 10,000 and
// 100,000 employees with per-person wage rows at five reference dates.
//
//   build-bench/bench_employeecodes --benchmark_filter=Change
//   build-bench/bench_employeecodes --benchmark_filter=Delete
//
// Every run of either side works on an employee of its own (a change or a deletion is not
// repeated on the same one). After the benchmark lines the program prints, per size, both
// times, their ratio and how each grew from the size before.
#include "comparison.h"
#include "company/companyDb.h"
#include "company/employeeCodeCarryOver.h"
#include "company/schema.h"
#include "personnel/employeeRecords.h"
#include "platform/db.h"
#include "sampleCompany.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate kReferenceDate(2024, 4, 1);
constexpr int kRuns = 50;

// A sample company in a temporary folder, made once per size, whose per-person wage rows are
// copied to the four years before the reference date.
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
        options.referenceDate = kReferenceDate;
        sample::fill(db_, options);
        for (const char* table : {"C修正基本給", "C新賃金体系基本給", "C新賃金体系手当"}) {
            QStringList columns = sql::columns(db_, QString::fromUtf8(table));
            columns.removeAll(QStringLiteral("ID"));
            QStringList values = columns;
            values.replaceInStrings(QStringLiteral("基準日"), QStringLiteral("date(基準日, '-' || y.n || ' years')"));
            sql::exec(db_, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1, (SELECT 1 AS n UNION SELECT 2 UNION SELECT 3 "
                                          "UNION SELECT 4) y WHERE 基準日 = ?")
                               .arg(sql::ident(QString::fromUtf8(table)), columns.join(','), values.join(',')),
                      {sql::dateValue(kReferenceDate)});
        }
        QSqlQuery q = sql::exec(db_, QStringLiteral("SELECT DISTINCT 社員Code FROM C修正基本給 ORDER BY CAST(社員Code AS INTEGER) LIMIT ?"),
                                {4 * kRuns});
        while (q.next()) decided_ << q.value(0).toString();
        carrier_ = std::make_unique<company::CodeCarrier>(db_, name_);
    }
    ~Company() {
        carrier_.reset();
        db_ = QSqlDatabase();
        company::closeCompanyConnection(name_);
    }
    const QSqlDatabase& db() const { return db_; }
    const company::CodeCarrier& carrier() const { return *carrier_; }
    // The employee with per-person wage rows that run `run` of a side works on.
    QString employee(int side, int run) const { return decided_.value(side * kRuns + run); }

private:
    QTemporaryDir dir_;
    QString name_;
    QSqlDatabase db_;
    QStringList decided_;
    std::unique_ptr<company::CodeCarrier> carrier_;
};

bench::Companies<Company> companies;

QString newCode(int run) { return QString::number(800000 + run); }

// The statements written by hand: the record, then each table of the employee's rows.
void changeByHand(const QSqlDatabase& db, const QString& from, const QString& to) {
    sql::Transaction t(db);
    sql::exec(db, QStringLiteral("UPDATE 履歴書テーブル SET 社員Code = ?, 氏名 = ? WHERE 社員Code = ?"), {to, QStringLiteral("試験"), from});
    for (const company::CodeColumn& c : company::employeeCodeColumns()) {
        if (c.database == schema::Database::Evaluation || c.database == schema::Database::Bonus) continue;
        sql::exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(sql::ident(c.table), sql::ident(c.column)), {to, from});
    }
    t.commit();
}

void deleteByHand(const QSqlDatabase& db, const QString& code) {
    sql::Transaction t(db);
    for (const company::CodeColumn& c : company::employeeCodeColumns()) {
        if (c.database == schema::Database::Evaluation || c.database == schema::Database::Bonus) continue;
        sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sql::ident(c.table), sql::ident(c.column)), {code});
    }
    sql::exec(db, QStringLiteral("DELETE FROM 履歴書テーブル WHERE 社員Code = ?"), {code});
    t.commit();
}

personnel::EmployeeRecord recordOf(const QSqlDatabase& db, const QString& code) {
    personnel::EmployeeRecord r;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 氏名, 生年月日, 入社日 FROM 履歴書テーブル WHERE 社員Code = ?"), {code});
    if (q.next()) {
        r.name = q.value(0).toString();
        r.birthDate = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
        r.joinDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
    }
    r.code = code;
    return r;
}

void BM_HandChange(benchmark::State& state) {
    Company& c = companies(int(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        changeByHand(c.db(), c.employee(0, run), newCode(run));
        ++run;
    }
}

void BM_Change(benchmark::State& state) {
    Company& c = companies(int(state.range(0)));
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        personnel::EmployeeRecord r = recordOf(c.db(), c.employee(1, run));
        r.code = newCode(kRuns + run);
        r.name = QStringLiteral("試験");
        state.ResumeTiming();
        personnel::updateEmployee(c.carrier(), c.db(), c.employee(1, run), r);
        ++run;
    }
}

void BM_HandDelete(benchmark::State& state) {
    Company& c = companies(int(state.range(0)));
    int run = 0;
    for (auto _ : state) deleteByHand(c.db(), c.employee(2, run++));
}

void BM_Delete(benchmark::State& state) {
    Company& c = companies(int(state.range(0)));
    int run = 0;
    for (auto _ : state) personnel::deleteEmployee(c.carrier(), c.db(), c.employee(3, run++));
}

BENCHMARK(BM_HandChange)->Arg(10000)->Arg(100000)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Change)->Arg(10000)->Arg(100000)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandDelete)->Arg(10000)->Arg(100000)->Iterations(kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Arg(10000)->Arg(100000)->Iterations(kRuns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_Hand", "by hand", "carried");
    companies.clear();
    return 0;
}
