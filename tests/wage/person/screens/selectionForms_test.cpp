// The group-key dialog, the group, person and pattern selections and the per-person menu,
// driven through their buttons.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "fixtures/screens/widgets.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"
#include "platform/report.h"
#include "../selectionRows.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/groupKeyForm.h"
#include "wage/person/screens/groupSelectionForm.h"
#include "wage/person/screens/payPatternSelectionForm.h"
#include "wage/person/perPersonCleanup.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/screens/personSelectionForm.h"
#include "wage/person/selectionChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace wage::person;
using namespace selectionrows;

// The same day reaches the screens in two ways: SetUp puts it into the shared work state for the
// menu, and the tests pass it to the other forms directly. The headers dated 2024-04-01 in SetUp
// must match it.
const QDate kSelectionDate(2024, 4, 1);

// A company at the reference date: two categories, three employees in the snapshot, the
// patterns 01 and 02 with a decision of each.
class SelectionFormsTest : public ::testing::Test {
protected:
    // The transfers have to be in place before refreshSnapshotTables() runs, since the snapshot is
    // selected from them. 二郎 gets no header, so he is the employee without a decision in the tests
    // below.
    void SetUp() override {
        wage::work().referenceDate = kSelectionDate;  // as the per-person menu reads it
        const QSqlDatabase db = company.db();
        masterRow(db, "社員区分", "1", "正社員");
        masterRow(db, "社員区分", "2", "パート");
        const struct {
            const char* code;
            const char* name;
            const char* category;
        } people[] = {{"000001", "一郎", "1"}, {"000002", "二郎", "2"}, {"000003", "三郎", "1"}};
        for (const auto& p : people) {
            person(db, p.code, p.name);
            // The transfer carries the category, which is how 一郎 and 三郎 come to form group 1 and
            // 二郎 group 2.
            fixtures::addTransfer(db, {.code = p.code, .date = "2023-04-01", .category = p.category});
            sql::exec(db, "INSERT INTO IdoChuusyutsuNen (社員Code, 年齢, 勤続年数) VALUES (?, 40, 10)", {p.code});
        }
        refreshSnapshotTables();
        pattern(db, "01", "標準");
        pattern(db, "02", "管理職");
        header(db, "000001", "2024-04-01", "02");
        header(db, "000003", "2024-04-01", "01");
        // Stands in for the wage screen by noting which employee it was asked for, so a test can
        // check the hand-over without opening that screen. The function holds this fixture, so
        // each SetUp registers it again.
        navigation::setOpener(navigation::Screen::PerPersonWage, [this](QWidget*, const QVariant& employeeCode) {
            opened << employeeCode.toString();
        });
    }
    // Inserts without clearing what is there, so it expects both tables to be empty, as they are
    // when SetUp calls it.
    void refreshSnapshotTables() {
        // One row for each employee, with the date of the latest transfer.
        sql::exec(company.db(), "INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) SELECT 社員Code, MAX(異動日)"
                                " FROM 異動テーブル GROUP BY 社員Code");
        // One row for each transfer; as SetUp gives each employee a single transfer, that is also
        // one row each. The group and person screens find nobody once this table is emptied.
        sql::exec(company.db(), "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, コース)"
                                " SELECT i.社員Code, i.異動日, i.社員区分, i.コース FROM 異動テーブル i");
    }

    fixtures::TempCompany company;
    QStringList opened;  // the employees whose wage screen opened
};

// Reads a column through the grid's model, from the top row down, so the result also checks the
// order of the rows.
QStringList column(const QTableView* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r) out << grid->model()->index(r, c).data().toString();
    return out;
}

}  // namespace

