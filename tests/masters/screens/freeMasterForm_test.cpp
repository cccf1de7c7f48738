// The free-master editor as the user meets it: named by its title, the code checks when the box
// is left, storing, carrying a changed code (rolled back as a whole when the bonus file fails),
// and deleting.
#include "masters/screens/freeMasterForm.h"

#include "company/companyState.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "masters/screens/masterMenuForm.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using masters::FreeMasterForm;

namespace {

// Runs the free-master editor against a temporary company whose title for the list, kept in
// 会社テーブル, gives the window, the name label and the grid heading their text. Titles and entries are
// written before the form is built, and a ScriptedHandler set up beforehand records messages and
// supplies answers. The tests then type, click and compare the focus, the messages and the stored
// rows. Which message appears can depend on the box that has the focus when a button is pressed,
// so the order of the steps matters.
void setTitle(const QSqlDatabase& db, int n, const QVariant& title) {
    // A column name cannot be bound, so the number goes into the statement text. The title is
    // bound, so quotes and a null reach the column unchanged.
    sql::exec(db, QStringLiteral("UPDATE 会社テーブル SET 自由マスタ%1 = ?").arg(n), {title});
}

// The code is stored as given, so a test can hold an unpadded "5".
void addEntry(const QSqlDatabase& db, int n, const char* code, const char* name) {
    fixtures::insert(db, QStringLiteral("自由マスタ%1").arg(n), {{"Code", code}, {QStringLiteral("自由%1").arg(n), name}});
}

// Sets the focus itself and selects the old text, so it works on any box and replaces what was
// there. The Tab makes the box lose the focus, which starts its check.
void typeAndTab(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

// Column 1 of the grid holds the names, and its heading is the list's title.
QString heading(const FreeMasterForm& f) { return f.entryGrid->model()->headerData(1, Qt::Horizontal).toString(); }

}  // namespace

TEST(FreeMasterForm, AnyTitleNamesTheWindowTheNameAndTheGrid) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    const struct {
        int number;
        QVariant title;
        // The label is the title with a colon, except in list 4. An empty or null title leaves the
        // bare colon.
        const char* label;
    } cases[] = {
        {1, "勤務地", "勤務地:"},
        {4, "勤務地", "勤務地"},  // list 4's label has no colon
        {2, "部 署", "部 署:"},
        {3, "", ":"},
        {5, "a'b\"; DROP TABLE 自由マスタ5 --", "a'b\"; DROP TABLE 自由マスタ5 --:"},
        {5, QVariant(QMetaType(QMetaType::QString)), ":"},
    };
    for (const auto& c : cases) {
        setTitle(company.db(), c.number, c.title);
        addEntry(company.db(), c.number, "10", "十");
        addEntry(company.db(), c.number, "5", "五");
        FreeMasterForm f(c.number);
        fixtures::showActive(f);
        // A null title becomes an empty string here, so both kinds of missing title are held to
        // the same result.
        const QString title = c.title.toString();
        EXPECT_EQ(f.objectName(), QStringLiteral("frmMastaGiyuu%1").arg(c.number));
        EXPECT_EQ(f.windowTitle(), title);
        EXPECT_EQ(f.nameLabel->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(heading(f), title);
        EXPECT_EQ(f.codeEdit->text(), "5");  // numeric order
        EXPECT_EQ(f.statusLabel->text(), "Record: 1");
        // List 5 appears twice in the cases; emptying the table keeps the second round from
        // meeting the first one's entries.
        sql::exec(company.db(), QStringLiteral("DELETE FROM 自由マスタ%1").arg(c.number));
    }
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    // The count also shows that the table still exists after a title containing DROP TABLE was
    // stored and displayed; its rows were removed by the loop.
    EXPECT_EQ(fixtures::count(company.db(), "自由マスタ5"), 0);
}

TEST(FreeMasterForm, AddingChecksTheCodeAndStoresItPadded) {
    fixtures::TempCompany company;
    setTitle(company.db(), 1, "勤務地");
    addEntry(company.db(), 1, "03", "大阪");
    addEntry(company.db(), 1, "20", "福岡");
    ui::ScriptedHandler script;
    FreeMasterForm f(1);
    fixtures::showActive(f);
    f.addButton->click();
    EXPECT_EQ(f.statusLabel->text(), "ﾚｺｰﾄﾞを追加します。");
    typeAndTab(f.codeEdit, "0");
    EXPECT_EQ(script.texts(), QStringList{"1～99を入力してください。･･･Code"});
    EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
    // Refused because "3" and the stored "03" are the same code.
    typeAndTab(f.codeEdit, "3");
    EXPECT_EQ(script.last().text, "Codeが重複しています。");
    EXPECT_EQ(script.last().title, "入力エラー");
    script.clear();
    typeAndTab(f.codeEdit, "7");
    EXPECT_EQ(f.codeEdit->text(), "07");
    EXPECT_EQ(QApplication::focusWidget(), f.nameEdit);
    // The focus is in the name box, so pressing the button leaves that box and its own check
    // speaks, with a blank before the dots. The save's test of empty boxes words it without that
    // blank.
    f.updateButton->click();  // the empty name
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。 ･･･勤務地:"});
    script.clear();
    f.nameEdit->setText("本社");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    // Sorted by number so that the result does not depend on the order of insertion.
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT Code, 自由1 FROM 自由マスタ1 ORDER BY CAST(Code AS INTEGER)"),
              QStringList({"03|大阪", "07|本社", "20|福岡"}));
    // The list stands on the stored entry.
    EXPECT_EQ(f.codeEdit->text(), "07");
    // 07 falls between 03 and 20, so the form stands on the second row.
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");
    EXPECT_FALSE(f.entryGrid->isHidden());
}

