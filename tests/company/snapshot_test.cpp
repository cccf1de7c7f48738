// The employee snapshot: who is in service, which transfer row is in force, ages and family
// ages, and a failed build leaving the previous snapshot as it was.
#include "fixtures/company.h"
#include "company/snapshot.h"
#include "fixtures/personnelData.h"
#include "platform/db.h"
#include "platform/dates.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace fixtures;
namespace snap = company::snapshot;

namespace {

// The reference date of nearly all the tests. Births, hirings and transfers are placed on it or a
// day to either side to test the limits.
const QDate kRef(2019, 4, 1);

// The dates after the cutoff are those at which age, years of service and family ages are
// calculated, in this order. Here all of them are the reference date; tests that need them apart
// write the request out themselves.
snap::Request request(snap::Cutoff cutoff = snap::Cutoff::OnOrBefore) {
    return {kRef, cutoff, kRef, kRef, kRef, snap::AllTables};
}

// The statement must have exactly one placeholder, which takes the employee code.
QVariant value(const QSqlDatabase& db, const QString& statement, const QString& code) {
    return sql::scalar(db, statement, {code});
}

// Sorting makes the result independent of the order in which the build wrote the rows. Duplicates
// are kept, so an employee entered twice shows up as a difference.
QStringList codes(const QSqlDatabase& db, const QString& table) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 社員Code FROM ") + sql::ident(table) +
                                    QStringLiteral(" ORDER BY 社員Code"));
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

// Retirement takes effect after the stored day: a person who leaves on the reference date still
// counts, one who left the day before does not. A retired flag without a date also takes a person
// out, while a later hiring date does not.
TEST(Snapshot, InServiceOnTheReferenceDate) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addEmployee(db, {.code = "000001"});
    addEmployee(db, {.code = "000002", .retired = true, .retiredOn = "2019-04-01"});  // retires that day
    addEmployee(db, {.code = "000003", .retired = true, .retiredOn = "2019-03-31"});  // the day before
    addEmployee(db, {.code = "000004", .retired = true});                             // no date
    addEmployee(db, {.code = "000005", .hire = "2020-04-01"});                        // hired later
    // Everybody gets the same early transfer, so whoever is missing from a table below is missing
    // because of the retirement data and not for want of a transfer.
    for (const char* c : {"000001", "000002", "000003", "000004", "000005"}) addTransfer(db, {.code = c, .date = "2018-04-01"});
    snap::build(db, request());
    EXPECT_EQ(codes(db, "IdoChuusyutsuNen"), (QStringList{"000001", "000002", "000005"}));
    // The table of rows in force is limited to the people in service, unlike the table of latest
    // transfers below.
    EXPECT_EQ(codes(db, "IdoChuusyutsuMax2"), (QStringList{"000001", "000002", "000005"}));
    // The latest transfer is kept for everybody, retired or not.
    EXPECT_EQ(codes(db, "IdoChuusyutsuMax"), (QStringList{"000001", "000002", "000003", "000004", "000005"}));
    // Hired on 2020-04-01 and counted on 2019-04-01, one year too early: the years of service go
    // below zero instead of stopping at 0.
    EXPECT_EQ(value(db, "SELECT 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code = ?", "000005").toInt(), -1);
}

// Builds twice from the same data with the two cutoffs. The second build must replace the rows of
// the first, otherwise codes would appear twice.
TEST(Snapshot, TransferRowInForceDependsOnTheMode) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addEmployee(db, {.code = "000001"});
    addEmployee(db, {.code = "000002"});  // only a transfer on the reference date itself
    addEmployee(db, {.code = "000003"});  // only a transfer after it
    addTransfer(db, {.code = "000001", .date = "2018-04-01", .grade = "3", .payStep = "12", .evaluation = "A"});
    addTransfer(db, {.code = "000001", .date = "2019-04-01", .grade = "4", .payStep = "1", .evaluation = "S"});
    // Lies one day after the reference date, so neither mode may choose it although it is the
    // employee's latest row.
    addTransfer(db, {.code = "000001", .date = "2019-04-02", .grade = "5"});
    addTransfer(db, {.code = "000002", .date = "2019-04-01"});
    addTransfer(db, {.code = "000003", .date = "2019-04-02"});
    // Joins the columns into one text so that a single comparison shows they come from the same
    // transfer row. One null among them would make the whole text null and fail the comparison.
    const QString inForce = "SELECT MAXIdoubi || '|' || 等級 || '|' || 号俸 || '|' || 評語 FROM IdoChuusyutsuMax2"
                            " WHERE 社員Code = ?";

    snap::build(db, request(snap::Cutoff::OnOrBefore));
    EXPECT_EQ(value(db, inForce, "000001").toString(), "2019-04-01|4|1|S");
    // 000003 has only a later transfer and so gets no row at all, rather than a row with empty
    // columns.
    EXPECT_EQ(codes(db, "IdoChuusyutsuMax2"), (QStringList{"000001", "000002"}));

    snap::build(db, request(snap::Cutoff::StrictlyBefore));
    EXPECT_EQ(value(db, inForce, "000001").toString(), "2018-04-01|3|12|A");
    // 000002 drops out as well, since its only transfer falls on the reference date itself.
    EXPECT_EQ(codes(db, "IdoChuusyutsuMax2"), (QStringList{"000001"}));
    // The cutoff decides about transfers only; who is in service stays the same.
    EXPECT_EQ(codes(db, "IdoChuusyutsuNen"), (QStringList{"000001", "000002", "000003"}));
}