// One form goes through a refusal, a No and a Yes in turn, and each step starts from the boxes and
// stored keys left by the step before.
TEST_F(SelectionFormsTest, GroupKeysAreRefusedConfirmedAndStored) {
    ui::ScriptedHandler script;
    GroupKeyForm form(SelectionGoal::PersonSelection, kSelectionDate);
    // The comparison holds only if a record exists and has no key set; a date without a record
    // gives an empty result, as the menu test checks before it opens this screen.
    EXPECT_EQ(storedKeys(company.db(), kSelectionDate), KeyMask());  // made by the opening
    for (QCheckBox* box : form.keyBoxes) EXPECT_FALSE(box->isChecked());

    form.nextButton->click();
    EXPECT_EQ(script.last().text, "1つ以上にチェックしてください。");
    EXPECT_EQ(script.last().title, "未チェック");

    // The course key while an employee has no course.
    sql::exec(company.db(), "UPDATE IdoChuusyutsuMax2 SET コース = NULL WHERE 社員Code = '000002'");
    form.keyBox(GroupKey::Course)->setChecked(true);
    form.nextButton->click();
    EXPECT_EQ(script.last().text, "コースが未設定の者がいるのでグループ分けができません。");
    // The refusal comes before the question and before the store, so the record is still without
    // keys.
    EXPECT_EQ(storedKeys(company.db(), kSelectionDate), KeyMask());

    // A change answered No goes back to the stored keys.
    form.keyBox(GroupKey::Course)->setChecked(false);
    form.keyBox(GroupKey::EmployeeClass)->setChecked(true);
    // The answer is laid ready before the click, because the question is asked and answered while
    // the click is still running.
    script.answerNo();
    form.nextButton->click();
    EXPECT_EQ(script.last().text, "内容を変更します。\nよろしいですか。");
    EXPECT_EQ(script.last().title, "更新の確認");
    // The No has cleared the box, which is why it must be ticked again for the next step.
    EXPECT_FALSE(form.keyBox(GroupKey::EmployeeClass)->isChecked());
    EXPECT_EQ(storedKeys(company.db(), kSelectionDate), KeyMask());

    // Yes stores the keys and opens the groups; unchanged keys open them without a question.
    form.keyBox(GroupKey::EmployeeClass)->setChecked(true);
    script.answerYes();
    QStringList firstGroups;
    // The handler runs while the group screen is open. It copies the column of category codes out,
    // since the form cannot be counted on after the click returns.
    script.onNextForm([&](QDialog& d) { firstGroups = column(static_cast<GroupSelectionForm&>(d).groupGrid, 1); });
    form.nextButton->click();
    // The first digit stands for the employee class and the last for the course, so this key alone
    // gives 10000.
    EXPECT_EQ(storedKeys(company.db(), kSelectionDate)->digits(), "10000");
    EXPECT_EQ(firstGroups, (QStringList{"1", "2"}));
    const size_t messages = script.messages().size();
    // A handler that does nothing lets the second group screen open and close again without
    // touching it.
    script.onNextForm([](QDialog&) {});
    form.nextButton->click();
    // The boxes now agree with the stored keys, so the count of messages stays where it was and
    // the groups open directly.
    EXPECT_EQ(script.messages().size(), messages);
    EXPECT_EQ(script.formsShown(), (QStringList{"GroupSelectionForm", "GroupSelectionForm"}));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

TEST_F(SelectionFormsTest, WithoutTheCourseItemTheCourseKeyIsOffAndDisabled) {
    sql::exec(company.db(), "UPDATE 入力可・不可テーブル SET コース = 0");
    // The bits 10001 tick the employee class and the course, so the record holds a key that the
    // company no longer offers.
    storeKeys(company.db(), kSelectionDate, KeyMask::fromBits(0b10001));
    ui::ScriptedHandler script;
    GroupKeyForm form(SelectionGoal::PersonSelection, kSelectionDate);
    EXPECT_FALSE(form.keyBox(GroupKey::Course)->isEnabled());
    EXPECT_FALSE(form.keyBox(GroupKey::Course)->isChecked());
    // Opening the screen is enough to take the course out of the stored record: 10001 becomes
    // 10000 with no button pressed and no message.
    EXPECT_EQ(storedKeys(company.db(), kSelectionDate)->digits(), "10000");
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SelectionFormsTest, GroupSelectionHandsTheChosenGroupToThePersonSelection) {
    // The group screen splits the employees by the stored keys, so they are laid before it is
    // built.
    storeKeys(company.db(), kSelectionDate, KeyMask::fromBits(0b10000));
    ui::ScriptedHandler script;
    GroupSelectionForm form(SelectionGoal::PersonSelection, kSelectionDate);
    EXPECT_EQ(form.nextButton->text(), "次へ(&F)");
    // Column 0 is the number of employees in the group: 一郎 and 三郎 make 2, 二郎 alone makes 1.
    EXPECT_EQ(column(form.groupGrid, 0), (QStringList{"2", "1"}));
    EXPECT_EQ(column(form.groupGrid, 2), (QStringList{"正社員", "パート"}));
    EXPECT_EQ(form.groupGrid->model()->headerData(1, Qt::Horizontal).toString(), "社員区分Code");
    EXPECT_EQ(form.groupGrid->columnWidth(0), 60);

    QStringList listed;
    QString caption, count, chosen;
    // Runs inside the click on the group screen's button. The results go into the locals above and
    // are checked after both screens are done.
    script.onNextForm([&](QDialog& d) {
        auto& persons = static_cast<PersonSelectionForm&>(d);
        listed = column(persons.personGrid, 0);
        caption = persons.captionLabel->text();
        count = persons.countLabel->text();
        // Row 1 of the group is 000003, so a screen that took the first row instead would show up
        // in the code handed on.
        persons.personGrid->selectRow(1);
        persons.nextButton->click();
        chosen = persons.chosenCode();
    });
    form.groupGrid->selectRow(0);
    form.nextButton->click();
    // An ASSERT, because the next line reads the group and must not do so when none was chosen.
    ASSERT_TRUE(form.chosenGroup());
    EXPECT_EQ(form.chosenGroup()->caption, "■正社員");
    EXPECT_EQ(listed, (QStringList{"000001", "000003"}));
    EXPECT_EQ(caption, "■正社員");
    EXPECT_EQ(count, "2 人");
    // The code arrives through the opener set in SetUp, which shows that the person screen asked
    // for the wage screen of the selected row.
    EXPECT_EQ(opened, QStringList{"000003"});
    EXPECT_EQ(chosen, "000003");
}

TEST_F(SelectionFormsTest, AnEmptySnapshotIsToldTwiceAndTheNextButtonRefuses) {
    // The transfers and headers remain; emptying this snapshot table alone leaves the screen
    // without groups.
    sql::exec(company.db(), "DELETE FROM IdoChuusyutsuMax2");
    storeKeys(company.db(), kSelectionDate, KeyMask::fromBits(0b10000));
    ui::ScriptedHandler script;
    GroupSelectionForm form(SelectionGoal::PersonSelection, kSelectionDate);
    // Both messages come from building the form; the button then repeats the second one and opens
    // nothing.
    EXPECT_EQ(script.texts(), (QStringList{"該当データはありません。", "該当する社員データはありません。"}));
    form.nextButton->click();
    EXPECT_EQ(script.last().text, "該当する社員データはありません。");
    EXPECT_TRUE(script.formsShown().isEmpty());
}

TEST_F(SelectionFormsTest, GroupWageListPreviewsTheReportOfTheGroup) {
    storeKeys(company.db(), kSelectionDate, KeyMask::fromBits(0b10000));
    // The report prints the company name held by the main window, so it is set before the preview
    // is built; Label47 checks it.
    mainWindow::setCompanyName("テスト会社");
    ui::ScriptedHandler script;
    GroupSelectionForm form(SelectionGoal::WageList, kSelectionDate);
    EXPECT_EQ(form.nextButton->text(), "Report(&R)");
    report::Document doc;
    // The document is copied out of the preview while the dialog is open, so its texts can be
    // checked afterwards.
    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    // No row is selected by the test, and the report covers 正社員, the group on the first row.
    form.nextButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{"report::PreviewDialog"});
    // Text1 appears once for each employee listed, while the heading labels below appear once in
    // the whole report.
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"000001", "000003"}));
    EXPECT_EQ(doc.texts("Label2"), QStringList{"■正社員"});
    EXPECT_EQ(doc.texts("Label47"), QStringList{"テスト会社"});
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(SelectionFormsTest, PatternIsConfirmedBeforeItsPersonsAreListed) {
    ui::ScriptedHandler script;
    PayPatternSelectionForm form(SelectionGoal::PersonSelection, kSelectionDate);
    EXPECT_EQ(form.patternList->count(), 2);
    // Nothing is chosen at the opening, so the first press is refused instead of taking the first
    // pattern.
    EXPECT_EQ(form.patternList->currentRow(), -1);
    form.nextButton->click();
    EXPECT_EQ(script.last().text, "基本給パターンを指定してください。");
    EXPECT_EQ(script.last().title, "基本給パターン指定の確認");

    // Row 1 is pattern 02, 管理職. The No that follows leaves the form without a chosen pattern,
    // though the line stays selected.
    form.patternList->setCurrentRow(1);
    script.answerNo();
    form.nextButton->click();
    EXPECT_EQ(script.last().text, "『管理職』を指定します。");
    EXPECT_FALSE(form.chosenPattern());

    QStringList listed;
    QString caption;
    script.answerYes();
    script.onNextForm([&](QDialog& d) {
        auto& persons = static_cast<PersonSelectionForm&>(d);
        listed = column(persons.personGrid, 0);
        caption = persons.captionLabel->text();
    });
    form.nextButton->click();
    // value_or() turns a missing choice into an empty pattern, so the test fails on the comparison
    // instead of reading an empty optional.
    EXPECT_EQ(form.chosenPattern().value_or(PayPattern{}), (PayPattern{"02", "管理職"}));
    // 000001 is the one employee whose decision uses pattern 02; 000003 has 01 and 二郎 has none.
    EXPECT_EQ(listed, QStringList{"000001"});
    EXPECT_EQ(caption, "管理職");
}

