// The lists of the diagnosis that name an organisation code (the previous-wage list, the
// distribution and allowance-ratio tables, the charts' items), each at its date, by the row of
// the dated master in force then.
#include "fixtures/company.h"
#include "fixtures/datedNames.h"
#include "wage/analysis/allowanceRatio.h"
#include "wage/analysis/chartData.h"
#include "wage/analysis/previousWageList.h"
#include "wage/analysis/tableData.h"
#include "wage/analysis/wageDistribution.h"

#include <gtest/gtest.h>

using namespace wage::analysis;

TEST(DatedNames, EveryDiagnosisListNamesACodeByItsRowInForceAtItsDate) {
    for (const fixtures::DatedNameCase& c : fixtures::datedNameCases()) {
        SCOPED_TRACE(c.what);
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        for (const char* word : {"社員区分", "所属大", "役職"}) fixtures::addDatedNameRows(db, QString::fromUtf8(word), c);
        tabledata::addPerson(db, {.code = "000001", .division = "1", .position = "1"});
        fixtures::addEmployee(db, {.code = "000001"});
        const QString named = QString::fromUtf8(c.named);

        // The previous-wage list: 社員区分, 所属大 and 役職.
        const report::Rows list = previousWageListRows(db, c.date);
        ASSERT_EQ(list.size(), 1);
        for (int column : {4, 5, 6}) EXPECT_EQ(list.value(0, column).toString(), named) << column;

        // The distribution by division and the allowance ratio by position: the one row.
        const DistributionTable distribution = wageDistribution(
            db, {.categoryCode = "1", .columns = Classification::Age, .rows = Classification::Division, .referenceDate = c.date});
        ASSERT_EQ(distribution.rows.size(), 1u);
        EXPECT_EQ(distribution.rows[0].name, named);
        const AllowanceRatioTable ratio =
            allowanceRatio(db, {.categoryCode = "1", .classification = Classification::Position, .referenceDate = c.date});
        ASSERT_EQ(ratio.rows.size(), 1u);
        EXPECT_EQ(ratio.rows[0].name, named);

        // The charts offer the code once, under its name, when a row of it is in force.
        const charts::ItemOffer offer = charts::classificationItems(db, charts::Classification::Division, c.date);
        if (!c.inForce) {
            EXPECT_EQ(offer.outcome, charts::ItemOffer::Outcome::NoData);
            continue;
        }
        ASSERT_EQ(offer.items.size(), 1);
        EXPECT_EQ(offer.items[0].caption, "1 " + named);
        const QVector<charts::WageSeries> series = charts::itemWageSeries(
            db, {"1", charts::Classification::Division, charts::WageKind::ScheduledPay, c.date, offer.items});
        ASSERT_EQ(series.size(), 1);
        EXPECT_EQ(series[0].name, named);
        EXPECT_EQ(series[0].points.size(), 1);
    }
}
