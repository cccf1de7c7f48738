// Who uses each pay table at the reference date: the rows in force of each snapshot employee
// decide, and the window lists them per item.
#include "../allowanceData.h"
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "platform/screens/ui.h"
#include "wage/design/payTableUsers.h"
#include "wage/design/screens/payTableUsersForm.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace wage::design;
using namespace allowancedata;

// Checks which employees are counted as users of each pay item at a reference date, first through
// payTableUsage and then through the window built on it. The fixture fills a temporary company
// before each test, with row dates chosen so that moving the reference date changes the users. The
// expected values below follow from those rows, so a change to the seed data shifts the counts,
// the lists and the row that can be selected. The window tests drive the form by clicks or keys
// and read its messages back from the scripted handler.
class PayTableUsersTest : public ::testing::Test {
protected:
    PayTableUsersTest() {
        // The last text is the kind code, which payTableUsage turns into words: "3" comes back as
        // マトリックス.
        allowance(db(), "01", "役職手当", "3");
        allowance(db(), "02", "家族手当", "4");
        allowance(db(), "03", "資格手当", "77");  // a kind the kind list lacks
        allowance(db(), "04", "旧手当", "1", false);
        // A: {01, 02} from 2018/4/1, {01} from 2019/4/1. B: {02} from 2018/4/1 and {04}, not in
        // use. C: rows only after the dates. D: rows but not in the snapshot.
        person("000001", "山田太郎");
        person("000002", "鈴木花子");
        person("000003", "佐藤一郎");
        // This employee gets a name but no row in IdoChuusyutsuMax2. The row for item 01 below
        // must therefore never add 000004 to that item's users.
        insert(db(), "履歴書テーブル", {{"社員Code", "000004"}, {"氏名", "田中"}});
        row("000001", "2018-04-01", "01");
        row("000001", "2018-04-01", "02");
        // The newest date replaces the whole earlier set, not just the same item. From 2019-04-01
        // on, 000001 no longer counts for item 02, although its 2018 row for 02 is still stored.
        row("000001", "2019-04-01", "01");
        row("000002", "2018-04-01", "02");
        row("000002", "2018-04-01", "04");
        row("000003", "2020-04-01", "01");
        row("000004", "2018-04-01", "01");
        insert(db(), "C基本給設定テーブル", {{"Code", "01"}, {"基本給名称", "基本給"}, {"表種区分", "20"}, {"表利用の有無", 1}});
        insert(db(), "C新賃金体系基本給", {{"社員Code", "000003"}, {"基準日", "2019-04-01"}, {"基本給", "01"}});
    }
    // A snapshot employee needs both rows: the first makes the code count, the second supplies the
    // name shown in the lists.
    void person(const QString& code, const QString& name) {
        insert(db(), "IdoChuusyutsuMax2", {{"社員Code", code}});
        insert(db(), "履歴書テーブル", {{"社員Code", code}, {"氏名", name}});
    }
    void row(const QString& code, const QString& date, const QString& item) {
        insert(db(), "C新賃金体系手当", {{"社員Code", code}, {"基準日", date}, {"手当", item}, {"手当表示YN", 1}});
    }
    QSqlDatabase db() const { return company.db(); }
    fixtures::TempCompany company;
    // Collects the messages the form raises, so tests can compare their text, title and icon.
    ui::ScriptedHandler script;
};

// Keeps the order in which the users are reported, so the comparisons check order as well as
// membership.
QStringList usersOf(const PayTableUsage& u) {
    QStringList out;
    for (const TableUser& t : u.users) out << t.employeeCode;
    return out;
}

}  // namespace

TEST_F(PayTableUsersTest, TheRowsInForceAtTheDateDecide) {
    // The three lists are the expected users of items 01, 02 and 03, in that order.
    struct Case {
        QDate date;
        QStringList first, second, third;
    } cases[] = {
        {QDate(2019, 4, 1), {"000001"}, {"000002"}, {}},
        {QDate(2018, 10, 1), {"000001"}, {"000001", "000002"}, {}},
        {QDate(2018, 3, 31), {}, {}, {}},
        {QDate(2020, 4, 1), {"000001", "000003"}, {"000002"}, {}},
    };
    // On 2018-10-01 the 2018 rows of 000001 are in force, so it uses items 01 and 02. On
    // 2020-04-01 its 2019 row leaves only item 01, where 000003 joins it on the very day its row
    // starts.
    for (const Case& c : cases) {
        const QVector<PayTableUsage> usage = payTableUsage(db(), PaySide::Allowance, c.date);
        // Asserted rather than expected, because the lines below index up to the third entry.
        ASSERT_EQ(usage.size(), 3);  // the items in use
        EXPECT_EQ(usersOf(usage[0]), c.first) << c.date.toString().toStdString();
        EXPECT_EQ(usersOf(usage[1]), c.second) << c.date.toString().toStdString();
        EXPECT_EQ(usersOf(usage[2]), c.third);
    }
    const QVector<PayTableUsage> usage = payTableUsage(db(), PaySide::Allowance, QDate(2019, 4, 1));
    EXPECT_EQ(usage[0].name, "役職手当");
    EXPECT_EQ(usage[0].kindText, "マトリックス");
    // A kind code without an entry in the kind list gives an empty text; the item itself is still
    // reported.
    EXPECT_EQ(usage[2].kindText, "");
    EXPECT_EQ(usage[0].users[0].name, "山田太郎");
    EXPECT_EQ(usage[0].users[0].date, QDate(2019, 4, 1));
    // The basic pay side reads its own rows. 000003 is a user here although it has no allowance in
    // force at this date.
    const QVector<PayTableUsage> basic = payTableUsage(db(), PaySide::BasicPay, QDate(2019, 4, 1));
    ASSERT_EQ(basic.size(), 1);
    EXPECT_EQ(usersOf(basic[0]), QStringList{"000003"});
    EXPECT_EQ(basic[0].kindText, "等級別（評価無）");
}

