// The pricing engine, kind by kind, against design tables and snapshot persons written into a
// temporary company.
#include "fixtures/company.h"
#include "platform/errors.h"
#include "pricingRows.h"
#include "wage/person/pricing.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace pricingrows;

// The same day as most design rows carry, so a default pricing also checks that a version starting
// on the pricing date is already in force.
const QDate kPricingDate(2024, 4, 1);

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// company. Item and employee codes can therefore be reused between tests without their rows
// meeting.
class PricingTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }

    // A fatal ASSERT needs a function returning void, so a missing row is recorded as a failure
    // here and the test goes on with an empty Person. Pass the date that will be priced:
    // adjustment rows and saved choices are chosen by date too.
    Person load(const QString& code, const QDate& date = kPricingDate) {
        std::optional<Person> p = loadPerson(db(), code, date);
        if (!p) ADD_FAILURE() << "no snapshot row of " << code.toStdString();
        return p.value_or(Person{});
    }
    // Each call builds its own Pricer and loads the person again, so rows or switches written
    // between two calls count in the second. Tests that share one Pricer write all their rows
    // before they build it.
    Priced price(PaySide side, const QString& item, const QString& code = QStringLiteral("000001"),
                 const QDate& date = kPricingDate) {
        return Pricer(db(), date).price(side, load(code, date), item);
    }

    fixtures::TempCompany company;
};

// The item name of a side for the messages: 基礎給 / 精皆勤手当 and so on.
struct SideItem {
    PaySide side;
    // The kind selects the way of pricing, and the two sides spell the same way differently: a
    // flat amount is "01" for basic pay but "1" for an allowance, a per-person amount "99" and
    // "9".
    QString code, name, kind;
};

// Both sides must pick the version alike. The single snapshot row serves all the dates, so only
// the design rows decide the result.
TEST_F(PricingTest, TheVersionInForceIsTheLatestOnOrBeforeTheDateWithoutFallback) {
    const SideItem items[] = {{PaySide::BasicPay, "06", "基礎給", "01"}, {PaySide::Allowance, "6", "精皆勤手当", "1"}};
    person(db(), {});
    for (const SideItem& i : items) {
        setting(db(), i.side, i.code, i.name, i.kind);
        flat(db(), i.side, i.code, "2020-04-01", 100000);
        flat(db(), i.side, i.code, "2024-04-01", 120000);
        // Compared as plain text, this value sorts after "2025-04-01", and pricing on that day
        // would still give 120000. The expected 150000 holds only if the date part alone is
        // compared.
        flat(db(), i.side, i.code, "2025-04-01 09:30:00", 150000);  // a stored time of day
    }
    // The dates lie on the edges of the versions: 2024-04-01 already gives 120000, while the day
    // before still gives 100000 from the version of 2020.
    struct Case {
        QDate date;
        int amount;
        QDate version;
    } cases[] = {{kPricingDate, 120000, kPricingDate},
                 {QDate(2024, 3, 31), 100000, QDate(2020, 4, 1)},
                 {QDate(2025, 4, 1), 150000, QDate(2025, 4, 1)}};
    for (const SideItem& i : items) {
        for (const Case& c : cases) {
            const Priced r = price(i.side, i.code, "000001", c.date);
            EXPECT_EQ(r.outcome, Outcome::Priced) << i.name.toStdString();
            EXPECT_EQ(r.amount, Money::yen(c.amount)) << i.name.toStdString() << " " << c.date.toString().toStdString();
            EXPECT_EQ(r.versionDate, c.version);
            EXPECT_TRUE(r.notices.empty());
        }
        // The earliest version starts on 2020-04-01, so nothing is in force here. The result is an
        // amount of zero with an invalid version date and a notice; the oldest version is not used
        // in its place.
        const Priced before = price(i.side, i.code, "000001", QDate(2019, 12, 31));
        EXPECT_EQ(before.outcome, Outcome::NotDesigned);
        EXPECT_EQ(before.amount, Money());
        EXPECT_FALSE(before.versionDate.isValid());
        // Fatal, because the next lines index the first notice and would read past the end of an
        // empty list.
        ASSERT_EQ(before.notices.size(), 1u);
        EXPECT_EQ(before.notices[0].title, "未設計の確認");
        EXPECT_EQ(before.notices[0].text,
                  i.name + "が未設計です。\nこの画面を終了して先に" + i.name + "の設計を行ってください。");
    }
}

