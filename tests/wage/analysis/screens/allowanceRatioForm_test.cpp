// The allowance-ratio dialog as the user meets it: its two lists and their checks, Enter
// moving on, and a run's preview or its message.
#include "wage/analysis/screens/allowanceRatioForm.h"

#include "fixtures/company.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/analysis/tableData.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wage::analysis;

namespace {

// The first two dates are equal, so no check here can tell them apart. The third differs, and its
// 2018-12-25 is the date expected in Label11 as the day the years of service are counted to.
const TableDates kDates{QDate(2018, 4, 1), QDate(2018, 4, 1), QDate(2018, 12, 25)};

// Each test gets a fresh company with two categories and two persons. The members are built before
// the constructor body runs, so the database is ready when the rows are added. Both persons come
// out under 正社員 and none under パート, which gives one category with a table and one without data.
class AllowanceRatioFormTest : public ::testing::Test {
protected:
    AllowanceRatioFormTest() {
        const QSqlDatabase db = company.db();
        tabledata::addMaster(db, QStringLiteral("社員区分"), QStringLiteral("1"), QStringLiteral("正社員"), QStringLiteral("2000-01-01"));
        tabledata::addMaster(db, QStringLiteral("社員区分"), QStringLiteral("2"), QStringLiteral("パート"), QStringLiteral("2000-01-01"));
        tabledata::addPerson(db, {.code = QStringLiteral("000001"), .service = 3, .basicPay = 200000, .allowances = 50000});
        tabledata::addPerson(db, {.code = QStringLiteral("000002"), .service = 12, .basicPay = 300000, .allowances = 30000});
        mainWindow::setCompanyName(QStringLiteral("テスト株式会社"));
    }

    // focusWidget() reports only a widget of the active window, so the dialog is activated and the
    // pending events are handled before a test looks at the focus.
    std::unique_ptr<AllowanceRatioForm> openForm() {
        auto f = std::make_unique<AllowanceRatioForm>(kDates);
        f->show();
        QApplication::setActiveWindow(f.get());
        QApplication::processEvents();
        return f;
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

}  // namespace

TEST_F(AllowanceRatioFormTest, TheRunRefusesAMissingCategoryOrClassification) {
    auto f = openForm();
    EXPECT_EQ(QApplication::focusWidget(), f->runButton);
    EXPECT_EQ(f->classificationList->count(), 9);
    f->runButton->click();
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("社員区分を選択してください。")}));
    EXPECT_EQ(script.last().title, QStringLiteral("社員区分の選択"));
    EXPECT_EQ(QApplication::focusWidget(), f->categoryCombo);

    script.clear();
    f->categoryCombo->setCurrentIndex(0);
    // click() presses the button without moving the focus, so it is taken off the category list
    // first; the later focus check then shows that the refusal itself moved it.
    f->runButton->setFocus();
    f->runButton->click();
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("分類を選択してください。")}));
    EXPECT_EQ(script.last().title, QStringLiteral("分類の選択"));
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), f->classificationList);
    EXPECT_TRUE(script.formsShown().isEmpty());
}

TEST_F(AllowanceRatioFormTest, EnterMovesOnToCancelWhichChecksNothing) {
    auto f = openForm();
    f->categoryCombo->setFocus();
    f->categoryCombo->setCurrentIndex(0);
    QTest::keyClick(f->categoryCombo, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->classificationList);
    // The empty classification list lets the focus go to the cancel button without a word.
    QTest::keyClick(f->classificationList, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->cancelButton);
    EXPECT_TRUE(script.messages().empty());
    QTest::keyClick(f->cancelButton, Qt::Key_Return);
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(AllowanceRatioFormTest, ARunPreviewsTheTableOfTheChosenClassification) {
    auto f = openForm();
    f->categoryCombo->setCurrentIndex(0);
    // The caption is looked up instead of a fixed index; a caption not found gives -1, which
    // leaves nothing chosen.
    f->classificationList->setCurrentIndex(f->classificationList->findText(QStringLiteral("勤続年数")));
    report::Document doc;
    // This has to be set before the click that opens the preview. The document is copied out
    // because the dialog is only at hand inside the callback.
    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    f->runButton->click();
    EXPECT_TRUE(script.messages().empty());
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages.front();
    EXPECT_EQ(doc.texts("Text5"), QStringList({QStringLiteral("3"), QStringLiteral("12")}));
    EXPECT_EQ(page.text("Label12")->text, QStringLiteral("社員区分：正社員"));
    EXPECT_EQ(page.text("Label11")->text, QStringLiteral("勤続年数算出年月日：2018年12月25日"));
    EXPECT_EQ(page.text("Label7")->text, QStringLiteral("テスト株式会社"));
    // The share of allowances in the whole pay, taken over the totals: 80000 / (500000 + 80000) =
    // 13.79%. Averaging each person's ratio, 20% and 9.09%, would give 14.55%.
    EXPECT_EQ(page.text("Label10")->text, QStringLiteral("13.79%"));

    // A category without anyone says so; the dialog stays for another run.
    script.clear();
    // Index 1 is パート. The classification stays chosen from the first run, so only the lack of
    // persons can stop this one.
    f->categoryCombo->setCurrentIndex(1);
    f->runButton->click();
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("該当データはありません。")}));
    EXPECT_EQ(script.last().title, QStringLiteral("検索結果"));
    EXPECT_TRUE(script.formsShown().isEmpty());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(AllowanceRatioFormTest, HelpOpensItsTopic) {
    auto f = openForm();
    f->helpButton->click();
    EXPECT_EQ(help::log().last(), QStringLiteral("open:Chelp.chm#4091"));
}
