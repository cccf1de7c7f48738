// The family form: browsing an employee's family with the grid, the field rules, storing,
// cancelling and deleting, and option codes that select no button.
#include "personnel/screens/familyForm.h"

#include "platform/screens/readingCapture.h"
#include "fixtures/company.h"
#include "fixtures/personnelData.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Company, database handle and form argument for one test. The order of the members matters: db is
// taken from company, and the constructor body then fills it. A test that needs another employee
// changes employee.code before it builds the form.
struct FamilyFixture {
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    // The employee the form is opened on.
    personnel::ShownEmployee employee{.code = fixtures::kHistoryEmployee, .name = "山田太郎"};
    FamilyFixture() { fixtures::addEmployeesWithHistory(db); }
    // Reads the table directly, so the expectations rest on what was stored and not on what the
    // form shows. The relationship code is cast because as text "10" would sort before "2", and
    // the row numbers used in the tests would shift. A null column appears as ∅.
    QStringList rows(const QString& code = fixtures::kHistoryEmployee) {
        return fixtures::rowsOf(db,
                                "SELECT 続柄, 氏名, フリガナ, 性別, 生年月日, 扶養, 同居, 障害 FROM 家族テーブル "
                                "WHERE 社員Code = ? ORDER BY CAST(続柄 AS INTEGER)",
                                {code});
    }
};

// The selected button of each group as "－男女"-style captions ("" for none).
QStringList options(const FamilyForm& f) {
    // One entry per group, in the order of the group index. A group without a selection adds an
    // empty string instead of being left out, so the positions in the expected lists stay fixed.
    QStringList out;
    for (int k = 0; k < 4; ++k) {
        QString chosen;
        for (int code = 1; code <= 3; ++code) {
            const QRadioButton* b = f.optionGroups[size_t(k)].buttonOfCode(code);
            if (b->isChecked()) chosen = b->text();
        }
        out << chosen;
    }
    return out;
}

// Looks the column up by its header, so it also reads columns the grid hides and does not depend
// on their order. "?" marks a missing column, which an empty cell could not be told from
// otherwise.
QString gridCell(const QTableView* grid, int row, const QString& column) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == column)
            return grid->model()->index(row, c).data().toString();
    return "?";
}

