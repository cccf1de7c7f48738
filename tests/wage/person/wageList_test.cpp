// The wage list: its rows at each person's decision date, its filters, its report and sheet; and
// the wage statement, which sets out each decided person's row on a page of its own.
#include "fixtures/company.h"
#include "selectionRows.h"
#include "wage/person/wageList.h"
#include "wage/person/wageListReport.h"
#include "wage/person/wageStatement.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace selectionrows;

// This day falls between employee 000001's two decisions, 2019/4/1 and 2019/10/1, so the list must
// take the first and ignore the second.
const QDate kListDate(2019, 6, 1);

// An empty amount becomes ∅, so that a failed comparison tells a stored NULL from a zero, which
// prints as "0".
QString text(const Amount& a) { return a ? a->format("#,##0") : QStringLiteral("∅"); }

// The first amounts of the basic-pay or allowance slots of a row.
QStringList amounts(const WageListRow& row, int firstColumn, int count) {
    // Slots are consecutive columns, so a count beyond the ten slots of a side would run on into
    // the columns that follow them.
    QStringList out;
    for (int i = 0; i < count; ++i) out << text(row.amount(firstColumn + i));
    return out;
}

// The codes keep the order of the rows, so comparing them checks the sorting as well as who is
// listed.
QStringList codesOf(const WageList& list) {
    QStringList out;
    for (const WageListRow& r : list.rows) out << r.code();
    return out;
}

// The company of the list's own example: items 01 A, 02 B, 10 C, allowances 1 X and 3 Y;
// employee 000001 with decisions of 2019/4/1 and 2019/10/1, employees 000002 and 000003
// without any. Every employee is in the snapshot (transfer 2018/4/1).
class WageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QSqlDatabase db = company.db();
        item(db, true, "01", "A");
        item(db, true, "02", "B");
        item(db, true, "10", "C");
        // Out of use, so it takes no slot. If it did, 05 would stand third and push item 10 to the
        // fourth place.
        item(db, true, "05", "使わない", false);
        item(db, false, "1", "X");
        item(db, false, "3", "Y");
        masterRow(db, "社員区分", "1", "正社員");
        pattern(db, "01", "標準");
        addEmployee("000001", "一郎");
        // The decision in force at the list date. It supplies the adjustment of 5,000 and the
        // deemed age of 45, and its date is the one the amount rows must carry.
        header(db, "000001", "2019-04-01", "01", 5000, "45");
        // A later decision whose 9,000 must not appear in a list of June.
        header(db, "000001", "2019-10-01", "01", 9000);
        basicRow(db, "000001", "2019-04-01", "01", 200000);
        basicRow(db, "000001", "2019-04-01", "02", 30000);
        // Dated a year before the decision, so item 10 shows 0 and not 7,000: an older amount is
        // not carried forward.
        basicRow(db, "000001", "2018-04-01", "10", 7000);
        allowanceRow(db, "000001", "2019-04-01", "1", 10000);
        // Belongs to the October decision, so allowance 3 also shows 0 in June.
        allowanceRow(db, "000001", "2019-10-01", "3", 4000);
    }
    // Stores what a listed person needs: the personal record, a transfer already in force at the
    // list date, and the snapshot row with age 39 and 14 years of service. Category 1 has a master
    // row; another category, such as 7, gives a person whose class has no name.
    void addEmployee(const QString& code, const QString& name, const QString& category = "1") {
        const QSqlDatabase db = company.db();
        person(db, code, name);
        fixtures::addTransfer(db, {.code = code, .date = "2018-04-01", .category = category});
        // In service at the intake's snapshot (its ages stay as that build put them).
        sql::exec(db, "INSERT INTO IdoChuusyutsuNen (社員Code, 年齢, 勤続年数) VALUES (?, 39, 14)", {code});
    }
    // Reads the database anew on each call, so a test must finish changing its rows before it
    // builds the list.
    WageList build(const WageListFilter& filter = WageListFilter::allEmployees()) {
        return buildWageList(company.db(), kListDate, filter);
    }

    // googletest makes a new fixture object for each test, so the rows one test adds or changes do
    // not reach the next.
    fixtures::TempCompany company;
};

}  // namespace

