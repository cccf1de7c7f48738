// The statistics menu, the title editor and the registration, used as the user uses them.
#include "fixtures/company.h"
#include "platform/screens/codeCombo.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "wage/analysis/screens/statisticRegistrationForm.h"
#include "wage/analysis/screens/statisticTitleForm.h"
#include "wage/analysis/screens/statisticsMenu.h"
#include "wage/analysis/statistics.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;

// Each test starts from its own company. The forms are built without a connection: a test stores
// its titles and rows through db(), works a form and then reads the database again to see what was
// written.
class StatisticFormsTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    QStringList rowsOf(const QString& code) const {
        QStringList out;
        for (const StatisticRow& r : statisticRows(db(), code)) out << QStringLiteral("%1=%2").arg(r.age).arg(r.amount);
        return out;
    }
    template <class Form>
    static void show(Form& f) {
        fixtures::showActive(f);
    }

    fixtures::TempCompany company;
    // Takes the messages and forms that would otherwise wait for the user, records them in order
    // and gives the answers set beforehand. An empty texts() after a save therefore means that
    // nothing was refused.
    ui::ScriptedHandler script;
};

}  // namespace

TEST_F(StatisticFormsTest, TheMenuOpensTheTitleEditorAndTheRegistration) {
    StatisticsMenu menu;
    EXPECT_EQ(menu.windowTitle(), "統計賃金メニュー");
    menu.titlesButton->click();
    menu.registrationButton->click();
    EXPECT_EQ(script.formsShown(), (QStringList{"wage::analysis::StatisticTitleForm", "wage::analysis::StatisticRegistrationForm"}));
}

TEST_F(StatisticFormsTest, TheTitleEditorPadsTheCodeAndRefusesWhatCannotBeStored) {
    storeStatisticTitle(db(), {"0001", "全産業"});
    StatisticTitleForm f;
    show(f);
    f.addButton->click();
    ASSERT_TRUE(f.codeEdit->hasFocus());

    f.codeEdit->setText("0");
    // isCodeValid does more than answer: it writes the padded code back into the box, even when it
    // refuses. Here "0" becomes "0000" and then fails the range.
    EXPECT_FALSE(f.isCodeValid());
    EXPECT_EQ(f.codeEdit->text(), "0000");
    EXPECT_EQ(script.last().text, "1～9999を入力してください。･･･Code");
    EXPECT_EQ(script.last().title, "入力エラー");

    // "1" matches no stored code as typed; it is a duplicate only once padded to "0001", so the
    // padding has to come before the comparison.
    f.codeEdit->setText("1");
    EXPECT_FALSE(f.isCodeValid());
    EXPECT_EQ(script.last().text, "Codeが重複しています。");

    f.codeEdit->setText("7");
    EXPECT_TRUE(f.isCodeValid());
    EXPECT_EQ(f.codeEdit->text(), "0007");

    // The limit counts two bytes for each of these characters: 26 of them make 52 and are refused,
    // 25 make exactly 50 and pass.
    f.titleEdit->setText(QString(26, QChar(u'統')));
    EXPECT_FALSE(f.isTitleValid());
    EXPECT_EQ(script.last().text, "項目の長さ(52)が制限(50)を越えています。 ･･･統計賃金タイトル");
    EXPECT_EQ(script.last().title, "入力のエラー");
    f.titleEdit->setText(QString(25, QChar(u'統')));
    EXPECT_TRUE(f.isTitleValid());

    script.clear();
    f.updateButton->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(sql::scalar(db(), "SELECT 統計賃金タイトル FROM C統計賃金マスタ WHERE Code = '0007'").toString(), QString(25, QChar(u'統')));
    EXPECT_EQ(f.codeEdit->text(), "0007");
}

