// The design menu, the grade-table selectors and editors and the age and service screen,
// driven through their buttons.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/design/screens/ageServiceTableForm.h"
#include "wage/design/screens/designChangeMenu.h"
#include "wage/design/designData.h"
#include "wage/design/screens/gradeTableEditor.h"
#include "wage/design/screens/gradeTableSelector.h"
#include "wage/intake/wageState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace designdata;
using namespace wage::design;
using wage::WorkMode;

namespace {

// Drives the design menu and the screens behind it against a temporary company database, with
// scripted answers in place of a user. The menu takes its date and mode from the shared work
// state, so work() has to run before it is built; the other screens receive theirs as arguments.
// Rows for the earlier or current design go in first, then a screen opens, which may carry a
// design forward to the reference date, and the tests compare boxes, messages and stored rows. The
// three constants are the grade-table kinds, whose editors share one class but differ in columns
// and in how steps are stored.
const auto kType1 = GradeTableType::PayStepsNoEvaluation;
const auto kType2 = GradeTableType::PayStepsCumulativeEvaluation;
const auto kType3 = GradeTableType::EvaluationPitch;

// The reference date the screens work at.
const QDate kDesignDate(2019, 4, 1);

// The reference date of the addition-and-change work, as the menu reads it.
void work(const QDate& date) {
    // This state is global and outlives a test, so a test that opens the menu sets it anew before
    // constructing the menu.
    wage::work().mode = WorkMode::AddChange;
    wage::work().referenceDate = date;
}

// The item a selector of the type chose.
wage::PayTableChoice chosen(GradeTableType type) { return {QStringLiteral("02"), QStringLiteral("職能給"), type}; }

void select(QListWidget* list, const QString& text) {
    // The match must be exact and single. A failed ASSERT leaves only this helper, not the calling
    // test, which then goes on with the old selection.
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << qPrintable(text);
    list->setCurrentItem(found.first());
}

// Gives one row of the editor as it reads from left to right: grade, lower limit, first step,
// standard step, upper limit, added steps, final step. The expected lists in the tests follow this
// order.
QStringList grid(const GradeTableEditor& e, int row) {
    return {e.gradeLabels[row]->text(), e.lowerEdits[row]->text(),  e.firstStepLabels[row]->text(),
            e.standardStepLabels[row]->text(), e.upperEdits[row]->text(), e.addedEdits[row]->text(),
            e.finalStepLabels[row]->text()};
}

// What an emptied box holds after it took the focus and the keys were typed into it ("^V": a
// paste by Ctrl+V).
QString typedInto(QLineEdit* box, const QString& typed) {
    box->clear();
    box->setFocus();
    // The focus change is delivered before typing, so anything the box does on gaining focus has
    // already happened when the keys arrive. For "^V" the caller must have filled the clipboard
    // beforehand.
    QApplication::processEvents();
    if (typed == "^V") QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else QTest::keyClicks(box, typed);
    return box->text();
}

}  // namespace

TEST(DesignChangeMenu, OpeningGivesTheDateItsSettingsAndAnOptionStoresAtOnce) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // The only settings are dated 2018-04-01, earlier than the work date. Opening the menu is what
    // creates the rows dated 2019-10-01 checked below, with the same unit 2 and lower rule 1.
    addSettings(db, "2018-04-01", "2", "1");
    work(QDate(2019, 10, 1));
    // Set so that the return button has a caption to clear; the test checks at the end that it is
    // empty.
    mainWindow::setReferenceCaption("追加変更基準日: 2019年10月1日");
    ui::ScriptedHandler script;
    DesignChangeMenu menu;
    EXPECT_EQ(menu.windowTitle(), "賃金設計追加変更メニュー");
    EXPECT_EQ(menu.objectName(), "frmMenuCSekkeitsuika");
    EXPECT_EQ(dump(db, "C2014Tani", "基準日 = '2019-10-01'"), QStringList{"2|2019-10-01"});
    EXPECT_TRUE(menu.unitOptions[2]->isChecked());
    EXPECT_TRUE(menu.lowerRuleOptions[1]->isChecked());

    menu.unitOptions[2]->click();  // the stored one: nothing
    EXPECT_TRUE(script.messages().empty());
    menu.unitOptions[3]->click();
    menu.lowerRuleOptions[0]->click();
    // Three clicks give two messages: the option already stored is passed over, while unit 2 to 3
    // and rule 1 to 0 are each written and confirmed at once.
    EXPECT_EQ(script.texts(), (QStringList{"設定を変更しました。", "設定を変更しました。"}));
    EXPECT_EQ(script.last().title, "設定変更");
    EXPECT_EQ(dump(db, "C2014Tani", "基準日 = '2019-10-01'"), QStringList{"3|2019-10-01"});
    EXPECT_EQ(dump(db, "C2014Kagen", "基準日 = '2019-10-01'"), QStringList{"0|2019-10-01"});

    menu.returnButton->click();
    EXPECT_EQ(mainWindow::referenceCaption(), "");
    EXPECT_EQ(menu.result(), QDialog::Rejected);
}

