// Continuous input as the user meets it: the item selection with its counts and refusals, the
// amount entry's checks on leaving a box and its update, the category entry's amounts and its
// update; each opened from the per-person menu with the reference date.
#include "fixtures/company.h"
#include "../pricingRows.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/screens/continuousAmountForm.h"
#include "wage/person/screens/continuousCategoryForm.h"
#include "wage/person/screens/continuousInputSelectionForm.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace pricingrows;
using fixtures::rowsOf;
using Mode = ContinuousInputMode;

const QDate kInputDate(2019, 4, 1);
// Must stay the same day as kInputDate: the forms are opened with that one, the rows are stored
// under this one.
const QString kDay = "2019-04-01";

// Twelve employees with rows of the per-person item 99 and the category allowance 2 at the
// date; the allowance's categories A 3,000 and B 4,500 in force (a later version is not).
class ContinuousInputFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setting(db(), PaySide::BasicPay, "99", "特別給", "99");
        // No employee gets a row for item 98, which makes it the case of an item that nobody has.
        setting(db(), PaySide::BasicPay, "98", "臨時給", "99");
        setting(db(), PaySide::Allowance, "2", "住宅手当", "2");
        category(db(), PaySide::Allowance, "2", "2018-04-01", "A", "持家", 3000);
        category(db(), PaySide::Allowance, "2", "2018-04-01", "B", "借家", 4500);
        // Starts after the input date; a form that ignored the date would show 9,999 for B.
        category(db(), PaySide::Allowance, "2", "2020-04-01", "B", "借家", 9999);
        for (int i = 1; i <= 12; ++i) {
            // Pads the number to six digits, so 1 becomes 000001 and sorting by code follows the
            // numbers.
            const QString code = QStringLiteral("%1").arg(i, 6, 10, QChar('0'));
            fixtures::addEmployee(db(), {.code = code, .birth = "1990-01-01", .hire = "2015-04-01"});
            // Each amount tells its employee: 000002 has 2,000, 000004 has 4,000.
            saved(db(), PaySide::BasicPay, code, kDay, "99", {}, 1000 * i);
            // Only the first two employees have the allowance. The second has an amount but an
            // empty category, the state in which the category form still needs a choice.
            if (i <= 2) saved(db(), PaySide::Allowance, code, kDay, "2", i == 1 ? "A" : "", 3000);
        }
    }
    QSqlDatabase db() const { return company.db(); }
    // Sends real key presses, so the box's input filter applies, which setText() would bypass.
    // Everything is selected first so that accepted keys replace the old text. Focus stays in the
    // box; the caller sends the key that leaves it.
    void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

