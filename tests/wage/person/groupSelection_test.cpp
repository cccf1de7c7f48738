// The group keys of a reference date, the head counts per group, the persons of a group or a
// basic-pay pattern, and the snapshot refresh of the lists.
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "selectionRows.h"
#include "wage/person/groupKeys.h"
#include "wage/person/personSelection.h"
#include "wage/person/wageList.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace selectionrows;

// The reference date shared by the tests below. Rows dated just around it probe the boundaries,
// such as a retirement on 2024-03-31 against one on 2024-04-01.
const QDate kSelectionDate(2024, 4, 1);

// "count|code|name|code|name..." of the keys in use.
QStringList rowsOf(const std::vector<GroupRow>& groups, KeyMask keys) {
    // Only the keys in the mask are printed, so an empty mask leaves nothing but the head count,
    // as in "6".
    QStringList out;
    for (const GroupRow& g : groups) {
        QStringList parts{QString::number(g.headCount)};
        for (GroupKey k : keys.keys()) parts << g.code(k) << g.name(k);
        out << parts.join('|');
    }
    return out;
}

// Keeps the order of the list, so a comparison with the expected codes checks the sorting as well
// as the membership.
QStringList codesOf(const std::vector<ListedPerson>& persons) {
    QStringList out;
    for (const ListedPerson& p : persons) out << p.code;
    return out;
}

// Reads the digits as a binary number, the leftmost digit standing for the first key: "11000"
// becomes 24 and selects 社員区分 and 所属大. Text that is not binary converts to 0 and so gives an empty
// mask.
KeyMask keysOf(const char* digits) { return KeyMask::fromBits(QString::fromLatin1(digits).toUInt(nullptr, 2)); }

}  // namespace

TEST(GroupKeys, KeyRowIsMadeOnceAndTheCourseKeyFollowsTheCourseItem) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // This has to come before prepareKeyRow, which inserts the row of the date and would make the
    // lookup succeed.
    EXPECT_FALSE(storedKeys(db, kSelectionDate));
    EXPECT_TRUE(prepareKeyRow(db, kSelectionDate).empty());
    EXPECT_EQ(fixtures::count(db, "C新賃金体系グループＹＮ"), 1);
    EXPECT_EQ(sql::scalar(db, "SELECT 基準日 FROM C新賃金体系グループＹＮ").toString(), "2024-04-01");

    // Storing replaces the keys in the row made above; the count further down is still 1.
    storeKeys(db, kSelectionDate, keysOf("10001"));
    EXPECT_EQ(prepareKeyRow(db, kSelectionDate).digits(), "10001");
    // Keys are looked up by the exact date, so the next day does not inherit those of the day
    // before.
    EXPECT_EQ(storedKeys(db, kSelectionDate.addDays(1)), std::nullopt);
    EXPECT_EQ(fixtures::count(db, "C新賃金体系グループＹＮ"), 1);

    // Without the course item the course key is stored off by the opening itself.
    sql::exec(db, "UPDATE 入力可・不可テーブル SET コース = 0");
    EXPECT_FALSE(courseItemInUse(db));
    EXPECT_EQ(prepareKeyRow(db, kSelectionDate).digits(), "10000");
    // Read back from the table to show that the cleared course digit was written, and not just
    // left out of the returned mask.
    EXPECT_EQ(storedKeys(db, kSelectionDate)->digits(), "10000");
}

TEST(GroupKeys, ASnapshotEmployeeWithoutCourseIsFound) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    inForce(db, "000001", {"1", "1", "1", "1", "2"});
    EXPECT_FALSE(someoneWithoutCourse(db));
    // NULL and empty text are different values in SQL, and both have to count as having no course.
    for (const QVariant& course : {QVariant(), QVariant("")}) {
        sql::exec(db, "UPDATE IdoChuusyutsuMax2 SET コース = ?", {course});
        EXPECT_TRUE(someoneWithoutCourse(db));
    }
}

