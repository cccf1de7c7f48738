// The recalculation of every per-person wage at the reference date, without a window: the
// carry of the adjustment row, the rows restored from the latest saved date and priced again,
// the rows written, and the run as one transaction (a failure or a stop leaves every row).
#include "company/snapshot.h"
#include "decisionRows.h"
#include "fixtures/company.h"
#include "platform/errors.h"
#include "sampleCompany.h"
#include "wage/person/recalculation.h"
#include "wage/person/wageDecision.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace pricingrows;
using fixtures::rowsOf;

class RecalculationTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }

    // Every row of the three decision tables, for "nothing changed" comparisons.
    QStringList everyRow() const {
        QStringList out;
        for (const char* table : {"C修正基本給", "C新賃金体系基本給", "C新賃金体系手当"})
            out << rowsOf(db(), QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(QString::fromUtf8(table)));
        return out;
    }
    QStringList rowsAt(const char* table, const QString& columns, const QString& day, const QString& code = "000001") const {
        return rowsOf(db(),
                      QStringLiteral("SELECT %1 FROM %2 WHERE 社員Code = ? AND substr(基準日, 1, 10) = ? ORDER BY ID")
                          .arg(columns, QString::fromUtf8(table)),
                      {code, day});
    }

    fixtures::TempCompany company;
};

// A flat item with two versions, one employee decided at 2018/10/1 with an adjustment pay of
// 5,000: the run at 2019/4/1 prices the new version, at 2019/3/31 the old one.
TEST_F(RecalculationTest, RowsAreCarriedToTheDateAndPricedFromTheVersionInForce) {
    const struct {
        QDate date;
        int amount;
    } cases[] = {{QDate(2019, 4, 1), 12000}, {QDate(2019, 3, 31), 10000}};
    for (const auto& c : cases) {
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        setting(db, PaySide::BasicPay, "01", "基本給", "01");
        flat(db, PaySide::BasicPay, "01", "2018-04-01", 10000);
        flat(db, PaySide::BasicPay, "01", "2019-04-01", 12000);
        SnapshotPerson p;
        p.grade = "4";
        person(db, p);
        insert(db, "C修正基本給",
               {{"社員Code", "000001"}, {"基準日", "2018-10-01"}, {"仮等級", "3"}, {"予備金額", 77}, {"みなし年齢", "40"},
                {"決定年齢", 40}, {"みなし勤続年数", ""}, {"決定勤続年数", 9}, {"基本給パターンナンバー", "02"}, {"調整給", 5000}});
        insert(db, "C新賃金体系基本給",
               {{"社員Code", "000001"}, {"基準日", "2018-10-01"}, {"基本給組合せパターン名称", "02"}, {"基本給", "01"},
                {"個人別金額", 10000}});
        std::vector<RecalculatedEmployee> done;
        const RecalculationResult r =
            recalculateAll(db, c.date, {.employeeDone = [&](const RecalculatedEmployee& e) { done.push_back(e); }});
        const QString day = c.date.toString(Qt::ISODate);
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.employees, 1);
        EXPECT_TRUE(r.notices.empty());
        EXPECT_EQ(rowsOf(db, "SELECT substr(基準日, 1, 10), 基本給組合せパターン名称, 基本給, 個人別金額 FROM C新賃金体系基本給"
                             " ORDER BY ID"),
                  (QStringList{"2018-10-01|02|01|10000", QStringLiteral("%1|02|01|%2").arg(day).arg(c.amount)}));
        // The copy: 仮等級 the snapshot's grade, every other column as it was.
        EXPECT_EQ(rowsOf(db, "SELECT substr(基準日, 1, 10), 仮等級, 予備金額, みなし年齢, 決定年齢, みなし勤続年数, 決定勤続年数,"
                             " 基本給パターンナンバー, 調整給 FROM C修正基本給 ORDER BY ID"),
                  (QStringList{"2018-10-01|3|77|40|40||9|02|5000", day + "|4|77|40|40||9|02|5000"}));
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].totals.basicPay, Money::yen(c.amount));
        EXPECT_EQ(done[0].totals.wage, Money::yen(c.amount + 5000));

        // Run again: the row at the date gets only its 仮等級; no second copy.
        sql::exec(db, "UPDATE C修正基本給 SET 仮等級 = '9', 調整給 = 6000 WHERE substr(基準日, 1, 10) = ?", {day});
        recalculateAll(db, c.date);
        EXPECT_EQ(rowsOf(db, "SELECT substr(基準日, 1, 10), 仮等級, 調整給 FROM C修正基本給 ORDER BY ID"),
                  (QStringList{"2018-10-01|3|5000", day + "|4|6000"}));
        EXPECT_EQ(fixtures::count(db, "C新賃金体系基本給"), 2);
    }
}