// Conditions in different rows add up, while a person who meets no row is still Priced, at 0 and
// without a notice. That differs from the age, grade and category tables, where a missing row
// gives NotCovered.
TEST_F(PricingTest, MatrixSumsEveryRowThePersonMeets) {
    const SideItem items[] = {{PaySide::BasicPay, "04", "役割給", "03"}, {PaySide::Allowance, "1", "役職手当", "3"}};
    for (const SideItem& i : items) {
        setting(db(), i.side, i.code, i.name, i.kind);
        matrix(db(), i.side, i.code, "2024-04-01", {{"社員区分", "01"}}, 10000);
        matrix(db(), i.side, i.code, "2024-04-01", {{"等級", "3"}}, 5000);
        // An earlier version the persons would meet is not consulted.
        matrix(db(), i.side, i.code, "2023-04-01", {{"社員区分", "02"}}, 70000);
    }
    // 000001 meets both rows, 10000 + 5000 = 15000, and 000002 only the grade row. 000003 gets 0
    // because grade "03" is compared with "3" as text here, unlike in the grade tables. If the
    // version of 2023 were added in, the last two would each get 70000 more.
    struct Case {
        QString code, category, grade;
        int amount;
    } cases[] = {{"000001", "01", "3", 15000}, {"000002", "02", "3", 5000}, {"000003", "02", "03", 0}};
    for (const Case& c : cases) {
        SnapshotPerson p;
        p.code = c.code;
        p.category = c.category;
        p.grade = c.grade;
        person(db(), p);
    }
    const Pricer pricer(db(), kPricingDate);
    for (const SideItem& i : items) {
        for (const Case& c : cases) {
            const Priced r = pricer.price(i.side, load(c.code), i.code);
            EXPECT_EQ(r.amount, Money::yen(c.amount)) << i.name.toStdString() << " " << c.code.toStdString();
            EXPECT_EQ(r.outcome, Outcome::Priced);
            EXPECT_EQ(r.versionDate, kPricingDate);
            EXPECT_TRUE(r.notices.empty());
        }
    }
}

// Each readable amount is double the one before, so a total shows exactly which rows were counted:
// 7000 can only be 1000 + 2000 + 4000.
TEST_F(PricingTest, MatrixUsesTheDecidedValuesAndSkipsRowsItCannotPrice) {
    setting(db(), PaySide::Allowance, "7", "地域手当", "3");
    const QString v = "2024-04-01";
    matrix(db(), PaySide::Allowance, "7", v, {}, 1000);                       // no condition: everybody
    matrix(db(), PaySide::Allowance, "7", v, {{"年齢", "035"}}, 2000);         // compared as a number
    matrix(db(), PaySide::Allowance, "7", v, {{"勤続年数", "10"}}, 4000);
    matrix(db(), PaySide::Allowance, "7", v, {{"最終学歴", "2"}}, 8000);
    matrix(db(), PaySide::Allowance, "7", v, {{"社員区分", "01"}}, QVariant());  // no amount
    // This row can't match any age. It is left out and reported, and the other rows of the table
    // are still summed.
    matrix(db(), PaySide::Allowance, "7", v, {{"年齢", "三十五"}}, 16000);     // no number
    // Snapshot age 36 with a deemed age of 35 in the adjustment row in force; a later
    // adjustment row does not count yet.
    SnapshotPerson deemed;
    deemed.age = 36;
    person(db(), deemed);
    // The deemed age 35 replaces the snapshot's 36 and meets the "035" row. The deemed service is
    // null, so the snapshot's 10 still counts and the total is 1000 + 2000 + 4000 = 7000.
    adjustment(db(), "000001", "2023-04-01", "35", QVariant());
    // If this row were taken, age 50 and service 20 would lose both the age and the service row,
    // leaving 1000.
    adjustment(db(), "000001", "2024-10-01", "50", "20");
    // Snapshot age 35 and no adjustment row at all; education 2.
    SnapshotPerson plain;
    plain.code = "000002";
    plain.education = "2";
    person(db(), plain);
    // Deemed service 11 overrides the snapshot's 10.
    SnapshotPerson longer;
    longer.code = "000003";
    person(db(), longer);
    // An empty deemed age counts as not entered, so age 35 from the snapshot still earns 2000.
    // Service 11 misses the row for 10, which gives 1000 + 2000 = 3000.
    adjustment(db(), "000003", "2024-04-01", "", "11");

    // Two rows of the table are unusable, yet the notice is expected once per pricing, and the
    // same for all three persons.
    const Notice skipped{"設計データの確認",
                         "地域手当の表に金額の空いた行、または条件が数字でない行があります。\nその行を除いて計算します。"};
    const struct {
        QString code;
        int amount;
    } cases[] = {{"000001", 7000}, {"000002", 15000}, {"000003", 3000}};
    const Pricer pricer(db(), kPricingDate);
    for (const auto& c : cases) {
        const Priced r = pricer.price(PaySide::Allowance, load(c.code), "7");
        EXPECT_EQ(r.amount, Money::yen(c.amount)) << c.code.toStdString();
        EXPECT_EQ(r.outcome, Outcome::Priced);
        EXPECT_EQ(r.notices, std::vector<Notice>{skipped});
    }
}