TEST(DesignChangeMenu, ButtonsOpenTheSelectorsTheAgeServiceScreenAndTheAllowanceScreens) {
    fixtures::TempCompany company;
    work(QDate(2019, 4, 1));
    ui::ScriptedHandler script;
    QStringList names;
    int backToTheMenu = 0;
    // One handler is queued for each form to come, taken in order: three grade-table selectors and
    // four other screens make seven.
    for (int i = 0; i < 7; ++i)
        script.onNextForm([&](QDialog& d) {
            names << d.objectName() + ":" + d.windowTitle();
            // The comparison adds 1 for a button with the return text, so the total counts the
            // screens that lead back to this menu.
            for (const QPushButton* b : d.findChildren<QPushButton*>()) backToTheMenu += b->text() == "追加変更画面へ戻る(&B)";
        });
    DesignChangeMenu menu;
    for (QToolButton* b : menu.gradeTableButtons) b->click();
    menu.ageServiceButton->click();
    menu.usageCountButton->click();
    menu.allowanceSettingsButton->click();
    menu.allowanceDesignButton->click();
    EXPECT_EQ(names, (QStringList{"frmCSEToukyuu1sekkei:等級別1指定", "frmCSEToukyuu2sekkei:等級別2指定",
                                  "frmCSEToukyuu3sekkei:等級別3指定", "frmCSENenKinsekkei:年齢別・勤続年数別指定",
                                  "frmCSENinzuu:賃金表利用者数", "frmCSETeatesettei:諸手当表設定",
                                  "frmCSETeatesekkei:手当設計指定"}));
    // The screens are handed the menu's work: the selectors, the age and service screen and the
    // allowance choice lead back to it.
    EXPECT_EQ(backToTheMenu, 5);
    // The catalogue belongs to a later area: until it is there the menu says so.
    menu.catalogueButton->click();
    EXPECT_EQ(script.last().text, "「賃金表表示・印刷」はこの版ではまだ利用できません。");
}