// What is restored and written: only the rows of the latest saved date; an allowance switched
// off and an item no longer in use are not written again (the latter still counts); a category is priced in the version
// in force from the saved choice, a per-person amount kept as whole yen; rows after the date
// stay.
TEST_F(RecalculationTest, OnlyTheLatestSavedRowsInUseAreWrittenAgain) {
    const QString old = "2018-04-01", latest = "2018-10-01", day = "2019-04-01", later = "2020-04-01";
    setting(db(), PaySide::BasicPay, "01", "基本給", "01");
    flat(db(), PaySide::BasicPay, "01", old, 200000);
    setting(db(), PaySide::BasicPay, "02", "職務給", "02");
    category(db(), PaySide::BasicPay, "02", old, "A", "A", 30000);
    category(db(), PaySide::BasicPay, "02", "2019-01-01", "A", "A", 35000);
    setting(db(), PaySide::BasicPay, "03", "旧給", "01");
    flat(db(), PaySide::BasicPay, "03", old, 7000);
    sql::exec(db(), "UPDATE C基本給設定テーブル SET 表利用の有無 = 0 WHERE Code = '03'");
    setting(db(), PaySide::BasicPay, "12", "特別給", "99");
    setting(db(), PaySide::Allowance, "1", "役職手当", "1");
    flat(db(), PaySide::Allowance, "1", old, 10000);
    setting(db(), PaySide::Allowance, "2", "住宅手当", "1");
    flat(db(), PaySide::Allowance, "2", old, 20000);
    setting(db(), PaySide::Allowance, "10", "調整手当", "9");
    person(db(), {});
    // An earlier decision with an item the latest one dropped.
    saved(db(), PaySide::BasicPay, "000001", old, "03", {}, 7000);
    for (const auto& [item, category, amount] :
         {std::tuple{"12", "", 1234.4}, {"01", "", 190000.0}, {"02", "A", 30000.0}, {"03", "", 7000.0}})
        insert(db(), "C新賃金体系基本給",
               {{"社員Code", "000001"}, {"基準日", latest}, {"基本給組合せパターン名称", "P"}, {"基本給", item},
                {"区分指定Code", category}, {"個人別金額", amount}});
    saved(db(), PaySide::Allowance, "000001", latest, "10", {}, 3000);
    saved(db(), PaySide::Allowance, "000001", latest, "1", {}, 9000);
    saved(db(), PaySide::Allowance, "000001", latest, "2", {}, 20000);
    sql::exec(db(), "UPDATE C新賃金体系手当 SET 手当表示YN = 0 WHERE 手当 = '2'");
    // Rows after the date are left alone.
    saved(db(), PaySide::BasicPay, "000001", later, "01", {}, 2);

    RecalculatedEmployee done;
    recalculateAll(db(), QDate(2019, 4, 1), {.employeeDone = [&](const RecalculatedEmployee& e) { done = e; }});

    EXPECT_EQ(rowsAt("C新賃金体系基本給", "基本給組合せパターン名称, 基本給, 区分指定Code, 個人別金額", day),
              (QStringList{"P|01|∅|200000", "P|02|A|35000", "P|12|∅|1234"}));
    EXPECT_EQ(rowsAt("C新賃金体系手当", "手当, 手当表示YN, 区分指定Code, 個人別金額", day),
              (QStringList{"1|1|∅|10000", "10|1|∅|3000"}));
    EXPECT_EQ(rowsAt("C新賃金体系基本給", "個人別金額", later), QStringList{"2"});
    EXPECT_EQ(rowsAt("C新賃金体系基本給", "count(*)", latest), QStringList{"4"});
    EXPECT_EQ(done.basicPayRows, 3);
    EXPECT_EQ(done.allowanceRows, 2);
    // The item no longer in use counts as on the per-person screen (7,000), unwritten.
    EXPECT_EQ(done.totals.basicPay, Money::yen(243234));
    EXPECT_EQ(done.totals.allowances, Money::yen(13000));
    // No adjustment row before: none is made, and the wage is the rows' sum.
    EXPECT_EQ(done.totals.wage, Money::yen(256234));
    EXPECT_EQ(fixtures::count(db(), "C修正基本給"), 0);
}