// A rule is paid once per matching member, so amounts multiply by members and add up over rules.
// Qualification rules differ: they are paid once however many holdings meet them.
TEST_F(PricingTest, FamilyPaysEachRuleForEveryMemberItMatches) {
    struct Rule {
        QString group;
        // Holds the conditions a rule may leave out, keyed by column: 下限 and 上限 bound the age,
        // both inclusive, and 扶養区分 must equal the member's own value. An empty map sets none of
        // them.
        QVariantMap optional;
        int amount;
    };
    struct Member {
        QString group;
        QVariant birth;
        // The age is stored beside the birth date and is not worked out by the test. A member
        // without a birth date is entered with -1 and is paid nothing, whichever way the switch
        // stands, even by a rule without age bounds.
        int age;
        QString dependant = QStringLiteral("1");
    };
    struct Case {
        const char* what;
        std::vector<Rule> rules;
        std::vector<Member> members;
        // The setting of the birth date switch. It decides about a member born after the pricing
        // date: with it on he earns 0, with it off the rule's 1000.
        bool birthDates;
        int amount;
    } cases[] = {
        {"group A and group B up to 18",
         {{"1", {}, 10000}, {"2", {{"上限", "18"}}, 5000}},
         {{"1", "1984-05-01", 39}, {"2", "2018-06-01", 5}, {"2", "2011-06-01", 12}, {"2", "2003-06-01", 20}},
         true,
         20000},
        {"bounds are inclusive",
         {{"2", {{"下限", "18"}, {"上限", "22"}}, 1000}},
         {{"2", "2006-06-01", 17}, {"2", "2005-06-01", 18}, {"2", "2001-06-01", 22}, {"2", "2000-06-01", 23}},
         true,
         2000},
        {"no birth date, switch on", {{"2", {}, 1000}}, {{"2", QVariant(), -1}}, true, 0},
        {"no birth date, switch off", {{"2", {}, 1000}}, {{"2", QVariant(), -1}}, false, 0},
        {"born after the date, switch on", {{"2", {}, 1000}}, {{"2", "2024-06-01", 0}}, true, 0},
        {"born after the date, switch off", {{"2", {}, 1000}}, {{"2", "2024-06-01", 0}}, false, 1000},
        {"dependants only", {{"2", {{"扶養区分", "2"}}, 1000}}, {{"2", "2015-06-01", 8, "2"}, {"2", "2013-06-01", 10}},
         true, 1000},
        {"a member meeting two rules counts under both", {{"2", {}, 1000}, {"2", {{"上限", "18"}}, 500}},
         {{"2", "2015-06-01", 8}}, true, 1500},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        // Rows of earlier cases stay in the company, so each case gets its own employee and its
        // own item, 000001 with item 11, 000002 with item 12 and so on. With a shared item the
        // rules of one case would also pay in the next.
        const QString code = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), item = QString::number(10 + n);
        SnapshotPerson p;
        p.code = code;
        person(db(), p);
        setting(db(), PaySide::Allowance, item, "家族手当", "4");
        for (const Rule& r : c.rules) familyRule(db(), item, "2024-04-01", r.group, r.optional, r.amount);
        for (const Member& m : c.members) member(db(), code, m.group, m.birth, m.age, m.dependant);
        // The switches belong to the whole company and keep their last value, so they are set
        // again for each case before it is priced.
        switches(db(), c.birthDates, true);
        const Priced r = price(PaySide::Allowance, item, code);
        EXPECT_EQ(r.amount, Money::yen(c.amount)) << c.what;
        EXPECT_EQ(r.outcome, Outcome::Priced) << c.what;
        EXPECT_TRUE(r.notices.empty()) << c.what;
    }
}

