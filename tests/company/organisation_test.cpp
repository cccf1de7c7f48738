// The name of an organisation code at a date, the one rule by which every list names the codes
// of the six dated masters; the employee snapshot's names, which the personnel lists print.
#include "company/organisation.h"
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "fixtures/datedNames.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace company;

TEST(OrganisationNames, EveryDatedMasterNamesACodeByItsRowInForce) {
    for (const fixtures::DatedNameCase& c : fixtures::datedNameCases()) {
        SCOPED_TRACE(c.what);
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        for (int k = 0; k < kOrgMasterCount; ++k) fixtures::addDatedNameRows(db, orgMaster(OrgMaster(k)).codeColumn, c);
        fixtures::addEmployee(db, {.code = "000001"});
        fixtures::addTransfer(db, {.code = "000001", .date = "2005-04-01"});
        snapshot::Request r{c.date, snapshot::Cutoff::OnOrBefore, c.date, c.date, c.date};
        r.organisationNames = true;
        snapshot::build(db, r);

        const QString named = QString::fromUtf8(c.named);
        for (int k = 0; k < kOrgMasterCount; ++k) {
            const OrgMasterSpec& spec = orgMaster(OrgMaster(k));
            SCOPED_TRACE(spec.table.toStdString());
            const QHash<QString, QString> names = namesInForce(db, OrgMaster(k), c.date);
            EXPECT_EQ(names.value("1"), named);
            EXPECT_EQ(names.contains("1"), !c.rows.empty());
            const NamesTable table = namesInForceTable(OrgMaster(k), c.date);
            EXPECT_EQ(fixtures::rowsOf(db, "SELECT nm || '|' || inForce FROM (" + table.statement + ")", table.binds),
                      c.rows.empty() ? QStringList() : QStringList{named + (c.inForce ? "|1" : "|0")});
            // The snapshot, which the personnel lists print, names the transfer's codes alike.
            EXPECT_EQ(sql::scalar(db, "SELECT IFNULL(" + sql::ident(spec.nameColumn) + ", '') FROM IdoChuusyutsuMax2").toString(),
                      named);
        }
        // A section is named among the sections of its division.
        const NamesTable sections = namesInForceTable(OrgMaster::Section, c.date, true);
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 所属大 || '|' || Code || '|' || nm FROM (" + sections.statement + ")", sections.binds),
                  c.rows.empty() ? QStringList() : QStringList{"1|1|" + named});
    }
}

// Two divisions each with a section of code 1: an employee of either is named by his own
// division's section, whichever of the two rows was stored first.
TEST(OrganisationNames, ASectionCodeTwoDivisionsShareIsNamedWithinEachDivision) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    for (const auto& [division, name, since] : {std::tuple{"2", "営業課", "2000-04-01"}, std::tuple{"1", "総務課", "2000-04-01"},
                                                std::tuple{"2", "販売課", "2030-04-01"}})
        fixtures::insert(db, "所属小マスタ", {{"Code", "1"}, {"所属大", division}, {"所属小", name}, {"設定年月日", since}});
    for (const auto& [employee, division] : {std::pair{"000001", "1"}, std::pair{"000002", "2"}}) {
        fixtures::addEmployee(db, {.code = employee});
        fixtures::addTransfer(db, {.code = employee, .date = "2005-04-01", .division = division, .section = "1"});
    }
    const QDate day(2024, 4, 1);
    snapshot::Request r{day, snapshot::Cutoff::OnOrBefore, day, day, day};
    r.organisationNames = true;
    snapshot::build(db, r);
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 所属大, 所属小, 所属小名 FROM IdoChuusyutsuMax2 ORDER BY 社員Code"),
              QStringList({"000001|1|1|総務課", "000002|2|1|営業課"}));
    const NamesTable sections = namesInForceTable(OrgMaster::Section, day, true);
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 所属大 || '|' || Code || '|' || nm FROM (" + sections.statement + ") ORDER BY 所属大",
                               sections.binds),
              QStringList({"1|1|総務課", "2|1|営業課"}));
}
