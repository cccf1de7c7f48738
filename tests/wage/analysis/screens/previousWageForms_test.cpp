// The previous-wage screens as the user meets them: the menu, the item names, the entry of one
// employee and the deletion of single employees' rows.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "wage/analysis/previousWages.h"
#include "wage/analysis/screens/previousWageDeletionForm.h"
#include "wage/analysis/screens/previousWageEntryForm.h"
#include "wage/analysis/screens/previousWageItemNamesForm.h"
#include "wage/analysis/screens/previousWageMenu.h"
#include "wage/intake/wageState.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;

// Types into a box as the user does: focus, text, then Tab (the box is left).
void type(QLineEdit* box, const QString& text) {
    // The focus comes first, and its events are processed, so that whatever the box does on entry
    // is over before the text changes.
    box->setFocus();
    QApplication::processEvents();
    // insert replaces the selection; without this the new text would be added to the old.
    box->selectAll();
    box->insert(text);  // as typed or pasted: the box's own filter applies
    // Tab moves the focus on, which makes the form check the amount or name just entered.
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// The columns come in the order entered amounts, monthly totals, bonus total, yearly totals.
// rowsOf joins them with a bar, so expected rows must follow this order.
const QString kAmounts = QStringLiteral(
    "SELECT 社員Code, 基本１, 手当１, 時間外手当, 賞与２, 基本計, 手当計, 所定内賃金, 合計, 賞与計, 残業無年収, 年収 FROM C従前賃金");

// A company with one employee and one named allowance, 手当１, so that the entry form shows both
// named and unnamed items. The member is constructed before the constructor body runs, which is
// why the body can already use its database.
struct EntryCompany {
    EntryCompany() {
        fixtures::addEmployee(company.db(), {.code = "000005", .name = "青木一郎"});
        sql::exec(company.db(), "UPDATE C従前賃金項目名 SET 手当１ = '家族手当'");
    }
    fixtures::TempCompany company;
};

TEST(PreviousWageEntryForm, OpeningAndCancellingLeavesNoRow) {
    EntryCompany c;
    ui::ScriptedHandler script;
    {
        PreviousWageEntryForm form("000005");
        fixtures::showActive(form);
        EXPECT_EQ(form.objectName(), "frmCJDounyuugi");
        EXPECT_EQ(form.codeLabel->text(), "000005");
        EXPECT_EQ(form.nameLabel->text(), "青木一郎");
        EXPECT_EQ(form.itemNameLabels[0]->text(), "基本給");
        // Index 5 is the first allowance, after the five basic items. It shows the name set by
        // EntryCompany, and the next one is still 未設定.
        EXPECT_EQ(form.itemNameLabels[5]->text(), "家族手当");
        EXPECT_EQ(form.itemNameLabels[6]->text(), "未設定");
        EXPECT_TRUE(form.itemNameLabels[6]->styleSheet().contains("#FFFFFF"));
        EXPECT_EQ(form.totalLabels[PreviousWageEntryForm::Yearly]->text(), "0");
        // The first basic amount has the focus, so entry can begin without a click.
        EXPECT_EQ(QApplication::focusWidget(), form.amountEdits[FirstBasicAmount]);
        // A change, then cancel: nothing is checked and nothing written.
        form.amountEdits[FirstBasicAmount]->setText("-1");
        form.cancelButton->click();
    }
    // Opening the form must not create an empty row, or the employee would count as having a
    // previous wage.
    EXPECT_EQ(fixtures::count(c.company.db(), "C従前賃金"), 0);
    EXPECT_TRUE(script.messages().empty());
}

TEST(PreviousWageEntryForm, TotalsFollowEachAcceptedAmountAndTheRowIsWrittenOnYes) {
    EntryCompany c;
    ui::ScriptedHandler script;
    PreviousWageEntryForm form("000005");
    fixtures::showActive(form);
    type(form.amountEdits[FirstBasicAmount], "20");
    type(form.amountEdits[FirstBasicAmount + 1], "abc");  // letters are not taken
    EXPECT_EQ(form.amountEdits[FirstBasicAmount + 1]->text(), "0");
    form.amountEdits[FirstAllowanceAmount]->setFocus();
    type(form.amountEdits[FirstAllowanceAmount], "5");
    type(form.amountEdits[OvertimeAmount], "3");
    // This is 賞与２, the second bonus.
    type(form.amountEdits[FirstBonusAmount + 1], "40");
    using F = PreviousWageEntryForm;
    const QStringList shown{form.totalLabels[F::BasicTotal]->text(),      form.totalLabels[F::AllowanceTotal]->text(),
                            form.totalLabels[F::ScheduledTotal]->text(),  form.totalLabels[F::MonthlyTotal]->text(),
                            form.totalLabels[F::BonusTotal]->text(),      form.totalLabels[F::YearlyWithoutOvertime]->text(),
                            form.totalLabels[F::Yearly]->text()};
    // Scheduled is 20 + 5 = 25, and overtime makes it 28 a month. The year is twelve months plus
    // the bonus: 25 × 12 + 40 = 340 without overtime and 28 × 12 + 40 = 376 with it.
    EXPECT_EQ(shown, (QStringList{"20", "5", "25", "28", "40", "340", "376"}));
    EXPECT_TRUE(script.messages().empty());

    // A refused amount keeps the focus and the totals.
    type(form.amountEdits[FirstBasicAmount], "100000000");
    EXPECT_EQ(script.last().text, "1～99,999,999を入力してください。･･･基本給");
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), form.amountEdits[FirstBasicAmount]);
    // The refused amount is still in the box, but the totals keep the last accepted one.
    EXPECT_EQ(form.totalLabels[F::Yearly]->text(), "376");
    // An emptied box takes 0.
    form.amountEdits[FirstBasicAmount]->clear();
    // Sends Tab directly because type() would insert text, and the box has to be left empty.
    QTest::keyClick(form.amountEdits[FirstBasicAmount], Qt::Key_Tab);
    EXPECT_EQ(form.amountEdits[FirstBasicAmount]->text(), "0");
    // Without the basic amount a month is 5 + 3 = 8, so the year is 8 × 12 + 40 = 136.
    EXPECT_EQ(form.totalLabels[F::Yearly]->text(), "136");
    // Puts the 20 back, which the stored row at the end expects.
    type(form.amountEdits[FirstBasicAmount], "20");

    script.clear();
    // Answers are queued before the click because the question is asked and answered inside it.
    // After a no the form stays open with nothing written, so the same button can be tried again
    // with a yes.
    script.answerNo();
    form.updateButton->click();
    EXPECT_EQ(script.last().text, "従前賃金を登録します。\nよろしいですか。");
    EXPECT_EQ(script.last().title, "登録の確認");
    EXPECT_EQ(fixtures::count(c.company.db(), "C従前賃金"), 0);
    EXPECT_TRUE(form.isVisible());
    script.answerYes();
    form.updateButton->click();
    EXPECT_FALSE(form.isVisible());
    // The totals are stored beside the amounts they come from, so a change to the formulas leaves
    // rows already written with the old figures.
    EXPECT_EQ(fixtures::rowsOf(c.company.db(), kAmounts), QStringList{"000005|20|5|3|40|20|5|25|28|40|340|376"});
}

