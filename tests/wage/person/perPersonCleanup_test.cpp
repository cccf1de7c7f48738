// The clean-up of unneeded per-person rows on leaving the per-person menu.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/errors.h"
#include "selectionRows.h"
#include "wage/person/perPersonCleanup.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace selectionrows;

const QDate kCleanupDate(2019, 4, 1);

// The dates of an employee's rows in the four per-person tables, table by table.
QStringList datesOf(const QSqlDatabase& db, const QString& code) {
    QStringList out;
    for (const char* table : {"C新賃金体系基本給", "C新賃金体系手当", "C新賃金体系", "C修正基本給"})
        out << fixtures::rowsOf(db, QString("SELECT DISTINCT 基準日 FROM %1 WHERE 社員Code = ? ORDER BY 基準日").arg(table),
                                {code})
                   .join(',');
    return out;
}

void dated(const QSqlDatabase& db, const QString& code, const QString& date) {
    header(db, code, date, "01");
    allowanceRow(db, code, date, "1", 5000);
    insert(db, "C新賃金体系", {{"社員Code", code}, {"基準日", date}});
}

// Employee 000001 of the snapshot: a zero sum (2018/4/1), all amounts empty (2018/10/1), a
// header without basic pay (2019/1/1), a non-zero sum on the date (2019/4/1) and a header
// without basic pay after it (2019/10/1). Employee 000002 outside the snapshot has a header
// without basic pay (2018/4/1) and a zero sum (2018/10/1).
void fiveDates(const QSqlDatabase& db) {
    inForce(db, "000001", {"1", "1", "1", "1", "1"});
    for (const char* date : {"2018-04-01", "2018-10-01", "2019-01-01", "2019-04-01", "2019-10-01"}) dated(db, "000001", date);
    basicRow(db, "000001", "2018-04-01", "01", 1000);
    basicRow(db, "000001", "2018-04-01", "02", -1000);
    basicRow(db, "000001", "2018-10-01", "01", QVariant());
    basicRow(db, "000001", "2019-04-01", "01", 200000);
    basicRow(db, "000001", "2019-04-01", "02", -0.5);
    dated(db, "000002", "2018-04-01");
    dated(db, "000002", "2018-10-01");
    basicRow(db, "000002", "2018-10-01", "01", 3000);
    basicRow(db, "000002", "2018-10-01", "02", -3000);
}

}  // namespace

TEST(PerPersonCleanup, DeletesZeroSumAndHeaderOnlyDatesOnOrBeforeTheDate) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    fiveDates(db);
    EXPECT_EQ(deleteUnneededRows(db, kCleanupDate), 2);
    EXPECT_EQ(datesOf(db, "000001"),
              (QStringList{"2018-10-01,2019-04-01", "2018-10-01,2019-04-01,2019-10-01", "2018-10-01,2019-04-01,2019-10-01",
                           "2018-10-01,2019-04-01,2019-10-01"}));
    EXPECT_EQ(datesOf(db, "000002"), (QStringList{"2018-10-01", "2018-04-01,2018-10-01", "2018-04-01,2018-10-01",
                                                  "2018-04-01,2018-10-01"}));
    // Nothing is left to delete.
    EXPECT_EQ(deleteUnneededRows(db, kCleanupDate), 0);
}

TEST(PerPersonCleanup, AFailureChangesNothing) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    fiveDates(db);
    const QStringList before = datesOf(db, "000001");
    sql::exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON C修正基本給 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(deleteUnneededRows(db, kCleanupDate), Failure);
    EXPECT_EQ(datesOf(db, "000001"), before);
    EXPECT_FALSE(sql::inTransaction(db));
}

TEST(PerPersonCleanup, EmptySnapshotDeletesNothing) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    dated(db, "000001", "2018-04-01");
    EXPECT_EQ(deleteUnneededRows(db, kCleanupDate), 0);
    EXPECT_EQ(fixtures::count(db, "C修正基本給"), 1);
}