TEST_F(PayTableUsersTest, TheWindowCountsAndListsTheUsersOfAChosenItem) {
    PayTableUsersForm f(QDate(2018, 10, 1));
    // The window opens on the allowance tab, not on the first one.
    EXPECT_EQ(f.tabs->currentIndex(), 1);
    EXPECT_EQ(f.tabs->tabText(1), "手当");
    QTableWidget* items = f.allowances.items;
    ASSERT_EQ(items->rowCount(), 3);
    EXPECT_EQ(items->item(1, 0)->text(), "家族手当");
    // Column 2 holds the number of users: 000001 and 000002 both have item 02 in force on
    // 2018-10-01.
    EXPECT_EQ(items->item(1, 2)->text(), "2");
    EXPECT_EQ(items->item(2, 2)->text(), "0");
    // An item without users cannot be chosen.
    EXPECT_FALSE(items->item(2, 0)->flags() & Qt::ItemIsSelectable);

    // Nothing is selected yet, so the button asks for a choice. Comparing with a list of one text
    // also shows that opening the window raised no message.
    f.allowances.listButton->click();
    EXPECT_EQ(script.texts(), QStringList{"手当を指定してください"});
    EXPECT_EQ(script.last().title, "手当未指定");
    f.basicPay.listButton->click();
    EXPECT_EQ(script.last().text, "基本給を指定してください");
    EXPECT_EQ(script.last().title, "基本給未指定");

    items->selectRow(1);
    f.allowances.listButton->click();
    QTableWidget* list = f.allowances.users;
    // The form is not shown in this test, so isVisible() would be false for any child. isHidden()
    // reads the widget's own state instead.
    EXPECT_FALSE(list->isHidden());
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->item(0, 0)->text(), "000001");
    EXPECT_EQ(list->item(1, 1)->text(), "鈴木花子");
    // Another choice hides the list; the next list holds only its own item's users.
    items->selectRow(0);
    EXPECT_TRUE(list->isHidden());
    f.allowances.listButton->click();
    // One row after the earlier two shows that the list is refilled, not appended to.
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 1)->text(), "山田太郎");
}

// The user reaches the items with Tab, passes them, comes back and chooses with the keys: the
// item chosen is the one listed.
TEST_F(PayTableUsersTest, AnItemIsChosenWithTheKeysAsInEveryList) {
    PayTableUsersForm f(QDate(2018, 10, 1));
    // QApplication::focusWidget() reports a widget only while a window of the application is
    // active, so the form must be active before the focus is checked.
    fixtures::showActive(f);
    QTableWidget* items = f.allowances.items;
    ASSERT_TRUE(fixtures::tabTo(f, items));
    EXPECT_TRUE(items->selectedItems().isEmpty());
    fixtures::pressKey(f, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.allowances.listButton);
    EXPECT_TRUE(items->selectedItems().isEmpty()) << "passing the items chose one";

    // Returns an empty text when nothing is selected, which equals the "" expected after the first
    // step. Otherwise it reads column 0 of the selected row, whichever cell comes first in the
    // selection.
    const auto chosenItem = [&] {
        const QList<QTableWidgetItem*> chosen = items->selectedItems();
        return chosen.isEmpty() ? QString() : items->item(chosen.front()->row(), 0)->text();
    };
    struct Step {
        Qt::Key key;
        QString chosen;
    };
    // 資格手当, the last item, has no users and cannot be chosen.
    const Step steps[] = {{Qt::Key_Backtab, ""},        {Qt::Key_Down, "役職手当"}, {Qt::Key_Down, "家族手当"},
                          {Qt::Key_Home, "役職手当"}, {Qt::Key_End, "家族手当"},  {Qt::Key_Up, "役職手当"}};
    // The steps build on each other. Backtab brings the focus back without choosing, the first
    // Down takes row 0 rather than row 1, and End stops at the last row that can be chosen.
    for (const Step& s : steps) {
        fixtures::pressKey(f, s.key);
        EXPECT_EQ(QApplication::focusWidget(), items);
        EXPECT_EQ(chosenItem(), s.chosen) << "after " << fixtures::keyNames({s.key}).toStdString();
    }
    // Tab moves from the items to the list button and Space presses it. The last step left 役職手当
    // chosen, whose only user on 2018-10-01 is 000001.
    fixtures::pressKey(f, Qt::Key_Tab);
    fixtures::pressKey(f, Qt::Key_Space);
    QTableWidget* list = f.allowances.users;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 1)->text(), "山田太郎");
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);  // a list to read, not to choose from
}

TEST_F(PayTableUsersTest, AFailureToReadOneSideIsReportedAndTheOtherTabStillCounts) {
    // The table must go before the form is built, since the form reads both sides while it is
    // constructed.
    sql::exec(db(), "DROP TABLE C新賃金体系手当");
    PayTableUsersForm f(QDate(2019, 4, 1));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_EQ(f.allowances.items->rowCount(), 0);
    ASSERT_EQ(f.basicPay.items->rowCount(), 1);
    // The one user is 000003, whose basic pay row starts on this same date.
    EXPECT_EQ(f.basicPay.items->item(0, 2)->text(), "1");
}