// The click goes to the viewport because visualRect is given in its coordinates. Column 3 has to
// be one the grid shows: a hidden column has no rectangle, and the click would miss the row.
void clickGridRow(QTableView* grid, int row) {
    const QModelIndex index = grid->model()->index(row, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

}  // namespace

TEST(Family, BrowsesTheMembersInRelationshipOrderWithTheGrid) {
    FamilyFixture fx;
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    EXPECT_EQ(f.windowTitle(), "家族情報");
    EXPECT_EQ(f.employeeCodeLabel->text(), "000001");
    EXPECT_EQ(f.employeeNameLabel->text(), "山田太郎");
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_EQ(f.nameEdit->text(), "山田花子");
    EXPECT_EQ(f.readingEdit->text(), "ﾔﾏﾀﾞﾊﾅｺ");
    EXPECT_EQ(f.relationshipCombo->currentText(), "配偶者");
    EXPECT_EQ(f.birthDateEdit->text(), "1962/5/5");
    // The stored codes behind these captions are 3, 2, 2 and 3. Code 1 is the "－" button of a
    // group, so the real choices are 2 and 3.
    EXPECT_EQ(options(f), (QStringList{"女", "扶養", "同居", "無"}));
    // While browsing, the entry boxes and option buttons are locked until an edit or an add
    // begins. The kana form of the reading is a setting and not part of the record, so its buttons
    // stay enabled.
    EXPECT_FALSE(f.nameEdit->isEnabled());
    EXPECT_FALSE(f.optionGroups[FamilyForm::Sex].buttonOfCode(1)->isEnabled());
    EXPECT_TRUE(f.readingForms.halfWidthKatakana->isChecked());
    EXPECT_TRUE(f.readingForms.halfWidthKatakana->isEnabled());

    // The grid: the same rows in the same order (1, 2, 10), two columns shown.
    ASSERT_EQ(f.rowGrid->model()->rowCount(), 3);
    EXPECT_EQ(fixtures::visibleGridColumns(f.rowGrid), (QStringList{"続柄", "扶養"}));
    EXPECT_EQ(gridCell(f.rowGrid, 2, "続柄"), "母");
    EXPECT_EQ(gridCell(f.rowGrid, 2, "扶養"), "非扶養");
    // Rows count from 0 and records from 1, so row 2 is record 3. The click has to move the whole
    // form, not just the grid's own selection.
    clickGridRow(f.rowGrid, 2);
    EXPECT_EQ(f.statusLabel->text(), "Record: 3");
    EXPECT_EQ(f.relationshipCombo->currentText(), "母");
    EXPECT_EQ(options(f), (QStringList{"女", "非扶養", "別居", "有"}));

    // The count is compared with its value before the click, as earlier steps may have beeped too.
    // A step past the last record beeps and stays put; since click() does nothing on a disabled
    // button, the beep also shows that the button is still enabled there.
    const int beeps = ui::beepCount();
    f.nextButton->click();
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    EXPECT_EQ(f.statusLabel->text(), "Record: 3");
    // The link works both ways: moving with the buttons also moves the current row of the grid.
    f.firstButton->click();
    EXPECT_EQ(f.rowGrid->currentIndex().row(), 0);
    EXPECT_EQ(f.nameEdit->text(), "山田花子");
}

TEST(Family, AnEmployeeWithoutFamilyShowsNothingSelected) {
    FamilyFixture fx;
    fixtures::addEmployee(fx.db, {.code = "000003", .name = "鈴木三郎", .birth = "1980-01-01", .hire = "2001-04-01"});
    // Changed before the form is built, since the form takes the employee in its constructor.
    // 000003 has just been added and has no family rows.
    fx.employee.code = "000003";
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    EXPECT_EQ(f.statusLabel->text(), "Record: 0");
    EXPECT_EQ(f.nameEdit->text(), "");
    // Without a record not even "－" is selected. That differs from a new member, who starts on "－"
    // in each group.
    EXPECT_EQ(options(f), (QStringList{"", "", "", ""}));
    EXPECT_EQ(f.rowGrid->model()->rowCount(), 0);
    EXPECT_TRUE(f.addButton->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.editButton, f.deleteButton, f.firstButton, f.previousButton,
                                                      f.nextButton, f.lastButton})
        EXPECT_FALSE(w->isEnabled());
}

