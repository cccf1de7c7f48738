// Taking a new reference date in: the snapshot each work reads and the row it registers.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "wage/intake/registry.h"

#include <gtest/gtest.h>

using wage::WorkMode;
namespace intake = wage::intake;

// A transfer on the very day: the revision decides from the grade held before it, every other
// work from the grade the transfer gives. (Each take-in rebuilds the snapshot; the addition and
// change would register the day a second time in the design's registry.)
TEST(NewDateTakeIn, ARevisionOnATransfersDayTakesTheGradeHeldBeforeIt) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    fixtures::addEmployee(db, {.code = "000001", .birth = "1990-04-01"});
    fixtures::addTransfer(db, {.code = "000001", .date = "2018-04-01", .grade = "3"});
    fixtures::addTransfer(db, {.code = "000001", .date = "2019-04-01", .grade = "4"});
    const QDate day(2019, 4, 1);
    const struct {
        WorkMode mode;
        QString grade;
    } cases[] = {{WorkMode::Revision, "3"}, {WorkMode::Diagnosis, "4"}, {WorkMode::Design, "4"}, {WorkMode::PerPerson, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(intake::registryOf(c.mode).table.toStdString());
        EXPECT_EQ(intake::takeInNewDate(db, c.mode, {day, day, day, day, {}}), 1);
        EXPECT_EQ(sql::scalar(db, "SELECT group_concat(社員Code || '|' || 等級) FROM IdoChuusyutsuMax2").toString(),
                  "000001|" + c.grade);
    }
}