TEST_F(SelectionFormsTest, PatternListTakesNoLineAsChosenUntilTheUserChoosesOne) {
    ui::ScriptedHandler script;
    PayPatternSelectionForm form(SelectionGoal::PersonSelection, kSelectionDate);
    form.show();
    // The focus moves as it does for a user only in an active window, and the ASSERT below stops
    // the test if the list did not get it.
    QApplication::setActiveWindow(&form);
    // Qt can make the first line of a list current when the list gains the focus. The refusal
    // below shows that such a line does not count as the user's choice.
    form.patternList->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), form.patternList);
    // A real mouse click can move the focus to the button, which click() would not do; hence the
    // list is given the focus again before each key.
    QTest::mouseClick(form.nextButton, Qt::LeftButton);
    EXPECT_EQ(script.last().text, "基本給パターンを指定してください。");
    // The first Down chooses the first line, the next one moves the choice on.
    form.patternList->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.patternList, Qt::Key_Down);
    // The No keeps the form open with 標準 still current, so the next Down starts from the first
    // line and reaches 管理職.
    script.answerNo();
    QTest::mouseClick(form.nextButton, Qt::LeftButton);
    EXPECT_EQ(script.last().text, "『標準』を指定します。");
    form.patternList->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.patternList, Qt::Key_Down);
    script.answerNo();
    QTest::mouseClick(form.nextButton, Qt::LeftButton);
    EXPECT_EQ(script.last().text, "『管理職』を指定します。");
}

