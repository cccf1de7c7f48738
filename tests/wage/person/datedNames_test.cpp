// The lists of the per-person work that name an organisation code (the wage list, the group
// head counts, the per-person screen's header), each at its reference date, by the row of the
// dated master in force then.
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "fixtures/datedNames.h"
#include "fixtures/rows.h"
#include "wage/person/groupKeys.h"
#include "wage/person/wageDecision.h"
#include "wage/person/wageList.h"

#include <gtest/gtest.h>

using namespace wage::person;

TEST(DatedNames, EveryPerPersonListNamesACodeByItsRowInForceAtItsDate) {
    for (const fixtures::DatedNameCase& c : fixtures::datedNameCases()) {
        SCOPED_TRACE(c.what);
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        for (GroupKey key : kGroupKeys) fixtures::addDatedNameRows(db, keyWord(key), c);
        fixtures::addEmployee(db, {.code = "000001"});
        fixtures::addTransfer(db, {.code = "000001", .date = "2005-04-01"});
        company::snapshot::build(db, {c.date, company::snapshot::Cutoff::OnOrBefore, c.date, c.date, c.date});
        const QString named = QString::fromUtf8(c.named);

        const WageList list = buildWageList(db, c.date, WageListFilter::allEmployees());
        ASSERT_EQ(list.rows.size(), 1u);
        const std::vector<GroupRow> groups = countGroups(db, KeyMask::fromBits(0b11111), c.date);
        ASSERT_EQ(groups.size(), 1u);
        for (GroupKey key : kGroupKeys) {
            EXPECT_EQ(list.rows[0].organisation(key), named) << keyWord(key).toStdString();
            EXPECT_EQ(groups[0].name(key), named) << keyWord(key).toStdString();
        }
        const EmployeeHeader h = WageDecision::read(db, "000001", c.date).header();
        EXPECT_EQ((QStringList{h.category, h.division, h.position, h.job, h.course}), QStringList(5, named));
    }
}
