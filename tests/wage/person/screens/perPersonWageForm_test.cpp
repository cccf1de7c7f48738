// The per-person wage screen, driven headless through its boxes, list boxes and buttons.
#include "../decisionRows.h"
#include "fixtures/company.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/perPersonWageForm.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace decisionrows;

// The screen for the employee at the reference date, shown and active so that leaving a box
// runs its check.
struct Screen {
    // Opening the form already writes the carried-forward adjustment row and can raise messages,
    // so each test lays its rows and creates its ScriptedHandler before it makes a Screen.
    Screen() : form(kEmployee, kDate) { fixtures::showActive(form); }
    // Types the text into the box and leaves it with Tab.
    void type(QLineEdit* box, const QString& text) {
        // The check hangs on the box losing the focus, so the box must hold it before Tab is sent;
        // processEvents() lets the focus change arrive first.
        box->setFocus();
        QApplication::processEvents();
        // setText() does not pass through a validator, so a value that the keys could not enter,
        // such as 10000000, still reaches the check on leaving.
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // Gives the five basic-pay amounts followed by the ten allowance amounts. A hidden basic-pay
    // amount becomes "-", which separates an unused row from one priced at 0; allowance labels are
    // read whether shown or not. The form must be on screen, because isVisible() is false for the
    // children of a hidden window.
    QStringList amounts() const {
        QStringList out;
        for (const auto& r : form.basicPayRows) out << (r.amountLabel->isVisible() ? r.amountLabel->text() : "-");
        for (const auto& r : form.allowanceRows) out << r.amountLabel->text();
        return out;
    }
    // The order is basic pay, allowances, wage. The wage total also takes in the adjustment pay,
    // so it is not simply the sum of the first two.
    QStringList totals() const {
        return {form.basicPayTotalLabel->text(), form.allowanceTotalLabel->text(), form.wageTotalLabel->text()};
    }
    PerPersonWageForm form;
};

// GoogleTest builds a new fixture object for each test, so each one starts on its own TempCompany
// and no rows pass from one test to the next.
class PerPersonWageFormTest : public ::testing::Test {
protected:
    // A QSqlDatabase is a handle, so the copy returned here works on the same connection as the
    // company's own.
    QSqlDatabase db() const { return company.db(); }
    fixtures::TempCompany company;
};

TEST_F(PerPersonWageFormTest, ShowsTheHeaderEveryRowAndTheThreeTotals) {
    decidedEmployee(db());
    // Goes in before the Screen is made, because the header names are filled at the opening. The
    // division gets no such row, which is what leaves its label empty below.
    sql::exec(db(), "INSERT INTO 社員区分マスタ (Code, 社員区分) VALUES ('01', '正社員')");
    ui::ScriptedHandler script;
    Screen s;
    PerPersonWageForm& f = s.form;
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(f.objectName(), "frmCSKKojinbetsu");
    EXPECT_EQ(f.windowTitle(), "個人別賃金");
    EXPECT_EQ(f.codeLabel->text(), kEmployee);
    EXPECT_EQ(f.nameLabel->text(), "山田太郎");
    EXPECT_EQ(f.categoryLabel->text(), "正社員");
    EXPECT_EQ(f.divisionLabel->text(), "");  // a code without a master row shows no name
    EXPECT_EQ(f.ageLabel->text(), "35");
    EXPECT_EQ(f.serviceLabel->text(), "10");
    EXPECT_EQ(f.gradeEdit->text(), "3");
    EXPECT_EQ(f.payStepEdit->text(), "12");
    EXPECT_EQ(f.deemedAgeEdit->text(), "");
    // A check for a hidden widget proves something only while the window itself is shown; the
    // visible category list of row 1 below confirms that it is.
    EXPECT_FALSE(f.evaluationCombo->isVisible());
    EXPECT_FALSE(f.evaluationCaption->isVisible());
    EXPECT_EQ(f.patternCombo->currentText(), "標準");

    EXPECT_EQ(f.basicPayRows[0].nameLabel->text(), "職能給");
    EXPECT_EQ(f.basicPayRows[1].nameLabel->text(), "役割給");
    // The second item is paid by category, so its row offers the category list; the first is
    // priced without one and keeps the list hidden.
    EXPECT_TRUE(f.basicPayRows[1].categoryCombo->isVisible());
    EXPECT_EQ(f.basicPayRows[1].categoryCombo->currentText(), "A区分");
    EXPECT_FALSE(f.basicPayRows[0].categoryCombo->isVisible());
    EXPECT_EQ(f.allowanceRows[0].itemCombo->currentText(), "役職手当");
    EXPECT_EQ(f.allowanceRows[1].itemCombo->currentText(), "調整手当");
    EXPECT_TRUE(f.allowanceRows[1].amountEdit->isVisible());
    // The amount box holds plain digits while the label beside it shows the same amount grouped,
    // as "5,000".
    EXPECT_EQ(f.allowanceRows[1].amountEdit->text(), "5000");
    EXPECT_EQ(f.allowanceRows[2].itemCombo->currentText(), "住宅手当");
    // The third allowance is saved but switched off: its name is shown, yet its amount stands at 0
    // and it adds nothing to the totals.
    EXPECT_FALSE(f.allowanceRows[2].shownCheck->isChecked());
    EXPECT_TRUE(f.allowanceRows[0].shownCheck->isChecked());
    EXPECT_EQ(s.amounts(), (QStringList{"250,000", "30,000", "-", "-", "-", "10,000", "5,000", "0", "0", "0", "0",
                                        "0", "0", "0", "0"}));
    EXPECT_EQ(f.adjustmentPayEdit->text(), "-3,000");
    // 250,000 + 30,000 = 280,000 and 10,000 + 5,000 = 15,000; with the adjustment of -3,000 the
    // wage is 280,000 + 15,000 - 3,000 = 292,000.
    EXPECT_EQ(s.totals(), (QStringList{"280,000", "15,000", "292,000"}));

    f.helpButton->click();
    EXPECT_TRUE(help::log().contains("open:Chelp.chm#4089")) << help::log().join(' ').toStdString();
}

TEST_F(PerPersonWageFormTest, UpdateSavesTheChangedGradeAndTheTickedRows) {
    decidedEmployee(db());
    ui::ScriptedHandler script;
    Screen s;
    PerPersonWageForm& f = s.form;
    s.type(f.gradeEdit, "4");
    // Grade 4 raises the first item from 250,000 to 260,000, so the basic pay gains 10,000 and the
    // wage goes from 292,000 to 302,000 before anything is saved.
    EXPECT_EQ(s.totals(), (QStringList{"290,000", "15,000", "302,000"}));
    s.type(f.allowanceRows[1].amountEdit, "12500");
    EXPECT_EQ(f.allowanceRows[1].amountLabel->text(), "12,500");
    // Leaving the box does not regroup its text, unlike the adjustment box, which turns 9999999
    // into 9,999,999. The totals gain the difference of 7,500.
    EXPECT_EQ(f.allowanceRows[1].amountEdit->text(), "12500");
    EXPECT_EQ(s.totals(), (QStringList{"290,000", "22,500", "309,500"}));
    // Nothing is written while the screen is open.
    EXPECT_EQ(snapshotRow(db()), "3|12|B");
    // This row comes from the opening, not from the typing: it still carries grade 3.
    EXPECT_EQ(adjustmentRows(db()), QStringList{"3||35||10|01|-3000"});
    EXPECT_TRUE(allowanceRows(db()).isEmpty());

    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // The changed grade adds a second transfer row next to the existing one. value(1) gives an
    // empty string when that row is missing, so the comparison fails instead of reading past the
    // end of the list.
    EXPECT_EQ(transferRows(db()).value(1), "2019-04-01|20|01|2|∅|3|4|∅|4|12|B|コメント（200字以内）：");
    EXPECT_EQ(snapshotRow(db()), "4|12|B");
    // Two rows are saved out of three named ones: the switched-off 住宅手当 leaves no row, and neither
    // do the empty lines.
    EXPECT_EQ(allowanceRows(db()), (QStringList{"1|1|∅|10000|integer", "2|1|∅|12500|integer"}));
    // The amount saved is the one priced for the new grade, 260000. The category is saved as its
    // code A, though the list shows A区分.
    EXPECT_EQ(basicPayRows(db()), (QStringList{"01|01|∅|260000|integer", "01|02|A|30000|integer"}));
    EXPECT_EQ(adjustmentRows(db()), QStringList{"4||35||10|01|-3000"});
}

// Three openings follow one another on the same company, and each starts from the rows the one
// before it left, so the blocks cannot be reordered. Each Screen is destroyed at the end of its
// block before the next one opens.
TEST_F(PerPersonWageFormTest, OpeningCopiesTheAdjustmentRowOnceAndCancelTakesItBack) {
    designsAndEmployee(db());
    // The employee has a decision at an earlier date and none at the reference date, which is the
    // case in which the opening copies the row forward.
    adjustmentRow(db(), kEarlier, 5000, "02", "3");
    ui::ScriptedHandler script;
    {
        Screen first;
        EXPECT_EQ(adjustmentRows(db()), QStringList{"3||35||10|02|5000"});
        EXPECT_EQ(first.form.adjustmentPayEdit->text(), "5,000");
        // Without saved basic-pay rows no pattern is chosen and the rows are empty.
        EXPECT_EQ(first.form.patternCombo->currentIndex(), -1);
        // With no pattern there is nothing to price, so the wage is the carried adjustment alone:
        // 0 + 0 + 5,000.
        EXPECT_EQ(first.totals(), (QStringList{"0", "0", "5,000"}));
        first.form.cancelButton->click();
        EXPECT_FALSE(first.form.isVisible());
    }
    EXPECT_TRUE(adjustmentRows(db()).isEmpty());
    // The one row left is the earlier decision, the source of the copy; cancelling removed just
    // the copy.
    EXPECT_EQ(fixtures::count(db(), "C修正基本給"), 1);
    {
        Screen second;
        // The cancelled copy is gone, so this opening makes it afresh: the earlier row and the new
        // one make 2.
        EXPECT_EQ(fixtures::count(db(), "C修正基本給"), 2);
        // findText() gives -1 for an unknown name, which would leave no pattern chosen and make
        // the amounts below fail.
        second.form.patternCombo->setCurrentIndex(second.form.patternCombo->findText("職務"));
        // 旧給, not in use, shows no name but its amount.
        EXPECT_EQ(second.amounts().mid(0, 5), (QStringList{"250,000", "8,000", "7,000", "-", "-"}));
        second.form.updateButton->click();
        EXPECT_EQ(second.form.result(), QDialog::Accepted);
    }
    // The 7,000 on the screen belongs to the item not in use and is not saved; the two items in
    // use are.
    EXPECT_EQ(basicPayRows(db()), (QStringList{"02|01|∅|250000|integer", "02|04|∅|8000|integer"}));
    {
        Screen third;
        // The decision at the date now exists, so the opening copies nothing and the count stays
        // at 2.
        EXPECT_EQ(fixtures::count(db(), "C修正基本給"), 2);
        third.type(third.form.gradeEdit, "4");
        third.form.close();  // the close box cancels: the decision at the date stays as saved
    }
    // Unlike the first cancel, this one leaves the row in place, because this opening did not
    // create it. The typed grade 4 is dropped and grade 3 remains.
    EXPECT_EQ(adjustmentRows(db()), QStringList{"3||35||10|02|5000"});
    EXPECT_EQ(basicPayRows(db()).size(), 2);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
}

TEST_F(PerPersonWageFormTest, EachInputIsCheckedAtItsLimitsWhenItIsLeft) {
    decidedEmployee(db());
    ui::ScriptedHandler script;
    Screen s;
    PerPersonWageForm& f = s.form;
    // The cases share one form and run in order. Where a limit is tested, the value on the limit
    // is accepted and the next one beyond it is refused, such as 20 and 21 for the grade. An
    // accepted adjustment is regrouped and an empty one becomes 0, while a refused text stays
    // exactly as typed.
    const struct Case {
        QLineEdit* box;
        QString text;
        QString refusal;  // empty: accepted
        QString shown;    // the box afterwards
    } cases[] = {
        {f.gradeEdit, "20", "", "20"},
        {f.gradeEdit, "21", "20以下を入力してください。･･･等級", "21"},
        {f.payStepEdit, "-99", "", "-99"},
        {f.payStepEdit, "-100", "-99以上を入力してください。･･･号俸", "-100"},
        {f.payStepEdit, "999", "", "999"},
        {f.payStepEdit, "1000", "999以下を入力してください。･･･号俸", "1000"},
        {f.adjustmentPayEdit, "9999999", "", "9,999,999"},
        {f.adjustmentPayEdit, "10000000", "-9,999,999～9,999,999を入力してください。", "10000000"},
        {f.adjustmentPayEdit, "-9999999", "", "-9,999,999"},
        {f.adjustmentPayEdit, "-10,000,000", "-9,999,999～9,999,999を入力してください。", "-10,000,000"},
        {f.adjustmentPayEdit, "", "", "0"},
        {f.deemedAgeEdit, "100", "99以下を入力してください。･･･みなし年齢", "100"},
        {f.allowanceRows[1].amountEdit, "100000000", "1～99,999,999を入力してください。", "100000000"},
    };
    // Counts just the messages titled 入力エラー, so a message of another kind raised while the wage is
    // priced again does not make an accepted value look refused.
    const auto inputErrors = [&] {
        QStringList out;
        for (const ui::Message& m : script.messages())
            if (m.title == "入力エラー") out << m.text;
        return out;
    };
    for (const Case& c : cases) {
        // Kept so that a refused value can be replaced afterwards by the last one the form held.
        const QString prior = c.box->text();
        script.clear();
        s.type(c.box, c.text);
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(inputErrors().isEmpty()) << c.text.toStdString();
            // An accepted value lets Tab carry the focus on; a refused one brings it back to the
            // box, as checked further down.
            EXPECT_NE(QApplication::focusWidget(), c.box) << c.text.toStdString();
            EXPECT_EQ(c.box->text(), c.shown);
            continue;
        }
        EXPECT_EQ(inputErrors(), QStringList{c.refusal});
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), c.box) << c.text.toStdString();
        EXPECT_EQ(c.box->text(), c.shown);
        // 更新 checks the box first and keeps the screen open.
        script.clear();
        // click() does not move the focus, so the box is not left here and the single message
        // comes from the button's own check.
        f.updateButton->click();
        EXPECT_EQ(script.texts(), QStringList{c.refusal});
        EXPECT_TRUE(f.isVisible());
        // Restores a valid value and leaves the box normally. Otherwise the refused text would
        // still be there when the next case moves the focus, and its message would mix with that
        // case's.
        c.box->setText(prior);
        QTest::keyClick(c.box, Qt::Key_Tab);
    }
    // Keys other than digits do not reach the grade box.
    f.gradeEdit->setFocus();
    // With the old text selected, the first key that gets through replaces it: "a" and "-" are
    // dropped, then "5" takes the place of the whole text.
    f.gradeEdit->selectAll();
    // keyClicks() sends real key presses, which the box can filter; setText() would put the
    // letters straight in.
    QTest::keyClicks(f.gradeEdit, "a-5");
    EXPECT_EQ(f.gradeEdit->text(), "5");
    // Cancel checks nothing, even with a refused value in a box.
    f.gradeEdit->setText("21");
    script.clear();
    f.cancelButton->click();
    EXPECT_TRUE(script.messages().empty());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PerPersonWageFormTest, UpdateIsRefusedWhileTheBasicPayTotalIsZero) {
    decidedEmployee(db());
    // Without the rows of these two tables the employee's basic pay comes to 0; the ASSERT below
    // makes sure of that before the button is tried.
    sql::exec(db(), "DELETE FROM C2014Toukyuu1");
    sql::exec(db(), "DELETE FROM C基本給区分指定");
    ui::ScriptedHandler script;
    Screen s;
    ASSERT_EQ(s.form.basicPayTotalLabel->text(), "0");
    // Drops whatever the opening said, so that the count of one message below concerns the button
    // alone.
    script.clear();
    s.form.updateButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "基本給計が 0 円は更新できません。");
    EXPECT_EQ(script.last().title, "更新取消");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(s.form.isVisible());
    EXPECT_TRUE(basicPayRows(db()).isEmpty());
    // The one transfer row is the employee's original, so the refusal came before the save added
    // anything.
    EXPECT_EQ(fixtures::count(db(), "異動テーブル"), 1);
}