TEST(PreviousWageEntryForm, AStoredRowIsShownAndAZeroWageAsked) {
    EntryCompany c;
    PreviousWageAmounts a{};
    // Only the third bonus is filled, so the bonus total equals it.
    a[FirstBonusAmount + 2] = Money::yen(12345);
    storePreviousWage(c.company.db(), "000005", a);
    ui::ScriptedHandler script;
    {
        PreviousWageEntryForm form("000005");
        fixtures::showActive(form);
        // The boxes hold plain digits, while the total labels group them by thousands.
        EXPECT_EQ(form.amountEdits[FirstBonusAmount + 2]->text(), "12345");
        EXPECT_EQ(form.totalLabels[PreviousWageEntryForm::BonusTotal]->text(), "12,345");
        type(form.amountEdits[FirstBonusAmount + 2], "0");
        script.answerYes();
        form.updateButton->click();
        // Setting the one amount to 0 makes the whole wage zero, which the form allows but asks
        // about in different words from the usual confirmation.
        EXPECT_EQ(script.last().text, "従前賃金を0円で登録します。\nよろしいですか。");
    }
    EXPECT_EQ(fixtures::rowsOf(c.company.db(), "SELECT 賞与３, 年収 FROM C従前賃金"), QStringList{"0|0"});
    // An employee without a record: told, and nothing can be written.
    PreviousWageEntryForm missing("000404");
    // The message comes while the form is being built; it is never shown in this test.
    EXPECT_EQ(script.last().title, "社員未登録");
    EXPECT_FALSE(missing.updateButton->isEnabled());
}