// The latest saved date is the decision: an item saved only at an earlier one (basic pay 04 and
// allowance 2 at 2018/4/1, left out of the decision of 2018/10/1) is neither written nor counted.
TEST_F(RecalculationTest, AnItemSavedOnlyAtAnEarlierDateIsLeftOut) {
    const QString old = "2018-04-01", latest = "2018-10-01", day = "2019-04-01";
    setting(db(), PaySide::BasicPay, "01", "基本給", "01");
    flat(db(), PaySide::BasicPay, "01", old, 200000);
    setting(db(), PaySide::BasicPay, "04", "旧加算給", "01");
    flat(db(), PaySide::BasicPay, "04", old, 7000);
    setting(db(), PaySide::Allowance, "1", "役職手当", "1");
    flat(db(), PaySide::Allowance, "1", old, 10000);
    setting(db(), PaySide::Allowance, "2", "住宅手当", "1");
    flat(db(), PaySide::Allowance, "2", old, 20000);
    person(db(), {});
    saved(db(), PaySide::BasicPay, "000001", old, "01", {}, 200000);
    saved(db(), PaySide::BasicPay, "000001", old, "04", {}, 7000);
    saved(db(), PaySide::Allowance, "000001", old, "1", {}, 10000);
    saved(db(), PaySide::Allowance, "000001", old, "2", {}, 20000);
    saved(db(), PaySide::BasicPay, "000001", latest, "01", {}, 200000);
    saved(db(), PaySide::Allowance, "000001", latest, "1", {}, 10000);

    RecalculatedEmployee done;
    recalculateAll(db(), QDate(2019, 4, 1), {.employeeDone = [&](const RecalculatedEmployee& e) { done = e; }});
    EXPECT_EQ(rowsAt("C新賃金体系基本給", "基本給, 個人別金額", day), QStringList{"01|200000"});
    EXPECT_EQ(rowsAt("C新賃金体系手当", "手当, 個人別金額", day), QStringList{"1|10000"});
    EXPECT_EQ(done.basicPayRows, 1);
    EXPECT_EQ(done.allowanceRows, 1);
    EXPECT_EQ(done.totals.basicPay, Money::yen(200000));
    EXPECT_EQ(done.totals.allowances, Money::yen(10000));
}