TEST(GradeTableSelector, ListsTheItemsInUseOfItsKindAndChecksTheChoice) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // The items go in out of order and with keys of different length. The list expects 2 before
    // 10, a numeric order; as text "10" would come first. Item 3 is out of use and item 4 is of
    // another kind, so neither is listed.
    addItem(db, "10", "役割給", "20");
    addItem(db, "2", "職能給", "20");
    addItem(db, "3", "使わない", "20", false);
    addItem(db, "4", "成果給", "21");
    addPayRow(db, kType1, "2", "2018-04-01");   // designed before the date
    addPayRow(db, kType1, "10", "2020-04-01");  // designed only after it
    ui::ScriptedHandler script;
    GradeTableSelector selector(kType1, kDesignDate, WorkMode::AddChange);
    EXPECT_EQ(selector.returnButton->text(), "追加変更画面へ戻る(&B)");
    QStringList listed;
    for (int i = 0; i < selector.itemList->count(); ++i) listed << selector.itemList->item(i)->text();
    EXPECT_EQ(listed, (QStringList{"職能給", "役割給"}));

    selector.designButton->click();
    selector.tableButton->click();
    EXPECT_EQ(script.texts(), (QStringList{"設計する基本給表を指定してください。", "表示する基本給表を指定してください。"}));
    EXPECT_EQ(script.last().title, "基本給表指定の確認");

    script.clear();
    select(selector.itemList, "役割給");
    selector.designButton->click();
    selector.tableButton->click();
    // The only version of 役割給 is dated 2020-04-01, after the reference date, so it counts neither
    // as a design to carry forward nor as a table to print.
    EXPECT_EQ(script.texts(), (QStringList{"『役割給』は未設計です。", "データが未作成です。"}));
    EXPECT_EQ(script.messages()[0].title, "未設計の確認");
    EXPECT_EQ(script.messages()[1].title, "データ未作成");

    // Designed before the date: the design opens; the printable table needs a version at the date.
    script.clear();
    select(selector.itemList, "職能給");
    QString opened;
    // Queued before the click, because the editor opens and is handled while the click is still
    // running.
    script.onNextForm([&](QDialog& d) { opened = d.objectName(); });
    selector.designButton->click();
    EXPECT_EQ(script.texts().first(), "『職能給』を指定します。");
    EXPECT_EQ(opened, "frmCSEkihonToukyuu1E");
    EXPECT_EQ(selector.chosenTable().key, "2");
    EXPECT_EQ(selector.chosenTable().type, kType1);
    selector.tableButton->click();
    EXPECT_EQ(script.texts().last(), "データが未作成です。");

    // With a version dated exactly at the reference date, the same button that just refused now
    // goes on to print.
    addPayRow(db, kType1, "2", "2019-04-01");
    bool printed = false;
    // This opener takes the place of the print screen. It receives the selector's choice wrapped
    // in a QVariant, and the title shows that the right item was passed on.
    navigation::setOpener(navigation::Screen::GradeTablePrint, [&](QWidget*, const QVariant& table) {
        printed = table.value<wage::PayTableChoice>().title == "職能給";
    });
    selector.tableButton->click();
    EXPECT_TRUE(printed);
}

TEST(GradeTableEditor, OpeningCarriesTheDesignForwardAndFillsTheGridWithProposedLimits) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addHeader(db, kType1, {.date = "2018-04-01", .firstStep = "1"});
    addGrade(db, kType1, {.date = "2018-04-01", .grade = "10", .years = "4"});
    addGrade(db, kType1, {.date = "2018-04-01", .grade = "9", .years = "4", .upper = "12", .added = "3"});
    ui::ScriptedHandler script;
    {
        GradeTableEditor editor(chosen(kType1), kDesignDate, WorkMode::AddChange);
        EXPECT_EQ(editor.windowTitle(), "等級別　タイプ：評価無　「号俸」");
        EXPECT_EQ(editor.titleLabel->text(), "職能給");
        // The standard step is the first step plus the years, 1 + 4 = 5, and the final step is the
        // upper limit plus the added steps, 12 + 3 = 15. Grade 9 comes before 10 because grades
        // sort as numbers.
        EXPECT_EQ(grid(editor, 0), (QStringList{"9", "1", "1", "5", "12", "3", "15"}));
        // This grade has no stored upper limit, so the standard step 5 is proposed with 0 added
        // steps, which makes the final step 5 as well.
        EXPECT_EQ(grid(editor, 1), (QStringList{"10", "1", "1", "5", "5", "0", "5"}));
        EXPECT_EQ(editor.gradeLabels[2]->text(), "");
        // The editor is not shown in this test, so isVisible() would be false for every box;
        // isHidden() tells whether this one was hidden on its own account.
        EXPECT_TRUE(editor.upperEdits[2]->isHidden());
        EXPECT_EQ(editor.evaluationFrame, nullptr);
        EXPECT_FALSE(editor.profileButton->isHidden());
        editor.closeButton->click();
    }
    EXPECT_TRUE(script.messages().empty());
    // Closing at once keeps the copies.
    EXPECT_EQ(rowsOf(db, tablesOf(kType1).grades, "等級, 号俸上限"), (QStringList{"9|12", "10|null"}));
    EXPECT_EQ(rowsOf(db, tablesOf(kType1).header, "初号号俸").size(), 1);
}