// Follows one person through the whole sum: 200,000 + 30,000 basic pay, 10,000 allowances and
// 5,000 adjustment make 245,000.
TEST_F(WageListTest, AmountsAreThoseStoredAtTheDecisionDate) {
    const WageList list = build();
    EXPECT_EQ(list.basicHeads[0], (ItemHead{"01", "A"}));
    EXPECT_EQ(list.basicHeads[2], (ItemHead{"10", "C"}));
    EXPECT_TRUE(list.basicHeads[3].isEmpty());
    EXPECT_EQ(list.allowanceHeads[1], (ItemHead{"3", "Y"}));
    ASSERT_EQ(list.rows.size(), 1u);
    const WageListRow& r = list.rows[0];
    EXPECT_TRUE(r.hasDecision);
    // The third 0 is an item without a row at the decision date, the fourth a slot without any
    // item. Both read as zero and not as empty, so the totals can still be formed.
    EXPECT_EQ(amounts(r, FirstBasicColumn, 4), (QStringList{"200,000", "30,000", "0", "0"}));
    EXPECT_EQ(text(r.basicTotal()), "230,000");
    EXPECT_EQ(amounts(r, FirstAllowanceColumn, 3), (QStringList{"10,000", "0", "0"}));
    EXPECT_EQ(text(r.allowanceTotal()), "10,000");
    EXPECT_EQ(text(r.adjustment()), "5,000");
    EXPECT_EQ(text(r.wageTotal()), "245,000");
    EXPECT_EQ(r.text(DeemedAgeColumn), "45");
    EXPECT_EQ(r.text(PatternNameColumn), "標準");
    EXPECT_EQ(r.sex(), "男");
    EXPECT_EQ(r.organisation(GroupKey::EmployeeClass), "正社員");
    EXPECT_EQ(r.text(AgeColumn), "39");
    // The refresh took the transfer row in force at the date into the snapshot.
    EXPECT_EQ(fixtures::count(company.db(), "IdoChuusyutsuMax2"), 1);
}

// Without a decision there is no date to look amounts up by. The amounts then become zeros, while
// the deemed age and the pattern name stay blank, since a zero there would read as a real value.
TEST_F(WageListTest, APersonWithoutDecisionGetsZerosAndEmptyHeaderValues) {
    addEmployee("000002", "二郎");
    const WageList list = build();
    // Stops the test if the second row is missing, because the lines below index it.
    ASSERT_EQ(codesOf(list), (QStringList{"000001", "000002"}));
    const WageListRow& r = list.rows[1];
    EXPECT_FALSE(r.hasDecision);
    EXPECT_EQ(amounts(r, FirstBasicColumn, 10), QStringList(10, "0"));
    EXPECT_EQ(amounts(r, FirstAllowanceColumn, 10), QStringList(10, "0"));
    EXPECT_EQ(text(r.adjustment()), "0");
    EXPECT_EQ(text(r.wageTotal()), "0");
    EXPECT_EQ(r.text(DeemedAgeColumn), "");
    EXPECT_EQ(r.text(PatternNameColumn), "");
}