TEST_F(RecalculationTest, MatrixRowsAddUpForEveryEmployee) {
    const QString day = "2019-04-01";
    setting(db(), PaySide::BasicPay, "01", "役割給", "03");
    matrix(db(), PaySide::BasicPay, "01", "2018-04-01", {{"社員区分", "01"}}, 5000);
    matrix(db(), PaySide::BasicPay, "01", "2018-04-01", {{"社員区分", "01"}, {"役職", "03"}}, 3000);
    matrix(db(), PaySide::BasicPay, "01", "2018-04-01", {{"年齢", "30"}}, 1000);
    matrix(db(), PaySide::BasicPay, "01", "2020-04-01", {{"社員区分", "02"}}, 99999);  // not yet in force
    const struct {
        const char *code, *category, *position;
        int age, amount;
    } employees[] = {{"000001", "01", "03", 30, 9000},
                     {"000002", "01", "05", 31, 5000},
                     {"000003", "02", "03", 31, 0},
                     {"000004", "02", "03", 30, 1000}};
    for (const auto& e : employees) {
        SnapshotPerson p;
        p.code = e.code;
        p.category = e.category;
        p.position = e.position;
        p.age = e.age;
        person(db(), p);
        saved(db(), PaySide::BasicPay, e.code, "2018-04-01", "01", {}, 1);
    }
    recalculateAll(db(), QDate(2019, 4, 1));
    for (const auto& e : employees)
        EXPECT_EQ(rowsAt("C新賃金体系基本給", "個人別金額", day, e.code), QStringList{QString::number(e.amount)}) << e.code;
}

// Two employees with different rows one after the other: nothing of the first is carried to
// the second (its grade, its category, its per-person amount, its switched-off allowance).
TEST_F(RecalculationTest, NothingIsCarriedFromOneEmployeeToTheNext) {
    const QString old = "2018-04-01", day = "2019-04-01";
    setting(db(), PaySide::BasicPay, "01", "職能給", "20");
    gradeRow(db(), 1, "01", old, "3", "12", {}, 250000);
    setting(db(), PaySide::BasicPay, "02", "職務給", "02");
    category(db(), PaySide::BasicPay, "02", old, "A", "A", 30000);
    setting(db(), PaySide::Allowance, "1", "調整手当", "9");
    SnapshotPerson first;
    person(db(), first);
    SnapshotPerson second;
    second.code = "000002";
    second.grade = "";
    person(db(), second);
    saved(db(), PaySide::BasicPay, "000001", old, "01", {}, 250000);
    saved(db(), PaySide::BasicPay, "000001", old, "02", "A", 30000);
    saved(db(), PaySide::Allowance, "000001", old, "1", {}, 5000);
    saved(db(), PaySide::BasicPay, "000002", old, "01", {}, 250000);
    saved(db(), PaySide::BasicPay, "000002", old, "02", {}, 0);
    saved(db(), PaySide::Allowance, "000002", old, "1", {}, {});
    recalculateAll(db(), QDate(2019, 4, 1));
    EXPECT_EQ(rowsAt("C新賃金体系基本給", "基本給, 区分指定Code, 個人別金額", day), (QStringList{"01|∅|250000", "02|A|30000"}));
    EXPECT_EQ(rowsAt("C新賃金体系手当", "手当, 個人別金額", day), QStringList{"1|5000"});
    EXPECT_EQ(rowsAt("C新賃金体系基本給", "基本給, 区分指定Code, 個人別金額", day, "000002"), (QStringList{"01|∅|0", "02||0"}));
    EXPECT_EQ(rowsAt("C新賃金体系手当", "手当, 個人別金額", day, "000002"), QStringList{"1|0"});
}

// Rows stored with a time of day are rows of their date: at the reference date they are
// replaced (and the adjustment row there gets the grade), the day before and after stay.
TEST_F(RecalculationTest, RowsWithATimeOfDayAreRowsOfTheirDate) {
    setting(db(), PaySide::BasicPay, "01", "基本給", "01");
    flat(db(), PaySide::BasicPay, "01", "2018-04-01", 10000);
    SnapshotPerson p;
    p.grade = "4";
    person(db(), p);
    insert(db(), "C修正基本給", {{"社員Code", "000001"}, {"基準日", "2019-04-01 00:00:00"}, {"仮等級", "3"}});
    for (const char* date : {"2019-03-31 23:59:59", "2019-04-01 00:00:00", "2019-04-02"})
        saved(db(), PaySide::BasicPay, "000001", date, "01", {}, 1);
    recalculateAll(db(), QDate(2019, 4, 1));
    EXPECT_EQ(rowsOf(db(), "SELECT 基準日, 個人別金額 FROM C新賃金体系基本給 ORDER BY ID"),
              (QStringList{"2019-03-31 23:59:59|1", "2019-04-02|1", "2019-04-01|10000"}));
    EXPECT_EQ(rowsOf(db(), "SELECT 基準日, 仮等級 FROM C修正基本給"), QStringList{"2019-04-01 00:00:00|4"});
}