TEST(Snapshot, AllThirteenColumnsComeFromTheRowInForceAndTheNamesStayEmpty) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addEmployee(db, {.code = "000007", .birth = "1990-04-01", .hire = "2010-10-01"});
    addTransfer(db, {.code = "000007", .date = "2018-10-01", .grade = "7", .category = "2", .division = "3",
                     .section = "4", .position = "5", .jobType = "6", .course = "8", .payStep = "23", .evaluation = "C"});
    snap::build(db, request());
    QSqlQuery q = sql::exec(db, "SELECT * FROM IdoChuusyutsuMax2");
    ASSERT_TRUE(q.next());
    // The order is that of the table's columns, since the values are read by position. Age 29 is
    // reached on the reference date itself, the birthday. Service is 8 because the ninth year is
    // complete only on 2019-10-01.
    const QVariantList expected{"000007", "2018-10-01", "2", "3", "4", "5", "6", "8", 29, 8, "7", "23", "C"};
    // Compared as text, because the expected list mixes numbers and texts.
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(q.value(i).toString(), expected[i].toString()) << i;
    for (int i = 13; i < 19; ++i) EXPECT_TRUE(q.value(i).isNull()) << i;
}

// A year counts from the anniversary itself: born on 1990-04-01 gives 29 on 2019-04-01, born one
// day later gives 28. The same holds for service, with 1 and 0.
TEST(Snapshot, AgesAndServiceAtTheirOwnCalculationDates) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addEmployee(db, {.code = "000001", .birth = "1990-04-01", .hire = "2018-04-01"});
    addEmployee(db, {.code = "000002", .birth = "1990-04-02", .hire = "2018-04-02"});
    addEmployee(db, {.code = "000003", .birth = "1992-02-29", .hire = "2016-02-29"});
    snap::build(db, request());
    const QString age = "SELECT 年齢 FROM IdoChuusyutsuNen WHERE 社員Code = ?";
    const QString service = "SELECT 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code = ?";
    EXPECT_EQ(value(db, age, "000001").toInt(), 29);
    EXPECT_EQ(value(db, age, "000002").toInt(), 28);
    EXPECT_EQ(value(db, service, "000001").toInt(), 1);
    EXPECT_EQ(value(db, service, "000002").toInt(), 0);
    EXPECT_EQ(value(db, "SELECT 年齢算出年月日 FROM IdoChuusyutsuNen WHERE 社員Code = ?", "000001").toString(),
              "2019-04-01");

    // Another calculation date than the reference date; 29 February counts from 1 March.
    snap::build(db, {kRef, snap::Cutoff::OnOrBefore, QDate(2021, 2, 28), QDate(2021, 3, 1), kRef, snap::InService});
    // Born on 1992-02-29: on 2021-02-28 the 29th year is not yet complete, so the age is still 28.
    EXPECT_EQ(value(db, age, "000003").toInt(), 28);
    // Hired on 2016-02-29: in the common year 2021 the fifth anniversary falls on 1 March, which
    // is the calculation date for service.
    EXPECT_EQ(value(db, service, "000003").toInt(), 5);
    EXPECT_EQ(value(db, "SELECT 勤続年数算出年月日 FROM IdoChuusyutsuNen WHERE 社員Code = ?", "000003").toString(),
              "2021-03-01");
}

