// The retirement form and the retiree search with its list and reinstatement, driven headless.
#include "fixtures/company.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/retireeSearchForm.h"
#include "personnel/screens/retirementForm.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "../searchStaff.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using personnel::PersonnelMode;

namespace {

}  // namespace

TEST(RetirementForm, RetiresAfterTheQuestionAndThenOnlyShows) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    {
        // The inner block ends the first form and its handler before the second handler below is
        // created.
        ui::ScriptedHandler script;
        RetirementForm form(QStringLiteral("000001"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("退職処理"));
        EXPECT_EQ(form.nameLabel->text(), QStringLiteral("山田"));
        EXPECT_TRUE(form.retireButton->isEnabled());
        // The date box never entered: refused, nothing asked.
        form.retire();
        // The refusal is the only message, so the date is checked before the question is asked.
        EXPECT_EQ(script.texts(), QStringList{"日付の入力が正しくありません。"});
        // No: nothing written, the typed date stays.
        form.dateEdit->setText("2020/3/31");
        script.clear();
        script.answerNo();
        form.retire();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, QStringLiteral("山田 の退職日を2020/3/31で登録します。\nよろしいですか。"));
        EXPECT_EQ(script.last().title, QStringLiteral("更新の確認"));
        // The state reads as retirement flag, then date: "0|∅" is an employee still in service
        // with no date stored.
        EXPECT_EQ(fixtures::retirementState(db, "000001"), QStringLiteral("0|∅"));
        EXPECT_EQ(form.dateEdit->text(), QStringLiteral("2020/3/31"));
        // Yes: stored, told after the commit, and the form closes.
        script.clear();
        script.answerYes();
        form.retire();
        EXPECT_EQ(script.texts(), (QStringList{"山田 の退職日を2020/3/31で登録します。\nよろしいですか。", "処理が終了しました。"}));
        EXPECT_EQ(script.last().title, QStringLiteral("処理終了確認"));
        EXPECT_EQ(fixtures::retirementState(db, "000001"), QStringLiteral("1|2020-03-31"));
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // The handler has to exist before the form, because the message about a finished retirement
    // already comes from the constructor.
    ui::ScriptedHandler script;
    RetirementForm again(QStringLiteral("000001"));
    EXPECT_EQ(script.texts(), QStringList{"山田 は退職処理済です。"});
    EXPECT_EQ(script.last().title, QStringLiteral("退職処理済データ"));
    EXPECT_FALSE(again.retireButton->isEnabled());
    // A stored date is shown in the long form, unlike the "2020/3/31" typed above.
    EXPECT_EQ(again.dateEdit->text(), QStringLiteral("2020年3月31日"));
}