// The persons are read a range of codes at a time: wherever the ranges are cut (one person, two,
// four, all at once), every person of the snapshot is priced once, in the order of the codes as
// text, from his own age, family and adjustment row, and written once.
TEST_F(RecalculationTest, EveryPersonIsPricedOnceWhereverTheReadsAreCut) {
    const QString old = "2018-04-01", day = "2019-04-01";
    setting(db(), PaySide::BasicPay, "01", "本人給", "10");
    for (int age = 30; age <= 40; ++age) yearsRow(db(), "C2014Nenrei", "01", old, QString::number(age), 100000 + age * 1000);
    setting(db(), PaySide::Allowance, "1", "家族手当", "4");
    familyRule(db(), "1", old, "1", {}, 10000);
    const struct {
        const char* code;
        int age, children;
        const char* deemedAge;
    } persons[] = {{"000001", 30, 0, ""}, {"000002", 31, 2, ""}, {"000003", 32, 1, ""}, {"10", 33, 3, "40"}, {"9", 34, 1, ""}};
    QStringList basicPay, allowances;
    for (const auto& e : persons) {
        SnapshotPerson p;
        p.code = e.code;
        p.age = e.age;
        person(db(), p);
        for (int i = 0; i < e.children; ++i) member(db(), e.code, "1", "2010-01-01", 9);
        adjustment(db(), e.code, old, e.deemedAge, "");
        saved(db(), PaySide::BasicPay, e.code, old, "01", {}, 1);
        saved(db(), PaySide::Allowance, e.code, old, "1", {}, 1);
        const int age = *e.deemedAge ? QString(e.deemedAge).toInt() : e.age;
        basicPay << QStringLiteral("%1|%2").arg(e.code).arg(100000 + age * 1000);
        allowances << QStringLiteral("%1|%2").arg(e.code).arg(e.children * 10000);
    }
    const QStringList order{"000001", "000002", "000003", "10", "9"};  // "10" before "9" as text
    for (const int personsPerRead : {kPersonsPerRead, 1, 2, 4}) {
        QStringList done;
        const RecalculationResult r = recalculateAll(
            db(), QDate(2019, 4, 1), {.employeeDone = [&](const RecalculatedEmployee& e) { done << e.employeeCode; }},
            personsPerRead);
        EXPECT_EQ(r.employees, 5) << personsPerRead;
        EXPECT_EQ(done, order) << personsPerRead;
        EXPECT_EQ(rowsOf(db(), "SELECT 社員Code, 個人別金額 FROM C新賃金体系基本給 WHERE 基準日 = ? ORDER BY ID", {day}), basicPay)
            << personsPerRead;
        EXPECT_EQ(rowsOf(db(), "SELECT 社員Code, 個人別金額 FROM C新賃金体系手当 WHERE 基準日 = ? ORDER BY ID", {day}), allowances)
            << personsPerRead;
        EXPECT_EQ(rowsOf(db(), "SELECT 社員Code FROM C修正基本給 WHERE 基準日 = ? ORDER BY ID", {day}), order) << personsPerRead;
    }
}