TEST(PreviousWageItemNamesForm, LeftBoxesTakeDefaultsAndLongNamesAreRefused) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    PreviousWageItemNamesForm form;
    fixtures::showActive(form);
    EXPECT_EQ(form.objectName(), "frmCJKoumokumei");
    // The update button has the focus at first, unlike the entry form, which starts in its first
    // box.
    EXPECT_EQ(QApplication::focusWidget(), form.updateButton);
    EXPECT_EQ(form.nameEdits[0]->text(), "基本給");
    EXPECT_EQ(form.nameEdits[1]->text(), "未設定");
    // The first item may not stay unnamed: leaving it as 未設定 brings back its own default, 基本給. The
    // other boxes fall back to 未設定.
    type(form.nameEdits[0], "未設定");
    EXPECT_EQ(form.nameEdits[0]->text(), "基本給");
    form.nameEdits[1]->setFocus();
    form.nameEdits[1]->clear();
    QTest::keyClick(form.nameEdits[1], Qt::Key_Return);
    EXPECT_EQ(form.nameEdits[1]->text(), "未設定");
    // Return leaves the box like Tab and goes on to the next one, with the default already filled
    // in.
    EXPECT_EQ(QApplication::focusWidget(), form.nameEdits[2]);
    type(form.nameEdits[2], "ＡＢＣＤＥＦ");  // 12 bytes
    // The limit counts bytes, not characters: twelve narrow letters fit just as six wide ones do.
    type(form.nameEdits[3], "abcdefghijkl");
    EXPECT_TRUE(script.messages().empty());
    // Seven wide characters make 14 bytes. Box 7 is reported as 手当－3 because the allowances begin
    // at index 5.
    type(form.nameEdits[7], "ＡＢＣＤＥＦＧ");
    EXPECT_EQ(script.last().text, "項目の長さ(14)が制限(12)を越えています。 ･･･手当－3");
    EXPECT_EQ(script.last().title, "入力のエラー");
    EXPECT_EQ(QApplication::focusWidget(), form.nameEdits[7]);
    // Help and cancel work while the box holds the refused name.
    script.clear();
    form.helpButton->click();
    // The empty case is tested first so that last() is not asked for a message when there is none.
    // Help may show something of its own, but not the input error.
    EXPECT_TRUE(script.messages().empty() || script.last().title != "入力のエラー");
    type(form.nameEdits[7], "住宅手当");
    script.answerNo();
    form.updateButton->click();
    EXPECT_EQ(script.last().text, "項目名称を変更します。\nよろしいですか。");
    EXPECT_TRUE(form.isVisible());
    // Read from the database, since the box itself already shows the new name.
    EXPECT_EQ(readItemNames(company.db())[7], "未設定");
    script.answerYes();
    form.updateButton->click();
    EXPECT_FALSE(form.isVisible());
    const PreviousWageItemNames names = readItemNames(company.db());
    EXPECT_EQ(names[2], "ＡＢＣＤＥＦ");
    EXPECT_EQ(names[3], "abcdefghijkl");
    EXPECT_EQ(names[7], "住宅手当");
}

