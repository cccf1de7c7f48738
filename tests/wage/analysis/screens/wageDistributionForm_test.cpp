// The wage distribution dialog as the user meets it: its lists, their checks when the focus
// leaves them and at the run, Enter moving on, and a run's preview or its message.
#include "wage/analysis/screens/wageDistributionForm.h"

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
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wage::analysis;

namespace {

// The base date, the date for ages and the date for years of service, in that order. The first and
// last are equal, so only the age date can be told apart on the printed page.
const TableDates kDistributionDates{QDate(2024, 4, 1), QDate(2024, 3, 31), QDate(2024, 4, 1)};

class WageDistributionFormTest : public ::testing::Test {
protected:
    WageDistributionFormTest() {
        const QSqlDatabase db = company.db();
        // The codes go in as 10, 1, 9 and are listed as 1, 9, 10, the order of their numbers; as
        // text 10 would come before 9. 嘱託 starts only in 2030, after the base date, and is listed
        // all the same.
        tabledata::addMaster(db, QStringLiteral("社員区分"), QStringLiteral("10"), QStringLiteral("嘱託"), QStringLiteral("2030-04-01"));
        tabledata::addMaster(db, QStringLiteral("社員区分"), QStringLiteral("1"), QStringLiteral("正社員"), QStringLiteral("2000-01-01"));
        tabledata::addMaster(db, QStringLiteral("社員区分"), QStringLiteral("9"), QStringLiteral("パート"), QStringLiteral("2000-01-01"));
        tabledata::addPerson(db, {.code = QStringLiteral("000001"), .age = 25, .service = 3, .annualIncome = 3000000});
        tabledata::addPerson(db, {.code = QStringLiteral("000002"), .age = 41, .service = 12, .annualIncome = 5000000});
        mainWindow::setCompanyName(QStringLiteral("テスト株式会社"));
    }