// Three decided employees, the second with a saved allowance whose code is gone from the
// settings: the run stops naming the employee and the allowance, and nobody's rows changed.
TEST_F(RecalculationTest, AMissingItemOrAStopRollsEveryEmployeeBack) {
    const QString old = "2018-04-01";
    setting(db(), PaySide::BasicPay, "01", "基本給", "01");
    flat(db(), PaySide::BasicPay, "01", old, 200000);
    setting(db(), PaySide::Allowance, "1", "役職手当", "1");
    flat(db(), PaySide::Allowance, "1", old, 10000);
    for (const char* code : {"000001", "000002", "000003"}) {
        SnapshotPerson p;
        p.code = code;
        person(db(), p);
        insert(db(), "C修正基本給", {{"社員Code", code}, {"基準日", old}, {"調整給", 1000}});
        saved(db(), PaySide::BasicPay, code, old, "01", {}, 190000);
        saved(db(), PaySide::Allowance, code, old, "1", {}, 9000);
    }
    saved(db(), PaySide::Allowance, "000002", old, "7", {}, 500);
    const QStringList before = everyRow();
    try {
        recalculateAll(db(), QDate(2019, 4, 1));
        ADD_FAILURE() << "the run went through";
    } catch (const Failure& e) {
        EXPECT_TRUE(e.text().contains("000002")) << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("手当「7」"))) << e.what();
    }
    EXPECT_EQ(everyRow(), before);

    // A stop half-way, after the second employee, writes nothing either.
    sql::exec(db(), "DELETE FROM C新賃金体系手当 WHERE 手当 = '7'");
    const QStringList clean = everyRow();
    std::vector<std::pair<int, int>> seen;
    const RecalculationResult stopped = recalculateAll(db(), QDate(2019, 4, 1), {.progress = [&](int done, int total) {
                                                                                     seen.emplace_back(done, total);
                                                                                     return done < 2;
                                                                                 }});
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(everyRow(), clean);
    EXPECT_FALSE(sql::inTransaction(db()));
    // Through to the end, each of the three gets its rows.
    EXPECT_EQ(recalculateAll(db(), QDate(2019, 4, 1)).employees, 3);
    EXPECT_EQ(rowsOf(db(), "SELECT count(*) FROM C新賃金体系基本給 WHERE 基準日 = '2019-04-01'"), QStringList{"3"});
}

// A message of the pricing comes back once, with every employee it came up for; more saved rows
// at one date than the screen holds stop the run.
TEST_F(RecalculationTest, NoticesAreGatheredAndTooManyRowsStopTheRun) {
    setting(db(), PaySide::BasicPay, "01", "基本給", "01");
    for (const char* code : {"000001", "000002"}) {
        SnapshotPerson p;
        p.code = code;
        person(db(), p);
        saved(db(), PaySide::BasicPay, code, "2018-04-01", "01", {}, 1);
    }
    const RecalculationResult r = recalculateAll(db(), QDate(2019, 4, 1));
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].notice.title, QStringLiteral("未設計の確認"));
    EXPECT_EQ(r.notices[0].employees, (QStringList{"000001", "000002"}));
    EXPECT_EQ(rowsOf(db(), "SELECT 個人別金額 FROM C新賃金体系基本給 WHERE 基準日 = '2019-04-01'"), (QStringList{"0", "0"}));

    for (const char* item : {"02", "03", "04", "05", "06", "07"}) {
        setting(db(), PaySide::BasicPay, item, "給", "99");
        saved(db(), PaySide::BasicPay, "000002", "2019-04-01", item, {}, 1);
    }
    const QStringList before = everyRow();
    try {
        recalculateAll(db(), QDate(2019, 4, 1));
        ADD_FAILURE() << "six rows went through";
    } catch (const Failure& e) {
        EXPECT_TRUE(e.text().contains("000002")) << e.what();
    }
    EXPECT_EQ(everyRow(), before);
}

