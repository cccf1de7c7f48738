// The allowance settings: the editor's checks and editing cycle, the carry of a changed or
// deleted code into every table that names it, and the limit of ten allowances in use.
#include "../allowanceData.h"
#include "company/companyState.h"
#include "fixtures/company.h"
#include "platform/screens/ui.h"
#include "wage/design/allowanceSettings.h"
#include "wage/design/screens/allowanceSettingsForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::design;
using namespace allowancedata;

// Drives the allowance settings editor and its code checks against a throwaway company database,
// with a scripted handler taking the messages and giving the answers a user would. A test puts its
// rows in first and then builds the form, which shows the first record as soon as it is
// constructed. It goes on through the buttons or storeRecord() and compares the recorded messages
// and the stored rows with what it expects. The rename and delete tests also fill the columns that
// allowanceCodeColumns() names, so they follow that list when it grows. The bonus file takes part
// only where a test creates it before the form.
class AllowanceSettingsTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

// Chooses a kind in the editor's drop-down by its code.
void chooseKind(AllowanceSettingsForm& f, const QString& code) {
    // The match is by the code behind the entry, not by its text. A code the drop-down lacks
    // leaves the selection as it was, so a mistyped code in a test shows up later as a failed kind
    // check.
    for (int i = 0; i < f.kindCombo->list().size(); ++i)
        if (f.kindCombo->list()[i].code == code) f.kindCombo->setCurrentIndex(i);
}

// The tables an allowance code is carried into, each with a row of 03, of 30 and of 05.
void fillEveryAllowanceColumn(const QSqlDatabase& db, bool bonus) {
    for (const company::CodeColumn& c : allowanceCodeColumns()) {
        // The bonus tables live in the schema "shoyo", which exists only once the form has
        // attached the bonus file; without it an insert there would fail.
        if (c.database == schema::Database::Bonus && !bonus) continue;
        const QString schemaName = c.database == schema::Database::Bonus ? "shoyo" : QString();
        // 03 is the code the tests rename or delete; 30 and 05 are neighbours that must survive.
        // The insertion order matters, since the expected lists are compared in it.
        for (const char* code : {"03", "30", "05"})
            sql::insertRow(db, c.table, {c.column}, {QString(code)}, schemaName);
    }
}

}  // namespace

TEST_F(AllowanceSettingsTest, CodeChecks) {
    // This row makes the typed "5" a duplicate: the search runs on the padded code, and "5"
    // becomes "05".
    allowance(db(), "05", "住宅手当", "2");
    struct Case {
        QString typed;
        bool duplicateSearch;
        QString padded;
        QString refusal;  // empty: accepted
    } cases[] = {
        {"7", true, "07", ""},
        {"0", true, "00", "1～99を入力してください。･･･Code"},
        {"00", true, "00", "1～99を入力してください。･･･Code"},
        {"", true, "", "未入力は許されません。･･･Code"},
        {"99", true, "99", ""},
        {"5", true, "05", "Codeが重複しています。"},
        // An edit that keeps its code searches no duplicate.
        {"05", false, "05", ""},
    };
    for (const Case& c : cases) {
        // Padding comes before the check, as in the editor. It leaves an empty entry empty, so
        // that "" is refused as missing and not as 00, which is out of range.
        const QString padded = paddedAllowanceCode(c.typed);
        EXPECT_EQ(padded, c.padded) << c.typed.toStdString();
        // An accepted code gives no value, which value_or turns into an empty string; that equals
        // the empty refusal in the table of cases.
        EXPECT_EQ(allowanceCodeRefusal(db(), padded, c.duplicateSearch).value_or(QString()), c.refusal)
            << c.typed.toStdString();
    }
    // Characters other than digits (a paste) are refused as out of range.
    EXPECT_EQ(allowanceCodeRefusal(db(), "1a", true).value_or(QString()), "1～99を入力してください。･･･Code");
}

TEST_F(AllowanceSettingsTest, TheFieldChecksShowTheirMessages) {
    allowance(db(), "05", "住宅手当", "2");
    AllowanceSettingsForm f;
    f.addButton->click();
    f.codeEdit->setText("7");
    // The check also rewrites the box: "7" is accepted and stands there as "07" afterwards.
    EXPECT_TRUE(f.isCodeValid());
    EXPECT_EQ(f.codeEdit->text(), "07");
    f.codeEdit->setText("0");
    EXPECT_FALSE(f.isCodeValid());
    f.codeEdit->setText("5");
    EXPECT_FALSE(f.isCodeValid());
    // Three codes were tried but only two messages came, because the accepted "7" shows none.
    EXPECT_EQ(script.texts(), (QStringList{"1～99を入力してください。･･･Code", "Codeが重複しています。"}));
    EXPECT_EQ(script.last().title, "入力エラー");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    script.clear();

    f.nameEdit->setText("家族手当家族手当");  // 8 full-width characters, 16 bytes
    EXPECT_TRUE(f.isNameValid());
    // A full-width character counts as two, so nine make 18 against the limit of 16; both numbers
    // appear in the message.
    f.nameEdit->setText("家族手当家族手当当");  // 9
    EXPECT_FALSE(f.isNameValid());
    EXPECT_EQ(script.texts(), QStringList{"項目の長さ(18)が制限(16)を越えています。 ･･･手当名称"});
    EXPECT_EQ(script.last().title, "入力のエラー");
    script.clear();

    // No kind has been chosen since the add began, so the check has nothing to accept.
    EXPECT_FALSE(f.isKindValid());
    EXPECT_EQ(script.last().text, "表種を選択してください。");
    EXPECT_EQ(script.last().title, "表種選択エラー");
}