TEST_F(SelectionFormsTest, PersonSelectionWithNobodyRefusesTheNextButton) {
    ui::ScriptedHandler script;
    // No decision uses pattern 99, so the list is empty from the start and the button has nobody
    // to hand on.
    PersonSelectionForm form(PayPattern{"99", "なし"}, kSelectionDate);
    EXPECT_EQ(form.countLabel->text(), "0 人");
    form.nextButton->click();
    EXPECT_EQ(script.last().text, "該当する社員データはありません。");
    EXPECT_EQ(script.last().title, "検索結果");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SelectionFormsTest, MenuButtonsOpenTheRoadWithItsListMode) {
    ui::ScriptedHandler script;
    PerPersonMenuForm menu;
    EXPECT_TRUE(menu.processingOptions[PerPersonMenuForm::Normal]->isChecked());
    // Makes sure that the reference date has no key record yet, so the record found at the end
    // must come from the key screen opened below.
    ASSERT_FALSE(storedKeys(company.db(), kSelectionDate));
    // Each road is tried in both modes: the list buttons must pass on the goal of the wage list,
    // the others that of the person selection.
    const struct {
        QToolButton* button;
        bool list;
        const char* form;
    } cases[] = {{menu.groupListButton, true, "GroupKeyForm"},
                 {menu.groupButton, false, "GroupKeyForm"},
                 {menu.patternListButton, true, "PayPatternSelectionForm"},
                 {menu.patternButton, false, "PayPatternSelectionForm"}};
    for (const auto& c : cases) {
        QString nextCaption;
        std::optional<SelectionGoal> goal;
        script.onNextForm([&](QDialog& d) {
            nextCaption = d.findChild<QPushButton*>("Command1")->text();
            // qobject_cast gives null for a form of another class, so just the cast that matches
            // the opened screen sets the goal. If neither matched, the goal would stay empty and
            // the comparison below would fail.
            if (auto* keys = qobject_cast<GroupKeyForm*>(&d)) goal = keys->goal();
            if (auto* patterns = qobject_cast<PayPatternSelectionForm*>(&d)) goal = patterns->goal();
        });
        c.button->click();
        EXPECT_EQ(goal, c.list ? SelectionGoal::WageList : SelectionGoal::PersonSelection);
        EXPECT_EQ(script.formsShown().last(), c.form);
        // The key screen leads to the group screen in both modes, so its caption does not change.
        // The pattern screen goes straight to the report in list mode and says so on its button.
        EXPECT_EQ(nextCaption, c.form == QString("GroupKeyForm") ? "次へ(&F)" : (c.list ? "Report(&R)" : "次へ(&F)"));
    }
    // The key screen was opened at the menu's reference date.
    EXPECT_EQ(storedKeys(company.db(), kSelectionDate), KeyMask());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

TEST_F(SelectionFormsTest, MenuListOfAllEmployeesToldOfPersonsWithoutData) {
    // 四郎 is added after SetUp has filled the snapshot tables and they are not refreshed here, yet
    // the list names him at the end. He has no decision either, which makes him the second
    // employee without data.
    person(company.db(), "000004", "四郎");
    fixtures::addTransfer(company.db(), {.code = "000004", .date = "2023-04-01"});
    sql::exec(company.db(), "INSERT INTO IdoChuusyutsuNen (社員Code, 年齢, 勤続年数) VALUES ('000004', 40, 10)");
    ui::ScriptedHandler script;
    PerPersonMenuForm menu;
    report::Document doc;
    script.answerNo();  // 二郎 has no data; no further notice (四郎)
    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    // Held in an optional so that the watch can be ended by reset() before the second run, which
    // is not part of this check.
    std::optional<fixtures::StatementsWithoutTheHourglass> unwatched(std::in_place, company.db());
    menu.allListButton->click();
    // Expects no statement without the hourglass; mid(0, 3) merely keeps the output of a failure
    // down to the first three.
    EXPECT_EQ(unwatched->statements().mid(0, 3), QStringList{}) << "the list's queries run without the hourglass";
    unwatched.reset();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.messages()[0].text,
              "二郎の賃金データがありません。金額を0円で表示します。\n以後、他に該当者がいる場合にこのメッセージを出しますか？");
    EXPECT_EQ(script.messages()[0].title, "メッセージの省略");
    EXPECT_EQ(script.messages()[0].icon, ui::Icon::Information);
    // The No silences the notice and not the rows: both employees without data are still listed.
    EXPECT_EQ(doc.texts("Text1"), (QStringList{"000001", "000002", "000003", "000004"}));
    EXPECT_EQ(doc.texts("Label2"), QStringList{"■全対象者一括"});
    // The hourglass over the whole program from the key, the arrow only for the notice, and the
    // hourglass again from the answer until the preview's pages are painted.
    EXPECT_EQ(script.pointerTrace(),
              (QStringList{"hourglass", "arrow", "message", "hourglass", "form report::PreviewDialog", "arrow"}));
    // Yes asks again for the next one.
    script.clear();
    // Two answers are needed, one for 二郎 and one for 四郎, since a Yes to the first lets the second
    // notice come.
    script.answerYes();
    script.answerYes();
    script.onNextForm([](QDialog&) {});
    menu.allListButton->click();
    EXPECT_EQ(script.messages().size(), 2u);
}