// A grade-table item whose key is empty is priced 0 as before, and the run names, per empty key
// and item, the employees it happened to: one promoted without a pay step or evaluation
// (000021, 000025), one fully keyed (000022), one without an evaluation (000023) and one without
// any grade (000024). Items: 02 職能給 by grade and step, 07 成果給 likewise, 08 専門職給 with
// the evaluation too.
TEST_F(RecalculationTest, AGradeItemPricedZeroForAnEmptyKeyNamesItsEmployees) {
    const QString old = "2018-04-01", day = "2019-04-01";
    setting(db(), PaySide::BasicPay, "02", "職能給", "20");
    setting(db(), PaySide::BasicPay, "07", "成果給", "21");
    setting(db(), PaySide::BasicPay, "08", "専門職給", "23");
    gradeRow(db(), 1, "02", old, "4", "3", {}, 116500);
    gradeRow(db(), 1, "02", old, "5", "1", {}, 125000);
    gradeRow(db(), 2, "07", old, "4", "3", {}, 120000);
    gradeRow(db(), 3, "08", old, "4", "3", "B", 130000);
    const struct {
        const char *code, *grade, *step, *letter;
        QStringList items;
    } employees[] = {{"000021", "5", "", "", {"02", "08"}},
                     {"000022", "4", "3", "B", {"02", "07", "08"}},
                     {"000023", "4", "3", "", {"02", "08"}},
                     {"000024", "", "", "", {"07"}},
                     {"000025", "5", "", "", {"02"}}};
    for (const auto& e : employees) {
        SnapshotPerson p;
        p.code = e.code;
        p.grade = e.grade;
        p.step = e.step;
        p.letter = e.letter;
        person(db(), p);
        for (const QString& item : e.items) saved(db(), PaySide::BasicPay, e.code, old, item, {}, 1);
    }

    const RecalculationResult r = recalculateAll(db(), QDate(2019, 4, 1));
    ASSERT_EQ(r.notices.size(), 4u);
    QStringList told;
    for (const RecalculationNotice& n : r.notices)
        told << n.notice.title + "|" + n.notice.text.section('\n', 0, 0) + "|" + n.employees.join(",");
    EXPECT_EQ(told, (QStringList{"未入力の確認|号俸が未入力のため、職能給を0円としました。|000021,000025",
                                 "未入力の確認|号俸・評価が未入力のため、専門職給を0円としました。|000021",
                                 "未入力の確認|評価が未入力のため、専門職給を0円としました。|000023",
                                 "未入力の確認|等級・号俸が未入力のため、成果給を0円としました。|000024"}));
    // Each tells where the fields it names are entered.
    EXPECT_EQ(r.notices[1].notice.text.section('\n', 1),
              "個人別賃金決定メニューの「個人別処理」で社員を選び、個人別賃金の号俸・評価を入力してください。");
    EXPECT_EQ(rowsOf(db(), "SELECT 社員Code, 基本給, 個人別金額 FROM C新賃金体系基本給 WHERE 基準日 = ? ORDER BY ID", {day}),
              (QStringList{"000021|02|0", "000021|08|0", "000022|02|116500", "000022|07|120000", "000022|08|130000",
                           "000023|02|116500", "000023|08|0", "000024|07|0", "000025|02|0"}));
}

// The sample company recalculated at its own reference date, where its decisions were made:
// nobody lacks a grade, a pay step or an evaluation, nothing is said, and every amount stays.
TEST(RecalculationSample, TheFirstYearGivesNoMessageAndKeepsEveryAmount) {
    fixtures::SampleCompany company;
    const QSqlDatabase db = company.db();
    const QString day = sample::Options().referenceDate.toString(Qt::ISODate);
    const auto amounts = [&] {
        return rowsOf(db, "SELECT 社員Code, 基本給, coalesce(区分指定Code, ''), 個人別金額 FROM C新賃金体系基本給"
                          " WHERE substr(基準日, 1, 10) = ? ORDER BY 社員Code, CAST(基本給 AS INTEGER)",
                      {day}) +
               rowsOf(db, "SELECT 社員Code, 手当, coalesce(区分指定Code, ''), 個人別金額 FROM C新賃金体系手当"
                          " WHERE substr(基準日, 1, 10) = ? ORDER BY 社員Code, CAST(手当 AS INTEGER)",
                      {day});
    };
    const QStringList before = amounts();
    ASSERT_FALSE(before.isEmpty());
    const RecalculationResult r = recalculateAll(db, sample::Options().referenceDate);
    EXPECT_GT(r.employees, 0);
    for (const RecalculationNotice& n : r.notices)
        ADD_FAILURE() << n.notice.text.toStdString() << " " << n.employees.join(",").toStdString();
    EXPECT_EQ(amounts(), before);
}

