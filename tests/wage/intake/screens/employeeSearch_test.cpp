// The employee search of the wage side: criteria, the snapshot rebuild and the hand-on.
#include "fixtures/company.h"
#include "fixtures/readings.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "wage/intake/employeeSearch.h"
#include "wage/intake/screens/perPersonEmployeeSearchForm.h"
#include "wage/intake/screens/previousWageEmployeeSearchForm.h"
#include "company/snapshot.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace fixtures;
using wage::intake::OrgMaster;
using wage::intake::SearchCriteria;
namespace intake = wage::intake;

namespace {

// Checks the search that finds employees in service at a reference date and hands the chosen code
// on to the next screen. Staff fills a company with people on both sides of the in-service rule
// and builds the snapshot table IdoChuusyutsuMax2, which searchEmployees reads and, given a
// criterion besides the code, rebuilds first. Search and organisation lists are tested directly,
// then through the per-person and previous-wage forms. There a ScriptedHandler collects the
// messages, and an opener registered with navigation shows which code arrives.
const QDate kRef(2019, 4, 1);
// A search of the wage work at the reference date, ages and service reckoned at it too.
const intake::SearchDates kDates{kRef, kRef, kRef};

// Five employees in service (one retiring on the date), one retired before it, one without a
// transfer row; divisions changing after the date. The snapshot as of the date.
struct Staff {
    // The snapshot is built last because it is taken from the rows written here; a row added
    // afterwards would be missing until the next build.
    explicit Staff(const QSqlDatabase& db) : db(db) {
        addEmployee(db, {.code = "000001", .reading = "ﾔﾏﾀﾞﾀﾛｳ", .sex = "2"});
        addEmployee(db, {.code = "000002", .reading = "ﾀﾔﾏﾊﾅｺ", .sex = "3"});
        // The "%" in the reading is data, there to prove that a typed "%" is matched as itself and
        // not as a wildcard.
        addEmployee(db, {.code = "000003", .reading = "ﾔﾏﾓﾄ%ｼﾞﾛｳ", .sex = "1", .retired = true, .retiredOn = "2019-04-01"});
        addEmployee(db, {.code = "000004", .reading = "ﾔﾏｶﾜ", .sex = "2", .retired = true, .retiredOn = "2019-03-31"});
        addEmployee(db, {.code = "000005", .reading = "ﾔﾏﾈ", .sex = "2"});  // no transfer row
        addEmployee(db, {.code = "000010", .reading = "ｱｵｷ", .sex = "2"});
        // At 2019-04-01 this row decides, not the later one, so 000001 is found under division 1
        // and not under 2.
        addTransfer(db, {.code = "000001", .date = "2018-04-01", .division = "1"});
        addTransfer(db, {.code = "000001", .date = "2019-04-02", .division = "2"});  // after the date
        addTransfer(db, {.code = "000002", .date = "2018-04-01", .division = "2"});
        addTransfer(db, {.code = "000003", .date = "2018-04-01", .division = "1"});
        addTransfer(db, {.code = "000004", .date = "2018-04-01", .division = "1"});
        // Dated on the day itself, which the OnOrBefore cutoff still includes. A snapshot of any
        // earlier date has no row for 000010.
        addTransfer(db, {.code = "000010", .date = "2019-04-01", .division = "1"});
        // Inserted out of order and with a code 10, so that the lists show their sorting: by
        // number it is 1, 2, 3, 10, as text it would be 1, 10, 2, 3.
        sql::exec(db, "INSERT INTO 所属大マスタ (Code, 所属大, 設定年月日) VALUES ('2', '営業部', '2000-01-01'),"
                      " ('10', '開発部', '2019-04-01'), ('1', '総務部', '2000-01-01'), ('3', '新設部', '2019-04-02')");
        // Section codes are unique only within a division: code 1 exists under both 1 and 2.
        sql::exec(db, "INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日) VALUES ('1', '1', '総務課', '2000-01-01'),"
                      " ('2', '1', '営業一課', '2000-01-01'), ('2', '2', '営業二課', '2020-01-01')");
        // The snapshot the intake builds before the search can be opened.
        company::snapshot::build(db, {kRef, company::snapshot::Cutoff::OnOrBefore, kRef, kRef, kRef,
                                   company::snapshot::AllTables});
    }
    // The codes stay in the order the search returns them, and the tests compare whole lists, so
    // that order is checked too.
    QStringList find(const SearchCriteria& c) const {
        QStringList out;
        for (const intake::FoundEmployee& f : intake::searchEmployees(db, c, kRef, kRef, kRef)) out << f.code;
        return out;
    }
    // A copied QSqlDatabase refers to the same connection, so find sees what a test changes after
    // the constructor.
    QSqlDatabase db;
};

QStringList names(const QVector<intake::MasterItem>& items) {
    QStringList out;
    for (const intake::MasterItem& m : items) out << m.code + ":" + m.name;
    return out;
}

// Leaves the code empty, because a code would make the search ignore the reading.
SearchCriteria byReading(const QString& r) {
    SearchCriteria c;
    c.reading = r;
    return c;
}

}  // namespace