TEST_F(SelectionFormsTest, ClosingTheMenuOffersTheCleanUp) {
    const QSqlDatabase db = company.db();
    // With the two headers from SetUp this makes three, none of which has basic pay, so the
    // clean-up can remove each of them. It also shows that the clean-up is not limited to the
    // reference date.
    header(db, "000002", "2024-03-01", "01");  // a header without basic pay
    mainWindow::setReferenceCaption("個人別賃金決定基準日: 2024年4月1日");
    {
        ui::ScriptedHandler script;
        PerPersonMenuForm menu;
        menu.show();
        script.answerNo();
        // The question comes up during the close, so its answer is laid before. After the No the
        // three headers stay.
        menu.close();  // the close box keeps the caption
        EXPECT_EQ(script.last().text, cleanupQuestion());
        EXPECT_EQ(script.last().title, "不要データチェック自動削除");
        EXPECT_EQ(script.last().defaultButton, ui::Answer::No);
        EXPECT_EQ(script.last().icon, ui::Icon::None);
        EXPECT_EQ(fixtures::count(db, "C修正基本給"), 3);
        EXPECT_EQ(mainWindow::referenceCaption(), "個人別賃金決定基準日: 2024年4月1日");
    }
    {
        ui::ScriptedHandler script;
        PerPersonMenuForm menu;
        menu.show();
        script.answerYes();
        // The return button clears the caption of the main window, which the close box in the
        // block above did not do.
        menu.returnButton->click();
        EXPECT_EQ(mainWindow::referenceCaption(), "");
        EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code FROM C修正基本給 ORDER BY 社員Code"), QStringList{});
        EXPECT_FALSE(menu.isVisible());
    }
    {
        // A failure is told as undone, and the menu still closes.
        header(db, "000002", "2024-03-01", "01");
        // The trigger makes SQLite refuse the delete, which brings the failure about inside the
        // clean-up itself.
        sql::exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON C修正基本給 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        ui::ScriptedHandler script;
        PerPersonMenuForm menu;
        fixtures::showActive(menu);
        script.answerYes();
        menu.returnButton->click();
        EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。\n\n"));
        // Told with the ordinary pointer: the deletion's hourglass is gone.
        EXPECT_TRUE(script.shownUnderTheHourglass().isEmpty()) << script.shownUnderTheHourglass().join(" / ").toStdString();
        // The header is still there, so nothing of the failed deletion was kept.
        EXPECT_EQ(fixtures::count(db, "C修正基本給"), 1);
        EXPECT_FALSE(menu.isVisible());
    }
}