TEST_F(StatisticFormsTest, ACodeChangeMovesEveryAgeRowAndAFailedSaveMovesNone) {
    storeStatisticTitle(db(), {"0007", "全産業"});
    storeStatisticTitle(db(), {"0008", "製造業"});
    replaceStatisticRows(db(), "0007", {{20, 200000}, {30, 300000}});
    replaceStatisticRows(db(), "0008", {{25, 1}});

    StatisticTitleForm f;
    show(f);
    ASSERT_EQ(f.codeEdit->text(), "0007");

    // The title row refuses to be written: the rows moved before it come back.
    sql::exec(db(), "CREATE TRIGGER refuse BEFORE UPDATE ON C統計賃金マスタ BEGIN SELECT RAISE(ABORT, 'locked'); END");
    f.editButton->click();
    f.codeEdit->setText("5");
    f.updateButton->click();
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。\n\n"));
    // The form remains in edit mode with the typed code, which lets the same save be tried again
    // once the trigger is gone.
    EXPECT_TRUE(f.isEditing);
    EXPECT_EQ(rowsOf("0007"), (QStringList{"20=200000", "30=300000"}));
    EXPECT_EQ(sql::scalar(db(), "SELECT count(*) FROM C統計賃金マスタ WHERE Code = '0007'").toInt(), 1);

    sql::exec(db(), "DROP TRIGGER refuse");
    script.clear();
    f.updateButton->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_TRUE(rowsOf("0007").isEmpty());
    EXPECT_EQ(rowsOf("0005"), (QStringList{"20=200000", "30=300000"}));
    EXPECT_EQ(rowsOf("0008"), QStringList{"25=1"});
    EXPECT_EQ(f.codeEdit->text(), "0005");

    // The answer has to be set before the click, because the question is asked and answered while
    // click() runs.
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(script.messages().front().text, " 0005 全産業 を削除しますか？");
    EXPECT_TRUE(rowsOf("0005").isEmpty());
    EXPECT_EQ(sql::scalar(db(), "SELECT count(*) FROM C統計賃金マスタ").toInt(), 1);
}

TEST_F(StatisticFormsTest, TheRegistrationChecksEachBoxAndStoresOnlyTheFilledLines) {
    storeStatisticTitle(db(), {"0002", "製造業"});
    storeStatisticTitle(db(), {"0001", "全産業"});
    // Given out of order; the form shows them as 9, 10, 30. Sorting the ages as text would put 10
    // before 9.
    replaceStatisticRows(db(), "0001", {{30, 300000}, {9, 90000}, {10, 100000}});

    StatisticRegistrationForm f;
    show(f);
    ASSERT_EQ(f.statisticCombo->count(), 2);
    EXPECT_EQ(f.statisticCombo->itemText(0), "全産業");

    // Leaving an empty choice is refused.
    f.statisticCombo->setCurrentIndex(-1);
    EXPECT_FALSE(f.chooseStatistic());
    EXPECT_EQ(script.last().text, "統計賃金を選択してください。");

    f.statisticCombo->setCurrentIndex(0);
    ASSERT_TRUE(f.chooseStatistic());
    EXPECT_EQ(f.ageEdits[0]->text(), "9");
    EXPECT_EQ(f.ageEdits[1]->text(), "10");
    EXPECT_EQ(f.amountEdits[2]->text(), "300,000");
    EXPECT_TRUE(f.ageEdits[3]->text().isEmpty());

    // Another title empties every line.
    f.statisticCombo->setCurrentIndex(1);
    for (int k = 0; k < StatisticRegistrationForm::kLines; ++k)
        EXPECT_TRUE(f.ageEdits[k]->text().isEmpty() && f.amountEdits[k]->text().isEmpty()) << k;
    f.statisticCombo->setCurrentIndex(0);
    ASSERT_TRUE(f.chooseStatistic());

    // shown is the box's text after the check: an accepted amount is regrouped with commas, a
    // refused entry stays as typed so it can be corrected.
    struct Case { QLineEdit* box; QString typed; bool accepted; QString shown; };
    // The stored rows fill the first three lines, so the cases use boxes from index 5 on. They
    // build on each other, since the earlier texts remain: by the time "010" is tried, 1, 99 and
    // the loaded ages are present, and it collides with 10 by value.
    const Case cases[] = {
        {f.ageEdits[5], "0", false, "0"},     {f.ageEdits[5], "100", false, "100"}, {f.ageEdits[5], "1", true, "1"},
        {f.ageEdits[6], "99", true, "99"},    {f.ageEdits[7], "010", false, "010"}, // 10 is on line 2
        {f.amountEdits[5], "0", false, "0"},  {f.amountEdits[5], "99999999", true, "99,999,999"},
        {f.amountEdits[6], "100000000", false, "100000000"},
    };
    for (const Case& c : cases) {
        c.box->setText(c.typed);
        EXPECT_EQ(f.isBoxValid(c.box), c.accepted) << c.box->objectName().toStdString() << " " << c.typed.toStdString();
        EXPECT_EQ(c.box->text(), c.shown);
    }
    EXPECT_EQ(script.last().title, "入力エラー");

    // Only lines 3 and 5 are filled, and line 4 holds an age alone.
    for (int k = 0; k < StatisticRegistrationForm::kLines; ++k) {
        f.ageEdits[k]->clear();
        f.amountEdits[k]->clear();
    }
    f.ageEdits[2]->setText("25");
    f.amountEdits[2]->setText("250000");
    // An age without an amount is neither refused nor stored; 35 is missing from the rows read
    // back.
    f.ageEdits[3]->setText("35");
    f.ageEdits[4]->setText("45");
    f.amountEdits[4]->setText("450,000");
    script.clear();
    f.save();
    EXPECT_EQ(script.texts(), QStringList{"処理が終了しました。"});
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(rowsOf("0001"), (QStringList{"25=250000", "45=450000"}));
}