TEST(EmployeeSearch, CriteriaFindTheEmployeesInServiceWithASnapshotRow) {
    fixtures::TempCompany company;
    Staff staff(company.db());
    SearchCriteria code;
    code.code = "000003";
    const struct {
        SearchCriteria criteria;
        QStringList found;
    } cases[] = {
        {code, {"000003"}},  // retires on the date: still in service
        {[] { SearchCriteria c; c.code = "3"; return c; }(), {}},  // no leading zeros added
        {[] { SearchCriteria c; c.code = "000004"; c.reading = "ﾔﾏ"; return c; }(), {}},  // retired; reading ignored
        {byReading("ﾔﾏ"), {"000001", "000003"}},  // beginning only; 000005 has no transfer row
        {byReading("ﾔﾏﾓﾄ%"), {"000003"}},         // "%" is a character
        {byReading("ﾔﾏ%"), {}},
        {byReading("ﾔﾏﾀﾞ_ﾛｳ"), {}},  // "_" too
        {[] { SearchCriteria c; c.sex = "1"; return c; }(), {"000003"}},  // "－" is the code "1", not "any"
        {[] { SearchCriteria c; c.sex = "2"; c.org[int(OrgMaster::Division)] = "1"; return c; }(), {"000001", "000010"}},
        {[] { SearchCriteria c; c.org[int(OrgMaster::Division)] = "2"; return c; }(), {"000002"}},
        {SearchCriteria{}, {"000001", "000002", "000003", "000010"}},
    };
    for (const auto& c : cases) EXPECT_EQ(staff.find(c.criteria), c.found) << c.found.join(',').toStdString();
}

TEST(EmployeeSearch, TheReadingIsFoundWhateverKanaKindAndWidthEitherSideUses) {
    fixtures::TempCompany company;
    fixtures::readings::addStaff(company.db());
    for (const fixtures::readings::Case& c : fixtures::readings::cases()) {
        QStringList codes;
        // A reading is a criterion besides the code, so each of these searches rebuilds the
        // snapshot for kRef itself.
        for (const intake::FoundEmployee& f : intake::searchEmployees(company.db(), byReading(QString::fromUtf8(c.typed)), kRef, kRef, kRef))
            codes << f.code;
        EXPECT_EQ(codes, c.found) << c.typed;
    }
}

TEST(EmployeeSearch, OnlyCriteriaBesidesTheCodeRebuildTheSnapshot) {
    fixtures::TempCompany company;
    Staff staff(company.db());
    // A snapshot of an earlier date: only the employees with a transfer row by then.
    company::snapshot::build(company.db(), {QDate(2018, 12, 31), company::snapshot::Cutoff::OnOrBefore, kRef, kRef, kRef,
                                         company::snapshot::AllTables});
    SearchCriteria code;
    code.code = "000010";
    // A search by code reads the snapshot as it stands. The only transfer of 000010 is dated
    // 2019-04-01, so it has no row in one of 2018-12-31.
    EXPECT_EQ(staff.find(code), QStringList{});
    // Empty criteria do not rebuild either. 000004 is still in the old snapshot but retired on
    // 2019-03-31, so the search itself checks service at the date as well.
    EXPECT_EQ(staff.find(SearchCriteria{}), (QStringList{"000001", "000002", "000003"}));
    EXPECT_EQ(count(company.db(), "IdoChuusyutsuMax2"), 4);  // 000004 retired since: not rebuilt
    EXPECT_EQ(staff.find(byReading("ｱｵ")), QStringList{"000010"});
    // Again four rows, but not the same four: 000010 has come in and 000004 has gone. The count
    // alone would not show the rebuild, hence the look at the row below.
    EXPECT_EQ(count(company.db(), "IdoChuusyutsuMax2"), 4);
    EXPECT_EQ(sql::scalar(company.db(), "SELECT MAXIdoubi FROM IdoChuusyutsuMax2 WHERE 社員Code = '000010'").toString(),
              "2019-04-01");
}

