// The catalogue as the user meets it: its two modes, the checks of a choice, printing,
// exporting and deleting a version, and the hand-over of a grade table.
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "tablesData.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "platform/desktop.h"
#include "platform/report.h"
#include "platform/spreadsheet.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"
#include "wage/tables/screens/gradeTableForm.h"
#include "wage/tables/screens/wageTableCatalogueForm.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace wage::tables;
using namespace tablesdata;

// Drives the catalogue form against a temporary company database: the fixture seeds pay items,
// dated table rows and calculation dates, and the tests open the form, click an item, a date and a
// button, and read what came out. Messages and modal forms go to one scripted handler, so an
// answer or a form callback has to be set before the click that needs it. The file opener and the
// save dialog are replaced through free functions and put back by the destructor. Some tests
// change rows behind an open form, because its buttons read the database when they are pressed.
class CatalogueFormTest : public ::testing::Test {
protected:
    CatalogueFormTest() {
        basicPayItem(db(), "01", "本人給", "10");
        basicPayItem(db(), "02", "職能給", "20");
        basicPayItem(db(), "03", "職務給", "01");
        allowanceItem(db(), "1", "役職手当", "1");
        // Two versions of one table, so that the date list has a choice and a deletion leaves
        // something behind.
        for (const char* date : {"2018-04-01", "2019-04-01"})
            basicPayRow(db(), "C2014Nenrei", "01", date, {{"年齢", "20"}, {"金額", 180000}});
        insert(db(), "Cデータ取込年月日設計", {{"基準日", "2018-04-01"}, {"年齢算出年月日", "2018-03-31"}});
        insert(db(), "Cデータ取込年月日設計", {{"基準日", "2019-04-01"}, {"年齢算出年月日", "2019-03-31"}});
        // Only the 2018 version exists here; the grade-table test adds the 2019 one itself.
        basicPayRow(db(), "C2014Toukyuu1", "02", "2018-04-01", {{"等級", "1"}, {"号俸", "1"}, {"金額", 200000}});
        desktop::setOpener([](const QString&) { return true; });
    }
    ~CatalogueFormTest() override {
        // The replacements would outlive the fixture, and the export test's save dialog refers to
        // locals of its test body.
        desktop::setOpener(nullptr);
        spreadsheet::setSaveDialog(nullptr);
    }
    QSqlDatabase db() const { return company.db(); }

