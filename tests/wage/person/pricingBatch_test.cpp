// The batch form against the sample company: every person of the snapshot, priced in one pass,
// gets back the amounts that the sample generator decided for them with its own arithmetic.
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "sampleCompany.h"
#include "wage/person/pricing.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::person;

// The saved amounts serve as the expected values, so the pricing is checked against a calculation
// that does not share its code.
TEST(PricingBatchTest, ReproducesTheSampleCompanysDecisions) {
    fixtures::TempCompany company(QStringLiteral("Sample"));
    sample::Options options;
    options.employees = 120;
    const sample::Summary summary = sample::fill(company.db(), options);
    const QDate date = options.referenceDate;
    // The snapshot has to be built after the sample is filled and before the persons are loaded,
    // since the persons come from it.
    company::snapshot::build(company.db(), {date, company::snapshot::Cutoff::OnOrBefore, date, date, date});

    const Pricer pricer(company.db(), date);
    const std::vector<Person> persons = loadPersons(company.db(), date);
    int rows = 0, decided = 0;
    for (const Person& p : persons) {
        decided += p.savedBasicPay.empty() ? 0 : 1;
        for (PaySide side : {PaySide::BasicPay, PaySide::Allowance}) {
            for (const SavedRow& saved : side == PaySide::BasicPay ? p.savedBasicPay : p.savedAllowances) {
                const Priced r = pricer.price(side, p, saved.item);
                const std::string who = p.employeeCode.toStdString() + " " + saved.item.toStdString();
                // A saved row without an amount is expected to price at zero.
                EXPECT_EQ(r.amount, saved.amount.value_or(Money())) << who;
                EXPECT_TRUE(r.notices.empty()) << who;
                // Only items priced by category carry a category code; for the other table kinds
                // the result must leave it empty.
                EXPECT_EQ(r.categoryCode, r.kind == TableKind::Category ? saved.categoryCode : QString()) << who;
                ++rows;
            }
        }
    }
    // The loop passes trivially if persons or their saved rows fail to load. This count and the
    // next one, over both whole tables, rule that out.
    EXPECT_EQ(decided, summary.decisions);
    EXPECT_EQ(rows, sql::scalar(company.db(), "SELECT (SELECT count(*) FROM C新賃金体系基本給) +"
                                              " (SELECT count(*) FROM C新賃金体系手当)")
                        .toInt());

    // One person loaded alone is the same person.
    const Person& first = persons.front();
    // Loading a single person must give the same prices and the same number of family members and
    // qualifications as loading the whole snapshot.
    const std::optional<Person> alone = loadPerson(company.db(), first.employeeCode, date);
    ASSERT_TRUE(alone.has_value());
    for (const SavedRow& saved : first.savedAllowances)
        EXPECT_EQ(pricer.price(PaySide::Allowance, *alone, saved.item).amount,
                  pricer.price(PaySide::Allowance, first, saved.item).amount);
    EXPECT_EQ(alone->family.size(), first.family.size());
    EXPECT_EQ(alone->qualifications.size(), first.qualifications.size());
}

}  // namespace
