/*
 * Tests the rules and the storing of employee records without a screen: checks on codes and dates,
 * the choice of the record source, and changing, updating and deleting a record. The checks return
 * a fault text that is empty when the input passes, while a store that cannot be done throws
 * Error. Storing goes through a CodeCarrier made for the open company, which takes the sub rows
 * along. Each test that needs a database makes its own company and fills it by addStaff with
 * employees 000001, 000002, 000003, 000005 and 000010, so the tests can run in any order.
 */
#include "fixtures/company.h"
#include "fixtures/personnelData.h"
#include "personnel/employeeRecords.h"
#include "personnel/personnelMode.h"
#include "platform/db.h"

#include <gtest/gtest.h>

using namespace personnel;

TEST(EmployeeRecords, CodeRulesPadRangeAndUniqueness) {
    fixtures::TempCompany company;
    fixtures::addStaff(company.db());
    const auto db = company.db();
    fixtures::addEmployee(db, {.code = "77", .name = "旧形式", .reading = "ｷｭｳ"});  // stored unpadded
    // Here "before" is the code the record had when editing began, empty when there is none. The
    // padded text is expected even beside a fault: "1a" gives "00001a" and is then refused as out
    // of range.
    struct Case {
        const char* text;
        EditState state;
        const char* before;
        const char* padded;
        const char* fault;
    } cases[] = {
        {"12", EditState::Adding, "", "000012", ""},
        {"999999", EditState::Adding, "", "999999", ""},
        {"0", EditState::Adding, "", "000000", "1～999999を入力してください。･･･社員Code"},
        {"", EditState::Adding, "", "", "未入力は許されません。･･･社員Code"},
        // A pasted text that is no number is out of range.
        {"1a", EditState::Adding, "", "00001a", "1～999999を入力してください。･･･社員Code"},
        {"2", EditState::Adding, "", "000002", "社員Codeが重複しています。"},
        {"5", EditState::Adding, "", "000005", "社員Codeが重複しています。"},  // retired employees count too
        {"2", EditState::Editing, "000002", "000002", ""},                    // his own code
        {"3", EditState::Editing, "000002", "000003", "社員Codeが重複しています。"},
        {"2", EditState::Browsing, "", "000002", ""},
        {"77", EditState::Adding, "", "000077", "社員Codeが重複しています。"},  // the same number
        {"77", EditState::Editing, "77", "000077", ""},                      // his own, padded now
    };
    for (const Case& c : cases) {
        const CodeCheck r = checkEmployeeCode(db, QString::fromUtf8(c.text), c.state, QString::fromUtf8(c.before));
        EXPECT_EQ(r.padded, QString::fromUtf8(c.padded)) << c.text;
        EXPECT_EQ(r.fault, QString::fromUtf8(c.fault)) << c.text;
    }
    const company::CodeCarrier carrier(db, company.folderName());
    // Old and new code are the same number, and the change must still go through, not be refused
    // as a duplicate of the record itself.
    changeEmployeeCode(carrier, db, QStringLiteral("77"), QStringLiteral("000077"), QStringLiteral("旧形式"));
    EXPECT_TRUE(employeeCodeExists(db, QStringLiteral("000077")));
}

TEST(EmployeeRecords, DateRules) {
    // The day is fixed and passed in, so the border cases hold whenever the test runs: 2024/6/15
    // is accepted as a birth date and the day after is refused.
    const QDate today(2024, 6, 15);
    struct Case {
        const char* text;
        const char* fault;
    } births[] = {
        {"2024/6/15", ""},
        {"1960/4/1", ""},
        {"1960年4月1日", ""},
        {"2024/6/16", "現在の日付より古い日付を入力してください。･･･生年月日"},
        {"1899/12/31", "1900年1月1日以降の日付を入力してください。･･･生年月日"},
        {"1900/1/1", ""},
        {"", "未入力は許されません。･･･生年月日"},
        {"1960/2/30", "日付の入力が正しくありません。･･･生年月日"},
        {"abc", "日付の入力が正しくありません。･･･生年月日"},
    };
    for (const Case& c : births)
        EXPECT_EQ(birthDateFault(QString::fromUtf8(c.text), today), QString::fromUtf8(c.fault)) << c.text;

    // A joining date has fixed limits, 1900/1/1 to 2099/12/31, and is not compared with today. It
    // may equal the birth date but not precede it. The limits hold whatever the birth date is:
    // 1899/12/31 is refused with a birth date of 1850 and with none.
    struct JoinCase {
        const char* text;
        const char* birth;
        const char* fault;
    } joins[] = {
        {"1980/4/1", "1980/4/1", ""},
        {"1980/3/31", "1980/4/1", "生年月日より古い日付はありえません。･･･入社日"},
        {"2099/12/31", "1980/4/1", ""},
        {"2100/1/1", "1980/4/1", "2099年12月31日以前の日付を入力してください。･･･入社日"},
        {"1899/12/31", "", "1900年1月1日以降の日付を入力してください。･･･入社日"},
        {"1899/12/31", "1850/1/1", "1900年1月1日以降の日付を入力してください。･･･入社日"},
        {"", "1980/4/1", "未入力は許されません。･･･入社日"},
        {"x", "1980/4/1", "日付の入力が正しくありません。･･･入社日"},
    };
    for (const JoinCase& c : joins)
        EXPECT_EQ(joinDateFault(QString::fromUtf8(c.text), QString::fromUtf8(c.birth)), QString::fromUtf8(c.fault)) << c.text;
}