TEST(EmployeeSearch, OrganisationListsFollowTheDate) {
    fixtures::TempCompany company;
    Staff staff(company.db());
    // Without a date every division is listed, even 新設部, which starts a day after kRef.
    EXPECT_EQ(names(intake::masterItems(company.db(), OrgMaster::Division)),
              (QStringList{"1:総務部", "2:営業部", "3:新設部", "10:開発部"}));
    EXPECT_EQ(names(intake::masterItems(company.db(), OrgMaster::Division, kRef)),
              (QStringList{"1:総務部", "2:営業部", "10:開発部"}));
    // 営業二課 belongs to this division too but is set up only from 2020-01-01.
    EXPECT_EQ(names(intake::masterItems(company.db(), OrgMaster::Section, kRef, "2")), QStringList{"1:営業一課"});
    // An empty division gives no sections, not those of all divisions.
    EXPECT_EQ(names(intake::masterItems(company.db(), OrgMaster::Section, kRef, "")), QStringList{});
}

TEST(EmployeeSearchForm, SearchAndHandOnTheChosenEmployee) {
    fixtures::TempCompany company;
    Staff staff(company.db());
    ui::ScriptedHandler script;
    // The first argument decides what the next button does: with true it opens the next screen,
    // with false it only keeps the code for chosenCode().
    PerPersonEmployeeSearchForm form(true, kDates);
    form.show();
    EXPECT_EQ(form.windowTitle(), "検索条件");
    EXPECT_EQ(form.orgCombo(OrgMaster::Division)->count(), 4);  // every row at first

    // Nothing has been listed yet, so there is no employee to hand on.
    form.nextButton->click();
    EXPECT_EQ(script.texts(), QStringList{"処理する人を選択してください。"});
    EXPECT_EQ(script.last().title, "選択エラー");

    script.clear();
    form.readingEdit->setText("ﾔﾏ");
    form.maleOption->setChecked(true);
    form.listButton->click();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(form.countCaptionLabel->text(), "対象者数：");
    // Both 000001 and 000003 begin with ﾔﾏ; the option stands for the code "2", which leaves
    // 000001 alone.
    EXPECT_EQ(form.countLabel->text(), "1 人");
    EXPECT_EQ(form.resultGrid->model()->data(form.resultGrid->model()->index(0, 0)).toString(), "000001");
    form.nextButton->click();
    EXPECT_EQ(form.chosenCode(), "000001");
    // No opener is registered for the screen yet, so the form says that it is not available and
    // stays open.
    EXPECT_EQ(script.texts(), QStringList{"「個人別賃金」はこの版ではまだ利用できません。"});
    EXPECT_TRUE(form.isVisible());
    // The per-person wage screen opens on the chosen employee.
    QString handedOn;
    navigation::setOpener(navigation::Screen::PerPersonWage,
                          [&](QWidget*, const QVariant& code) { handedOn = code.toString(); });
    form.nextButton->click();
    EXPECT_EQ(handedOn, "000001");

    // With overtime the code is handed on and nothing opens.
    PerPersonEmployeeSearchForm withOvertime(false, kDates);
    withOvertime.show();
    withOvertime.readingEdit->setText("ﾔﾏ");
    withOvertime.maleOption->setChecked(true);
    withOvertime.listButton->click();
    script.clear();
    // The opener set above is still registered, so the variable is emptied to show that this form
    // does not call it.
    handedOn.clear();
    withOvertime.nextButton->click();
    EXPECT_EQ(withOvertime.chosenCode(), "000001");
    EXPECT_TRUE(handedOn.isEmpty());
    EXPECT_TRUE(script.messages().empty());

    form.readingEdit->setText("ﾝ");
    form.listButton->click();
    EXPECT_EQ(script.texts(), QStringList{"該当する社員データはありません。"});
    EXPECT_EQ(script.last().title, "検索結果");
    EXPECT_EQ(form.countLabel->text(), "0 人");

    // Clearing drops the result with the criteria: the count and the selected employee go too.
    form.clearButton->click();
    EXPECT_TRUE(form.readingEdit->text().isEmpty());
    EXPECT_FALSE(form.maleOption->isChecked());
    EXPECT_TRUE(form.countLabel->text().isEmpty());
    EXPECT_TRUE(form.selectedCode().isEmpty());
}