// For an employee already retired the date box only shows the date: Enter in it moves on as in
// every box of the form, to where Tab goes.
TEST(RetirementForm, EnterInTheReadOnlyDateBoxOfARetireeMovesOnAsTab) {
    fixtures::TempCompany company;
    staff::add(company.db());
    ui::ScriptedHandler script;
    RetirementForm form(QStringLiteral("000005"));  // retired
    ASSERT_TRUE(form.dateEdit->isReadOnly());
    fixtures::showActive(form);
    // Puts the focus in the date box, sends one key and returns the widget that has the focus
    // afterwards. The event loop runs after each step so that pending focus changes take effect
    // before the next one.
    const auto focusAfter = [&](Qt::Key key) {
        form.dateEdit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(form.dateEdit, key);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    const QWidget* byTab = focusAfter(Qt::Key_Tab);
    // Without this check the test could pass with keys that do nothing, since all three results
    // would be the date box itself.
    ASSERT_NE(byTab, form.dateEdit);
    // Qt has separate codes for the main Return key and the keypad's Enter, so both are tried.
    EXPECT_EQ(focusAfter(Qt::Key_Return), byTab);
    EXPECT_EQ(focusAfter(Qt::Key_Enter), byTab);
    // The one message is from opening the form; the Enter keys did not set off another.
    EXPECT_EQ(script.texts(), QStringList{"田中 は退職処理済です。"});
}

TEST(RetirementForm, CancelWritesNothing) {
    fixtures::TempCompany company;
    staff::add(company.db());
    ui::ScriptedHandler script;
    RetirementForm form(QStringLiteral("000002"));
    // A valid date is typed first, so there is something that Cancel could wrongly store.
    form.dateEdit->setText("2020/3/31");
    form.cancelButton->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(script.messages().empty());
    EXPECT_EQ(fixtures::retirementState(company.db(), "000002"), QStringLiteral("0|∅"));
}

TEST(RetireeSearchForm, ListsTheRetireesOfTheRangeAndPrintsThem) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    // Employee 000001 retires on the first day of the range searched below and 000005 on its last,
    // 2021-03-31, so finding both shows that the two ends are included.
    sql::exec(db, "UPDATE 履歴書テーブル SET 退職フラグ = 1, 退職日 = '2020-03-31' WHERE 社員Code = '000001'");
    RetireeSearchForm form(PersonnelMode::RetiredList);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("退職者検索"));
    // The form is not shown here, so isVisible() would be false for any child; isVisibleTo() tells
    // whether the button would appear along with the form.
    EXPECT_TRUE(form.allListedButton->isVisibleTo(&form));
    ui::ScriptedHandler script;
    form.firstDayEdit->setText("2020/3/31");
    form.lastDayEdit->setText("2021/3/31");
    form.search();
    EXPECT_EQ(personnel::codesOf(form.retirees()), (QStringList{"000001", "000005"}));
    EXPECT_EQ(form.countLabel->text(), QStringLiteral("対象者数： 2 人"));
    // After a search the first listed retiree is the one handed on until another row is chosen.
    EXPECT_EQ(form.handedCode(), QStringLiteral("000001"));
    // The heading keeps the listed range when the boxes change afterwards.
    form.firstDayEdit->clear();
    QStringList heading, codes;
    // Headings are appended over all previews read, while `codes` is replaced and holds the last
    // preview's only. The cast relies on the next form opened being the report preview.
    const auto read = [&](QDialog& d) {
        const report::Document& doc = static_cast<report::PreviewDialog&>(d).document();
        heading << doc.pages[0].text("Label15")->text;
        codes = doc.texts("Text1");
    };
    // The reader serves just the next form, so it is registered again before the second print.
    script.onNextForm(read);
    form.handOnAll();
    EXPECT_EQ(heading, QStringList{"2020年3月31日～2021年3月31日の退職者"});
    EXPECT_EQ(codes, (QStringList{"000001", "000005"}));
    form.retireeGrid->setCurrentIndex(form.retireeGrid->model()->index(1, 0));
    script.onNextForm(read);
    form.handOnChosen();
    EXPECT_EQ(codes, QStringList{"000005"});
    // Printing one retiree leaves the row selected, so the user can go on from there.
    EXPECT_EQ(form.retireeGrid->currentIndex().row(), 1);
    EXPECT_TRUE(script.messages().empty());
    // Nothing in the range.
    form.firstDayEdit->setText("2022/1/1");
    form.search();
    EXPECT_EQ(script.texts(), QStringList{"該当する社員データはありません。"});
    EXPECT_EQ(form.countLabel->text(), QStringLiteral("対象者数： 0 人"));
}

TEST(RetireeSearchForm, ReinstatesTheChosenRetireeOnce) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    staff::add(db);
    RetireeSearchForm form(PersonnelMode::Reinstate);
    EXPECT_FALSE(form.allListedButton->isVisibleTo(&form));
    ui::ScriptedHandler script;
    // Neither box is filled in here. The last day is a required field, so this search depends on
    // the form presetting it.
    form.search();  // up to today
    ASSERT_EQ(form.chosenCode(), QStringLiteral("000005"));
    // Answering No has to leave both the flag and the date as they were.
    script.answerNo();
    form.handOnChosen();
    EXPECT_EQ(script.texts(), QStringList{"田中 を復活させますか？"});
    EXPECT_EQ(script.last().title, QStringLiteral("復活の確認"));
    EXPECT_EQ(fixtures::retirementState(db, "000005"), QStringLiteral("1|2021-03-31"));
    script.clear();
    script.answerYes();
    form.handOnChosen();
    EXPECT_EQ(script.texts(), (QStringList{"田中 を復活させますか？", "処理が終了しました。"}));
    EXPECT_EQ(fixtures::retirementState(db, "000005"), QStringLiteral("0|∅"));
    script.clear();
    // The reinstated employee is still the chosen row, so the same call can come again. It is
    // refused with a message, without repeating the question.
    form.handOnChosen();
    EXPECT_EQ(script.texts(), QStringList{"復活処理済です。"});
    EXPECT_TRUE(script.formsShown().isEmpty());
}

TEST(RetireeSearchForm, TheLastDayIsRequiredAndTheFirstMayStayEmpty) {
    fixtures::TempCompany company;
    RetireeSearchForm form(PersonnelMode::RetiredList);
    ui::ScriptedHandler script;
    EXPECT_TRUE(form.checkFirstDay());
    // Passing the check also rewrites the box without leading zeros: "2001/03/31" becomes
    // "2001/3/31".
    form.firstDayEdit->setText("2001/03/31");
    EXPECT_TRUE(form.checkFirstDay());
    EXPECT_EQ(form.firstDayEdit->text(), QStringLiteral("2001/3/31"));
    form.lastDayEdit->clear();
    EXPECT_FALSE(form.checkLastDay());
    form.lastDayEdit->setText("x");
    EXPECT_FALSE(form.checkLastDay());
    // An empty last day and an unreadable one get different messages. As there are exactly two,
    // the first-day checks above raised none.
    EXPECT_EQ(script.texts(), (QStringList{"未入力は許されません。", "日付の入力が正しくありません。"}));
}