// Every check of a new member, on an employee with no family yet: each refusal at its limit.
TEST(Family, AddingRefusesEachFaultAndStoresAValidMember) {
    FamilyFixture fx;
    fixtures::addEmployee(fx.db, {.code = "000003", .name = "鈴木三郎", .birth = "1980-01-01", .hire = "2001-04-01"});
    fx.employee.code = "000003";
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    // The limit counts bytes, and a full-width letter takes two: ten letters are 10 × 2 = 20 and
    // just pass, while one more half-width "k" gives the 21 named in the message.
    const QString tenWide = "ａｂｃｄｅｆｇｈｉｊ";  // 20 bytes
    const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyy/M/d");
    // Gives valid values to the boxes that are checked, so each case below can spoil exactly one.
    // The option groups are left alone, which lets the test read their starting choice later. The
    // ASSERT inside leaves only the lambda, not the test.
    auto fill = [&](FamilyForm& f) {
        f.nameEdit->setText(tenWide);
        f.readingEdit->setText("ｽｽﾞｷﾊﾅｺ");
        ASSERT_TRUE(fixtures::choose(f.relationshipCombo, "配偶者"));
        f.birthDateEdit->setText("1982/3/3");
    };
    // One fault: spoil undoes a single valid value after fill, and message and title are what the
    // refusal must show. The titles differ by kind of check, so they are compared as well.
    struct Case {
        const char* what;
        std::function<void(FamilyForm&)> spoil;
        QString message;
        QString title;
    };
    const std::vector<Case> cases = {
        {"no name", [](auto& f) { f.nameEdit->clear(); }, "未入力は許されません。 ･･･氏名", "入力のエラー"},
        {"name of 21 bytes", [&](auto& f) { f.nameEdit->setText(tenWide + "k"); },
         "項目の長さ(21)が制限(20)を越えています。 ･･･氏名", "入力のエラー"},
        {"quote in the name", [](auto& f) { f.nameEdit->setText("山田'"); }, "項目中に ' を含むことはできません。 ･･･氏名",
         "入力のエラー"},
        {"no reading", [](auto& f) { f.readingEdit->clear(); }, "未入力は許されません。 ･･･フリガナ", "入力のエラー"},
        {"no relationship", [](auto& f) { f.relationshipCombo->clearCode(); }, "続柄を選択してください。", "続柄選択エラー"},
        {"no birth date", [](auto& f) { f.birthDateEdit->clear(); }, "生年月日を入力してください。", "入力エラー"},
        {"impossible birth date", [](auto& f) { f.birthDateEdit->setText("2000/2/30"); },
         "日付の入力が正しくありません。･･･生年月日", "入力エラー"},
        {"born tomorrow", [&](auto& f) { f.birthDateEdit->setText(tomorrow); },
         "現在の日付より古い日付を入力してください。･･･生年月日", "入力エラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round is a complete add: open, fill, spoil, try to store, cancel. The cancel at the
        // end brings the form back to browsing, so no value of one case reaches the next.
        f.addButton->click();
        ASSERT_TRUE(f.isAdding);
        fill(f);
        c.spoil(f);
        script.clear();
        f.updateButton->click();
        // A list of exactly one text: the refusal names the spoiled item and no other check speaks
        // up after it.
        EXPECT_EQ(script.texts(), QStringList{c.message});
        // EXPECT_EQ lets the test go on after a mismatch, so last() is asked only if there is a
        // message to return.
        if (!script.messages().empty()) {
            EXPECT_EQ(script.last().title, c.title);
        }
        EXPECT_TRUE(f.isAdding);
        EXPECT_TRUE(fx.rows("000003").isEmpty());
        f.cancelButton->click();
    }

    // Born today and long ago both pass; a new member starts on "－" in every group.
    f.addButton->click();
    fill(f);
    // fill has not touched the groups, so these are the choices the add itself made.
    EXPECT_EQ(options(f), (QStringList{"－", "－", "－", "－"}));
    f.birthDateEdit->setText("1890/1/1");
    EXPECT_TRUE(f.isFieldValid(f.birthDateEdit));
    // Today is the latest date accepted; the case "born tomorrow" above is the first one refused.
    f.birthDateEdit->setText(QDate::currentDate().toString("yyyy/M/d"));
    EXPECT_TRUE(f.isFieldValid(f.birthDateEdit));
    // Two groups are chosen and two left on "－", so the stored row below must end in 2|1|1:
    // dependant 2, then code 1 for both untouched groups.
    f.optionGroups[FamilyForm::Sex].buttonOfCode(3)->click();
    f.optionGroups[FamilyForm::Dependant].buttonOfCode(2)->click();
    script.clear();
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(f.isAdding);
    // The relationship is stored as its code, 1 for 配偶者, and the date typed with slashes is stored
    // in ISO form.
    EXPECT_EQ(fx.rows("000003"),
              QStringList{"1|" + tenWide + "|ｽｽﾞｷﾊﾅｺ|3|" + QDate::currentDate().toString(Qt::ISODate) + "|2|1|1"});
    EXPECT_EQ(f.rowGrid->model()->rowCount(), 1);
    EXPECT_EQ(gridCell(f.rowGrid, 0, "扶養"), "扶養");
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
}

// On a company just made the relationship master has no row, so no relationship can be chosen:
// the refusal says where to register one.
TEST(Family, OnANewCompanyTheRelationshipRefusalSaysWhereToRegisterOne) {
    fixtures::NewCompany company;
    fixtures::addEmployee(company.db(), {.code = "000001", .birth = "1990-05-15", .hire = "2024-04-01"});
    ui::ScriptedHandler script;
    FamilyForm f({.code = "000001", .name = "山田太郎"});
    fixtures::showActive(f);
    f.addButton->click();
    ASSERT_TRUE(f.isAdding);
    // The other checked boxes get valid values, so the relationship is the one thing left to
    // refuse.
    f.nameEdit->setText("山田花子");
    f.readingEdit->setText("ﾔﾏﾀﾞﾊﾅｺ");
    f.birthDateEdit->setText("1992/7/7");
    EXPECT_EQ(f.relationshipCombo->count(), 0);
    f.updateButton->click();
    // The second paragraph belongs to the empty master alone. With relationships to choose from,
    // the same refusal consists of the first sentence, as in the case "no relationship" above.
    EXPECT_EQ(script.texts(), QStringList{"続柄を選択してください。\n\n"
                                          "続柄マスタにデータが登録されていません。\nマスタメニューの「続柄」で登録してください。"});
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "続柄選択エラー");
    EXPECT_TRUE(f.isAdding);
    EXPECT_EQ(fixtures::count(company.db(), "家族テーブル"), 0);
}

