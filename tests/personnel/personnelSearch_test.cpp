// The personnel search as of a date: which employees each kind of condition finds, the
// snapshot builds the search and its hand-ons run, and the selection table.
#include "fixtures/company.h"
#include "fixtures/readings.h"
#include "personnel/personnelSearch.h"
#include "personnel/personnelSnapshot.h"
#include "searchStaff.h"

#include <gtest/gtest.h>

using personnel::SearchConditions;

namespace {

QStringList found(const QSqlDatabase& db, const SearchConditions& c, const QDate& asOf = staff::kAsOf) {
    return personnel::codesOf(personnel::searchCandidates(db, c, asOf));
}

QStringList column(const QSqlDatabase& db, const QString& statement) { return fixtures::rowsOf(db, statement); }

}  // namespace

TEST(PersonnelSearch, EachConditionFindsTheEmployeesNotRetiredAsOfTheDate) {
    fixtures::TempCompany company;
    staff::add(company.db());
    const auto org = [](company::OrgMaster m, const QString& code) {
        SearchConditions c;
        c.org[size_t(m)] = code;
        return c;
    };
    struct Case {
        const char* what;
        SearchConditions conditions;
        QStringList expected;
    } cases[] = {
        // Not retired (a passed retirement date does not count, the flag does) and joined by then.
        {"none", {}, {"000001", "000002", "000003", "000004", "000006", "000012", "000013"}},
        {"男, 20 to 30", {.sex = "2", .ageFrom = 20, .ageTo = 30}, {"000001", "000003"}},
        {"only an upper age", {.ageTo = 19}, {"000004"}},
        {"－ is a sex of its own", {.sex = "1"}, {}},
        {"reading", {.reading = "ｻ"}, {"000003"}},
        {"service from 8 years", {.serviceFrom = 8}, {"000001", "000006", "000012"}},
        // The organisation of the transfer row in force; nobody without one.
        {"division", org(company::OrgMaster::Division, "2"), {"000001"}},
        {"section", org(company::OrgMaster::Section, "2"), {"000003"}},
        {"category", org(company::OrgMaster::Category, "1"),
         {"000001", "000002", "000003", "000004", "000006", "000013"}},
        // A code: that employee alone, whatever the date and every other condition.
        {"code typed short", {.code = "12"}, {"000012"}},
        {"code of one who joins later", {.code = "7", .sex = "3"}, {"000007"}},
        {"code of a retired employee", {.code = "000005"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(found(company.db(), c.conditions), c.expected) << c.what;
    // As of an earlier date the ages are those of that date, and later joiners drop out.
    EXPECT_EQ(found(company.db(), {.sex = "2", .ageFrom = 20, .ageTo = 30}, QDate(2020, 3, 31)), (QStringList{"000001", "000006"}));
    EXPECT_EQ(found(company.db(), {}, QDate(2018, 12, 31)), (QStringList{"000001", "000002", "000006", "000012", "000013"}));
    // An employee is found as of the very day he joins, by every kind of search, not the day before.
    for (const SearchConditions& c : {SearchConditions{}, SearchConditions{.ageFrom = 20},
                                      org(company::OrgMaster::Division, "1")}) {
        EXPECT_TRUE(found(company.db(), c, QDate(2021, 4, 1)).contains("000007"));
        EXPECT_FALSE(found(company.db(), c, QDate(2021, 3, 31)).contains("000007"));
    }
}

TEST(PersonnelSearch, TheReadingIsABeginningTakenAsTyped) {
    fixtures::TempCompany company;
    staff::add(company.db());
    sql::exec(company.db(), "UPDATE 履歴書テーブル SET フリガナ = 'ﾔ%ﾏ_''' WHERE 社員Code = '000002'");
    EXPECT_EQ(found(company.db(), {.reading = "ﾔ"}), (QStringList{"000001", "000002"}));
    EXPECT_EQ(found(company.db(), {.reading = "ﾔ%"}), QStringList{"000002"});
    EXPECT_EQ(found(company.db(), {.reading = "ﾔ_"}), QStringList{});
    EXPECT_EQ(found(company.db(), {.reading = "ﾔ%ﾏ_'"}), QStringList{"000002"});
}

TEST(PersonnelSearch, TheReadingIsFoundWhateverKanaKindAndWidthEitherSideUses) {
    fixtures::TempCompany company;
    fixtures::readings::addStaff(company.db());
    for (const fixtures::readings::Case& c : fixtures::readings::cases())
        EXPECT_EQ(found(company.db(), {.reading = QString::fromUtf8(c.typed)}), c.found) << c.typed;
}

TEST(PersonnelSnapshot, AgesAndServiceAreThoseOfTheSearchDate) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    const QString age = "SELECT 年齢 || '/' || 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code = '000001'";
    company::snapshot::build(db, personnel::snapshot::forAgeSearch(QDate(2020, 4, 1)));
    EXPECT_EQ(column(db, age), QStringList{"30/8"});
    company::snapshot::build(db, personnel::snapshot::forAgeSearch(QDate(2020, 3, 31)));
    EXPECT_EQ(column(db, age), QStringList{"29/7"});
    // In service is the flag alone: a passed retirement date stays, a retirement to come goes;
    // one who joins later counts negative years.
    EXPECT_EQ(column(db, "SELECT 社員Code || ':' || 勤続年数 FROM IdoChuusyutsuNen WHERE 社員Code IN"
                         " ('000005', '000006', '000007') ORDER BY 社員Code"),
              (QStringList{"000006:9", "000007:-2"}));
}

TEST(PersonnelSnapshot, TheListedEmployeesGetTheirRowsWhateverAnEarlierBuildLeft) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    // A later name of division 2, a section code under two divisions, a position without a row.
    sql::exec(db, "INSERT INTO 所属大マスタ (Code, 所属大, 設定年月日) VALUES ('2', '営業本部', '2020-04-02')");
    sql::exec(db, "INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日) VALUES ('1', '3', '総務三課', '1980-01-01')");
    sql::exec(db, "UPDATE 異動テーブル SET 役職 = '9' WHERE 社員Code = '000003'");
    // An earlier screen left a build of another date for other employees.
    company::snapshot::build(db, personnel::snapshot::forAgeSearch(QDate(2010, 4, 1)));
    personnel::replaceSelection(db, {"000001", "000003", "000012"});
    company::snapshot::build(db, personnel::snapshot::forListedEmployees(staff::kAsOf));
    EXPECT_EQ(column(db, "SELECT 社員Code || '|' || 年齢 || '|' || 等級 || '|' || 号俸 || '|' || 評語 || '|' || 所属大名"
                         " || '|' || 所属小名 || '|' || IFNULL(役職名, '∅') FROM IdoChuusyutsuMax2 ORDER BY 社員Code"),
              (QStringList{"000001|30|3|10|A|営業部|営業一課|一般", "000003|20|1|10|B|総務部|人事課|∅"}));
    // The names in force at the date.
    company::snapshot::build(db, personnel::snapshot::forListedEmployees(QDate(2020, 4, 2)));
    EXPECT_EQ(column(db, "SELECT 所属大名 FROM IdoChuusyutsuMax2 WHERE 社員Code = '000001'"), QStringList{"営業本部"});
}

TEST(PersonnelSnapshot, ListedRetireesGetTransfersAndNamesWithoutAges) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    personnel::replaceSelection(db, {"000005", "000001"});
    company::snapshot::build(db, personnel::snapshot::forListedRetirees(staff::kAsOf));
    EXPECT_EQ(column(db, "SELECT 社員Code || '|' || IFNULL(年齢, '∅') || '|' || 所属大名 FROM IdoChuusyutsuMax2"
                         " ORDER BY 社員Code"),
              (QStringList{"000001|∅|営業部", "000005|∅|総務部"}));
}

TEST(PersonnelSearch, TheSelectionHoldsTheListInItsOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    const QString rows = "SELECT 社員Code FROM 社員絞込 ORDER BY ID";
    personnel::replaceSelection(db, {"000010", "000002", "000001"});
    EXPECT_EQ(column(db, rows), (QStringList{"000010", "000002", "000001"}));
    personnel::replaceSelection(db, {"000003"});
    EXPECT_EQ(column(db, rows), QStringList{"000003"});
    personnel::replaceSelection(db, {});
    EXPECT_EQ(column(db, rows), QStringList{});
}