TEST(GradeTableEditor, CumulativeTypeShowsItsStagesAndEightGradesHideTheProfile) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addHeader(db, kType2, {.firstStep = "1", .standardSteps = 2, .stageSet = "11"});
    // Eight grades are enough to hide the profile button, which the two grades of the test before
    // leave in place.
    for (int g = 1; g <= 8; ++g) addGrade(db, kType2, {.grade = QString::number(g), .years = "4"});
    addStage(db, "02", "2019-04-01", "A", 3);
    addStage(db, "02", "2019-04-01", "B", 2);
    ui::ScriptedHandler script;
    GradeTableEditor editor(chosen(kType2), kDesignDate, WorkMode::AddChange);
    EXPECT_EQ(editor.windowTitle(), "等級別　タイプ：評価累積　「号俸」");
    // With two standard steps a year, the standard step is 1 + 4 × 2 = 9. No upper limit is
    // stored, so 9 is proposed there too.
    EXPECT_EQ(grid(editor, 0), (QStringList{"1", "1", "1", "9", "9", "0", "9"}));
    ASSERT_NE(editor.evaluationFrame, nullptr);
    EXPECT_EQ(editor.stageSetCombo->currentText(), "A～C（3段階）");  // a set every company holds
    EXPECT_FALSE(editor.stageSetCombo->isEnabled());  // the stage set belongs to the design
    EXPECT_EQ(editor.standardStepsEdit->text(), "2");
    EXPECT_EQ(editor.stageNameLabels[1]->text(), "B");
    EXPECT_EQ(editor.stageEdits[1]->text(), "2");
    EXPECT_FALSE(editor.stageEdits[1]->isHidden());
    // Only two stages, A and B, were stored for the design, so the third box stays hidden although
    // the set's name speaks of three.
    EXPECT_TRUE(editor.stageEdits[2]->isHidden());
    EXPECT_TRUE(editor.profileButton->isHidden());
    EXPECT_TRUE(script.messages().empty());
}

TEST(GradeTableEditor, BoxesAreCheckedAgainstTheirOwnRowAndNormalised) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addHeader(db, kType1, {.firstStep = "1"});
    addGrade(db, kType1, {.grade = "1", .years = "10"});
    addGrade(db, kType1, {.grade = "2", .years = "4", .upper = "950"});
    ui::ScriptedHandler script;
    GradeTableEditor editor(chosen(kType1), kDesignDate, WorkMode::AddChange);
    editor.upperEdits[0]->setText("10");
    // The upper limit may not lie below the row's own standard step. Row 0 has 1 + 10 = 11, so 10
    // is refused; row 1 has 1 + 4 = 5, and the same 10 passes.
    EXPECT_FALSE(editor.acceptUpper(0));
    editor.upperEdits[1]->setText("10");
    EXPECT_TRUE(editor.acceptUpper(1));
    editor.addedEdits[1]->setText("50");
    editor.upperEdits[1]->setText("950");
    // The final step may not pass 999. With an upper limit of 950 there is room for 999 - 950 =
    // 49, so 50 is refused and the message names 49.
    EXPECT_FALSE(editor.acceptAdded(1));
    editor.lowerEdits[0]->setText("-05");
    EXPECT_TRUE(editor.acceptLower(0));
    EXPECT_EQ(script.texts(), (QStringList{"11以上を入力してください。", "49以下を入力してください。"}));
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    // Accepting a limit rewrites it as a plain number: the leading zero goes and the sign stays.
    EXPECT_EQ(editor.lowerEdits[0]->text(), "-5");
    // The final steps follow every accepted upper limit or added steps, on every row.
    editor.addedEdits[1]->setText("049");
    EXPECT_TRUE(editor.acceptAdded(1));
    EXPECT_EQ(editor.addedEdits[1]->text(), "49");
    EXPECT_EQ(editor.finalStepLabels[1]->text(), "999");
}

