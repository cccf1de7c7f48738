// Time of pricing every person's five basic-pay and ten allowance rows in one batch, against
// inserting the same number of result rows with one prepared statement, for generated
// companies of 10,000 and 100,000 employees with one design of every kind.
//
//   build-bench/bench_pricing
//
// After the benchmark lines it prints, per size, the insert's time next to the pricing's,
// their ratio, and how much each grew from the size before.
#include "comparison.h"
#include "pricingCompany.h"
#include "wage/person/pricing.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace wage::person;

using bench::pricing::Company;
using bench::pricing::kReferenceDate;

bench::Companies<Company> companies;

// Fifteen result rows per employee through one prepared statement, in one transaction.
void BM_InsertResults(benchmark::State& state) {
    const int employees = int(state.range(0));
    bench::pricing::insertResults(state, companies(employees).db(), employees);
}

// The versions in force read once, every person loaded in one pass, every saved row priced.
void BM_Pricing(benchmark::State& state) {
    const QSqlDatabase& db = companies(int(state.range(0))).db();
    double rows = 0;
    for (auto _ : state) {
        const Pricer pricer(db, kReferenceDate);
        Money total;
        rows = 0;
        for (const Person& p : loadPersons(db, kReferenceDate)) {
            for (const SavedRow& r : p.savedBasicPay) total += pricer.price(PaySide::BasicPay, p, r.item).amount;
            for (const SavedRow& r : p.savedAllowances) total += pricer.price(PaySide::Allowance, p, r.item).amount;
            rows += double(p.savedBasicPay.size() + p.savedAllowances.size());
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = rows;
}

BENCHMARK(BM_InsertResults)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pricing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::runComparison(&argc, argv, "BM_InsertResults", "insert", "pricing");
    companies.clear();
    return 0;
}