// The member is 8 years old. If the unreadable limit "十八" were taken as no limit, the result would
// be 3000 + 5000 = 8000; the rule is dropped instead. Two dropped rules still give one notice.
TEST_F(PricingTest, FamilyRulesWithoutAnAmountOrANumberAreSkippedWithAMessage) {
    setting(db(), PaySide::Allowance, "2", "家族手当", "4");
    person(db(), {});
    member(db(), "000001", "2", "2015-06-01", 8);
    familyRule(db(), "2", "2024-04-01", "2", {}, QVariant());
    familyRule(db(), "2", "2024-04-01", "2", {{"上限", "十八"}}, 3000);
    familyRule(db(), "2", "2024-04-01", "2", {{"上限", "18"}}, 5000);
    const Priced r = price(PaySide::Allowance, "2");
    EXPECT_EQ(r.amount, Money::yen(5000));
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].title, "設計データの確認");
    EXPECT_TRUE(r.notices[0].text.startsWith("家族手当の表に"));
}

// A rule without a necessity accepts any holding of its qualification, and one with a necessity
// needs both to match. Qualification 30 has one rule of each sort, so a holding with necessity 2
// earns 2000 + 1000.
TEST_F(PricingTest, QualificationPaysEachRuleOnceWhenAHoldingMeetsIt) {
    const QString v = "2024-04-01";
    struct Case {
        const char* what;
        std::vector<std::tuple<QString, QString, QVariant>> holdings;  // qualification, necessity, obtained
        // With this switch on, a holding obtained after the pricing date or without a date earns
        // nothing, while one obtained on the date itself counts.
        bool obtainedDates;
        int amount;
    } cases[] = {
        {"A and B with necessity 3", {{"10", "3", "2010-04-01"}, {"20", "3", "2010-04-01"}}, true, 3000},
        {"B with necessity 2", {{"10", "3", "2010-04-01"}, {"20", "2", "2010-04-01"}}, true, 8000},
        {"obtained after the date, switch on", {{"20", "2", "2024-05-01"}}, true, 0},
        {"obtained after the date, switch off", {{"20", "2", "2024-05-01"}}, false, 5000},
        {"no acquisition date, switch on", {{"10", "3", QVariant()}}, true, 0},
        {"obtained on the date", {{"10", "3", "2024-04-01"}}, true, 3000},
        {"both rules of C", {{"30", "2", "2010-04-01"}}, true, 3000},
    };
    // The rules are the same for every case, so one item serves them all and only the employee
    // changes.
    setting(db(), PaySide::Allowance, "3", "資格手当", "5");
    qualificationRule(db(), "3", v, "10", QVariant(), 3000);
    qualificationRule(db(), "3", v, "20", "2", 5000);
    qualificationRule(db(), "3", v, "30", QVariant(), 2000);
    qualificationRule(db(), "3", v, "30", "2", 1000);
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0'));
        SnapshotPerson p;
        p.code = code;
        person(db(), p);
        for (const auto& [qualification, necessity, obtained] : c.holdings) holding(db(), code, qualification, necessity, obtained);
        switches(db(), true, c.obtainedDates);
        const Priced r = price(PaySide::Allowance, "3", code);
        EXPECT_EQ(r.amount, Money::yen(c.amount)) << c.what;
        EXPECT_TRUE(r.notices.empty()) << c.what;
    }
    // Two holdings that both meet a rule (as a caller may hand them) pay it once.
    Person twice = load("000001");
    // Both holdings meet the rule for qualification 10, which names no necessity. Paying per
    // holding would give 6000 instead of 3000.
    twice.qualifications = {{"10", "3", QDate(2010, 4, 1)}, {"10", "2", QDate(2012, 4, 1)}};
    EXPECT_EQ(Pricer(db(), kPricingDate).price(PaySide::Allowance, twice, "3").amount, Money::yen(3000));
}