TEST(GradeTableEditor, EachColumnTakesTheCharactersOfItsFilterAndEveryColumnAPaste) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addHeader(db, kType3, {.firstStep = "1", .scale = "6", .standardLetter = "B"});
    addGrade(db, kType3, {.grade = "1"});
    ui::ScriptedHandler script;
    GradeTableEditor editor(chosen(kType3), kDesignDate, WorkMode::AddChange);
    editor.show();
    const std::pair<QLineEdit*, const char*> boxes[] = {
        {editor.lowerEdits[0], "-12"}, {editor.upperEdits[0], "123"}, {editor.addedEdits[0], "12"}, {editor.pitchEdits[0], "12.5"}};
    const char* const expected[] = {"-12", "123", "12", "125"};
    for (int i = 0; i < 4; ++i) {
        // The boxes already hold stored or proposed values, and with a limit on the length the
        // typed keys would not fit without clearing first.
        boxes[i].first->clear();
        boxes[i].first->setFocus();
        // The extra keys try a letter, a blank, a minus and a comma on each box. The lower limit
        // would take the last three, but "-12" has already used up its three characters.
        QTest::keyClicks(boxes[i].first, QString::fromUtf8(boxes[i].second) + "a -,");
        EXPECT_EQ(boxes[i].first->text(), QString::fromUtf8(expected[i])) << i;
    }
    QTest::keyClicks(editor.upperEdits[0], "4");  // at most three characters
    EXPECT_EQ(editor.upperEdits[0]->text(), "123");

    // The lower limit takes every character up to "-", the other columns digits only; Ctrl+V
    // pastes into every column, as the menu's paste does.
    QApplication::setActiveWindow(&editor);
    QApplication::clipboard()->setText("77");
    const struct Case {
        // "1.x" keeps only "1" in the lower limit, because the full stop comes right after the
        // minus sign in character order and so lies just outside the accepted range.
        QLineEdit* box;
        QString typed, held;  // "^V": a paste by Ctrl+V
    } cases[] = {{editor.lowerEdits[0], " +", " +"},    {editor.lowerEdits[0], "(),", "(),"},
                 {editor.lowerEdits[0], "1.x", "1"},    {editor.lowerEdits[0], "^V", "77"},
                 {editor.upperEdits[0], "1 +", "1"},    {editor.upperEdits[0], "^V", "77"},
                 {editor.addedEdits[0], "-2", "2"},     {editor.addedEdits[0], "^V", "77"},
                 {editor.pitchEdits[0], "^V", "77"}};
    for (const Case& c : cases)
        EXPECT_EQ(typedInto(c.box, c.typed), c.held)
            << c.box->objectName().toStdString() << " " << c.typed.toStdString();
}

// The pay-step types' lower limit takes the digits and the minus sign and no other character;
// Ctrl+V pastes there and in their other columns.
TEST(GradeTableEditor, ThePayStepTypesLowerLimitTakesOnlyDigitsAndTheMinusSign) {
    for (const GradeTableType type : {kType1, kType2}) {
        // Each kind gets its own company, so the rows of one round cannot show up in the next.
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        addHeader(db, type, {.firstStep = "1"});
        addGrade(db, type, {.grade = "1"});
        ui::ScriptedHandler script;
        GradeTableEditor editor(chosen(type), kDesignDate, WorkMode::AddChange);
        editor.show();
        QApplication::setActiveWindow(&editor);
        QApplication::clipboard()->setText("77");
        // The same keys that the evaluation-pitch kind keeps in its lower limit are dropped here:
        // "- 1" loses its blank and "+(1)," is left with the digit alone.
        const struct Case {
            QLineEdit* box;
            QString typed, held;  // "^V": a paste by Ctrl+V
        } cases[] = {{editor.lowerEdits[0], "- 1", "-1"}, {editor.lowerEdits[0], "+(1),", "1"},
                     {editor.lowerEdits[0], "1.x", "1"},  {editor.lowerEdits[0], "^V", "77"},
                     {editor.upperEdits[0], "1 -", "1"},  {editor.addedEdits[0], "^V", "77"}};
        for (const Case& c : cases)
            EXPECT_EQ(typedInto(c.box, c.typed), c.held)
                << int(type) << " " << c.box->objectName().toStdString() << " " << c.typed.toStdString();
    }
}