TEST(FreeMasterForm, ARefusedZeroStaysAsTyped) {
    fixtures::TempCompany company;
    setTitle(company.db(), 1, "部署");
    ui::ScriptedHandler script;
    FreeMasterForm f(1);
    fixtures::showActive(f);
    f.addButton->click();
    // The range is tested before a "0" is put in front.
    typeAndTab(f.codeEdit, "0");
    EXPECT_EQ(script.texts(), QStringList{"1～99を入力してください。･･･Code"});
    // Here only an accepted code is padded, unlike in the category form, where the refused zero is
    // left as "00".
    EXPECT_EQ(f.codeEdit->text(), "0");
    EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
}

TEST(FreeMasterForm, TheSaveTestsTheEmptyBoxesWithItsOwnMessages) {
    fixtures::TempCompany company;
    setTitle(company.db(), 1, "部署");
    ui::ScriptedHandler script;
    FreeMasterForm f(1);
    fixtures::showActive(f);
    f.addButton->click();
    // The empty name while the code box has the focus: the save's own text (no blank before
    // the label) and title, not the name box's check.
    QTest::keyClicks(f.codeEdit, "7");
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。･･･部署:"});
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_EQ(QApplication::focusWidget(), f.nameEdit);
    // Pressing the button still made the code box lose the focus, so its check ran and padded the
    // accepted "7" before the save stopped at the name.
    EXPECT_EQ(f.codeEdit->text(), "07");
    script.clear();
    // An empty code is its first test.
    f.codeEdit->clear();
    f.nameEdit->setText("営業");
    f.helpButton->click();  // the focus leaves the name box without its check
    // The help button may add a message of its own, which would upset the exact comparison below.
    script.clear();
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。･･･Code"});
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
    // Cancelling the addition on an empty list leaves nothing to move to: the navigation
    // buttons stay disabled.
    f.cancelButton->click();
    EXPECT_FALSE(f.nextButton->isEnabled());
    // Neither of the refused saves may have left a row.
    EXPECT_EQ(fixtures::count(company.db(), "自由マスタ1"), 0);
}