// The codes 9 and 10 are chosen because text order would put 10 first, while numeric order puts 9
// first.
TEST(GroupCounts, GroupsAreCountedAndOrderedByTheirCodesAsNumbers) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    masterRow(db, "社員区分", "1", "正社員");
    masterRow(db, "社員区分", "2", "パート");
    masterRow(db, "所属大", "9", "総務部");
    masterRow(db, "所属大", "10", "営業部");
    int n = 0;
    // The counter n runs on across the calls, so the three calls below create the distinct
    // employees 000001 to 000006.
    auto add = [&](const QVariantList& keys, int times) {
        for (int i = 0; i < times; ++i) inForce(db, QString("%1").arg(++n, 6, 10, QChar('0')), keys);
    };
    add({"1", "10", "1", "1", "1"}, 2);
    add({"1", "9", "2", "1", "1"}, 1);
    add({"2", "9", "1", "1", "1"}, 3);

    const KeyMask two = keysOf("11000");
    // The expected order is (1, 9), (1, 10), (2, 9), although the employees of (1, 10) were
    // inserted first.
    EXPECT_EQ(rowsOf(countGroups(db, two, kSelectionDate), two),
              (QStringList{"1|1|正社員|9|総務部", "2|1|正社員|10|営業部", "3|2|パート|9|総務部"}));
    // Three keys: the first key decides, each further key breaks its ties.
    const KeyMask three = keysOf("11100");
    // Group (1, 9, 2) precedes (1, 10, 1) because 所属大 is compared before 役職. No 役職 master row was
    // added, so that name is empty and each text ends with a bar.
    EXPECT_EQ(rowsOf(countGroups(db, three, kSelectionDate), three),
              (QStringList{"1|1|正社員|9|総務部|2|", "2|1|正社員|10|営業部|1|", "3|2|パート|9|総務部|1|"}));
    // A key shared by all, and no key at all.
    EXPECT_EQ(rowsOf(countGroups(db, keysOf("00001"), kSelectionDate), keysOf("00001")), QStringList{"6|1|"});
    // Without keys the whole snapshot forms one row: 2 + 1 + 3 = 6.
    EXPECT_EQ(rowsOf(countGroups(db, KeyMask(), kSelectionDate), KeyMask()), QStringList{"6"});
    EXPECT_EQ(groupListColumns(two), (QStringList{"対象人数", "社員区分Code", "社員区分名称", "所属大Code", "所属大名称"}));
}

// Code 1 has two master rows and code 7 has none. A plain join would count employee 000001 twice,
// and an inner join would lose employee 000004.
TEST(GroupCounts, MissingCodesFormOneGroupAndMastersNeverDoubleOrDropOne) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    masterRow(db, "役職", "1", "部長");
    masterRow(db, "役職", "1", "部長（旧）");
    inForce(db, "000001", {"1", "1", "1", "1", "1"});
    inForce(db, "000002", {"1", "1", QVariant(), "1", "1"});
    inForce(db, "000003", {"1", "1", "", "1", "1"});
    inForce(db, "000004", {"1", "1", "7", "1", "1"});
    const KeyMask position = keysOf("00100");
    // NULL and empty text fall into one group of two, which is listed after the coded groups. The
    // checks below rely on this order when they index the groups.
    EXPECT_EQ(rowsOf(countGroups(db, position, kSelectionDate), position), (QStringList{"1|1|部長", "1|7|", "2||"}));

    // The persons of the group without a code are the two without one.
    std::vector<GroupRow> groups = countGroups(db, position, kSelectionDate);
    // Employee records are added only now: the head counts above came from the snapshot rows
    // alone, while listing persons needs the records too.
    for (const char* code : {"000002", "000003"}) person(db, code, "社員");
    person(db, "000001", "社員");
    EXPECT_EQ(codesOf(groupPersons(db, kSelectionDate, GroupCondition::of(position, groups[2]))), (QStringList{"000002", "000003"}));
    // The group of code 7 has a head count of 1 but lists nobody, because its only member, 000004,
    // was given no employee record.
    EXPECT_TRUE(codesOf(groupPersons(db, kSelectionDate, GroupCondition::of(position, groups[1]))).isEmpty());
}

// With keys an empty snapshot yields no rows, but without keys there is still one row, holding a
// count of 0.
TEST(GroupCounts, EmptySnapshotGivesNoGroupButOneWholeCount) {
    fixtures::TempCompany company;
    EXPECT_TRUE(countGroups(company.db(), keysOf("11111"), kSelectionDate).empty());
    EXPECT_EQ(rowsOf(countGroups(company.db(), KeyMask(), kSelectionDate), KeyMask()), QStringList{"0"});
}

TEST(GroupCaption, NamesTheKeysInUseInKeyOrder) {
    GroupRow row;
    // The names are held by key position, so all five are filled and the mask alone decides which
    // appear in the caption.
    row.names = {"正社員", "営業部", "課長", "事務", "総合職"};
    EXPECT_EQ(groupCaption(row, keysOf("11000")), "■正社員　■営業部");
    EXPECT_EQ(groupCaption(row, keysOf("00001")), "■総合職");
    EXPECT_EQ(groupCaption(row, keysOf("11111")), "■正社員　■営業部　■課長　■事務　■総合職");
    EXPECT_EQ(groupCaption(row, KeyMask()), "");
    // An empty name keeps its mark, so the caption still shows one ■ for each key in use.
    row.names[0].clear();
    EXPECT_EQ(groupCaption(row, keysOf("11000")), "■　■営業部");
}