// The key is the deemed value where one is entered and the snapshot's otherwise, decided
// separately for age and for service. 000002 is thus priced at age 36 with the snapshot's service
// of 10.
TEST_F(PricingTest, AgeAndServiceTablesTakeTheDecidedValueAsTheirKey) {
    setting(db(), PaySide::BasicPay, "01", "本人給", "10");
    setting(db(), PaySide::BasicPay, "03", "勤続給", "11");
    yearsRow(db(), "C2014Nenrei", "01", "2024-04-01", "35", 180000);
    yearsRow(db(), "C2014Nenrei", "01", "2024-04-01", "36", 183000);
    yearsRow(db(), "C2014Nenrei", "01", "2023-04-01", "40", 190000);  // an earlier version: no fallback
    yearsRow(db(), "C2014Kinzoku", "03", "2024-04-01", "10", 30000);
    const struct {
        QString code;
        QVariant deemedAge, deemedService;
        int age, service;
        QString ageText, serviceText;
    } cases[] = {{"000001", QVariant(), QVariant(), 180000, 30000, {}, {}},
                 {"000002", "36", QVariant(), 183000, 30000, {}, {}},
                 {"000003", "40", "12", 0, 0, "本人給は年齢40歳をカバーしていません。\n金額を0円にします。",
                  "勤続給は勤続年数12年をカバーしていません。\n金額を0円にします。"},
                 {"000004", "036", " 10", 183000, 30000, {}, {}}};  // numbers, however typed
    for (const auto& c : cases) {
        SnapshotPerson p;
        p.code = c.code;
        person(db(), p);  // actual age 35, service 10
        // The first employee has no adjustment row at all, which must price like a row whose
        // deemed values are null.
        if (!c.deemedAge.isNull() || !c.deemedService.isNull())
            adjustment(db(), c.code, "2024-04-01", c.deemedAge, c.deemedService);
    }
    const Pricer pricer(db(), kPricingDate);
    for (const auto& c : cases) {
        const Person p = load(c.code);
        // Both tuples must have the same type for the braced list to be deduced, so the item stays
        // a string literal and each element carries its own amount and text.
        for (const auto& [item, amount, text] : {std::tuple{"01", c.age, c.ageText}, std::tuple{"03", c.service, c.serviceText}}) {
            const Priced r = pricer.price(PaySide::BasicPay, p, item);
            EXPECT_EQ(r.amount, Money::yen(amount)) << c.code.toStdString() << " " << item;
            // The version date is filled in even when the table has no row for the key, since a
            // version was in force.
            EXPECT_EQ(r.versionDate, kPricingDate);
            if (text.isEmpty()) {
                EXPECT_EQ(r.outcome, Outcome::Priced);
                EXPECT_TRUE(r.notices.empty());
            } else {
                EXPECT_EQ(r.outcome, Outcome::NotCovered);
                EXPECT_EQ(r.notices, (std::vector<Notice>{{"該当ﾃﾞｰﾀなし", text}}));
            }
        }
    }
    // Rows only after the date: not designed, not "not covered".
    EXPECT_EQ(Pricer(db(), QDate(2023, 3, 31)).price(PaySide::BasicPay, load("000001"), "01").outcome,
              Outcome::NotDesigned);
}