TEST_F(PerPersonWageFormTest, AFailedSaveLeavesNothingBehind) {
    decidedEmployee(db());
    sql::exec(db(), "DELETE FROM 異動テーブル");  // a changed grade needs a transfer row
    ui::ScriptedHandler script;
    Screen s;
    // This row matters for the end of the test: it was written before the save began, and the
    // failure must still take it away.
    EXPECT_EQ(adjustmentRows(db()).size(), 1);  // carried forward at the opening
    s.type(s.form.gradeEdit, "4");
    s.form.updateButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。\n\n"));
    EXPECT_EQ(script.last().title, "取消");
    EXPECT_TRUE(script.last().text.contains("基準日以前の異動データがない"));
    // A failed save closes the screen as rejected, whereas the refusal of a zero total leaves it
    // open for correction.
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_EQ(s.form.result(), QDialog::Rejected);
    // The row carried forward at the opening goes too, so the failure undoes the whole visit and
    // not just the save.
    EXPECT_TRUE(adjustmentRows(db()).isEmpty());
    EXPECT_EQ(snapshotRow(db()), "3|12|B");
    EXPECT_TRUE(basicPayRows(db()).isEmpty());
    EXPECT_TRUE(allowanceRows(db()).isEmpty());
}

TEST_F(PerPersonWageFormTest, AFailedLoadDisablesUpdateAndWritesNothingOnClose) {
    designsAndEmployee(db());
    adjustmentRow(db(), kDay, 1000, "01", "3");
    // Six saved items against the five basic-pay rows of the screen make the load fail.
    for (const QString item : {"01", "02", "03", "04", "05", "06"}) savedBasicPay(db(), kDay, "01", item, 1);
    ui::ScriptedHandler script;
    Screen s;
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "保存されている基本給の行が5行を超えています。");
    EXPECT_FALSE(s.form.updateButton->isEnabled());
    EXPECT_FALSE(s.form.decision().has_value());
    // Cancel still works after a failed load. The adjustment row was there before the opening, so
    // it stays, as do the six saved rows.
    s.form.cancelButton->click();
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_EQ(adjustmentRows(db()), QStringList{"3||35||10|01|1000"});
    EXPECT_EQ(basicPayRows(db()).size(), 6);
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST_F(PerPersonWageFormTest, AllowanceChoicesKeepTheTotalsToWhatIsCounted) {
    decidedEmployee(db());
    ui::ScriptedHandler script;
    Screen s;
    PerPersonWageForm& f = s.form;
    // Switching the saved-but-off row on prices it.
    f.allowanceRows[2].shownCheck->click();
    EXPECT_EQ(f.allowanceRows[2].amountLabel->text(), "20,000");
    // 10,000 + 5,000 + 20,000 = 35,000.
    EXPECT_EQ(s.totals().value(1), "35,000");
    // The allowance of row 0 chosen again on row 5 is refused; row 5 ends empty, its amount 0.
    QComboBox* row5 = f.allowanceRows[5].itemCombo;
    // Setting the index by code sends the same change signal as a choice by hand, so the check for
    // duplicates runs within this call.
    row5->setCurrentIndex(row5->findText("役職手当"));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "手当が重複しています。");
    EXPECT_EQ(script.last().title, "手当選択エラー");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_EQ(row5->currentText(), "");
    EXPECT_EQ(QApplication::focusWidget(), row5);
    EXPECT_EQ(f.allowanceRows[5].amountLabel->text(), "0");
    EXPECT_EQ(s.totals().value(1), "35,000");
    // Emptying row 0 takes its amount out of the totals.
    f.allowanceRows[0].itemCombo->setCurrentIndex(0);
    EXPECT_EQ(f.allowanceRows[0].amountLabel->text(), "0");
    // The allowances fall from 35,000 to 25,000 and the wage is 280,000 + 25,000 - 3,000 =
    // 302,000.
    EXPECT_EQ(s.totals(), (QStringList{"280,000", "25,000", "302,000"}));
    // A category allowance on a row that is switched on.
    f.allowanceRows[4].shownCheck->click();
    // The row is switched on before it has an item; its amount appears once the category is
    // chosen, and 25,000 + 12,000 makes 37,000.
    f.allowanceRows[4].itemCombo->setCurrentIndex(f.allowanceRows[4].itemCombo->findText("家族手当"));
    ASSERT_TRUE(f.allowanceRows[4].categoryCombo->isVisible());
    EXPECT_FALSE(f.allowanceRows[4].amountEdit->isVisible());
    f.allowanceRows[4].categoryCombo->setCurrentIndex(f.allowanceRows[4].categoryCombo->findText("配偶者"));
    EXPECT_EQ(f.allowanceRows[4].amountLabel->text(), "12,000");
    EXPECT_EQ(s.totals().value(1), "37,000");
    f.updateButton->click();
    EXPECT_EQ(allowanceRows(db()),
              (QStringList{"2|1|∅|5000|integer", "3|1|∅|20000|integer", "4|1|1|12000|integer"}));
    // The duplicate notice is still the sole message, so the update went through without a
    // question or refusal.
    EXPECT_EQ(script.messages().size(), 1u);
}

}  // namespace