// Sixteen or twenty digits typed into an amount box are a number beyond its range: Enter
// shows the range message and the focus stays in the box.
TEST_F(StatisticFormsTest, AnAmountOfFifteenDigitsOrMoreGetsTheRangeMessage) {
    storeStatisticTitle(db(), {"0001", "全産業"});
    StatisticRegistrationForm f;
    show(f);
    f.statisticCombo->setCurrentIndex(0);
    ASSERT_TRUE(f.chooseStatistic());
    // With the age box empty, the focus would be drawn back to it as soon as the amount box is
    // entered.
    f.ageEdits[0]->setText("30");
    // The second value, twenty nines, is larger than a signed 64-bit integer can hold, so a plain
    // conversion fails; it must still be called out of range, not taken for something other than a
    // number.
    for (const QString& typed : {QStringLiteral("1000000000000000"), QString(20, QLatin1Char('9'))}) {
        f.amountEdits[0]->clear();
        f.amountEdits[0]->setFocus();
        // Key presses pass through the box's own input limits, which setText would partly bypass;
        // the assertion then shows that no digit was dropped.
        QTest::keyClicks(f.amountEdits[0], typed);
        ASSERT_EQ(f.amountEdits[0]->text(), typed);
        script.clear();
        fixtures::pressKey(f, Qt::Key_Return);
        EXPECT_EQ(script.texts(), QStringList{"1～99999999を入力してください。"}) << typed.toStdString();
        EXPECT_TRUE(f.amountEdits[0]->hasFocus());
        EXPECT_EQ(f.amountEdits[0]->text(), typed);
    }
}

TEST_F(StatisticFormsTest, TheRegistrationWalksTheLinesInOrder) {
    storeStatisticTitle(db(), {"0001", "全産業"});
    StatisticRegistrationForm f;
    show(f);
    f.statisticCombo->setCurrentIndex(0);
    f.ageEdits[0]->setFocus();
    ASSERT_TRUE(f.ageEdits[0]->hasFocus());
    // An empty box further down sends the focus back to the first empty one.
    f.amountEdits[4]->setFocus();
    EXPECT_TRUE(f.ageEdits[0]->hasFocus());
    // With the age filled, the first gap is the amount of the same line, so the order is age,
    // amount, then the next line.
    f.ageEdits[0]->setText("20");
    f.amountEdits[3]->setFocus();
    EXPECT_TRUE(f.amountEdits[0]->hasFocus());
}

TEST_F(StatisticFormsTest, TheRegistrationSaysWhenThereIsNoTitle) {
    // The form is not shown here: building it is enough to bring up the message.
    StatisticRegistrationForm f;
    EXPECT_EQ(script.texts(), QStringList{"該当する統計賃金データはありません。"});
    EXPECT_EQ(script.last().title, "検索結果");
    script.clear();
    f.save();
    EXPECT_EQ(script.texts(), QStringList{"統計賃金を選択してください。"});
}