TEST(Family, ARelationshipTheEmployeeHasIsRefused) {
    FamilyFixture fx;
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    f.nameEdit->setText("山田次郎");
    f.readingEdit->setText("ﾔﾏﾀﾞｼﾞﾛｳ");
    // The employee already has a 配偶者, code 1. All other boxes are valid, so the refusal comes from
    // the duplicate.
    ASSERT_TRUE(fixtures::choose(f.relationshipCombo, "配偶者"));
    f.birthDateEdit->setText("1995/1/1");
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"続柄が重複しています。"});
    EXPECT_EQ(script.last().title, "続柄選択エラー");
    EXPECT_EQ(fx.rows().size(), 3);
    f.cancelButton->click();

    // Editing a member and keeping the relationship passes; taking another member's is refused.
    f.nextButton->click();  // 子
    f.editButton->click();
    script.clear();
    // The member's own row must not count as a duplicate, or no edit that keeps the relationship
    // could be stored.
    EXPECT_TRUE(f.isFieldValid(f.relationshipCombo));
    // 母 is code 10 and held by the third member; 父 is code 3 and free, so it passes further down.
    ASSERT_TRUE(fixtures::choose(f.relationshipCombo, "母"));
    EXPECT_FALSE(f.isFieldValid(f.relationshipCombo));
    EXPECT_EQ(script.texts(), QStringList{"続柄が重複しています。"});
    ASSERT_TRUE(fixtures::choose(f.relationshipCombo, "父"));
    EXPECT_TRUE(f.isFieldValid(f.relationshipCombo));
    f.cancelButton->click();
}

// A row whose option code is empty or out of range shows no button of that group, not the
// previous row's, and storing it writes no code for it.
TEST(Family, AnEmptyOptionCodeShowsNoSelectionAndStoringWritesNone) {
    FamilyFixture fx;
    // Code 3 sorts between 2 and 10, which makes this the third record and rows()[2]. The
    // dependant code is null and the together code 7 has no button; sex and disability are
    // ordinary, to show that each group is judged by itself.
    fixtures::addFamilyMember(fx.db, {.code = fixtures::kHistoryEmployee, .relationship = "3", .name = "山田松",
                                      .reading = "ﾔﾏﾀﾞﾏﾂ", .sex = "2", .birth = "1930-01-01", .dependant = {},
                                      .together = "7", .disability = "2"});
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.nextButton->click();
    // The member before has a button selected in all four groups, so a selection left standing
    // would be noticed on the next record.
    EXPECT_EQ(options(f), (QStringList{"男", "扶養", "同居", "無"}));
    f.nextButton->click();  // 父
    EXPECT_EQ(f.relationshipCombo->currentText(), "父");
    EXPECT_EQ(options(f), (QStringList{"男", "", "", "有"}));
    f.editButton->click();
    f.nameEdit->setText("山田松男");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The groups without a selection leave their columns alone: the null stays null and the 7
    // stays 7, while the name changes.
    EXPECT_EQ(fx.rows()[2], "3|山田松男|ﾔﾏﾀﾞﾏﾂ|2|1930-01-01|∅|7|2");
    EXPECT_EQ(options(f), (QStringList{"男", "", "", "有"}));
}