// Years are counted in two places, in SQL for the snapshot and in C++ by dates::wholeYears. This
// test keeps them in step, so a change to one rule needs the same change to the other.
TEST(Snapshot, WholeYearsInSqlFollowTheRuleOfTheCommonHelper) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // The two dates are bound once each, as columns of a one-row subquery, however often the
    // expression names them.
    const QString statement = "SELECT " + snap::wholeYearsSql(sql::ident("p", "f"), sql::ident("p", "t")) +
                              " FROM (SELECT ? AS f, ? AS t) p";
    const QDate froms[] = {{1960, 2, 29}, {1990, 4, 1}, {1990, 4, 2}, {1999, 12, 31}, {2000, 1, 1},
                           {2000, 2, 28}, {2000, 3, 1}, {2020, 2, 29}, {2025, 6, 15}};
    int compared = 0;
    for (const QDate& from : froms) {
        // Steps of 7, 8 or 9 days keep the run short and still let the end dates wander over the
        // days of the month and the week.
        for (QDate to(2019, 1, 1); to <= QDate(2024, 12, 31); to = to.addDays(7 + (compared % 3))) {
            ++compared;
            // Stops at the first difference, as a wrong rule would otherwise report hundreds of
            // them.
            ASSERT_EQ(sql::scalar(db, statement, {sql::dateValue(from), sql::dateValue(to)}).toInt(),
                      dates::wholeYears(from, to))
                << from.toString(Qt::ISODate).toStdString() << " " << to.toString(Qt::ISODate).toStdString();
        }
        // Around the anniversary itself, in leap and common years, and with a time of day.
        for (int year : {2019, 2020, 2021, 2024}) {
            for (int d = -2; d <= 2; ++d) {
                // Counts on from the first of the month, because 29 February is no valid date in
                // 2019. There, 1 February plus 28 days gives 1 March, and d runs from 27 February
                // to 3 March.
                const QDate to = QDate(year, from.month(), 1).addDays(from.day() - 1 + d);
                // The start date carries a time of day here, which the SQL must ignore.
                EXPECT_EQ(sql::scalar(db, statement, {sql::dateValue(from).toString() + " 00:00:00", sql::dateValue(to)})
                              .toInt(),
                          dates::wholeYears(from, to));
            }
        }
    }
    // Guards against loops that compare next to nothing: nine start dates with some 270 end dates
    // each give well over 2000 comparisons.
    EXPECT_GT(compared, 1000);
}

TEST(Snapshot, FamilyMembersWithTheirAges) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // The masters must be there first, since a member whose relation or group is not found is left
    // out of the result.
    addRelations(db);
    addEmployee(db, {.code = "000001"});
    addEmployee(db, {.code = "000002", .retired = true, .retiredOn = "2010-01-01"});
    addFamilyMember(db, {.code = "000001", .relationship = "1", .birth = "1985-04-02"});
    addFamilyMember(db, {.code = "000001", .relationship = "2", .birth = QVariant(QMetaType(QMetaType::QString))});  // no birth date
    addFamilyMember(db, {.code = "000001", .relationship = "9", .birth = "2010-01-01"});  // group not in its master
    addFamilyMember(db, {.code = "000001", .relationship = "7", .birth = "2010-01-01"});  // relation not in its master
    addFamilyMember(db, {.code = "000002", .relationship = "2", .birth = "2020-05-01"});  // born after the date
    addFamilyMember(db, {.code = "000003", .relationship = "1", .birth = ""});  // no such employee, empty date
    snap::build(db, request());
    QSqlQuery q = sql::exec(db, "SELECT 社員Code, 続柄, 続柄グループ, 家族年齢, 年齢算出年月日 FROM Kazokunenrei"
                                " ORDER BY 社員Code, 続柄");
    // A null calculation date is written as the word null, so that it cannot pass for an empty
    // text.
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).isNull() ? "null" : q.value(4).toString()}
                    .join('|');
    // 33, because the 34th birthday is one day after the date. A missing or empty birth date gives
    // -1 and no calculation date. Birth on 2020-05-01 gives -2: one calendar year too early, and
    // the anniversary not reached either. Members of retired and of unknown employees are kept, so
    // the build does not look at the employee here.
    EXPECT_EQ(rows, (QStringList{"000001|1|1|33|2019-04-01", "000001|2|2|-1|null", "000002|2|2|-2|2019-04-01",
                                 "000003|1|1|-1|null"}));
}

