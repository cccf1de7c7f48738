// The name of an organisation code at a date, the one rule by which every list names the codes
// of the six dated masters; the employee snapshot's names, which the personnel lists print.
#include "company/organisation.h"
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "fixtures/datedNames.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <gtest/gtest.h>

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