TEST_F(ContinuousInputFormsTest, TheSelectionCountsAndHandsTheItemOn) {
    wage::work().referenceDate = kInputDate;
    PerPersonMenuForm menu;
    menu.processingOptions[PerPersonMenuForm::ContinuousInput]->setChecked(true);
    QString heading;
    // Starts at -1 so that an entry form that never opened can't pass for one with an empty list.
    int rows = -1;
    // Registered before the menu button is clicked, because the dialog runs inside that click. A
    // failing ASSERT in here only leaves the lambda; the checks after the click still run.
    script.onNextForm([&](QDialog& d) {
        auto& s = static_cast<ContinuousInputSelectionForm&>(d);
        EXPECT_EQ(s.windowTitle(), "連続入力（賃金項目選択 ）");
        // Nothing picked: refused.
        s.nextButton->click();
        EXPECT_EQ(script.last().text, "基本給を指定してください。");
        EXPECT_EQ(script.last().title, "指定の確認");
        // 個人別 and 基本給: the per-person items in use; a pick reports the count.
        s.choiceOptions[ContinuousInputSelectionForm::AmountChoice]->click();
        QListWidget* list = s.itemLists[2];
        ASSERT_TRUE(list->isVisibleTo(&s));
        ASSERT_EQ(list->count(), 2);
        const auto click = [list](int row) {
            // Item views take mouse events on their viewport, and visualItemRect() is given in its
            // coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        click(0);  // 臨時給: nobody
        EXPECT_EQ(script.last().text, "該当する社員データはありません。");
        EXPECT_EQ(script.last().title, "検索結果");
        s.nextButton->click();
        EXPECT_EQ(script.last().text, "該当者はいません。");
        EXPECT_EQ(script.last().title, "該当者無");
        click(1);
        EXPECT_EQ(script.last().text, "該当する社員は12人です。");
        EXPECT_EQ(script.last().title, "検索結果");
        // Nested because the entry form opens from within the selection form's own run. The values
        // are copied out here for the checks at the end.
        script.onNextForm([&](QDialog& e) {
            auto& entry = static_cast<ContinuousAmountForm&>(e);
            heading = entry.heading->text();
            rows = entry.list->rowCount();
        });
        // Returns once the entry form is closed, and the selection form can then be used further.
        s.nextButton->click();
        // 手当 shows the allowance list without a pick.
        s.sideOptions[ContinuousInputSelectionForm::AllowanceSide]->click();
        // The earlier pick of 特別給 doesn't carry over to the other side, so this click is refused
        // and no third form is shown.
        s.nextButton->click();
        EXPECT_EQ(script.last().text, "手当を指定してください。");
    });
    menu.onePersonButton->click();
    EXPECT_EQ(script.formsShown(), (QStringList{"ContinuousInputSelectionForm", "ContinuousAmountForm"}));
    EXPECT_EQ(heading, "基本給：特別給");
    EXPECT_EQ(rows, 12);
}

// Only the keys: 個人別 chosen with Down, the item list reached with Tab, an item chosen with
// Down counts as a click on it and the next button takes it.
TEST_F(ContinuousInputFormsTest, AnItemChosenWithTheKeysIsPicked) {
    wage::work().referenceDate = kInputDate;
    PerPersonMenuForm menu;
    menu.processingOptions[PerPersonMenuForm::ContinuousInput]->setChecked(true);
    QString heading;
    script.onNextForm([&](QDialog& d) {
        auto& s = static_cast<ContinuousInputSelectionForm&>(d);
        ASSERT_TRUE(fixtures::tabTo(s, s.choiceOptions[ContinuousInputSelectionForm::CategoryChoice]));
        // Arrow keys move both the focus and the check mark within a group of radio buttons.
        fixtures::pressKey(s, Qt::Key_Down);
        ASSERT_TRUE(s.choiceOptions[ContinuousInputSelectionForm::AmountChoice]->isChecked());
        QListWidget* list = s.itemLists[2];
        ASSERT_TRUE(fixtures::tabTo(s, list));
        // Remembers how many messages there were, so that the comparison below covers only those
        // from here on.
        const qsizetype before = script.texts().size();
        // The first press makes row 0 current and the second row 1; each reports its count just as
        // a click does.
        fixtures::pressKey(s, Qt::Key_Down);  // 臨時給: nobody
        fixtures::pressKey(s, Qt::Key_Down);  // 特別給
        script.onNextForm([&](QDialog& e) { heading = static_cast<ContinuousAmountForm&>(e).heading->text(); });
        ASSERT_TRUE(fixtures::tabTo(s, s.nextButton));
        fixtures::pressKey(s, Qt::Key_Space);
        // Exactly two messages also means that the next button went through without a refusal.
        EXPECT_EQ(script.texts().mid(before), (QStringList{"該当する社員データはありません。", "該当する社員は12人です。"}));
    });
    menu.onePersonButton->click();
    EXPECT_EQ(script.formsShown(), (QStringList{"ContinuousInputSelectionForm", "ContinuousAmountForm"}));
    EXPECT_EQ(heading, "基本給：特別給");
}

TEST_F(ContinuousInputFormsTest, AmountsAreCheckedOnLeavingAndStoredByKey) {
    ContinuousAmountForm form(Mode::BasicPayAmount, "99", "特別給", kInputDate);
    // The focus checks below need the window to be active.
    fixtures::showActive(form);
    ASSERT_EQ(form.amountEdits.size(), 12u);
    EXPECT_EQ(form.amountEdits[1]->text(), "2,000");
    QLineEdit* first = form.amountEdits[0];
    QLineEdit* second = form.amountEdits[1];

    // The highest amount allowed: it passes without a message, gets its separators on leaving, and
    // the focus moves on.
    type(first, "99999999");
    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(first->text(), "99,999,999");
    EXPECT_TRUE(second->hasFocus());
    EXPECT_TRUE(script.messages().empty());

    // One yen above the limit: the focus stays and the text is left as typed, without separators,
    // ready for correction.
    type(second, "100000000");
    QTest::keyClick(second, Qt::Key_Tab);
    EXPECT_EQ(script.last().text, "1～99,999,999円を入力してください。");
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->text(), "100000000");

    type(second, "ab-.,");  // nothing of it can be typed
    EXPECT_EQ(second->text(), "100000000");
    // The refused keys left the whole text selected, so a single Backspace empties the box instead
    // of taking off one digit.
    QTest::keyClick(second, Qt::Key_Backspace);
    // Return triggers the same check as Tab. An empty box becomes 0 and keeps the focus, and that
    // 0 is stored by the update although the range message begins at 1.
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(script.last().text, "空欄なので0にします。");
    EXPECT_EQ(script.last().title, "空欄0表示");
    EXPECT_EQ(second->text(), "0");
    EXPECT_TRUE(second->hasFocus());

    form.updateButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The third employee's box was not touched, so the stored 3,000 must come out unchanged.
    EXPECT_EQ(rowsOf(db(), "SELECT 個人別金額 FROM C新賃金体系基本給 WHERE 社員Code IN ('000001', '000002', '000003')"
                           " ORDER BY 社員Code"),
              (QStringList{"99999999", "0", "3000"}));
}