TEST(Family, UpdateStoresTheMemberAndCancelRestoresIt) {
    FamilyFixture fx;
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.nextButton->click();  // 子
    f.editButton->click();
    // Grid and movement buttons are locked during an edit, so the form cannot move to another
    // record with unsaved entries in its boxes.
    EXPECT_FALSE(f.rowGrid->isEnabled());
    EXPECT_FALSE(f.nextButton->isEnabled());
    f.nameEdit->setText("山田一朗");
    f.optionGroups[FamilyForm::Dependant].buttonOfCode(3)->click();  // 非扶養
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // Only the name and the dependant code, 2 to 3, differ from the row as it was. The checks
    // after it show that the grid was refreshed and the form stayed on record 2.
    EXPECT_EQ(fx.rows()[1], "2|山田一朗|ﾔﾏﾀﾞｲﾁﾛｳ|2|1992-07-07|3|2|3");
    EXPECT_EQ(gridCell(f.rowGrid, 1, "扶養"), "非扶養");
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");
    EXPECT_TRUE(f.rowGrid->isEnabled());

    f.editButton->click();
    f.nameEdit->setText("変更");
    f.optionGroups[FamilyForm::Sex].buttonOfCode(1)->click();
    f.cancelButton->click();
    // Cancelling goes back to what the update above stored, 山田一朗, and not to the name the form was
    // opened with.
    EXPECT_EQ(f.nameEdit->text(), "山田一朗");
    EXPECT_EQ(options(f), (QStringList{"男", "非扶養", "同居", "無"}));
    EXPECT_EQ(fx.rows()[1], "2|山田一朗|ﾔﾏﾀﾞｲﾁﾛｳ|2|1992-07-07|3|2|3");
}