TEST(GroupPersons, OneGroupInServiceOnTheDateInNumericOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    inForce(db, "000010", {"1", "2", "1", "1", "1"});
    inForce(db, "000002", {"1", "2", "1", "1", "1"});
    inForce(db, "000003", {"1", "2", "1", "1", "1"});
    inForce(db, "000004", {"1", "2", "1", "1", "1"});
    // Code "01" equals "1" as a number but not as text. Group membership goes by the text, so this
    // employee is missing from the group and appears only in the list without keys.
    inForce(db, "000005", {"01", "2", "1", "1", "1"});
    inForce(db, "000006", {"1", "3", "1", "1", "1"});
    person(db, "000010", "十");
    person(db, "000002", "二");
    person(db, "000003", "三", "2024-04-01");  // retired on the date: still in service
    person(db, "000004", "四", "2024-03-31");  // retired the day before
    person(db, "000005", "五");
    person(db, "000006", "六");
    // Has an employee record but no snapshot row, so no list may contain this person, not even the
    // one without keys.
    person(db, "000099", "スナップショット外");
    GroupRow group;
    group.codes = {"1", "2", "", "", ""};
    const std::vector<ListedPerson> listed = groupPersons(db, kSelectionDate, GroupCondition::of(keysOf("11000"), group));
    // 000010 was inserted first yet comes last, so the order comes from sorting and not from the
    // order of insertion.
    EXPECT_EQ(codesOf(listed), (QStringList{"000002", "000003", "000010"}));
    EXPECT_EQ(listed[0].name, "二");
    // Without keys: every snapshot employee in service; codes of unused keys play no part.
    EXPECT_EQ(codesOf(groupPersons(db, kSelectionDate, GroupCondition::of(KeyMask(), group))),
              (QStringList{"000002", "000003", "000005", "000006", "000010"}));
    // A code with a quote is a value like any other.
    group.codes[0] = "1' OR '1' = '1";
    EXPECT_TRUE(groupPersons(db, kSelectionDate, GroupCondition::of(keysOf("10000"), group)).empty());
}

// For each person the latest header on or before the date counts. Employee 000001 therefore has
// pattern 01 on 2024-03-31 and pattern 02 from 2024-04-01.
TEST(PatternPersons, TheHeaderInForceDecidesThePattern) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    for (const char* code : {"000001", "000002", "000003"}) {
        person(db, code, "社員");
        inForce(db, code, {"1", "1", "1", "1", "1"});
    }
    header(db, "000001", "2023-04-01", "01");
    header(db, "000001", "2024-04-01", "02");
    header(db, "000002", "2023-04-01", "01");
    header(db, "000003", "2024-04-02", "01");  // after both dates
    // This person has a header in time but no snapshot row, and so must not be listed.
    person(db, "000004", "スナップショット外");
    header(db, "000004", "2023-04-01", "01");
    EXPECT_EQ(codesOf(patternPersons(db, QDate(2024, 3, 31), "01")), (QStringList{"000001", "000002"}));
    EXPECT_TRUE(patternPersons(db, QDate(2024, 3, 31), "02").empty());
    // An older header no longer counts once a newer one is in force, so 000001 drops out of
    // pattern 01 here.
    EXPECT_EQ(codesOf(patternPersons(db, kSelectionDate, "01")), QStringList{"000002"});
    EXPECT_EQ(codesOf(patternPersons(db, kSelectionDate, "02")), QStringList{"000001"});
}

TEST(PayPatterns, OnlyOfferedPatternsInNumericOrder) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    pattern(db, "10", "管理職");
    pattern(db, "2", "一般職");
    pattern(db, "3", "非表示", false);
    // Pattern 3 is stored as not shown and is left out. Pattern 10 was inserted first but follows
    // 2, which text order would reverse.
    EXPECT_EQ(offeredPatterns(db), (std::vector<PayPattern>{{"2", "一般職"}, {"10", "管理職"}}));
}

TEST(SnapshotRefresh, AGradeSavedOnThePerPersonScreenSurvivesTheRefresh) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    fixtures::addEmployee(db, {.code = "000001"});
    fixtures::addTransfer(db, {.code = "000001", .date = "2023-04-01", .grade = "3"});
    company::snapshot::Request request;
    request.referenceDate = request.ageDate = request.serviceDate = request.familyAgeDate = kSelectionDate;
    // Built while the 2023 transfer is the only one, so the snapshot starts out with grade 3.
    company::snapshot::build(db, request);
    // The per-person screen's save at the date: a transfer row of the date and the snapshot row.
    fixtures::addTransfer(db, {.code = "000001", .date = "2024-04-01", .grade = "5", .reason = "20"});
    sql::exec(db, "UPDATE IdoChuusyutsuMax2 SET 等級 = '5'");

    refreshSnapshot(db, kSelectionDate);
    // The update above touched only the grade. The date 2024-04-01 can therefore only come from
    // the refresh having picked up the new transfer row.
    EXPECT_EQ(sql::scalar(db, "SELECT 等級 || '|' || MAXIdoubi FROM IdoChuusyutsuMax2").toString(), "5|2024-04-01");
    const WageList list = buildWageList(db, kSelectionDate, WageListFilter::ofGroup(GroupCondition()));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].text(GradeColumn), "5");
}