    // The dialog shown and active, as a menu opens it.
    std::unique_ptr<WageDistributionForm> openForm() {
        auto f = std::make_unique<WageDistributionForm>(kDistributionDates);
        f->show();
        // Qt reports a focus widget only within the active window, and the pending events have to
        // run before the focus settles; without both steps the focus checks have nothing reliable
        // to compare.
        QApplication::setActiveWindow(f.get());
        QApplication::processEvents();
        return f;
    }
    // findText returns -1 for a text that is not in the list, and setCurrentIndex(-1) leaves
    // nothing chosen.
    static void choose(QComboBox* list, const QString& text) { list->setCurrentIndex(list->findText(text)); }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

}  // namespace

TEST_F(WageDistributionFormTest, OpensWithNothingChosenAndEveryCategoryInCodeOrder) {
    auto f = openForm();
    EXPECT_EQ(QApplication::focusWidget(), f->runButton);
    QStringList categories;
    for (int i = 0; i < f->categoryCombo->count(); ++i) categories << f->categoryCombo->itemText(i);
    EXPECT_EQ(categories, QStringList({QStringLiteral("正社員"), QStringLiteral("パート"), QStringLiteral("嘱託")}));
    EXPECT_EQ(f->categoryCombo->currentIndex(), -1);
    EXPECT_EQ(f->columnList->currentText(), QString());
    EXPECT_EQ(f->rowList->count(), 9);
    EXPECT_EQ(f->rowList->itemText(8), QStringLiteral("コース"));
    // No button is checked, yet wageKind() still has an answer: annual income is the value when
    // the user has picked none.
    for (QRadioButton* b : f->wageKindButtons) EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(f->wageKind(), WageKind::AnnualIncome);
}

TEST_F(WageDistributionFormTest, TheRunRefusesIncompleteOrEqualChoicesAndFocusesTheList) {
    struct Case {
        bool category;
        QString column, row;
        QString message, title;
    };
    // In the order of the checks: category, column, row, then equal words. The first case lacks
    // all three choices and still expects a single message, so the run stops at the first refusal.
    const Case cases[] = {
        {false, {}, {}, QStringLiteral("社員区分を選択してください。"), QStringLiteral("社員区分の選択")},
        {true, {}, QStringLiteral("年齢"), QStringLiteral("列分類を選択してください。"), QStringLiteral("列分類の選択")},
        {true, QStringLiteral("年齢"), {}, QStringLiteral("行分類を選択してください。"), QStringLiteral("行分類の選択")},
        {true, QStringLiteral("勤続年数"), QStringLiteral("勤続年数"), QStringLiteral("列分類と同じものは選択できません。"),
         QStringLiteral("行分類の選択")},
    };
    for (const Case& c : cases) {
        script.clear();
        auto f = openForm();
        if (c.category) f->categoryCombo->setCurrentIndex(0);
        choose(f->columnList, c.column);
        choose(f->rowList, c.row);
        f->runButton->click();
        // One message exactly: moving the focus to the refused list must not set off that list's
        // own check and a second message.
        ASSERT_EQ(script.messages().size(), 1u) << c.message.toStdString();
        EXPECT_EQ(script.last().text, c.message);
        EXPECT_EQ(script.last().title, c.title);
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        // The list expected to hold the focus, worked out from the case: the first choice that is
        // missing, or the row list when both words are there and equal.
        QWidget* refused = !c.category ? static_cast<QWidget*>(f->categoryCombo)
                           : c.column.isEmpty() ? static_cast<QWidget*>(f->columnList)
                                                : static_cast<QWidget*>(f->rowList);
        EXPECT_EQ(QApplication::focusWidget(), refused) << c.message.toStdString();
        EXPECT_TRUE(script.formsShown().isEmpty());
    }
}

TEST_F(WageDistributionFormTest, LeavingTheRowListWithTheColumnWordIsRefused) {
    auto f = openForm();
    choose(f->columnList, QStringLiteral("年齢"));
    // The row list needs the focus before Tab is pressed, since its check runs when the focus
    // leaves it.
    f->rowList->setFocus();
    choose(f->rowList, QStringLiteral("年齢"));
    QTest::keyClick(f->rowList, Qt::Key_Tab);
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("列分類と同じものは選択できません。")}));
    EXPECT_EQ(script.last().title, QStringLiteral("行分類の選択"));
    EXPECT_EQ(QApplication::focusWidget(), f->rowList);

    // A row word while the column list is still empty passes here; the run stops at the column.
    script.clear();
    f->columnList->setCurrentIndex(-1);
    QTest::keyClick(f->rowList, Qt::Key_Tab);
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(WageDistributionFormTest, EnterWalksThroughTheListsToTheRunWhichPreviewsTheTable) {
    auto f = openForm();
    // The buttons are indexed by the WageKind value, so the two must keep the same order.
    f->wageKindButtons[size_t(WageKind::BasicPay)]->setChecked(true);
    f->categoryCombo->setFocus();
    // An empty list keeps the focus with its message.
    QTest::keyClick(f->categoryCombo, Qt::Key_Return);
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("社員区分を選択してください。")}));
    EXPECT_EQ(QApplication::focusWidget(), f->categoryCombo);

    f->categoryCombo->setCurrentIndex(0);
    QTest::keyClick(f->categoryCombo, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->columnList);
    choose(f->columnList, QStringLiteral("勤続年数"));
    QTest::keyClick(f->columnList, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->rowList);
    choose(f->rowList, QStringLiteral("年齢"));
    QTest::keyClick(f->rowList, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f->runButton);

    report::Document doc;
    // Set before the run, because the preview opens and closes inside the key press. The document
    // is copied out while the dialog exists; the cast relies on the next form being the preview,
    // whose class name is checked just after.
    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    QTest::keyClick(f->runButton, Qt::Key_Return);
    EXPECT_EQ(script.formsShown(), QStringList({QStringLiteral("report::PreviewDialog")}));
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages.front();
    EXPECT_EQ(page.text("Label61")->text, QStringLiteral("社員区分：正社員"));
    EXPECT_EQ(page.text("Label60")->text, QStringLiteral("賃金区分：基本給"));
    EXPECT_EQ(page.text("Label19")->text, QStringLiteral("テスト株式会社"));
    EXPECT_EQ(page.text("Label16")->text, QStringLiteral("基準日：2024年4月1日"));
    EXPECT_EQ(page.text("Label17")->text, QStringLiteral("年齢年数算出年月日：2024年3月31日"));
    // Rows are age bands here, and only those with someone in them: 25 falls into 25～29 and 41
    // into 40～44.
    EXPECT_EQ(doc.texts("Text1"), QStringList({QStringLiteral("25～29"), QStringLiteral("40～44")}));
    EXPECT_EQ(page.text("Label4")->text, QStringLiteral("～4"));
    EXPECT_EQ(script.messages().size(), 1u);  // only the refusal above
}

TEST_F(WageDistributionFormTest, ACategoryWithoutAnyoneSaysSoAndShowsNoTable) {
    auto f = openForm();
    // Code 9 exists in the master but no employee has it, so the checks of the lists pass and the
    // search itself finds nothing.
    choose(f->categoryCombo, QStringLiteral("パート"));
    choose(f->columnList, QStringLiteral("年齢"));
    choose(f->rowList, QStringLiteral("性別"));
    f->runButton->click();
    EXPECT_EQ(script.texts(), QStringList({QStringLiteral("該当データはありません。")}));
    EXPECT_EQ(script.last().title, QStringLiteral("検索結果"));
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(script.formsShown().isEmpty());
}

TEST_F(WageDistributionFormTest, CancelAndHelpCheckNoList) {
    auto f = openForm();
    // The category list is empty and has the focus, so leaving it would normally bring its
    // refusal; help and cancel have to get past that check.
    f->categoryCombo->setFocus();
    f->helpButton->click();
    EXPECT_EQ(help::log().last(), QStringLiteral("open:Chelp.chm#4001"));
    f->cancelButton->click();
    // Only help's own word that its file is not beside the program.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, QStringLiteral("ヘルプ"));
    EXPECT_EQ(f->result(), QDialog::Rejected);
    EXPECT_FALSE(f->isVisible());
}