// A name pasted into a box that the user leaves through the help button is not checked there,
// nor when he clicks into another box: 更新 checks every name and stores none while one is
// refused.
TEST(PreviousWageItemNamesForm, UpdateChecksEveryNameAndStoresNothingWhileOneIsRefused) {
    // One case for each kind of refusal, plus a second forbidden character: a line break, a null
    // character, double quotes, and a name of 16 wide characters, or 32 bytes. All go into the
    // second box, which the messages call 基本－2.
    const struct {
        QString pasted;
        QString refusal;
    } cases[] = {
        {QStringLiteral("営業\n部"), QStringLiteral("項目中に使用できない文字を含むことはできません。 ･･･基本－2")},
        {QStringLiteral("営業") + QChar(0) + QStringLiteral("部"),
         QStringLiteral("項目中に使用できない文字を含むことはできません。 ･･･基本－2")},
        {QStringLiteral("\"本社\""), QStringLiteral("項目中に \" を含むことはできません。 ･･･基本－2")},
        {QString(16, QChar(u'営')), QStringLiteral("項目の長さ(32)が制限(12)を越えています。 ･･･基本－2")},
    };
    fixtures::TempCompany company;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        ui::ScriptedHandler script;
        PreviousWageItemNamesForm form;
        fixtures::showActive(form);
        QLineEdit* basic2 = form.nameEdits[1];
        // A real mouse click is used because the way the focus moves is what this test is about.
        QTest::mouseClick(basic2, Qt::LeftButton);
        QApplication::processEvents();  // the box selects its text on entry
        ASSERT_EQ(QApplication::focusWidget(), basic2);
        QApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(basic2, Qt::Key_V, Qt::ControlModifier);
        // Makes sure the paste arrived unchanged. If the box had dropped the character, the checks
        // below would test an ordinary name.
        ASSERT_EQ(basic2->text(), c.pasted);
        QTest::mouseClick(form.helpButton, Qt::LeftButton);
        QTest::mouseClick(form.nameEdits[5], Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), form.nameEdits[5]);
        // Neither the help button nor the click into another box has brought up the refusal, so
        // the check made by the update button has to find it.
        EXPECT_FALSE(script.texts().contains(c.refusal));
        script.clear();
        // The yes stands ready for the confirmation. If the question were asked despite the bad
        // name, the name would be stored and the checks below would fail.
        script.answerYes();
        QTest::mouseClick(form.updateButton, Qt::LeftButton);
        // The refusal is the sole message, so the confirmation was not asked.
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
        EXPECT_TRUE(form.isVisible());
        // The focus goes back from box 5 to the box at fault, so the user sees which name to
        // correct.
        EXPECT_EQ(QApplication::focusWidget(), basic2);
        EXPECT_EQ(readItemNames(company.db())[1], "未設定");
    }
}

// 更新 checks every box, the last one too: a refused name left unchecked in any box (pasted,
// then left through the help button) is refused there and nothing is stored.
TEST(PreviousWageItemNamesForm, UpdateRefusesARefusedNameInEveryBox) {
    // The last name has seven wide characters, 14 bytes, which is just over the limit of 12.
    const QString refusedNames[] = {QStringLiteral("営業\n部"), QStringLiteral("\"本社\""), QString(7, QChar(u'営'))};
    fixtures::TempCompany company;
    // The names as they were before any attempt. Comparing the whole set also catches a change to
    // a box other than the one under test.
    const PreviousWageItemNames stored = readItemNames(company.db());
    for (int box = 0; box < kNamedItemCount; ++box) {
        ui::ScriptedHandler script;
        // A new form for every box, so that a refused name left in one cannot be what stops the
        // update in the next.
        PreviousWageItemNamesForm form;
        fixtures::showActive(form);
        QLineEdit* edit = form.nameEdits[std::size_t(box)];
        for (const QString& name : refusedNames) {
            // Names the box and the pasted text in a failure, since the same checks run for every
            // pair of them.
            const std::string where = itemNameLabel(box).toStdString() + ": " + name.toStdString();
            QTest::mouseClick(edit, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), edit) << where;
            // From the second name on, the box still holds the previous refused one, and pasting
            // without a selection would join the two.
            edit->selectAll();
            QApplication::clipboard()->setText(name);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(form.helpButton, Qt::LeftButton);
            script.clear();
            script.answerYes();
            QTest::mouseClick(form.updateButton, Qt::LeftButton);
            ASSERT_EQ(script.messages().size(), 1u) << where << ": " << script.texts().join(" / ").toStdString();
            EXPECT_EQ(script.last().title, "入力のエラー") << where;
            // The message must end with the label of this very box, which shows that the check did
            // not stop at another one.
            EXPECT_TRUE(script.last().text.endsWith(itemNameLabel(box))) << where << ": " << script.last().text.toStdString();
            EXPECT_TRUE(form.isVisible()) << where;
            EXPECT_EQ(QApplication::focusWidget(), edit) << where;
            EXPECT_EQ(readItemNames(company.db()), stored) << where;
        }
    }
}