// A drop is answered as the box's keys take its characters, in every box whose keys take only
// some (the limits and the added steps of each kind, the pitch of the evaluation-pitch kind): a
// text with one the keys refuse, dropped from another program that proposes a move, is refused
// whole, the box as it was and the other program keeping it; what the keys take is dropped as a
// move, a full-width digit in its half-width form.
TEST(GradeTableEditor, ADropOfWhatTheKeysRefuseIsRefusedInEveryBoxThatFiltersItsKeys) {
    for (const GradeTableType type : {kType1, kType2, kType3}) {
        fixtures::TempCompany company;
        const QSqlDatabase db = company.db();
        // Scale and standard letter are filled in for the evaluation-pitch kind only, the one
        // whose design uses them here.
        addHeader(db, type, {.firstStep = "1", .scale = type == kType3 ? "6" : "", .standardLetter = type == kType3 ? "B" : ""});
        addGrade(db, type, {.grade = "1"});
        ui::ScriptedHandler script;
        GradeTableEditor editor(chosen(type), kDesignDate, WorkMode::AddChange);
        fixtures::showActive(editor);
        std::vector<QLineEdit*> boxes{editor.lowerEdits[0], editor.upperEdits[0], editor.addedEdits[0]};
        // The other two kinds show no pitch column, so their pitch box must not be touched.
        if (type == kType3) boxes.push_back(editor.pitchEdits[0]);
        const struct {
            QString dropped;
            Qt::DropAction answer;
            QString after;
        } drops[] = {{"X", Qt::IgnoreAction, "1"}, {"a", Qt::IgnoreAction, "1"}, {"2X", Qt::IgnoreAction, "1"},
                     {"２", Qt::MoveAction, "12"}};
        for (QLineEdit* box : boxes) {
            for (const auto& d : drops) {
                SCOPED_TRACE(QStringLiteral("type %1, %2, %3 dropped").arg(int(type)).arg(box->objectName(), d.dropped).toStdString());
                // Put back before each drop, since an accepted one leaves "12" behind.
                box->setText("1");
                box->repaint();  // the box places its text (aligned right) as it paints
                // setText leaves the cursor at the end, so its rectangle gives a point behind the
                // "1". The cursor then moves to the front, and the result "12" instead of "21"
                // proves that the text goes in where it was dropped.
                const QPoint end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();  // past the text
                box->setCursorPosition(0);
                fixtures::TextDrag drag(d.dropped);
                // The answer is checked twice, since the other program is told on entry whether a
                // drop is possible and again at the drop whether to give its text up.
                EXPECT_EQ(drag.enter(box, end), d.answer) << "as it comes in";
                EXPECT_EQ(drag.drop(box, end), d.answer) << "as it is dropped";
                EXPECT_EQ(box->text(), d.after);
            }
        }
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    }
}

TEST(GradeTableEditor, UpdateStoresEverythingThenSaysSoAndCloses) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "1", "0");
    addHeader(db, kType1, {.firstStep = "1"});
    addGrade(db, kType1, {.grade = "1", .years = "2", .raise = 2000, .first = 200000});
    ui::ScriptedHandler script;
    GradeTableEditor editor(chosen(kType1), kDesignDate, WorkMode::AddChange);
    editor.show();
    // A box left through help went unchecked: the update checks it and keeps the focus there.
    editor.upperEdits[0]->setText("2");
    editor.updateButton->click();
    // The standard step is 1 + 2 = 3, so an upper limit of 2 is too low. The text was set without
    // acceptUpper() being called, and the update button finds it.
    EXPECT_EQ(script.texts(), QStringList{"3以上を入力してください。"});
    EXPECT_TRUE(rowsOf(db, "C2014Toukyuu1", "金額").isEmpty());
    EXPECT_TRUE(editor.isVisible());

    script.clear();
    editor.lowerEdits[0]->setText("-1");
    editor.upperEdits[0]->setText("3");
    editor.addedEdits[0]->setText("2");
    editor.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"処理が終了しました。"});
    EXPECT_EQ(script.last().title, "処理終了確認");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    // The stored steps run from the lower limit -1 to the final step 3 + 2 = 5 and include 0,
    // which makes seven rows.
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu1", "号俸").size(), 7);
}