TEST(FreeMasterForm, TheDeleteQuestionHasNoIcon) {
    fixtures::TempCompany company;
    setTitle(company.db(), 1, "部署");
    addEntry(company.db(), 1, "07", "営業");
    ui::ScriptedHandler script;
    FreeMasterForm f(1);
    fixtures::showActive(f);
    script.answerNo();
    f.deleteButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    // The question is built from the code and the name, with a blank in front.
    EXPECT_EQ(script.last().text, " 07 営業 を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    // Differs from the refused save, which shows the critical icon.
    EXPECT_EQ(script.last().icon, ui::Icon::None);
    EXPECT_EQ(fixtures::count(company.db(), "自由マスタ1"), 1);
}

TEST(FreeMasterForm, AChangedCodeIsRolledBackWholeWhenTheBonusFileLacksItsTable) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    setTitle(db, 1, "勤務地");
    addEntry(db, 1, "07", "本社");
    fixtures::insert(db, "C基本給マトリックス", {{"自由1", "07"}, {"基準日", "2024-04-01"}});
    const QString bonus = company::companyFile(company.folderName(), "賞与db");
    schema::createDatabaseFile(bonus, schema::Database::Bonus);
    // The file is attached just long enough to drop the table and is detached again before the
    // form is built, so the form's own carrying meets a bonus file that exists but lacks the
    // table.
    sql::exec(db, "ATTACH DATABASE ? AS b", {bonus});
    sql::exec(db, "DROP TABLE b.S係数自由1");
    sql::exec(db, "DETACH DATABASE b");
    ui::ScriptedHandler script;
    FreeMasterForm f(1);
    fixtures::showActive(f);
    f.editButton->click();
    // "12" is in range and unused, so the checks pass and the failure can only come while the code
    // is being carried.
    typeAndTab(f.codeEdit, "12");
    f.updateButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    // Only the start is compared; the text that follows it is not fixed here.
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。"));
    EXPECT_EQ(script.last().title, "取消");
    // The matrix and the list must still agree on "07"; a change to just one of them would leave
    // rows pointing at a code that is not in the list.
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 自由1 FROM C基本給マトリックス"), QStringList{"07"});
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT Code FROM 自由マスタ1"), QStringList{"07"});
    // Still editing, with what was typed.
    EXPECT_TRUE(f.isEditing);
    EXPECT_EQ(f.codeEdit->text(), "12");
    f.cancelButton->click();
    // Cancel goes back to the stored code, not to the "12" that failed to be saved.
    EXPECT_EQ(f.codeEdit->text(), "07");
}

TEST(FreeMasterForm, DeleteRefusesACodeInUseAndAsksForAnyOther) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    setTitle(db, 2, "通勤");
    addEntry(db, 2, "07", "本社");
    addEntry(db, 2, "08", "支社");
    // The employee has retired, yet the code still counts as in use.
    fixtures::addEmployee(db, {.code = "000001", .free2 = "07", .retired = true, .retiredOn = "2020-03-31"});
    ui::ScriptedHandler script;
    FreeMasterForm f(2);
    fixtures::showActive(f);
    f.deleteButton->click();
    EXPECT_EQ(script.texts(), QStringList{"履歴書に使用中のデータがあるため削除できません。"});
    EXPECT_EQ(script.last().title, "削除制限");
    script.clear();
    f.moveToNext();
    script.answerYes();
    f.deleteButton->click();
    // A single message means that the use check passed silently and the question came directly.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, " 08 支社 を削除しますか？");
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT Code FROM 自由マスタ2"), QStringList{"07"});
    // The last row was deleted, so the form moves back to the one that remains.
    EXPECT_EQ(f.codeEdit->text(), "07");
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(FreeMasterForm, TheMasterMenuOpensTheEditorOfItsList) {
    fixtures::TempCompany company;
    setTitle(company.db(), 3, "職能");
    ui::ScriptedHandler script;
    masters::MasterMenuForm menu;
    // No list has the number 0, so the check below fails if no form was opened.
    int opened = 0;
    // The callback receives the form as a plain QDialog. The cast holds only while Command17 opens
    // a FreeMasterForm, so change it together with the class name expected below.
    script.onNextForm([&](QDialog& d) { opened = static_cast<FreeMasterForm&>(d).number(); });
    menu.findChild<QToolButton*>("Command17")->click();
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(script.formsShown(), QStringList{"masters::FreeMasterForm"});
}