// The first argument of gradeRow goes with the kind: 1 with "20", 2 with "21" and 3 with "23". The
// first two look up grade and step; the third needs the evaluation letter as well.
TEST_F(PricingTest, GradeTablesLookUpGradeStepAndThePersonsOwnLetter) {
    setting(db(), PaySide::BasicPay, "02", "職能給", "20");
    setting(db(), PaySide::BasicPay, "07", "成果給", "21");
    setting(db(), PaySide::BasicPay, "08", "専門職給", "23");
    setting(db(), PaySide::BasicPay, "12", "未設計給", "20");
    // This item gets a setting but no rows, so it must be NotDesigned for every person.
    const QString v = "2024-04-01";
    gradeRow(db(), 1, "02", v, "3", "12", {}, 250000);
    gradeRow(db(), 2, "07", v, "3", "12", {}, 260000);
    gradeRow(db(), 3, "08", v, "3", "12", "A", 270000);
    gradeRow(db(), 3, "08", v, "3", "12", "B", 265000);
    struct Case {
        QString code, grade, step, letter;
        // There are two ways to end at 0. A key that is filled in but has no row is NotCovered,
        // with a notice naming the key; an empty part of the key is NoKey, without a notice. For
        // 000006 the empty letter stops kind 23 only.
        Outcome outcome20, outcome23;
        int amount20, amount21, amount23;
        QString text20, text23;
    } cases[] = {
        {"000001", "3", "12", "A", Outcome::Priced, Outcome::Priced, 250000, 260000, 270000, {}, {}},
        {"000002", "3", "12", "B", Outcome::Priced, Outcome::Priced, 250000, 260000, 265000, {}, {}},
        {"000003", "7", "12", "S", Outcome::NotCovered, Outcome::NotCovered, 0, 0, 0,
         "職能給は等級7、号俸12をカバーしていません。\n金額を0円にします。",
         "専門職給は等級7、号俸12、評価Sをカバーしていません。\n金額を0円にします。"},
        {"000004", "3", "12", "S", Outcome::Priced, Outcome::NotCovered, 250000, 260000, 0, {},
         "専門職給は等級3、号俸12、評価Sをカバーしていません。\n金額を0円にします。"},
        {"000005", "", "12", "A", Outcome::NoKey, Outcome::NoKey, 0, 0, 0, {}, {}},
        {"000006", "3", "12", "", Outcome::Priced, Outcome::NoKey, 250000, 260000, 0, {}, {}},
        {"000007", "03", "012", "A", Outcome::Priced, Outcome::Priced, 250000, 260000, 270000, {}, {}},  // numbers
    };
    for (const Case& c : cases) {
        SnapshotPerson p;
        p.code = c.code;
        p.grade = c.grade;
        p.step = c.step;
        p.letter = c.letter;
        person(db(), p);
    }
    // One engine for every person in turn: nothing of one person reaches the next.
    const Pricer pricer(db(), kPricingDate);
    // Persons are matched to cases by position, so loadPersons must return them in the order of
    // their codes and the cases must be listed in that order. The size check is fatal because the
    // loop indexes both.
    const std::vector<Person> persons = loadPersons(db(), kPricingDate);
    ASSERT_EQ(persons.size(), std::size(cases));
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Case& c = cases[i];
        const std::string who = c.code.toStdString();
        const Priced r20 = pricer.price(PaySide::BasicPay, persons[i], "02");
        const Priced r21 = pricer.price(PaySide::BasicPay, persons[i], "07");
        const Priced r23 = pricer.price(PaySide::BasicPay, persons[i], "08");
        EXPECT_EQ(r20.outcome, c.outcome20) << who;
        EXPECT_EQ(r23.outcome, c.outcome23) << who;
        EXPECT_EQ(r20.amount, Money::yen(c.amount20)) << who;
        EXPECT_EQ(r21.amount, Money::yen(c.amount21)) << who;
        EXPECT_EQ(r23.amount, Money::yen(c.amount23)) << who;
        // Holds for NoKey and NotCovered too: the version is settled before the key is looked up.
        EXPECT_EQ(r23.versionDate, kPricingDate) << who;
        EXPECT_EQ(r20.notices.empty(), c.text20.isEmpty()) << who;
        if (!c.text20.isEmpty()) {
            EXPECT_EQ(r20.notices, (std::vector<Notice>{{"該当ﾃﾞｰﾀなし", c.text20}})) << who;
        }
        EXPECT_EQ(r23.notices.empty(), c.text23.isEmpty()) << who;
        if (!c.text23.isEmpty()) {
            EXPECT_EQ(r23.notices, (std::vector<Notice>{{"該当ﾃﾞｰﾀなし", c.text23}})) << who;
        }
        // A table without a version says so before it looks at an empty grade.
        EXPECT_EQ(pricer.price(PaySide::BasicPay, persons[i], "12").outcome, Outcome::NotDesigned) << who;
    }
}