TEST(GradeTableEditor, ARefusedOrFailedUpdateChangesNothingAndKeepsTheEntries) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", QString());  // no lower-step rule at the date
    addHeader(db, kType1, {.firstStep = "1"});
    // Step 1 already pays 99,999,999, and one raise of 1 takes step 2 to 100,000,000, just over
    // the largest amount allowed.
    addGrade(db, kType1, {.grade = "1", .years = "1", .raise = 1, .first = 99999999});
    ui::ScriptedHandler script;
    GradeTableEditor editor(chosen(kType1), kDesignDate, WorkMode::AddChange);
    editor.show();
    editor.updateButton->click();
    // Without a lower-step rule the update fails as an error and is rolled back, with the title
    // 取消. The amount limit further down is an ordinary refusal with its own text and title.
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。\n\n"));
    EXPECT_EQ(script.last().title, "取消");

    // Supplies the missing rule, so the second attempt gets as far as the amounts.
    addSettings(db, "2019-04-01", QString(), "0");
    editor.updateButton->click();
    EXPECT_EQ(script.last().text, "1～99,999,999を入力してください。");
    EXPECT_EQ(script.last().title, "上限超過");
    EXPECT_TRUE(rowsOf(db, "C基本給等級別1", "金額").isEmpty());
    EXPECT_TRUE(editor.isVisible());
    // The proposed limit 1 + 1 = 2 is still in the box, so the user can go on from the same
    // entries after either failure.
    EXPECT_EQ(editor.upperEdits[0]->text(), "2");
}

TEST(GradeTableEditor, EvaluationPitchTypeShowsThePitchesAndStoresThemAsAmounts) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addSettings(db, "2019-04-01", "0", "0");
    addHeader(db, kType3, {.firstStep = "1", .scale = "6", .standardLetter = "B"});
    addGrade(db, kType3, {.grade = "1", .years = "5", .letterPitch = 1234567});
    addGrade(db, kType3, {.grade = "2", .years = "5", .first = 230000});
    addLetters(db, "02", "2019-04-01", {"A", "B", "C"});
    ui::ScriptedHandler script;
    GradeTableEditor editor(chosen(kType3), kDesignDate, WorkMode::AddChange);
    EXPECT_EQ(editor.objectName(), "frmCSEkihonToukyuu3E");
    EXPECT_EQ(editor.windowTitle(), "等級別　タイプ：評価洗替　「号俸」");
    // The standard step is 1 + 5 = 6; nothing is stored for the upper limit, so 6 is proposed and
    // the final step follows.
    EXPECT_EQ(grid(editor, 0), (QStringList{"1", "1", "1", "6", "6", "0", "6"}));
    EXPECT_EQ(editor.pitchEdits[0]->text(), "1,234,567");
    // Grade 2 has no stored pitch and shows an empty box, not 0, until the box is accepted.
    EXPECT_EQ(editor.pitchEdits[1]->text(), "");
    EXPECT_TRUE(editor.acceptPitch(1));  // an empty pitch is 0
    EXPECT_EQ(editor.pitchEdits[1]->text(), "0");
    editor.pitchEdits[0]->setText("1500");
    editor.show();
    editor.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"処理が終了しました。"});
    EXPECT_EQ(rowsOf(db, "C2014Toukyuu3_table2", "評価段階間ピッチ"), (QStringList{"1500", "0"}));
    // An amount is stored for every combination: 2 grades, steps 1 to 6, and the 3 letters A, B
    // and C, 36 rows in all.
    EXPECT_EQ(sql::scalar(db, "SELECT count(*) FROM C2014Toukyuu3").toInt(), 2 * 6 * 3);
}