// 個人別不要データ削除 asks what it does, deletes while the menu stays open and tells how many
// employee-and-date pairs went, or that there were none.
TEST_F(SelectionFormsTest, TheDeletionButtonSaysWhatItDidAndKeepsTheMenu) {
    const QSqlDatabase db = company.db();
    header(db, "000002", "2024-03-01", "01");  // with the two decisions of the date: three without basic pay
    ui::ScriptedHandler script;
    PerPersonMenuForm menu;
    fixtures::showActive(menu);
    script.answerNo();
    menu.cleanupButton->click();
    // After a No there is just the question: no result is told and the three headers remain.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "「はい」は不要データの有無を確認してから、このメニューに戻ります。\n"
                                  "不要データが存在したら自動的に削除します。\n"
                                  "データ量が多い場合は、処理に時間がかかります。\n"
                                  "　\n"
                                  "★注意★現在賃金設計中のデータがある場合は「いいえ」を選択してください");
    EXPECT_EQ(script.last().title, "個人別不要データ削除");
    EXPECT_EQ(script.last().defaultButton, ui::Answer::No);
    EXPECT_EQ(fixtures::count(db, "C修正基本給"), 3);
    EXPECT_TRUE(menu.isVisible());

    script.clear();
    script.answerYes();
    menu.cleanupButton->click();
    // The question and then the result, so a Yes is followed by exactly one further message.
    ASSERT_EQ(script.messages().size(), 2u) << script.texts().join(" / ").toStdString();
    // The three pairs are 000001 and 000003 at 2024-04-01 and 000002 at 2024-03-01.
    EXPECT_EQ(script.last().text, "不要データを削除しました。（3件：社員ごとの基準日の数）");
    EXPECT_EQ(script.last().title, "個人別不要データ削除");
    EXPECT_EQ(script.last().icon, ui::Icon::Information);
    EXPECT_TRUE(script.shownUnderTheHourglass().isEmpty()) << script.shownUnderTheHourglass().join(" / ").toStdString();
    EXPECT_EQ(fixtures::count(db, "C修正基本給"), 0);
    EXPECT_TRUE(menu.isVisible());

    script.clear();
    script.answerYes();
    menu.cleanupButton->click();
    // Index 1 is the message after the question. The first run left nothing to delete, so the
    // second tells that instead of a count of 0.
    EXPECT_EQ(script.texts().value(1), "不要データはありませんでした。");
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(" / ").toStdString();

    // Leaving still asks the clean-up's own question.
    script.clear();
    script.answerNo();
    menu.close();
    // The menu asks on leaving even though the button has already cleaned up.
    EXPECT_EQ(script.texts(), QStringList{cleanupQuestion()});
}

TEST_F(SelectionFormsTest, AListThatCannotBeBuiltIsReportedAndNotShown) {
    // Takes away the table that holds the decisions, so the list fails while it is being built,
    // before there is a preview to show.
    sql::exec(company.db(), "ALTER TABLE C修正基本給 RENAME TO 控え");
    ui::ScriptedHandler script;
    PerPersonMenuForm menu;
    menu.allListButton->click();
    EXPECT_TRUE(script.formsShown().isEmpty());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    // The message carries the cause in its details, where the missing table is named.
    EXPECT_TRUE(script.last().details.contains("C修正基本給")) << script.last().details.toStdString();
}