// The saved row supplies the chosen category, and the amount comes from the design version in
// force. The stored 15000 is therefore expected in none of the results.
TEST_F(PricingTest, CategoryPricesTheChosenCategoryInTheVersionInForce) {
    const SideItem items[] = {{PaySide::BasicPay, "05", "職務給", "02"}, {PaySide::Allowance, "4", "住宅手当", "2"}};
    for (const SideItem& i : items) {
        setting(db(), i.side, i.code, i.name, i.kind);
        category(db(), i.side, i.code, "2020-04-01", "1", "一", 10000);
        category(db(), i.side, i.code, "2020-04-01", "2", "二", 20000);
        category(db(), i.side, i.code, "2024-04-01", "2", "二", 22000);  // stored before 1
        category(db(), i.side, i.code, "2024-04-01", "1", "一", 11000);
        category(db(), i.side, i.code, "2024-04-01", "3", "三", 33000);
    }
    const struct {
        QString code, savedOn, savedCategory;
    } persons[] = {{"000001", "2023-04-01", "2"}, {"000002", "2023-04-01", "3"}, {"000003", {}, {}},
                   {"000004", "2019-04-01", "1"}};
    for (const auto& p : persons) {
        SnapshotPerson s;
        s.code = p.code;
        person(db(), s);
        if (!p.savedOn.isEmpty())
            for (const SideItem& i : items) saved(db(), i.side, p.code, p.savedOn, i.code, p.savedCategory, 15000);
    }
    struct Case {
        QString code;
        QDate date;
        Outcome outcome;
        int amount;
        QDate version;
        QString category;
        // An empty function means that no notice is expected, which is also how the checks below
        // read it. NoKey on the pricing date is such a case.
        std::function<QString(const QString&)> text;  // the notice for the item's name
    } cases[] = {
        {"000001", kPricingDate, Outcome::Priced, 22000, kPricingDate, "2", {}},
        {"000001", QDate(2024, 3, 31), Outcome::Priced, 20000, QDate(2020, 4, 1), "2", {}},
        {"000002", QDate(2024, 3, 31), Outcome::NotCovered, 0, QDate(2020, 4, 1), "3",
         [](const QString& n) { return n + "は区分3をカバーしていません。\n金額を0円にします。"; }},
        {"000003", kPricingDate, Outcome::NoKey, 0, kPricingDate, {}, {}},
        {"000004", QDate(2019, 12, 31), Outcome::NotDesigned, 0, {}, {},
         [](const QString& n) { return n + "が未設計です。\nこの画面を終了して先に" + n + "の設計を行ってください。"; }},
        {"000003", QDate(2019, 12, 31), Outcome::NotSet, 0, {}, {},
         // The wage structure's set-up is missing, whichever item is priced.
         [](const QString&) { return QString("新賃金体系が未設定です。\nこの画面を終了して先に新賃金体系の設定を行ってください。"); }},
    };
    for (const SideItem& i : items) {
        for (const Case& c : cases) {
            const std::string what = i.name.toStdString() + " " + c.code.toStdString() + " " + c.date.toString().toStdString();
            const Priced r = price(i.side, i.code, c.code, c.date);
            EXPECT_EQ(r.outcome, c.outcome) << what;
            EXPECT_EQ(r.amount, Money::yen(c.amount)) << what;
            EXPECT_EQ(r.versionDate, c.version) << what;
            EXPECT_EQ(r.categoryCode, c.category) << what;
            ASSERT_EQ(r.notices.size(), c.text ? 1u : 0u) << what;
            if (c.text) {
                EXPECT_EQ(r.notices[0].text, c.text(i.name)) << what;
            }
        }
        // The screen's own choice, and the list it offers: the version in force, as stored.
        const Pricer pricer(db(), kPricingDate);
        // 000003 has no saved category, so the 11000 can only come from the choice passed in.
        EXPECT_EQ(pricer.price(i.side, load("000003"), i.code, Choice{"1", std::nullopt, {}}).amount, Money::yen(11000));
        QStringList listed;
        // Code and name are joined so that one comparison checks both, along with the order: 2 was
        // stored before 1 and must stay first.
        for (const Category& c : pricer.categories(i.side, i.code)) listed << c.code + c.name;
        EXPECT_EQ(listed, (QStringList{"2二", "1一", "3三"}));
    }
}