TEST(AgeServiceTableForm, CreatesThePayTableOfTheChosenItemAndPrintsIt) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // 勤続給 is added first but has the higher key, so the list shows 年齢給 on top. 職能給 is a
    // grade-table item and does not belong on this screen, which leaves two.
    addItem(db, "3", "勤続給", "11");
    addItem(db, "1", "年齢給", "10");
    addItem(db, "2", "職能給", "20");
    addSettings(db, "2019-04-01", "1", "0");
    sql::exec(db, "INSERT INTO Cデータ取込年月日設計 (基準日, 年齢算出年月日, 勤続年数算出年月日) VALUES ('2019-04-01', '2019-04-01', '2019-03-31')");
    sql::exec(db, "INSERT INTO C基本給年齢別設計テーブル1 (基本給名称, 基準日) VALUES ('1', '2018-04-01')");
    sql::exec(db, "INSERT INTO C基本給年齢別設計テーブル2 (基本給名称, 基準日) VALUES ('1', '2018-04-01')");
    sql::exec(db, "INSERT INTO C基本給年齢別 (基本給名称, 基準日, 年齢, 金額, ピッチ) VALUES ('1', '2018-04-01', '20', 200004, '1'), ('1', '2018-04-01', '21', 202496, NULL)");
    sql::exec(db, "INSERT INTO C2014Nenrei (基本給名称, 基準日, 年齢, 金額) VALUES ('1', '2018-04-01', '20', 200000)");
    ui::ScriptedHandler script;
    AgeServiceTableForm form(kDesignDate, WorkMode::AddChange);
    EXPECT_EQ(form.returnButton->text(), "追加変更画面へ戻る(&B)");
    ASSERT_EQ(form.itemList->count(), 2);
    EXPECT_EQ(form.itemList->item(0)->text(), "年齢給");

    form.createButton->click();
    form.printButton->click();
    EXPECT_EQ(script.texts(), (QStringList{"設計する基本給表を指定してください。", "表示する基本給表を指定してください。"}));

    script.clear();
    select(form.itemList, "勤続給");
    form.createButton->click();
    // 勤続給 is in use but has no design rows at any date, so there is nothing to carry forward.
    EXPECT_EQ(script.texts(), QStringList{"『勤続給』は未設計です。"});

    script.clear();
    select(form.itemList, "年齢給");
    form.printButton->click();  // a table only at an earlier date
    form.createButton->click();
    // Printing is refused because the 2018 table does not count at the 2019 date. Creating then
    // copies the 2018 design forward and makes the table, after which printing works.
    EXPECT_EQ(script.texts(), (QStringList{"データが未作成です。", "『年齢給』を指定します。", "処理が終了しました。"}));
    // The amounts are rounded first, 200,004 to 200,000 and 202,496 to 202,500, and the pitch is
    // the step to the next age in rounded amounts: 2,500, not 2,492. The highest age has no next
    // one, so its pitch is null.
    EXPECT_EQ(rowsOf(db, "C2014Nenrei", "年齢, 金額, ピッチ", "1"), (QStringList{"20|200000|2500", "21|202500|null"}));

    report::Document printed;
    // The document is copied out while the preview is open, because the dialog need not outlive
    // the click. The handler must be queued before the print button is pressed.
    script.onNextForm([&](QDialog& d) { printed = static_cast<report::PreviewDialog&>(d).document(); });
    mainWindow::setCompanyName("テスト株式会社");
    form.printButton->click();
    ASSERT_EQ(printed.pages.size(), 1u);
    EXPECT_EQ(printed.pages[0].text("Label3")->text, "年齢算出年月日：2019年4月1日");
    EXPECT_EQ(printed.pages[0].text("Label4")->text, "テスト株式会社");
    EXPECT_EQ(printed.texts("Text2"), (QStringList{"200,000", "202,500"}));
}

TEST(AgeServiceTableForm, ARefusalRollsTheCopiesBack) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addItem(db, "1", "年齢給", "10");
    // Unit 3 lowers the largest amount to 99,999,000, where unit 0 allowed 99,999,999. The stored
    // 99,999,500 lies above it and sets off the refusal.
    addSettings(db, "2019-04-01", "3", "0");
    for (const char* t : {"C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2"})
        sql::exec(db, "INSERT INTO " + sql::ident(t) + " (基本給名称, 基準日) VALUES ('1', '2018-04-01')");
    sql::exec(db, "INSERT INTO C基本給年齢別 (基本給名称, 基準日, 年齢, 金額) VALUES ('1', '2018-04-01', '20', 99999500)");
    sql::exec(db, "INSERT INTO C2014Nenrei (基本給名称, 基準日, 年齢, 金額) VALUES ('1', '2018-04-01', '20', 1)");
    ui::ScriptedHandler script;
    AgeServiceTableForm form(kDesignDate, WorkMode::Design);
    EXPECT_EQ(form.returnButton->text(), "メニューへ戻る(&B)");
    select(form.itemList, "年齢給");
    form.createButton->click();
    EXPECT_EQ(script.last().text, "1～99,999,000を入力してください。");
    EXPECT_EQ(script.last().title, "上限超過");
    // Creating first copies the 2018 design to the reference date. The refusal comes after that,
    // so finding no rows at the new date shows that copy and table are undone together.
    EXPECT_TRUE(dump(db, "C基本給年齢別", "基準日 = '2019-04-01'").isEmpty());
    EXPECT_TRUE(dump(db, "C2014Nenrei", "基準日 = '2019-04-01'").isEmpty());
}