TEST(EmployeeSearchForm, ACodeDisablesTheOtherCriteria) {
    fixtures::TempCompany company;
    Staff staff(company.db());
    ui::ScriptedHandler script;
    PreviousWageEmployeeSearchForm form(true, kDates);
    form.show();
    EXPECT_EQ(form.windowTitle(), "社員検索条件");
    form.codeEdit->setText("000002");
    // setText emits neither textEdited nor editingFinished, so the step that disables the other
    // criteria is called directly.
    form.applyCodeToCriteria();
    EXPECT_FALSE(form.readingEdit->isEnabled());
    EXPECT_FALSE(form.unspecifiedSexOption->isEnabled());
    EXPECT_FALSE(form.orgCombo(OrgMaster::Course)->isEnabled());
    form.readingEdit->setText("ｱｵ");  // ignored with a code
    form.listButton->click();
    // The reading fits only 000010, so this result shows that the code alone decided. The test
    // picks no row: listing selects the employee found.
    EXPECT_EQ(form.selectedCode(), "000002");
    form.nextButton->click();
    EXPECT_EQ(form.chosenCode(), "000002");
    EXPECT_EQ(script.texts(), QStringList{"「従前賃金登録」はこの版ではまだ利用できません。"});
    QString handedOn;
    navigation::setOpener(navigation::Screen::PreviousWageEntry,
                          [&](QWidget*, const QVariant& code) { handedOn = code.toString(); });
    form.nextButton->click();
    EXPECT_EQ(handedOn, "000002");
    form.clearButton->click();
    EXPECT_TRUE(form.readingEdit->isEnabled());
    EXPECT_TRUE(form.orgCombo(OrgMaster::Course)->isEnabled());
}

TEST(EmployeeSearchForm, CombosOfferTheRowsValidAtTheDate) {
    fixtures::TempCompany company;
    Staff staff(company.db());
    ui::ScriptedHandler script;
    PerPersonEmployeeSearchForm form(true, kDates);
    form.show();
    // Sections hang on the chosen division, so without one the form reports that nothing fits and
    // leaves the list empty.
    form.offerMasterRows(OrgMaster::Section);  // no division chosen
    EXPECT_EQ(script.texts(), QStringList{"条件に合致するデータはありません。"});
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_EQ(form.orgCombo(OrgMaster::Section)->count(), 0);

    form.offerMasterRows(OrgMaster::Division);
    // Three of the four divisions: 新設部 is not valid until the day after.
    EXPECT_EQ(form.orgCombo(OrgMaster::Division)->count(), 3);
    form.orgCombo(OrgMaster::Division)->setCurrentIndex(1);  // 営業部
    form.offerMasterRows(OrgMaster::Section);
    ASSERT_EQ(form.orgCombo(OrgMaster::Section)->count(), 1);
    form.orgCombo(OrgMaster::Section)->setCurrentIndex(0);
    // The combos show names, but the criteria carry the codes, which is what the search compares.
    EXPECT_EQ(form.criteria().org[int(OrgMaster::Division)], "2");
    EXPECT_EQ(form.criteria().org[int(OrgMaster::Section)], "1");
    form.offerMasterRows(OrgMaster::Division);  // the choice stays when the list is read again
    EXPECT_EQ(form.orgCombo(OrgMaster::Division)->currentText(), "営業部");
}
