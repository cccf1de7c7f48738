// Retirement and reinstatement of one employee, and the search of the retirees of a range.
#include "fixtures/company.h"
#include "personnel/retirement.h"
#include "searchStaff.h"

#include <gtest/gtest.h>

namespace retirement = personnel::retirement;

namespace {

// Runs a step and gives the text of its refusal, or a fixed text when it goes through, so that a
// missing refusal shows up in the comparison. Only Refusal is caught; another exception, such as
// Failure, leaves the function and fails the test.
QString refusalOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const Refusal& r) {
        return r.text();
    }
    return QStringLiteral("no refusal");
}

}  // namespace

TEST(Retirement, RetiresOnceAndReinstatesOnce) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    const QString yamada = QStringLiteral("000001");
    EXPECT_FALSE(retirement::load(db, yamada).retired);

    // QDate() is a null date and so not valid. The refusal must come before any write: the state
    // stays "0|∅", flag 0 and no date.
    EXPECT_EQ(refusalOf([&] { retirement::retire(db, yamada, QDate()); }), QStringLiteral("日付の入力が正しくありません。"));
    EXPECT_EQ(fixtures::retirementState(db, yamada), QStringLiteral("0|∅"));

    retirement::retire(db, yamada, QDate(2020, 3, 31));
    EXPECT_EQ(fixtures::retirementState(db, yamada), QStringLiteral("1|2020-03-31"));
    const retirement::EmployeeState s = retirement::load(db, yamada);
    EXPECT_TRUE(s.retired);
    EXPECT_EQ(s.retirementDate, QDate(2020, 3, 31));
    // The second date differs from the first, so the unchanged 2020-03-31 below proves that the
    // refused call wrote nothing.
    EXPECT_EQ(refusalOf([&] { retirement::retire(db, yamada, QDate(2021, 3, 31)); }),
              QStringLiteral("山田 は退職処理済です。"));
    EXPECT_EQ(fixtures::retirementState(db, yamada), QStringLiteral("1|2020-03-31"));

    // Gives a name only while the employee is retired; after reinstate it is nullopt.
    EXPECT_EQ(retirement::retiredName(db, yamada), std::optional<QString>(QStringLiteral("山田")));
    retirement::reinstate(db, yamada);
    EXPECT_EQ(fixtures::retirementState(db, yamada), QStringLiteral("0|∅"));
    EXPECT_EQ(retirement::retiredName(db, yamada), std::nullopt);
    EXPECT_EQ(refusalOf([&] { retirement::reinstate(db, yamada); }), QStringLiteral("復活処理済です。"));

    EXPECT_EQ(refusalOf([&] { retirement::load(db, "000099"); }).contains("000099"), true);
}

TEST(Retirement, AFailedWriteLeavesTheEmployeeAsHeWas) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    // Makes each update of the employee table fail inside the database, so that both calls pass
    // their own checks and break at the write. That surfaces as Failure, not as Refusal.
    sql::exec(db, "CREATE TEMP TRIGGER fail BEFORE UPDATE ON 履歴書テーブル BEGIN SELECT RAISE(ABORT, 'injected'); END");
    EXPECT_THROW(retirement::retire(db, "000001", QDate(2020, 3, 31)), Failure);
    EXPECT_THROW(retirement::reinstate(db, "000005"), Failure);
    EXPECT_EQ(fixtures::retirementState(db, "000001"), QStringLiteral("0|∅"));
    EXPECT_EQ(fixtures::retirementState(db, "000005"), QStringLiteral("1|2021-03-31"));
}

TEST(Retirement, RetireesOfARangeOfDates) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    // 000005 retired on 2021-03-31; 000006 has a date but no flag; 000002 a flag but no date.
    sql::exec(db, "UPDATE 履歴書テーブル SET 退職フラグ = 1, 退職日 = '2021-04-01' WHERE 社員Code = '000001'");
    // A flag without a date: 000002 must not be found even by the range that is open at its start.
    sql::exec(db, "UPDATE 履歴書テーブル SET 退職フラグ = 1 WHERE 社員Code = '000002'");
    // An absent first day leaves the range open at its start; the last day is required.
    const auto codes = [&](std::optional<QDate> first, const QDate& last) {
        return personnel::codesOf(retirement::searchRetirees(db, first, last));
    };
    struct Case {
        std::optional<QDate> first;
        QDate last;
        QStringList expected;
    } cases[] = {
        {std::nullopt, QDate(2030, 1, 1), {"000001", "000005"}},
        {QDate(2021, 3, 31), QDate(2021, 3, 31), {"000005"}},  // both bounds inclusive
        {QDate(2021, 4, 1), QDate(2021, 4, 1), {"000001"}},
        {std::nullopt, QDate(2021, 3, 30), {}},
        {QDate(2021, 4, 2), QDate(2021, 3, 1), {}},  // a first day after the last
    };
    for (const Case& c : cases) EXPECT_EQ(codes(c.first, c.last), c.expected) << c.last.toString().toStdString();
}