TEST(Family, SwitchedOffBoxesAreGreyEmptyAndKeepTheStoredValues) {
    FamilyFixture fx;
    // Set before the form is built, so that it opens with the three items switched off.
    for (const char* s : {"氏名", "フリガナ", "生年月日"}) fixtures::setInputSwitch(fx.db, s, false);
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    for (QLineEdit* box : {f.nameEdit, f.readingEdit, f.birthDateEdit}) {
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    f.editButton->click();
    // An edit does not unlock a switched-off box, while the relationship, which has no switch set
    // here, is open as usual.
    EXPECT_FALSE(f.nameEdit->isEnabled());
    EXPECT_TRUE(f.relationshipCombo->isEnabled());
    f.optionGroups[FamilyForm::Disability].buttonOfCode(2)->click();
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The empty boxes must not overwrite the row: name, reading and birth date are unchanged and
    // only the disability code went from 3 to 2.
    EXPECT_EQ(fx.rows()[0], "1|山田花子|ﾔﾏﾀﾞﾊﾅｺ|3|1962-05-05|2|2|2");

    // A new member: nothing of the switched-off items is asked or stored.
    f.addButton->click();
    ASSERT_TRUE(fixtures::choose(f.relationshipCombo, "父"));
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The switched-off items are stored as null, not as empty text. The untouched groups store 1,
    // and code 3 puts the new row between 2 and 10.
    EXPECT_EQ(fx.rows()[2], "3|∅|∅|1|∅|1|1|1");
}

TEST(Family, DeleteAsksAndRemovesOneMemberOnly) {
    FamilyFixture fx;
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    // The answer is set before the click, because the question is asked and answered while the
    // click is still running.
    script.answerNo();
    f.deleteButton->click();
    EXPECT_EQ(script.last().text, "家族「配偶者 山田花子」を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(fx.rows().size(), 3);
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(fx.rows(), (QStringList{"2|山田一郎|ﾔﾏﾀﾞｲﾁﾛｳ|2|1992-07-07|2|2|3", "10|山田梅|ﾔﾏﾀﾞｳﾒ|3|1935-01-01|3|3|2"}));
    // The other employee has a member with the same relationship code, so a delete that looked at
    // the code without the employee would remove this row too.
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee).size(), 1);  // also a 配偶者
    EXPECT_EQ(f.rowGrid->model()->rowCount(), 2);
    // The following member moves up into the freed place, so the form is on record 1 again but
    // shows 子.
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_EQ(f.relationshipCombo->currentText(), "子");
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// Enter on a 障害 button goes back to the top of the entry, as far as the boxes take input.
TEST(Family, EnterOnTheLastGroupReturnsToTheTop) {
    // The switches of the first two boxes and where the focus must land: on the name if it takes
    // input, else on the reading, else on the relationship.
    struct Case {
        bool name, reading;
        const char* target;
    };
    for (const Case& c : {Case{false, false, "relationship"}, Case{false, true, "reading"}, Case{true, false, "name"}}) {
        SCOPED_TRACE(c.target);
        // A new company for each case, so the switches set for one do not carry over to the next.
        FamilyFixture fx;
        fixtures::setInputSwitch(fx.db, "氏名", c.name);
        fixtures::setInputSwitch(fx.db, "フリガナ", c.reading);
        FamilyForm f(fx.employee);
        fixtures::showActive(f);
        // The buttons are locked while browsing and a disabled widget cannot take the focus, so
        // the edit comes first.
        f.editButton->click();
        f.optionGroups[FamilyForm::Disability].buttonOfCode(2)->setFocus();
        QTest::keyClick(f.optionGroups[FamilyForm::Disability].buttonOfCode(2), Qt::Key_Return);
        // The casts give the branches one common type, which the conditional operator needs for
        // pointers to different widget classes.
        QWidget* expected = c.name ? static_cast<QWidget*>(f.nameEdit)
                                   : c.reading ? static_cast<QWidget*>(f.readingEdit) : static_cast<QWidget*>(f.relationshipCombo);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        f.cancelButton->click();
    }
}

TEST(Family, TheNamesReadingIsCapturedInTheChosenKanaForm) {
    FamilyFixture fx;
    // The mode is shared by the whole program and not held by the form, so the last line of the
    // test sets it back to 0 for the tests that follow.
    reading::setReadingMode(36);  // chosen earlier on the employee record form
    FamilyForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    EXPECT_TRUE(f.readingForms.halfWidthKatakana->isChecked());
    EXPECT_EQ(reading::readingMode(), 36);  // opening the form leaves the setting as it was
    f.addButton->click();
    // Plays an input method: one event for each stage of the composition, then the commit. The
    // commit carries just the finished text, so the reading can come only from the stages before
    // it. sendEvent delivers at once and does not take ownership, so events on the stack will do.
    auto type = [&f](const QStringList& compositions, const QString& result) {
        for (const QString& p : compositions) {
            QInputMethodEvent e(p, {});
            QCoreApplication::sendEvent(f.nameEdit, &e);
        }
        QInputMethodEvent commit;
        commit.setCommitString(result);
        QCoreApplication::sendEvent(f.nameEdit, &commit);
    };
    // The last kana stage is やまだ; the stage 山田 that follows is already converted and must not
    // replace it in the reading.
    type({"や", "やま", "やまだ", "山田"}, "山田");
    EXPECT_EQ(f.readingEdit->text(), "やまだ");
    // The button is checked already, so its state does not change, yet the click has to set the
    // mode.
    f.readingForms.halfWidthKatakana->click();
    EXPECT_EQ(reading::readingMode(), 8);
    type({"は", "はな", "花"}, "花");
    EXPECT_EQ(f.nameEdit->text(), "山田花");
    // The second reading is appended, and the part captured before the change of mode keeps its
    // form: やまだ, then ﾊﾅ.
    EXPECT_EQ(f.readingEdit->text(), "やまだﾊﾅ");
    f.cancelButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    reading::setReadingMode(0);
}