TEST(PreviousWageItemNamesForm, CancelStoresNothing) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    {
        PreviousWageItemNamesForm form;
        fixtures::showActive(form);
        // A valid name, accepted on leaving the box, that must still not reach the database before
        // the update.
        type(form.nameEdits[4], "調整給");
        form.nameEdits[5]->setFocus();
        // Leaves an unfinished change in the box that has the focus, so cancelling has to work in
        // the middle of an entry.
        form.nameEdits[5]->setText("it's");
        form.cancelButton->click();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(readItemNames(company.db())[4], "未設定");
    EXPECT_TRUE(script.messages().empty());
}

TEST(PreviousWageMenu, LeadsToTheScreensAndDeletesAfterAsking) {
    fixtures::TempCompany company;
    fixtures::addEmployee(company.db(), {.code = "000001"});
    fixtures::addEmployee(company.db(), {.code = "000002", .name = "鈴木花子"});
    PreviousWageAmounts a{};
    a[FirstBasicAmount] = Money::yen(1000);
    // Two employees with 1000 yen a month each, so that deleting one can be told from deleting
    // all.
    for (const char* code : {"000001", "000002"}) storePreviousWage(company.db(), code, a);
    ui::ScriptedHandler script;
    // The flag decides where the menu returns to: true names the wage design menu on the button,
    // false the diagnosis menu.
    EXPECT_EQ(PreviousWageMenu(true).returnButton->text(), "賃金設計メニューへ戻る(&B)");
    PreviousWageMenu menu(false);
    fixtures::showActive(menu);
    EXPECT_EQ(menu.objectName(), "frmMenuCJyuuzen");
    EXPECT_EQ(menu.returnButton->text(), "賃金診断ﾒﾆｭｰに戻る(&B)");
    // The return button has the focus at first, so a key pressed by mistake does not start a
    // deletion.
    EXPECT_EQ(QApplication::focusWidget(), menu.returnButton);

    script.onNextForm([](QDialog&) {});
    script.onNextForm([](QDialog&) {});
    menu.itemNamesButton->click();
    menu.entryButton->click();
    // Opening the entry is enough to set this flag in the shared work state; no amount has been
    // entered here.
    EXPECT_TRUE(wage::work().previousWageEntered);
    // The entry button leads to an employee search first, not straight to the entry form, which
    // needs an employee code.
    EXPECT_EQ(script.formsShown(), (QStringList{"wage::analysis::PreviousWageItemNamesForm", "PreviousWageEmployeeSearchForm"}));

    // One person's row, chosen in the list.
    script.onNextForm([&](QDialog& d) {
        // The handler runs while the deletion form is open, inside the click on the menu button
        // below. An ASSERT in here leaves the handler, not the test.
        auto& f = static_cast<PreviousWageDeletionForm&>(d);
        ASSERT_EQ(f.list->rowCount(), 2);
        EXPECT_EQ(f.list->item(1, 1)->text(), "鈴木花子");
        // The list shows the yearly wage: 1000 × 12 = 12,000 with no bonus.
        EXPECT_EQ(f.list->item(1, 2)->text(), "12,000");
        f.deleteButton->click();
        // Without a selection the button asks for one and deletes nothing; no answer is queued
        // yet.
        EXPECT_EQ(script.last().text, "削除する人を選択してください。");
        f.list->selectRow(1);
        script.answerYes();
        f.deleteButton->click();
        // The list is refreshed while the form stays open.
        EXPECT_EQ(f.list->rowCount(), 1);
    });
    menu.deletePersonsButton->click();
    // Row 1 was 鈴木花子 with the code 000002, so 000001 is the one left.
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT 社員Code FROM C従前賃金"), QStringList{"000001"});

    // Deleting everything is asked about as well, and a no keeps the remaining row.
    script.answerNo();
    menu.deleteAllButton->click();
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(fixtures::count(company.db(), "C従前賃金"), 1);
    script.answerYes();
    menu.deleteAllButton->click();
    EXPECT_EQ(fixtures::count(company.db(), "C従前賃金"), 0);
    // The number in the message counts the rows actually deleted: one, since the other had gone
    // before.
    EXPECT_EQ(script.last().text, "従前賃金の登録データを削除しました。（1人）");
    EXPECT_TRUE(script.unexpected().isEmpty());
    menu.returnButton->click();
    EXPECT_FALSE(menu.isVisible());
}

}  // namespace