// The flag decides only under EditSelected; EditAll gives AllInService with either value.
TEST(EmployeeRecords, TheSourcesFollowTheModeValues) {
    EXPECT_EQ(chooseRecordSource(PersonnelMode::EditAll, true), RecordSource::AllInService);
    EXPECT_EQ(chooseRecordSource(PersonnelMode::EditAll, false), RecordSource::AllInService);
    EXPECT_EQ(chooseRecordSource(PersonnelMode::EditSelected, false), RecordSource::OneEmployee);
    EXPECT_EQ(chooseRecordSource(PersonnelMode::EditSelected, true), RecordSource::AllListed);
    EXPECT_EQ(chooseRecordSource(PersonnelMode::None, true), RecordSource::AllListed);
}

// The three counts are one employee's rows in the sub tables. They must move from 000002 to 000020
// as a whole, together with the row in 社員絞込.
TEST(EmployeeRecords, ACodeChangeCarriesIntoTheSubRowsAndTheSearchList) {
    fixtures::TempCompany company;
    const auto db = company.db();
    fixtures::addStaff(db);
    sql::exec(db, QStringLiteral("INSERT INTO 社員絞込 (社員Code) VALUES ('000002')"));
    const company::CodeCarrier carrier(db, company.folderName());
    changeEmployeeCode(carrier, db, QStringLiteral("000002"), QStringLiteral("000020"), QStringLiteral("名前"));
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000020")), QStringLiteral("1/1/1"));
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000002")), QStringLiteral("0/0/0"));
    EXPECT_EQ(sql::scalar(db, QStringLiteral("SELECT 社員Code FROM 社員絞込")).toString(), QStringLiteral("000020"));

    // A code that exists is refused and nothing changes.
    EXPECT_THROW(changeEmployeeCode(carrier, db, QStringLiteral("000020"), QStringLiteral("000003"), QStringLiteral("名前")), Error);
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000020")), QStringLiteral("1/1/1"));
    // Had the refused change carried any rows over, a count here would be 2 and the matching one
    // above 0.
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000003")), QStringLiteral("1/1/1"));
    EXPECT_EQ(fixtures::employeeCodes(db),
              (QStringList{"000001", "000003", "000005", "000010", "000020"}));
}

TEST(EmployeeRecords, AFailedStoreWritesNothing) {
    fixtures::TempCompany company;
    const auto db = company.db();
    fixtures::addStaff(db);
    // The family table refuses the carried code: the whole change is rolled back.
    sql::exec(db, QStringLiteral("CREATE TRIGGER kihon.refuse BEFORE UPDATE ON 家族テーブル BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EmployeeRecord r;
    r.code = QStringLiteral("000030");
    r.name = QStringLiteral("新しい名前");
    const company::CodeCarrier carrier(db, company.folderName());
    // RAISE(ABORT) undoes only the statement that hit the trigger; SQLite keeps the earlier ones
    // of the transaction. The old values found below therefore depend on updateEmployee rolling
    // back the whole change.
    EXPECT_THROW(updateEmployee(carrier, db, QStringLiteral("000003"), r), Error);
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000003")), QStringLiteral("1/1/1"));
    // Looked up by the old code, so this fails if either the new code or the new name was kept.
    EXPECT_EQ(sql::scalar(db, QStringLiteral("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = '000003'")).toString(),
              QStringLiteral("佐藤一郎"));
}

TEST(EmployeeRecords, DeleteRemovesTheSubRowsWithTheRecord) {
    fixtures::TempCompany company;
    const auto db = company.db();
    fixtures::addStaff(db);
    const company::CodeCarrier carrier(db, company.folderName());
    deleteEmployee(carrier, db, QStringLiteral("000003"));
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000003")), QStringLiteral("0/0/0"));
    EXPECT_EQ(fixtures::subRowCounts(db, QStringLiteral("000001")), QStringLiteral("1/1/1"));
    EXPECT_EQ(fixtures::employeeCodes(db), (QStringList{"000001", "000002", "000005", "000010"}));
    // A second delete finds no record and must throw, not pass silently.
    EXPECT_THROW(deleteEmployee(carrier, db, QStringLiteral("000003")), Error);
}