TEST_F(AllowanceSettingsTest, AddEditCancelAndDelete) {
    allowance(db(), "01", "役職手当", "3");
    allowance(db(), "02", "家族手当", "4", false);
    allowance(db(), "04", "特別手当", "7");  // a kind the kind list does not have
    AllowanceSettingsForm f;
    // The form has to be shown, because isVisible() on the grid is false as long as its window is
    // hidden, and the check after the store would then fail.
    f.show();
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_EQ(f.codeEdit->text(), "01");
    EXPECT_EQ(f.kindCombo->currentText(), "マトリックス");
    EXPECT_FALSE(f.codeEdit->isEnabled());
    // The list: the kind by its text (empty when unknown), the in-use flag as True / False.
    QAbstractItemModel* list = f.allowanceGrid->model();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->index(0, 2).data().toString(), "マトリックス");
    EXPECT_EQ(list->index(1, 3).data().toString(), "False");
    EXPECT_EQ(list->index(2, 2).data().toString(), "");
    EXPECT_EQ(list->index(2, 3).data().toString(), "True");

    // A new allowance: every check passes before anything is stored.
    f.addButton->click();
    EXPECT_FALSE(f.allowanceGrid->isVisible());
    f.codeEdit->setText("7");
    // The checks run in the order code, name, kind and stop at the first refusal. The code is good
    // here, so only the missing name is reported; once that is filled in, the missing kind comes
    // up.
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。 ･･･手当名称"});
    f.nameEdit->setText("精皆勤手当");
    f.storeRecord();
    EXPECT_EQ(script.last().text, "表種を選択してください。");
    EXPECT_EQ(column(db(), "C手当設定テーブル", "Code").size(), 3);
    chooseKind(f, "1");
    f.inUseCheck->setChecked(true);
    f.storeRecord();
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(column(db(), "C手当設定テーブル", "Code"), (QStringList{"01", "02", "04", "07"}));
    // The form moves to the record just stored. 07 sorts after 01, 02 and 04, which makes it the
    // fourth.
    EXPECT_EQ(f.statusLabel->text(), "Record: 4");
    EXPECT_TRUE(f.allowanceGrid->isVisible());
    // The model was fetched before the add, so this also needs the grid to keep the same model
    // when it reloads.
    EXPECT_EQ(list->rowCount(), 4);

    // Editing: the status line says so; a cancel restores the row as it was.
    f.firstButton->click();
    // After the add the form stands on 07, so it must go back to 01 before the edit.
    f.editButton->click();
    EXPECT_EQ(f.statusLabel->text(), "ﾚｺｰﾄﾞを編集します。");
    f.nameEdit->setText("変更");
    f.cancelButton->click();
    EXPECT_EQ(f.nameEdit->text(), "役職手当");
    EXPECT_EQ(column(db(), "C手当設定テーブル", "手当名称")[0], "役職手当");

    // An edit that keeps the code is stored without a duplicate search.
    f.editButton->click();
    f.nameEdit->setText("職務手当");
    f.storeRecord();
    EXPECT_EQ(column(db(), "C手当設定テーブル", "手当名称")[0], "職務手当");

    // Delete after the question, with the rows that name the code.
    insert(db(), "C手当一律金額", {{"手当名称", "07"}, {"金額", 3000}, {"基準日", "2019-04-01"}});
    // Delete acts on the record shown, and the last one is 07, which the flat-amount row above
    // names. The answer is queued before the click because the question comes up during it.
    f.lastButton->click();
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(column(db(), "C手当設定テーブル", "Code"), (QStringList{"01", "02", "04"}));
    EXPECT_TRUE(column(db(), "C手当一律金額", "手当名称").isEmpty());
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(AllowanceSettingsTest, AnEmptyTableStartsWithAnAddThatNeedsACode) {
    AllowanceSettingsForm f;
    EXPECT_EQ(f.statusLabel->text(), "Record: 0");
    EXPECT_FALSE(f.nextButton->isEnabled());
    EXPECT_FALSE(f.editButton->isEnabled());
    f.addButton->click();
    f.nameEdit->setText("通勤手当");
    chooseKind(f, "9");
    // Name and kind are filled in, which leaves the code as the one thing to refuse. The add stays
    // open after the refusal, so typing a code and storing again is enough.
    f.storeRecord();
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。･･･Code"});
    EXPECT_TRUE(column(db(), "C手当設定テーブル", "Code").isEmpty());
    f.codeEdit->setText("5");
    f.storeRecord();
    EXPECT_EQ(column(db(), "C手当設定テーブル", "Code"), QStringList{"05"});
}