TEST(Snapshot, EmployeeWithoutABirthDateFailsTheBuildAndKeepsThePreviousOne) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addEmployee(db, {.code = "000001"});
    addTransfer(db, {.code = "000001", .date = "2018-04-01"});
    snap::build(db, request());
    addEmployee(db, {.code = "000002", .birth = QVariant(QMetaType(QMetaType::QString))});
    // A date written with slashes is refused just as a missing one is.
    addEmployee(db, {.code = "000003", .hire = "2018/4/1"});
    try {
        snap::build(db, request());
        FAIL() << "the build went through";
    } catch (const Error& e) {
        // One error names both employees, so the user can correct all of them at once instead of
        // meeting them one build at a time.
        EXPECT_TRUE(e.text().contains("000002, 000003")) << e.what();
    }
    EXPECT_EQ(codes(db, "IdoChuusyutsuNen"), QStringList{"000001"});
    EXPECT_EQ(codes(db, "IdoChuusyutsuMax2"), QStringList{"000001"});
}

TEST(Snapshot, AFailingStatementLeavesEveryTableAsItWas) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addRelations(db);
    addEmployee(db, {.code = "000001"});
    addTransfer(db, {.code = "000001", .date = "2018-04-01", .grade = "3"});
    addFamilyMember(db, {.code = "000001", .relationship = "1", .birth = "1985-04-02"});
    snap::build(db, request());
    // The new rows would change each of the four tables, so a table written before the failure and
    // not restored is noticed.
    addEmployee(db, {.code = "000002"});
    addTransfer(db, {.code = "000002", .date = "2019-01-01"});
    addTransfer(db, {.code = "000001", .date = "2019-04-01", .grade = "4"});
    addFamilyMember(db, {.code = "000002", .relationship = "1", .birth = "1985-04-02"});
    // Makes the insert into the table of rows in force fail midway. This relies on the build
    // filling the existing table: dropping the table would drop the trigger with it.
    sql::exec(db, "CREATE TRIGGER fail BEFORE INSERT ON IdoChuusyutsuMax2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(snap::build(db, {QDate(2019, 4, 2), snap::Cutoff::OnOrBefore, kRef, kRef, kRef, snap::AllTables}),
                 Error);
    EXPECT_EQ(codes(db, "IdoChuusyutsuNen"), QStringList{"000001"});
    EXPECT_EQ(codes(db, "IdoChuusyutsuMax"), QStringList{"000001"});
    EXPECT_EQ(codes(db, "Kazokunenrei"), QStringList{"000001"});
    // Date and grade are joined without a separator, so 2018-04-01 and grade 3 read 2018-04-013.
    // The new transfer would have given 2019-04-014.
    EXPECT_EQ(sql::scalar(db, "SELECT MAXIdoubi || 等級 FROM IdoChuusyutsuMax2").toString(), "2018-04-013");
}

TEST(Snapshot, APartialRebuildReadsTheOtherTablesAsTheyStand) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addRelations(db);
    addEmployee(db, {.code = "000001"});
    addTransfer(db, {.code = "000001", .date = "2018-04-01", .grade = "3"});
    addFamilyMember(db, {.code = "000001", .relationship = "1", .birth = "1985-04-02"});
    snap::build(db, request());
    addTransfer(db, {.code = "000001", .date = "2019-04-01", .grade = "4"});
    sql::exec(db, "DELETE FROM 家族テーブル");
    // The wage-side search: everything but the family ages.
    snap::build(db, {kRef, snap::Cutoff::OnOrBefore, kRef, kRef, {},
                     snap::InService | snap::LatestTransfer | snap::InForce});
    // The new transfer is in force, so the chosen tables were rebuilt. The request had no date for
    // family ages, which is allowed as long as that table is not asked for.
    EXPECT_EQ(sql::scalar(db, "SELECT 等級 FROM IdoChuusyutsuMax2").toString(), "4");
    // The source table is empty by now, so the one row left is from the first build.
    EXPECT_EQ(count(db, "Kazokunenrei"), 1);
    // A build that needs a date the request lacks is refused before it changes anything.
    EXPECT_THROW(snap::build(db, {kRef, snap::Cutoff::OnOrBefore, kRef, kRef, {}, snap::AllTables}), Error);
    // Had the refused build touched the family ages, the emptied source would have left 0 rows.
    EXPECT_EQ(count(db, "Kazokunenrei"), 1);
}