TEST_F(ContinuousInputFormsTest, AnEmptyBoxStopsTheUpdateAtItsRow) {
    ContinuousAmountForm form(Mode::BasicPayAmount, "99", "特別給", kInputDate);
    fixtures::showActive(form);
    // setText() empties the box without the check on leaving, which would have put a 0 there.
    // Focus is then set on another row, so finding it on row 3 later proves that the update moved
    // it.
    form.amountEdits[3]->setText("");
    form.amountEdits[0]->setFocus();
    form.updateButton->click();
    EXPECT_EQ(script.last().text, "未入力ヶ所があります");
    EXPECT_EQ(script.last().title, "未入力");
    EXPECT_TRUE(form.amountEdits[3]->hasFocus());
    EXPECT_TRUE(form.isVisible());
    // Index 3 is employee 000004, whose 4,000 must survive the refused update.
    EXPECT_EQ(rowsOf(db(), "SELECT 個人別金額 FROM C新賃金体系基本給 WHERE 社員Code = '000004'"), QStringList{"4000"});
}

TEST_F(ContinuousInputFormsTest, CategoriesShowTheirAmountAndAreStored) {
    ContinuousCategoryForm form(Mode::AllowanceCategory, "2", "住宅手当", kInputDate);
    fixtures::showActive(form);
    EXPECT_EQ(form.heading->text(), "手当：住宅手当");
    // Only the two employees with a row for the allowance are listed, not all twelve.
    ASSERT_EQ(form.categoryBoxes.size(), 2u);
    EXPECT_EQ(form.categoryBoxes[0]->currentText(), "持家");
    // A and B once each; the later version of B adds no further entry.
    EXPECT_EQ(form.categoryBoxes[0]->count(), 2);
    EXPECT_EQ(form.categoryBoxes[1]->currentIndex(), -1);
    EXPECT_EQ(form.shownAmount(1), "3,000");  // the stored amount until a category is chosen
    // The first employee's category is complete, yet the one open box is enough to hold back the
    // update and draw the focus.
    form.updateButton->click();
    EXPECT_EQ(script.last().text, "未入力ヶ所があります");
    EXPECT_TRUE(form.categoryBoxes[1]->hasFocus());

    form.categoryBoxes[1]->setCurrentIndex(form.categoryBoxes[1]->findText("借家"));
    // Choosing B replaces the stored 3,000 with the amount in force at the input date, 4,500 and
    // not the later 9,999.
    EXPECT_EQ(form.shownAmount(1), "4,500");
    form.updateButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The update stores the category code, not its name, together with the amount shown; the row
    // that was already complete keeps its values.
    EXPECT_EQ(rowsOf(db(), "SELECT 社員Code, 区分指定Code, 個人別金額 FROM C新賃金体系手当 ORDER BY 社員Code"),
              (QStringList{"000001|A|3000", "000002|B|4500"}));
}

}  // namespace