    std::unique_ptr<WageTableCatalogueForm> shown(CatalogueMode mode = CatalogueMode::Full) {
        auto f = std::make_unique<WageTableCatalogueForm>(mode);
        f->show();
        // Keyboard focus is given only within the active window, and one test sets the focus to a
        // list.
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Clicks the list's entry of that text, as the user chooses it.
    static void click(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the click.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        // An item view takes its mouse events on the viewport, and visualItemRect is in the
        // viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }
    static QStringList entries(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

}  // namespace

TEST_F(CatalogueFormTest, TheModeDecidesTheCaptionAndTheDeletion) {
    auto full = shown(CatalogueMode::Full);
    EXPECT_EQ(full->windowTitle(), "賃金表表示・印刷・削除");
    EXPECT_TRUE(full->deleteButton->isEnabled());
    auto view = shown(CatalogueMode::ViewAndPrint);
    EXPECT_EQ(view->windowTitle(), "賃金表表示・印刷");
    EXPECT_FALSE(view->deleteButton->isEnabled());
}

TEST_F(CatalogueFormTest, AnActionNeedsAnItemAndADateChosenByTheUser) {
    auto f = shown();
    // The items come in the order of their codes 01 to 03; ordered by the last argument of the
    // fixture's calls, 職務給 with "01" would stand first.
    EXPECT_EQ(entries(f->basicPayList), (QStringList{"本人給", "職能給", "職務給"}));
    EXPECT_TRUE(f->dateList->isHidden());
    f->basicPayList->setFocus();  // the list's focus chooses nothing
    f->printButton->click();
    f->exportButton->click();
    f->deleteButton->click();
    // One copy for each of the three buttons: print, export and delete all stop at the same check.
    EXPECT_EQ(script.texts(), QStringList(3, "基本給を指定してください。"));
    EXPECT_EQ(script.last().title, "基本給指定の確認");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);

    script.clear();
    click(f->basicPayList, "本人給");
    EXPECT_EQ(entries(f->dateList), (QStringList{"2018/4/1", "2019/4/1"}));
    EXPECT_FALSE(f->dateList->isHidden());
    f->printButton->click();
    EXPECT_EQ(script.texts(), QStringList{"適用年月日を指定してください。"});

    // The other side starts without a choice and without dates.
    script.clear();
    f->allowanceOption->click();
    EXPECT_TRUE(f->dateList->isHidden());
    EXPECT_EQ(entries(f->allowanceList), QStringList{"役職手当"});
    f->printButton->click();
    // Going back does not restore 本人給, chosen before the switch: the print that follows asks for
    // an item again, not for a date.
    f->basicPayOption->click();
    f->printButton->click();
    EXPECT_EQ(script.texts(), (QStringList{"手当を指定してください。", "基本給を指定してください。"}));
}

TEST_F(CatalogueFormTest, PrintingAnnouncesTheTableAndPreviewsTheChosenVersion) {
    auto f = shown();
    click(f->basicPayList, "本人給");
    click(f->dateList, "2019/4/1");
    report::Document doc;
    // Set before the click, since the preview runs within it. The document is copied out because
    // the dialog need not outlive the callback. The cast is unchecked and relies on the next form
    // being the preview.
    script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
    f->printButton->click();
    EXPECT_EQ(script.texts(), QStringList{"『本人給』を指定します。"});
    EXPECT_EQ(script.last().title, "基本給表指定の確認");
    EXPECT_EQ(doc.texts("Label2"), QStringList{"適用開始日：2019年4月1日"});
    EXPECT_EQ(doc.texts("Label3"), QStringList{"年齢算出年月日：2019年3月31日"});
    EXPECT_EQ(doc.texts("Text2"), QStringList{"180,000"});
}

TEST_F(CatalogueFormTest, AFailingReadIsReportedWithItsCause) {
    auto f = shown();
    click(f->basicPayList, "本人給");
    click(f->dateList, "2018/4/1");
    // Dropped only after the dates are listed, so the failure comes from the read for printing and
    // not from filling the list.
    sql::exec(db(), "DROP TABLE C2014Nenrei");
    f->printButton->click();
    // The announcement of the table comes first, then the error.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_NE(script.last().text, "データが未作成です。");
    EXPECT_FALSE(script.last().details.isEmpty());
    EXPECT_TRUE(script.formsShown().isEmpty());
}

TEST_F(CatalogueFormTest, ExportingWritesTheFileOrReportsWhyNot) {
    QTemporaryDir dir;
    QString target = dir.filePath("本人給.xlsx");
    // The lambda holds target by reference, so assigning a new path below redirects the next
    // export without a new dialog.
    spreadsheet::setSaveDialog([&](const QString&) { return std::optional<QString>(target); });
    auto f = shown();
    click(f->basicPayList, "本人給");
    click(f->dateList, "2018/4/1");
    f->exportButton->click();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(script.texts(), QStringList{"『本人給』を指定します。"});

    script.clear();
    // The folder ない does not exist in the temporary directory, so the file cannot be created.
    target = dir.filePath("ない/本人給.xlsx");
    f->exportButton->click();
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(CatalogueFormTest, DeletingAsksFirstAndThenListsTheDatesLeft) {
    auto f = shown();
    click(f->basicPayList, "本人給");
    click(f->dateList, "2018/4/1");
    script.answerNo();
    f->deleteButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, " 2018年4月1日 本人給 を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(script.last().defaultButton, ui::Answer::No);
    EXPECT_EQ(rowsAt(db(), "C2014Nenrei", "基本給名称", "01", "2018-04-01"), 1);
    EXPECT_EQ(entries(f->dateList), (QStringList{"2018/4/1", "2019/4/1"}));

    script.answerYes();
    // No new choice of a date is needed: answering No left 2018/4/1 chosen.
    f->deleteButton->click();
    EXPECT_EQ(rowsAt(db(), "C2014Nenrei", "基本給名称", "01", "2018-04-01"), 0);
    EXPECT_EQ(entries(f->dateList), QStringList{"2019/4/1"});
    EXPECT_EQ(script.messages().size(), 2u);  // the question alone: no message after success

    click(f->dateList, "2019/4/1");
    script.answerYes();
    f->deleteButton->click();
    EXPECT_TRUE(entries(f->dateList).isEmpty());
    // An item stays listed without any version; 職務給 was never given a pay row at all.
    EXPECT_EQ(entries(f->basicPayList), (QStringList{"本人給", "職能給", "職務給"}));
}

TEST_F(CatalogueFormTest, AGradeTableOpensOnItsOwnDateWithoutChangingTheWorks) {
    gradeDesign(db(), {.item = "02", .date = "2019-04-01", .first = 1, .last = 8});
    // A date that belongs to neither version, so that a form opened on the work's date, or one
    // that overwrote it, would show.
    wage::work().referenceDate = QDate(2020, 4, 1);
    auto f = shown(CatalogueMode::ViewAndPrint);
    click(f->basicPayList, "職能給");
    EXPECT_EQ(entries(f->dateList), (QStringList{"2018/4/1", "2019/4/1"}));
    click(f->dateList, "2019/4/1");
    QStringList ranges;
    QString shownAs;
    // Both buttons hand over to the same form class; the object name tells the print form from the
    // export form, which ends in E.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f->printButton, f->exportButton}) {
        script.onNextForm([&](QDialog& d) {
            auto& form = static_cast<GradeTableForm&>(d);
            shownAs += form.objectName() + " ";
            ranges << form.rangeButtons[0]->text();
        });
        b->click();
    }
    EXPECT_EQ(shownAs, "frmCSEkihonToukyuuHyou frmCSEkihonToukyuuHyouE ");
    EXPECT_EQ(ranges, (QStringList{"等級　1～8", "等級　1～8"}));
    EXPECT_EQ(wage::work().referenceDate, QDate(2020, 4, 1));

    // A grade version that is gone by now is not handed on.
    sql::exec(db(), "DELETE FROM C2014Toukyuu1 WHERE date(基準日) = '2019-04-01'");
    script.clear();
    f->printButton->click();
    // The announcement precedes the look at the pay rows, so both texts appear. Only the pay table
    // was emptied: the design is still there and is not enough to open the form.
    EXPECT_EQ(script.texts(), (QStringList{"『職能給』を指定します。", "データが未作成です。"}));
    EXPECT_TRUE(script.formsShown().isEmpty());
}