// The names come from master tables that may lack a code or hold it twice. A lacking code must
// leave the name blank without losing the person, and a doubled one must yield its first name
// without giving the person two rows, as a plain join would do.
TEST_F(WageListTest, MissingMasterRowsKeepThePersonAndDoubledOnesDoNotDoubleHim) {
    const QSqlDatabase db = company.db();
    addEmployee("000002", "性別なし");
    // No master row for sex is stored under 9, so the name cannot be found.
    sql::exec(db, "UPDATE 履歴書テーブル SET 性別 = '9' WHERE 社員Code = '000002'");
    addEmployee("000003", "区分なし", "7");
    masterRow(db, "社員区分", "1", "正社員（重複）");
    masterRow(db, "性別", "2", "男（重複）");
    // A header whose pattern has no row keeps its deemed values and adjustment pay.
    header(db, "000002", "2019-05-01", "99", 3000, "50");
    const WageList list = build();
    ASSERT_EQ(codesOf(list), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(list.rows[0].sex(), "男");
    EXPECT_EQ(list.rows[0].organisation(GroupKey::EmployeeClass), "正社員");
    EXPECT_EQ(list.rows[1].sex(), "");
    EXPECT_TRUE(list.rows[1].hasDecision);
    EXPECT_EQ(list.rows[1].text(DeemedAgeColumn), "50");
    EXPECT_TRUE(list.rows[1].text(PatternNameColumn).isEmpty());
    // No basic-pay or allowance row was stored for this person, so the wage total is the
    // adjustment of 3,000 alone.
    EXPECT_EQ(text(list.rows[1].wageTotal()), "3,000");
    EXPECT_EQ(list.rows[2].organisation(GroupKey::EmployeeClass), "");
}

// A stored NULL is not the same as a missing row: the missing row counts as 0, the NULL makes its
// sum unknown. Here item 02 empties the basic total and through it the wage total, while the
// allowance total, which does not contain it, keeps its 10,000.
TEST_F(WageListTest, AnEmptyStoredAmountEmptiesItsTotals) {
    sql::exec(company.db(), "UPDATE C新賃金体系基本給 SET 個人別金額 = NULL WHERE 基本給 = '02'");
    const WageListRow r = build().rows.at(0);
    // Slots are counted from 0 here, so this is item 02.
    EXPECT_EQ(text(r.basic(1)), "∅");
    EXPECT_EQ(text(r.basicTotal()), "∅");
    EXPECT_EQ(text(r.allowanceTotal()), "10,000");
    EXPECT_EQ(text(r.wageTotal()), "∅");
}

// Doubled rows are neither added up nor replaced by the later one. Item 01 stays at 200,000
// although 999,999 follows it, and allowance 1 stays at 10,000.
TEST_F(WageListTest, AnItemStoredTwiceAtTheDecisionDateShowsItsFirstRow) {
    const QSqlDatabase db = company.db();
    basicRow(db, "000001", "2019-04-01", "01", 999999);
    allowanceRow(db, "000001", "2019-04-01", "1", 1);
    // The row of item 10 from SetUp carries another date, so this NULL is the first one at the
    // decision date. The 5,000 stored after it must not fill the gap, which leaves the basic total
    // empty too.
    basicRow(db, "000001", "2019-04-01", "10", QVariant());  // the first row of item 10 is empty
    basicRow(db, "000001", "2019-04-01", "10", 5000);
    const WageListRow r = build().rows.at(0);
    EXPECT_EQ(amounts(r, FirstBasicColumn, 3), (QStringList{"200,000", "30,000", "∅"}));
    EXPECT_EQ(text(r.basicTotal()), "∅");
    EXPECT_EQ(text(r.allowance(0)), "10,000");
    EXPECT_EQ(text(r.allowanceTotal()), "10,000");
}

// Three items from SetUp and eight more make eleven in use. Ten fit, so 12 drops out, and 05 is
// passed over as not in use. Item 10 was stored before 03 yet comes after 09, so the order is that
// of the codes and not of storage.
TEST_F(WageListTest, ElevenItemsInUseGiveTenSlotsInNumericOrder) {
    const QSqlDatabase db = company.db();
    for (const char* code : {"03", "04", "06", "07", "08", "09", "11", "12"}) item(db, true, code, QString("項目") + code);
    const WageList list = build();
    QStringList codes;
    for (const ItemHead& h : list.basicHeads) codes << h.code;
    EXPECT_EQ(codes, (QStringList{"01", "02", "03", "04", "06", "07", "08", "09", "10", "11"}));
}

// Both filters must compare codes, never names. Names would fail twice here: category 7 and
// pattern 03 have none, and patterns 01 and 02 share one.
TEST_F(WageListTest, GroupFilterUsesTheSnapshotsCodesAndPatternFilterTheCode) {
    const QSqlDatabase db = company.db();
    addEmployee("000002", "区分7", "7");  // 7 has no master row
    addEmployee("000003", "区分7も", "7");
    header(db, "000002", "2019-04-01", "02");
    header(db, "000003", "2019-04-01", "03");
    pattern(db, "02", "標準");  // the same name as 01
    GroupRow seven;
    seven.codes[0] = "7";
    // The mask picks which keys of the group take part. This single bit belongs to codes[0], the
    // category, so the other codes of the row are left out of the comparison.
    EXPECT_EQ(codesOf(build(WageListFilter::ofGroup(GroupCondition::of(KeyMask::fromBits(0b10000), seven)))),
              (QStringList{"000002", "000003"}));
    EXPECT_EQ(codesOf(build(WageListFilter::ofPattern("01"))), QStringList{"000001"});
    // A filter on the name 標準 would return 000001 as well.
    EXPECT_EQ(codesOf(build(WageListFilter::ofPattern("02"))), QStringList{"000002"});
    EXPECT_EQ(codesOf(build(WageListFilter::ofPattern("03"))), QStringList{"000003"});
}

// The lists of all persons, of a group and of a pattern read the same rows: none of them
// drops a person whose sex has no master row.
TEST_F(WageListTest, EveryScopeKeepsAPersonWhoseSexHasNoMasterRow) {
    const QSqlDatabase db = company.db();
    addEmployee("000002", "性別なし");
    sql::exec(db, "UPDATE 履歴書テーブル SET 性別 = '9' WHERE 社員Code = '000002'");
    // With this header, and the default category 1, the person falls within all three scopes, so a
    // missing row can only come from the unknown sex.
    header(db, "000002", "2019-04-01", "01");
    GroupRow regular;
    regular.codes[0] = "1";
    const struct {
        const char* scope;
        WageListFilter filter;
    } cases[] = {
        {"all persons", WageListFilter::allEmployees()},
        {"the group of category 1", WageListFilter::ofGroup(GroupCondition::of(KeyMask::fromBits(0b10000), regular))},
        {"pattern 01", WageListFilter::ofPattern("01")},
    };
    // The scope is added to each message, since the expectations are the same for the three cases
    // and a failure would not show which one it came from.
    for (const auto& c : cases) {
        const WageList list = build(c.filter);
        ASSERT_EQ(codesOf(list), (QStringList{"000001", "000002"})) << c.scope;
        EXPECT_EQ(list.rows[0].sex(), "男") << c.scope;
        EXPECT_EQ(list.rows[1].sex(), "") << c.scope;
        EXPECT_EQ(list.rows[1].text(PatternNameColumn), "標準") << c.scope;
    }
}

// Rows and columns count from 1. Sixteen columns describe the person, 17 to 26 hold the basic-pay
// slots, 27 to 36 the allowance slots, and four more columns of amounts end with the wage total in
// column 40.
TEST_F(WageListTest, SheetHasAHeaderRowAndFortyColumnsPerPerson) {
    addEmployee("000002", "二郎");
    const spreadsheet::Workbook book = wageListWorkbook(build());
    const spreadsheet::Sheet& sheet = book.sheets().front();
    // One header row and two persons.
    EXPECT_EQ(sheet.rowCount(), 3);
    EXPECT_EQ(sheet.columnCount(), 40);
    EXPECT_EQ(sheet.text(1, 1), "社員Code");
    EXPECT_EQ(sheet.text(1, 16), "基本給組合せパターン名称");
    EXPECT_EQ(sheet.text(1, 17), "A");
    EXPECT_EQ(sheet.text(1, 19), "C");
    EXPECT_EQ(sheet.cell(1, 20), nullptr);  // a slot without an item
    EXPECT_EQ(sheet.text(1, 28), "Y");
    EXPECT_EQ(sheet.text(1, 40), "賃金計");
    ASSERT_NE(sheet.cell(2, 1), nullptr);
    // The code must stay text, as a number would lose its leading zeros and turn 000001 into 1.
    EXPECT_TRUE(sheet.cell(2, 1)->isText());
    EXPECT_EQ(sheet.text(2, 1), "000001");
    EXPECT_TRUE(sheet.cell(2, 17)->isNumber());
    EXPECT_EQ(sheet.cell(2, 17)->numberFormat, "#,##0");
    // The cell holds the bare number. The thousands separator comes from the number format, so the
    // sheet can go on calculating with the value.
    EXPECT_EQ(sheet.text(2, 17), "200000");
    EXPECT_EQ(sheet.text(2, 40), "245000");
    // Column 20 has no heading, but its amount is still written as 0. The sheet thus differs from
    // the printed report, which leaves out the amounts of a slot without an item.
    EXPECT_EQ(sheet.text(3, 20), "0");
    EXPECT_EQ(sheet.cell(3, 6), nullptr);  // no deemed age
}

// The second person has no decision and adds zeros, which separates sums from averages: the wage
// total sums to 245,000 and averages 245,000 / 2 = 122,500. A person with zeros therefore counts
// in the average.
TEST_F(WageListTest, ReportPrintsTheLayoutWithHeadingsTotalsAndHiddenEmptySlots) {
    addEmployee("000002", "二郎");
    const QSqlDatabase db = company.db();
    const WageList list = build();
    // The printed reference date is the one passed here, not the date the list was built for, so
    // the heading reads April although the rows are those of June.
    const report::Report r = wageListReport(list, "■全対象者一括", QDate(2019, 4, 1), "テスト会社");
    const report::Document doc = report::layout(r);
    ASSERT_FALSE(doc.pages.empty());
    const report::Page& first = doc.pages.front();
    EXPECT_EQ(first.text("Label1")->text, "個人別賃金一覧表");
    EXPECT_EQ(first.text("Label2")->text, "■全対象者一括");
    EXPECT_EQ(first.text("Label3")->text, "基準年月日：2019年4月1日");
    EXPECT_EQ(first.text("Label47")->text, "テスト会社");
    EXPECT_EQ(first.text("Label18")->text, "A");
    // The heading of an empty slot is still on the page, with blank text, whereas its amounts and
    // its sum are not printed at all.
    EXPECT_EQ(first.text("Label21")->text, "");
    EXPECT_EQ(first.text("Label11")->text, "評価");
    EXPECT_EQ(doc.texts("Text15"), (QStringList{"200,000", "0"}));
    EXPECT_TRUE(doc.texts("Text18").isEmpty());  // slot 4 has no item
    EXPECT_TRUE(doc.texts("Text27").isEmpty());  // allowance slot 3
    EXPECT_EQ(doc.texts("Text42"), (QStringList{"245,000", "0"}));
    EXPECT_EQ(doc.texts("Function24"), QStringList{"245,000"});
    EXPECT_EQ(doc.texts("Function28"), QStringList{"122,500"});
    EXPECT_EQ(doc.texts("Function1"), QStringList{"200,000"});
    EXPECT_TRUE(doc.texts("Function4").isEmpty());
    EXPECT_EQ(doc.texts("Label49"), QStringList{"A"});
    EXPECT_EQ(doc.texts("Label72"), QStringList{"賃金計(合計)"});
    EXPECT_EQ(r.caption, "個人別賃金一覧表");
    EXPECT_EQ(r.tag, "個人別賃金一覧表");
    (void)db;
}

// Forty persons, 000001 from SetUp and 39 more, are enough to force a second page.
TEST_F(WageListTest, ALongListRepeatsItsPageBandsAndNeverSplitsABlock) {
    for (int i = 2; i <= 40; ++i) addEmployee(QString("%1").arg(i, 6, 10, QChar('0')), "社員");
    const report::Document doc = report::layout(wageListReport(build(), "■全対象者一括", QDate(2019, 4, 1), "会社"));
    ASSERT_GE(doc.pages.size(), 2u);
    EXPECT_TRUE(doc.pages[1].contains("- 2 -"));
    EXPECT_EQ(doc.pages[1].text("Label1"), nullptr);  // the title only on the first page
    int persons = 0;
    for (const report::Page& page : doc.pages) {
        EXPECT_NE(page.text("Label3"), nullptr);
        EXPECT_NE(page.text("Label4"), nullptr);
        // Each printed block has all of its cells on the page: a code and its wage total.
        int codes = 0, totals = 0;
        // Each comparison adds 0 or 1. A block cut by the page end would leave its code on one
        // page and its wage total on the next, and the two counts would differ.
        for (const report::TextRun& t : page.texts) {
            codes += t.control == "Text1";
            totals += t.control == "Text42";
        }
        EXPECT_EQ(codes, totals);
        persons += codes;
    }
    // Equal counts on each page would not notice a lost or repeated person, so the sum over the
    // pages is checked as well.
    EXPECT_EQ(persons, 40);
    // The totals at the end are printed once for the whole list, not once per page.
    EXPECT_EQ(doc.texts("Function21").size(), 1);
}

// Every switch on: the issue date, his code, the comment, the reference date with his age and
// service, each attribute, and the previous wage with the difference beside each total.
TEST_F(WageListTest, TheStatementSetsOutEachDecidedPersonOnAPageOfHisOwn) {
    const QSqlDatabase db = company.db();
    addEmployee("000002", "二郎");  // no decision: no statement
    addEmployee("000003", "三郎");
    header(db, "000003", "2019-05-01", "01", 0);
    basicRow(db, "000003", "2019-05-01", "01", 180000);
    // The previous wage, compared total by total: the difference is the present amount less the
    // previous one, so 10,000 less 12,000 gives -2,000.
    fixtures::insert(db, "C従前賃金", {{"社員Code", "000001"}, {"基本計", 220000}, {"手当計", 12000}, {"所定内賃金", 232000}});
    sql::exec(db, "UPDATE 会社テーブル SET 会社名 = '株式会社テスト', 代表者名 = '山田太郎'");
    StatementOptions options{"給与辞令", "貴殿の給与は以下のとおりです。", {}};
    // The switches start out off, so a test of the full page has to set them all.
    options.shown.fill(true);

    // The first date chooses the decisions and is printed as the reference date; the second is
    // only the day of issue.
    const report::Document doc = report::layout(wageStatementReport(db, options, kListDate, QDate(2019, 7, 1)));
    ASSERT_EQ(doc.pages.size(), 2u);
    const report::Page& first = doc.pages[0];
    EXPECT_EQ(first.text("Title")->text, "給与辞令");
    EXPECT_EQ(first.text("IssueDate")->text, "発行日：2019年7月1日");
    EXPECT_EQ(first.text("EmployeeCode")->text, "000001");
    EXPECT_EQ(first.text("Addressee")->text, "一郎　殿");
    EXPECT_EQ(first.text("Comment")->text, "貴殿の給与は以下のとおりです。");
    EXPECT_EQ(first.text("ReferenceDate")->text, "基準日：2019年6月1日");
    EXPECT_EQ(first.text("Value社員区分")->text, "正社員");
    EXPECT_EQ(first.text("Value年齢")->text, "39");
    EXPECT_EQ(first.text("Valueみなし年齢")->text, "45");
    // The items in use in their order, each total after its items.
    QStringList lines;
    for (const char* item : {"基本1", "基本2", "基本3", "基本給計", "手当1", "手当2", "手当計", "調整給", "賃金計"})
        lines << first.text(QString("Caption") + item)->text + " " + first.text(QString("Value") + item)->text;
    // Item C shows 0 and is not left out: a slot appears when it has an item, whatever its amount.
    EXPECT_EQ(lines, (QStringList{"A 200,000", "B 30,000", "C 0", "【基本給計】 230,000", "X 10,000", "Y 0",
                                  "【手当計】 10,000", "調整給 5,000", "【賃金計】 245,000"}));
    EXPECT_EQ(first.text("Caption基本4"), nullptr);  // no item in the slot
    QStringList compared;
    for (const char* total : {"基本給計", "手当計", "賃金計"})
        compared << first.text(QString("Value従前") + total)->text + " " + first.text(QString("Value差額") + total)->text;
    EXPECT_EQ(compared, (QStringList{"220,000 10,000", "12,000 -2,000", "232,000 13,000"}));
    EXPECT_EQ(first.text("Company")->text, "株式会社テスト");
    EXPECT_EQ(first.text("Representative")->text, "代表者　山田太郎");

    // The next person on the next page; without a previous wage the comparison stays empty.
    const report::Page& second = doc.pages[1];
    EXPECT_EQ(second.text("Addressee")->text, "三郎　殿");
    EXPECT_EQ(second.text("Value基本給計")->text, "180,000");
    // The text is there but blank. With the switch on the place is kept, and a missing previous
    // wage is not shown as 0.
    EXPECT_EQ(second.text("Value従前基本給計")->text, "");
}

TEST_F(WageListTest, TheStatementShowsOnlyWhatItsOptionsSwitchOn) {
    StatementOptions options{"個人別賃金明細", "コメント", {}};
    const report::Document doc = report::layout(wageStatementReport(company.db(), options, kListDate, QDate(2019, 7, 1)));
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    // A switched-off part is absent from the page, so the lookup gives nullptr. That differs from
    // a part that is shown without a value, such as 所属大 below, which is found with empty text.
    for (const char* hidden : {"IssueDate", "EmployeeCode", "Comment", "ReferenceDate", "Value年齢", "Valueコース", "Value等級",
                               "Value号俸", "Value評語", "Valueみなし年齢", "Valueみなし勤続年数", "PreviousHeading",
                               "Value従前賃金計", "Company", "Representative"})
        EXPECT_EQ(page.text(hidden), nullptr) << hidden;
    EXPECT_EQ(page.text("Addressee")->text, "一郎　殿");
    EXPECT_EQ(page.text("Value所属大")->text, "");
    EXPECT_EQ(page.text("Value賃金計")->text, "245,000");
}

// With no headers left nobody has a decision, even though the amount rows remain. The report then
// refuses with a message for the user and does not return a document without pages.
TEST_F(WageListTest, AStatementNeedsADecidedPerson) {
    sql::exec(company.db(), "DELETE FROM C修正基本給");
    try {
        wageStatementReport(company.db(), {}, kListDate, {});
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "a statement of nobody";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.text(), "該当する社員データはありません。");
        EXPECT_EQ(r.title(), "検索結果");
    }
}
