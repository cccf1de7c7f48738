// The employee-category master as the user meets it: browsing, the field checks when a field is
// left, storing a changed code with its rows carried, and deleting.
#include "masters/screens/categoryMasterForm.h"

#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using masters::CategoryMasterForm;

namespace {

// Drives the employee-category form through its own widgets and compares the messages, the focus
// and the stored rows. Rows are inserted first, then a ScriptedHandler is set up to record
// messages and answer questions, and then the form is built and shown active so that focus changes
// work. Typing goes to whichever box has the focus, so the steps within a test depend on each
// other. Changes are read back from the database as well as from the form.
void addCategory(const QSqlDatabase& db, const char* code, const char* name, const char* since = "2000-04-01") {
    fixtures::insert(db, "社員区分マスタ", {{"Code", code}, {"社員区分", name}, {"設定年月日", since}});
}

}  // namespace

TEST(CategoryMasterForm, AnEmptyMasterOffersOnlyAdding) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    CategoryMasterForm f;
    fixtures::showActive(f);
    // The position counts from 1 when there are rows, so 0 marks an empty list.
    EXPECT_EQ(f.statusLabel->text(), "Record: 0");
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{f.editButton, f.deleteButton, f.firstButton, f.nextButton})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.addButton->isEnabled());
    EXPECT_TRUE(script.messages().empty());
}

TEST(CategoryMasterForm, FieldsAreCheckedWhenLeftAndAnAddedCategoryIsStored) {
    fixtures::TempCompany company;
    addCategory(company.db(), "10", "パート");
    addCategory(company.db(), "2", "契約社員", "2000-04-01");
    ui::ScriptedHandler script;
    CategoryMasterForm f;
    fixtures::showActive(f);
    // In numeric order; the date as the box and the grid show it.
    EXPECT_EQ(f.codeEdit->text(), "2");
    // The box and the grid format the same stored date differently, so they are checked
    // separately.
    EXPECT_EQ(f.dateEdit->text(), "2000年4月1日");
    EXPECT_EQ(f.entryGrid->model()->index(0, 2).data().toString(), "2000/04/01");
    EXPECT_EQ(f.entryGrid->model()->index(1, 0).data().toString(), "10");

    f.addButton->click();
    EXPECT_EQ(f.statusLabel->text(), "ﾚｺｰﾄﾞを追加します。");
    EXPECT_TRUE(f.entryGrid->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
    // The code is padded before its range is tested, so the refused "0" is left in the box as
    // "00".
    fixtures::typeAndTab("0");
    EXPECT_EQ(f.codeEdit->text(), "00");
    EXPECT_EQ(script.texts(), QStringList{"1～99を入力してください。･･･Code"});
    EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
    // The refusal kept the focus in the code box, so this text replaces the "00" there without
    // setting the focus again.
    fixtures::typeAndTab("10");
    EXPECT_EQ(script.last().text, "Codeが重複しています。");
    EXPECT_EQ(script.last().title, "入力エラー");
    // Cleared so that the full list compared after the name is typed holds the length message
    // alone, which also shows that "5" raised none.
    script.clear();
    fixtures::typeAndTab("5");
    EXPECT_EQ(f.codeEdit->text(), "05");
    EXPECT_EQ(QApplication::focusWidget(), f.nameEdit);
    // Nine full-width characters count as 18 against the limit of 16.
    fixtures::typeAndTab("総合職一般職正社員");
    EXPECT_EQ(script.texts(), QStringList{"項目の長さ(18)が制限(16)を越えています。 ･･･社員区分"});
    fixtures::typeAndTab("総合職");
    // 2000 is a leap year, but February still ends on the 29th.
    fixtures::typeAndTab("2000/2/30");
    EXPECT_EQ(script.last().text, "日付の入力が正しくありません。･･･設定年月日");
    // Set without typing, in the long form the box itself shows; it must reach the table as
    // 2018-04-01.
    f.dateEdit->setText("2018年4月1日");
    f.updateButton->click();
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT Code, 社員区分, 設定年月日 FROM 社員区分マスタ WHERE Code = '05'"),
              QStringList{"05|総合職|2018-04-01"});
    // The list stands on the stored category.
    EXPECT_EQ(f.codeEdit->text(), "05");
    // By number the codes run 2, 05, 10, so the new one is second; sorted as text it would be
    // first.
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");
    EXPECT_FALSE(f.entryGrid->isHidden());
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(CategoryMasterForm, AChangedCodeIsCarriedAndADeleteAsksAfterTheUseCheck) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addCategory(db, "05", "正社員");
    addCategory(db, "07", "嘱託");
    // One row in a matrix and one transfer hold "05", so the carry is tested in two different
    // tables.
    fixtures::insert(db, "C基本給マトリックス", {{"社員区分", "05"}, {"基準日", "2024-04-01"}});
    fixtures::addTransfer(db, {.code = "000001", .date = "2020-04-01", .category = "05"});
    ui::ScriptedHandler script;
    CategoryMasterForm f;
    fixtures::showActive(f);
    f.editButton->click();
    EXPECT_EQ(f.statusLabel->text(), "ﾚｺｰﾄﾞを編集します。");
    fixtures::typeAndTab("05");  // its own code: no duplicate test
    EXPECT_TRUE(script.messages().empty());
    // The accepted code let the Tab move on to the next box, so the focus has to be brought back.
    f.codeEdit->setFocus();
    fixtures::typeAndTab("06");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    // UNION ALL keeps both rows; a plain UNION would merge the two equal codes and hide a table
    // that was missed.
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員区分 FROM C基本給マトリックス UNION ALL SELECT 社員区分 FROM 異動テーブル"),
              QStringList({"06", "06"}));
    EXPECT_EQ(f.codeEdit->text(), "06");

    // In use by a transfer: refused before any question.
    f.deleteButton->click();
    EXPECT_EQ(script.texts(), QStringList{"異動データに使用中のデータがあるため削除できません。"});
    EXPECT_EQ(script.last().title, "削除制限");
    script.clear();
    f.moveToNext();
    // The answer is queued before the click because the question is asked and answered within it.
    script.answerNo();
    f.deleteButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(script.last().defaultButton, ui::Answer::No);
    // Answering No must leave both categories, 06 and 07, in place.
    EXPECT_EQ(fixtures::count(db, "社員区分マスタ"), 2);
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT Code FROM 社員区分マスタ"), QStringList{"06"});
    // The deleted 07 was the second row, so the form falls back to the remaining first one.
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(CategoryMasterForm, CancelRestoresTheRowAndHelpRunsNoCheck) {
    fixtures::TempCompany company;
    addCategory(company.db(), "05", "正社員");
    ui::ScriptedHandler script;
    CategoryMasterForm f;
    fixtures::showActive(f);
    f.editButton->click();
    // An invalid code is put in without leaving the box, so a check set off by either button below
    // would show as a message about Code.
    f.codeEdit->setText("0");
    f.helpButton->click();
    f.cancelButton->click();
    // At most the help's own word that its file is not there; no check of the code.
    EXPECT_FALSE(script.texts().join('\n').contains("Code")) << script.texts().join('\n').toStdString();
    EXPECT_EQ(f.codeEdit->text(), "05");
    // A disabled code box shows that the form is browsing again, not still editing.
    EXPECT_FALSE(f.codeEdit->isEnabled());
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
}