// Such an item has no design table, so the date of the saved row serves as the version date. An
// employee with nothing saved is still Priced, at 0 with an invalid version date and no notice,
// unlike an item priced by category.
TEST_F(PricingTest, PerPersonAmountsAreTheLatestSavedOnOrBeforeTheDate) {
    const SideItem items[] = {{PaySide::BasicPay, "09", "特別給", "99"}, {PaySide::Allowance, "5", "通勤手当", "9"}};
    person(db(), {});
    SnapshotPerson none;
    none.code = "000002";
    person(db(), none);
    for (const SideItem& i : items) {
        setting(db(), i.side, i.code, i.name, i.kind);
        saved(db(), i.side, "000001", "2023-04-01", i.code, QVariant(), 30000);
        saved(db(), i.side, "000001", "2024-04-01", i.code, QVariant(), 35000);
        saved(db(), i.side, "000001", "2025-04-01", i.code, QVariant(), 40000);
    }
    const struct {
        QString code;
        QDate date;
        int amount;
        QDate version;
    } cases[] = {{"000001", QDate(2024, 3, 31), 30000, QDate(2023, 4, 1)},
                 {"000001", kPricingDate, 35000, kPricingDate},
                 {"000002", kPricingDate, 0, {}}};
    for (const SideItem& i : items) {
        for (const auto& c : cases) {
            const Priced r = price(i.side, i.code, c.code, c.date);
            EXPECT_EQ(r.outcome, Outcome::Priced);
            EXPECT_EQ(r.amount, Money::yen(c.amount)) << i.name.toStdString() << " " << c.code.toStdString();
            EXPECT_EQ(r.versionDate, c.version);
            EXPECT_TRUE(r.notices.empty());
        }
        // The amount the screen holds.
        EXPECT_EQ(Pricer(db(), kPricingDate).price(i.side, load("000002"), i.code, Choice{{}, Money::yen(1234), {}}).amount,
                  Money::yen(1234));
    }
}

// Separates three failures: a kind that can't be priced is returned as an outcome, an item without
// a setting throws, and an unknown employee gives an empty optional.
TEST_F(PricingTest, UnpricedKindsEmptyAmountsAndUnknownItems) {
    person(db(), {});
    setting(db(), PaySide::BasicPay, "13", "旧給", "05");
    // "01" is the flat kind of basic pay, so a kind has to be looked up by side and compared as
    // text. Read as a number it would match the allowance kind "1".
    setting(db(), PaySide::Allowance, "8", "旧手当", "01");  // two characters: not "1"
    setting(db(), PaySide::BasicPay, "06", "基礎給", "01");
    // The version exists but has no amount, which gives 0 with the notice about unusable rows, not
    // the one for an item that is not designed.
    flat(db(), PaySide::BasicPay, "06", "2024-04-01", QVariant());
    const Pricer pricer(db(), kPricingDate);
    const Person p = load("000001");
    for (const auto& [side, item] : {std::pair{PaySide::BasicPay, "13"}, std::pair{PaySide::Allowance, "8"}}) {
        const Priced r = pricer.price(side, p, item);
        EXPECT_EQ(r.outcome, Outcome::UnknownKind) << item;
        EXPECT_EQ(r.amount, Money());
        EXPECT_TRUE(r.notices.empty());
    }
    const Priced empty = pricer.price(PaySide::BasicPay, p, "06");
    EXPECT_EQ(empty.amount, Money());
    EXPECT_EQ(empty.notices, (std::vector<Notice>{{"設計データの確認",
                                                  "基礎給の表に金額の空いた行、または条件が数字でない行があります。\n"
                                                  "その行を除いて計算します。"}}));
    EXPECT_THROW(pricer.price(PaySide::BasicPay, p, "77"), Failure);
    // Calls loadPerson directly, because the fixture's load would record the missing row as a
    // failure of the test.
    EXPECT_FALSE(loadPerson(db(), "999999", kPricingDate).has_value());
}

}  // namespace