// The two paths agree: 200 sample employees recalculated a year after their decisions, with
// new versions of the flat tables, then each read as the per-person screen opens them, show the
// rows and totals the recalculation stored.
TEST(RecalculationSample, ThePerPersonScreenShowsWhatTheRunStored) {
    fixtures::TempCompany company(QStringLiteral("Sample"));
    const QSqlDatabase db = company.db();
    sample::Options options;
    options.employees = 200;
    sample::fill(db, options);
    const QDate date = options.referenceDate.addYears(1);
    const QString later = date.toString(Qt::ISODate);
    sql::exec(db, "INSERT INTO C基本給一律金額 (基本給名称, 金額, 基準日) SELECT 基本給名称, 金額 + 1000, ? FROM C基本給一律金額", {later});
    sql::exec(db, "INSERT INTO C手当一律金額 (手当名称, 金額, 基準日) SELECT 手当名称, 金額 + 500, ? FROM C手当一律金額", {later});
    company::snapshot::build(db, {date, company::snapshot::Cutoff::OnOrBefore, date, date, date});

    std::vector<RecalculatedEmployee> done;
    const RecalculationResult r =
        recalculateAll(db, date, {.employeeDone = [&](const RecalculatedEmployee& e) { done.push_back(e); }});
    EXPECT_TRUE(r.notices.empty());
    ASSERT_GT(done.size(), 150u);
    const auto stored = [&](const char* table, const char* item, const QString& code) {
        return rowsOf(db,
                      QStringLiteral("SELECT %1, coalesce(区分指定Code, ''), 個人別金額 FROM %2 WHERE 社員Code = ? AND substr(基準日, 1, 10) = ?"
                                     " ORDER BY CAST(%1 AS INTEGER)")
                          .arg(QString::fromUtf8(item), QString::fromUtf8(table)),
                      {code, later});
    };
    int decided = 0;
    for (const RecalculatedEmployee& e : done) {
        const std::string who = e.employeeCode.toStdString();
        const WageDecision d = WageDecision::read(db, e.employeeCode, date);
        const Totals t = d.totals();
        EXPECT_EQ(t.basicPay, e.totals.basicPay) << who;
        EXPECT_EQ(t.allowances, e.totals.allowances) << who;
        EXPECT_EQ(t.wage, e.totals.wage) << who;
        QStringList basicPay, allowances;
        for (const BasicPayLine& l : d.basicPay())
            if (l.stored()) basicPay << l.item + "|" + (l.kind == TableKind::Category ? l.categoryCode : "") + "|" + l.amount.format("0");
        for (const AllowanceLine& l : d.allowances())
            if (l.stored()) allowances << l.item + "|" + (l.kind == TableKind::Category ? l.categoryCode : "") + "|" + l.amount.format("0");
        EXPECT_EQ(basicPay, stored("C新賃金体系基本給", "基本給", e.employeeCode)) << who;
        EXPECT_EQ(allowances, stored("C新賃金体系手当", "手当", e.employeeCode)) << who;
        decided += e.basicPayRows > 0 ? 1 : 0;
    }
    EXPECT_GT(decided, 100);
    // The new versions were priced: some rows at the date differ from the year before.
    EXPECT_GT(sql::scalar(db, "SELECT count(*) FROM C新賃金体系基本給 n JOIN C新賃金体系基本給 o ON o.社員Code = n.社員Code"
                              " AND o.基本給 = n.基本給 AND substr(o.基準日, 1, 10) = ? WHERE n.基準日 = ? AND n.個人別金額 <> o.個人別金額",
                          {options.referenceDate.toString(Qt::ISODate), later})
                  .toInt(),
              0);
}

}  // namespace