TEST_F(AllowanceSettingsTest, ARenamedCodeFollowsIntoEveryTableAndTheBonusFile) {
    // The file must exist before the form is built, since the constructor attaches it; the rows
    // can go into its tables only after that.
    schema::createDatabaseFile(company::companyFile(company.folderName(), "賞与db"), schema::Database::Bonus);
    allowance(db(), "03", "資格手当", "5");
    allowance(db(), "30", "地域手当", "1");
    AllowanceSettingsForm f;  // attaches the bonus file
    fillEveryAllowanceColumn(db(), true);
    f.editButton->click();
    // 05 is free in the settings table, which holds 03 and 30, so the duplicate check passes
    // although the other tables already have rows of 05.
    f.codeEdit->setText("05");
    f.storeRecord();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join("/").toStdString();
    EXPECT_EQ(column(db(), "C手当設定テーブル", "Code"), (QStringList{"05", "30"}));
    for (const company::CodeColumn& c : allowanceCodeColumns()) {
        const QString table = c.database == schema::Database::Bonus ? "shoyo" : "main";
        QStringList codes;
        QSqlQuery q = sql::exec(db(), "SELECT " + sql::ident(c.column) + " FROM " + sql::ident(table, c.table) + " ORDER BY rowid");
        while (q.next()) codes << q.value(0).toString();
        // Read in insertion order, the first row has gone from 03 to 05, while 30 and the row that
        // was 05 from the start are unchanged.
        EXPECT_EQ(codes, (QStringList{"05", "30", "05"})) << c.table.toStdString();
    }
    EXPECT_EQ(f.codeEdit->text(), "05");
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
}

TEST_F(AllowanceSettingsTest, AFailureInTheBonusFileLeavesEveryFileUnchanged) {
    schema::createDatabaseFile(company::companyFile(company.folderName(), "賞与db"), schema::Database::Bonus);
    allowance(db(), "03", "資格手当", "5");
    AllowanceSettingsForm f;
    fillEveryAllowanceColumn(db(), true);
    // The trigger makes an update in the attached bonus file fail, so the rename breaks off
    // partway. It fires on updates only and needs the schema that the form's constructor attached.
    sql::exec(db(), "CREATE TRIGGER shoyo.refuse BEFORE UPDATE ON S基礎額手当 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f.editButton->click();
    f.codeEdit->setText("06");
    f.storeRecord();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。\n\n"));
    EXPECT_EQ(script.last().title, "取消");
    EXPECT_TRUE(f.isEditing);  // the user may correct or cancel
    EXPECT_EQ(column(db(), "C手当設定テーブル", "Code"), QStringList{"03"});
    // A sample of the wage file's tables. C新賃金体系手当 calls its code column 手当 where the other two
    // call it 手当名称.
    for (const char* table : {"C手当資格", "C新賃金体系手当", "C手当マトリックスＹＮ"})
        EXPECT_EQ(column(db(), table, table == QString("C新賃金体系手当") ? "手当" : "手当名称"),
                  (QStringList{"03", "30", "05"}));
    EXPECT_EQ(column(db(), "S基礎額手当", "手当名称"), (QStringList{"03", "30", "05"}));
}

TEST_F(AllowanceSettingsTest, WithoutTheBonusFileOnlyTheWageFileChanges) {
    allowance(db(), "03", "資格手当", "5");
    AllowanceSettingsForm f;
    // No bonus file was created, so there is no "shoyo" schema and only the wage tables are
    // filled.
    fillEveryAllowanceColumn(db(), false);
    script.answerYes();
    f.deleteButton->click();
    EXPECT_TRUE(column(db(), "C手当設定テーブル", "Code").isEmpty());
    EXPECT_EQ(column(db(), "C新賃金体系手当", "手当"), (QStringList{"30", "05"}));
    EXPECT_EQ(column(db(), "Cモデル賃金手当", "手当名称"), (QStringList{"30", "05"}));
}

TEST_F(AllowanceSettingsTest, ClosingIsRefusedWithMoreThanTenInUse) {
    // The number is padded to two digits, giving the codes 01 to 11, one more than the limit of
    // ten.
    for (int i = 1; i <= 11; ++i) allowance(db(), QString("%1").arg(i, 2, 10, QChar('0')), QString("手当%1").arg(i), "1");
    AllowanceSettingsForm f;
    f.show();
    f.closeButton->click();
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "表利用は10が限度です。");
    EXPECT_EQ(script.last().title, "限度超");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    // Closing the window directly must meet the same refusal as the button, otherwise the limit
    // could be passed by.
    f.close();  // the close box
    EXPECT_TRUE(f.isVisible());

    // Ten in use: the editor closes.
    f.lastButton->click();
    f.editButton->click();
    f.inUseCheck->setChecked(false);
    f.storeRecord();
    script.clear();
    f.closeButton->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(script.messages().empty());
}
