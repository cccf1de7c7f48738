// The family form: browsing an employee's family with the grid, the field rules, storing,
// cancelling and deleting, and option codes that select no button.
#include "personnel/frmJinjiKazoku.h"

#include "platform/readingCapture.h"
#include "fixtures/company.h"
#include "fixtures/employeeHistory.h"
#include "personnel/personnelState.h"
#include "platform/db.h"
#include "platform/ui.h"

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

// `company` precedes `db` because `db` is initialised from it. Only the employee code and name are
// set: no check tested here depends on the joining date. The form takes its employee from these
// globals, so the fixture has to exist first.
struct FamilyFixture {
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    FamilyFixture() {
        fixtures::addEmployeesWithHistory(db);
        personnel::gPersonnelCode = fixtures::kHistoryEmployee;
        personnel::gPersonnelName = "山田太郎";
    }
    // Changes the column in every row of the switch table. Call it before the form is built, as
    // the tests do, so that the form opens with the new setting.
    void setSwitch(const QString& column, bool on) {
        sql::exec(db, "UPDATE 入力可・不可テーブル SET " + sql::ident(column) + " = ?", {on ? 1 : 0});
    }
    // The cast makes the relationship codes sort as numbers: 1, 2, 10. Compared as text, "10"
    // would come before "2", and the indexes used in the tests would point at other members.
    QStringList rows(const QString& code = fixtures::kHistoryEmployee) {
        return fixtures::rowsOf(db,
                                "SELECT 続柄, 氏名, フリガナ, 性別, 生年月日, 扶養, 同居, 障害 FROM 家族テーブル "
                                "WHERE 社員Code = ? ORDER BY CAST(続柄 AS INTEGER)",
                                {code});
    }
};

// Focus moves and key handling need an active window in Qt; the event run lets the activation take
// effect before a test goes on.
void showActive(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// The selected button of each group as "－男女"-style captions ("" for none).
QStringList options(const frmJinjiKazoku& f) {
    // The four groups are, in order, sex, dependant, living together and disability. Within each,
    // `Option1` is "－" with code 1, and `Option2` and `Option3` carry codes 2 and 3. "無" is
    // therefore code 3 in the last group, and "" means no button is checked.
    QStringList out;
    for (int k = 0; k < 4; ++k) {
        QString chosen;
        for (QRadioButton* b : {f.Option1[k], f.Option2[k], f.Option3[k]})
            if (b->isChecked()) chosen = b->text();
        out << chosen;
    }
    return out;
}

// Hidden columns remain in the model, so a column count alone would not tell what the user sees.
QStringList visibleGridColumns(const QTableView* grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Looks the column up by its header, so hidden or reordered columns do not matter. "?" marks a
// header that was not found and keeps it apart from an empty cell.
QString gridCell(const QTableView* grid, int row, const QString& column) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == column)
            return grid->model()->index(row, c).data().toString();
    return "?";
}

void clickGridRow(QTableView* grid, int row) {
    // The click needs a cell with an area on screen, and a hidden column has none, so column 3
    // must remain one of the shown columns. The event goes to the viewport because `visualRect`
    // uses its coordinates.
    const QModelIndex index = grid->model()->index(row, 3);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Returns false if the combo does not offer the name, which lets the tests assert the choice
// instead of silently going on with the old one.
bool choose(CodeCombo* combo, const QString& name) {
    const int i = combo->findText(name);
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    return true;
}

}  // namespace

TEST(Family, BrowsesTheMembersInRelationshipOrderWithTheGrid) {
    FamilyFixture fx;
    frmJinjiKazoku f;
    showActive(f);
    EXPECT_EQ(f.windowTitle(), "家族情報");
    EXPECT_EQ(f.Label1->text(), "000001");
    EXPECT_EQ(f.Label2->text(), "山田太郎");
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
    EXPECT_EQ(f.txtFields2->text(), "山田花子");
    EXPECT_EQ(f.txtFields3->text(), "ﾔﾏﾀﾞﾊﾅｺ");
    EXPECT_EQ(f.DataCombo1->currentText(), "配偶者");
    EXPECT_EQ(f.txtFields6->text(), "1962/5/5");
    EXPECT_EQ(options(f), (QStringList{"女", "扶養", "同居", "無"}));
    EXPECT_FALSE(f.txtFields2->isEnabled());
    EXPECT_FALSE(f.Option1[0]->isEnabled());
    EXPECT_TRUE(f.optMode[0]->isChecked());
    EXPECT_TRUE(f.optMode[0]->isEnabled());

    // The grid: the same rows in the same order (1, 2, 10), two columns shown.
    ASSERT_EQ(f.DataGrid1->model()->rowCount(), 3);
    EXPECT_EQ(visibleGridColumns(f.DataGrid1), (QStringList{"続柄", "扶養"}));
    EXPECT_EQ(gridCell(f.DataGrid1, 2, "続柄"), "母");
    EXPECT_EQ(gridCell(f.DataGrid1, 2, "扶養"), "非扶養");
    // Grid and fields share one current record. Clicking the third row moves the form to it, and
    // `cmdFirst` further down moves the grid's selection back in turn.
    clickGridRow(f.DataGrid1, 2);
    EXPECT_EQ(f.lblStatus->text(), "Record: 3");
    EXPECT_EQ(f.DataCombo1->currentText(), "母");
    EXPECT_EQ(options(f), (QStringList{"女", "非扶養", "別居", "有"}));

    // Takes the count beforehand, because the counter may already hold beeps from earlier. Going
    // past the last member gives one beep and leaves the position unchanged.
    const int beeps = ui::beepCount();
    f.cmdNext->click();
    EXPECT_EQ(ui::beepCount(), beeps + 1);
    EXPECT_EQ(f.lblStatus->text(), "Record: 3");
    f.cmdFirst->click();
    EXPECT_EQ(f.DataGrid1->currentIndex().row(), 0);
    EXPECT_EQ(f.txtFields2->text(), "山田花子");
}

TEST(Family, AnEmployeeWithoutFamilyShowsNothingSelected) {
    FamilyFixture fx;
    fixtures::addEmployee(fx.db, "000003", "鈴木三郎", "1980-01-01", "2001-04-01");
    // Has to follow the fixture, whose constructor sets the seeded employee, and precede the form.
    personnel::gPersonnelCode = "000003";
    frmJinjiKazoku f;
    showActive(f);
    EXPECT_EQ(f.lblStatus->text(), "Record: 0");
    EXPECT_EQ(f.txtFields2->text(), "");
    // Without a member no button is checked in any group, not even "－", which is itself a code
    // that can be stored.
    EXPECT_EQ(options(f), (QStringList{"", "", "", ""}));
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdEdit, f.cmdDelete, f.cmdFirst, f.cmdPrevious, f.cmdNext, f.cmdLast})
        EXPECT_FALSE(w->isEnabled());
}

// Every check of a new member, on an employee with no family yet: each refusal at its limit.
TEST(Family, AddingRefusesEachFaultAndStoresAValidMember) {
    FamilyFixture fx;
    fixtures::addEmployee(fx.db, "000003", "鈴木三郎", "1980-01-01", "2001-04-01");
    personnel::gPersonnelCode = "000003";
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    // A full-width letter counts as two bytes, so ten of them fill the limit of 20 exactly. The
    // "k" added in one case is a single byte and makes 21.
    const QString tenWide = "ａｂｃｄｅｆｇｈｉｊ";  // 20 bytes
    // Worked out from the current date, so the case stays one day beyond the limit whenever the
    // test is run.
    const QString tomorrow = QDate::currentDate().addDays(1).toString("yyyy/M/d");
    // Sets the text boxes and the relationship but no option button, so the groups keep the
    // defaults of a new member.
    auto fill = [&](frmJinjiKazoku& f) {
        f.txtFields2->setText(tenWide);
        f.txtFields3->setText("ｽｽﾞｷﾊﾅｺ");
        ASSERT_TRUE(choose(f.DataCombo1, "配偶者"));
        f.txtFields6->setText("1982/3/3");
    };
    // Unlike the message box title in the transfer form's cases, the title here varies with the
    // field that failed, so each case states its own.
    struct Case {
        const char* what;
        std::function<void(frmJinjiKazoku&)> spoil;
        QString message;
        QString title;
    };
    // Each entry spoils one field of a valid member. The lambdas that use `tenWide` or `tomorrow`
    // capture by reference, which is fine because the list is used up within this test.
    const std::vector<Case> cases = {
        {"no name", [](auto& f) { f.txtFields2->clear(); }, "未入力は許されません。 ･･･氏名", "入力のエラー"},
        {"name of 21 bytes", [&](auto& f) { f.txtFields2->setText(tenWide + "k"); },
         "項目の長さ(21)が制限(20)を越えています。 ･･･氏名", "入力のエラー"},
        {"quote in the name", [](auto& f) { f.txtFields2->setText("山田'"); }, "項目中に ' を含むことはできません。 ･･･氏名",
         "入力のエラー"},
        {"no reading", [](auto& f) { f.txtFields3->clear(); }, "未入力は許されません。 ･･･フリガナ", "入力のエラー"},
        {"no relationship", [](auto& f) { f.DataCombo1->clearCode(); }, "続柄を選択してください。", "続柄選択エラー"},
        {"no birth date", [](auto& f) { f.txtFields6->clear(); }, "生年月日を入力してください。", "入力エラー"},
        {"impossible birth date", [](auto& f) { f.txtFields6->setText("2000/2/30"); },
         "日付の入力が正しくありません。･･･生年月日", "入力エラー"},
        {"born tomorrow", [&](auto& f) { f.txtFields6->setText(tomorrow); },
         "現在の日付より古い日付を入力してください。･･･生年月日", "入力エラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh new member and ends with a cancel, so one fault cannot
        // cause the message of the next.
        f.cmdAdd->click();
        ASSERT_TRUE(f.isAdding);
        fill(f);
        c.spoil(f);
        script.clear();
        f.cmdUpdate->click();
        EXPECT_EQ(script.texts(), QStringList{c.message});
        // A failed EXPECT does not end the test, so the title is read only when there is a message
        // to take it from.
        if (!script.messages().empty()) {
            EXPECT_EQ(script.last().title, c.title);
        }
        EXPECT_TRUE(f.isAdding);
        EXPECT_TRUE(fx.rows("000003").isEmpty());
        f.cmdCancel->click();
    }

    // Born today and long ago both pass; a new member starts on "－" in every group.
    f.cmdAdd->click();
    fill(f);
    EXPECT_EQ(options(f), (QStringList{"－", "－", "－", "－"}));
    // There is no lower limit on the birth date, and today itself is accepted; only a later date
    // is refused.
    f.txtFields6->setText("1890/1/1");
    EXPECT_FALSE(f.CheckInputError(f.txtFields6));
    f.txtFields6->setText(QDate::currentDate().toString("yyyy/M/d"));
    EXPECT_FALSE(f.CheckInputError(f.txtFields6));
    // Selects 女 (code 3) and 扶養 (code 2) and leaves the other two groups on "－". The stored row
    // accordingly reads 3 for sex, then 2, 1 and 1 after the birth date.
    f.Option3[0]->click();
    f.Option2[1]->click();
    script.clear();
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(fx.rows("000003"),
              QStringList{"1|" + tenWide + "|ｽｽﾞｷﾊﾅｺ|3|" + QDate::currentDate().toString(Qt::ISODate) + "|2|1|1"});
    // The grid has to pick up the new member without reopening the form, and shows the dependant
    // code 2 as its caption.
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 1);
    EXPECT_EQ(gridCell(f.DataGrid1, 0, "扶養"), "扶養");
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
}

TEST(Family, ARelationshipTheEmployeeHasIsRefused) {
    FamilyFixture fx;
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    f.txtFields2->setText("山田次郎");
    f.txtFields3->setText("ﾔﾏﾀﾞｼﾞﾛｳ");
    // The seeded family already has a spouse, and a relationship may occur only once per employee.
    // The other fields are valid, so this is the only possible refusal.
    ASSERT_TRUE(choose(f.DataCombo1, "配偶者"));
    f.txtFields6->setText("1995/1/1");
    f.cmdUpdate->click();
    EXPECT_EQ(script.texts(), QStringList{"続柄が重複しています。"});
    EXPECT_EQ(script.last().title, "続柄選択エラー");
    EXPECT_EQ(fx.rows().size(), 3);
    f.cmdCancel->click();

    // Editing a member and keeping the relationship passes; taking another member's is refused.
    f.cmdNext->click();  // 子
    f.cmdEdit->click();
    script.clear();
    // The member's own stored relationship must not count as a duplicate, or every edit that
    // leaves it alone would be refused.
    EXPECT_FALSE(f.CheckInputError(f.DataCombo1));
    ASSERT_TRUE(choose(f.DataCombo1, "母"));
    EXPECT_TRUE(f.CheckInputError(f.DataCombo1));
    EXPECT_EQ(script.texts(), QStringList{"続柄が重複しています。"});
    // The seeded family has codes 1, 2 and 10 only, so 父, code 3, is free and the check passes
    // again.
    ASSERT_TRUE(choose(f.DataCombo1, "父"));
    EXPECT_FALSE(f.CheckInputError(f.DataCombo1));
    f.cmdCancel->click();
}

// A row whose option code is empty or out of range shows no button of that group, not the
// previous row's, and storing it writes no code for it.
TEST(Family, AnEmptyOptionCodeShowsNoSelectionAndStoringWritesNone) {
    FamilyFixture fx;
    // Relationship 3 puts this member between 子 and 母, making it the third record. Its dependant
    // code is empty and its living-together code 7 matches no button; sex and disability are valid
    // for contrast.
    fixtures::addFamily(fx.db, fixtures::kHistoryEmployee, {"山田松", "ﾔﾏﾀﾞﾏﾂ", "3", "2", "1930-01-01", "", "7", "2"});
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext->click();
    // The record before has a button selected in every group, so a selection that was not cleared
    // would show on the next one.
    EXPECT_EQ(options(f), (QStringList{"男", "扶養", "同居", "無"}));
    f.cmdNext->click();  // 父
    EXPECT_EQ(f.DataCombo1->currentText(), "父");
    EXPECT_EQ(options(f), (QStringList{"男", "", "", "有"}));
    f.cmdEdit->click();
    f.txtFields2->setText("山田松男");
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // A group without a selection leaves its column alone: the dependant code stays empty and 7 is
    // kept, neither turning into 1 for "－". Only the name has changed.
    EXPECT_EQ(fx.rows()[2], "3|山田松男|ﾔﾏﾀﾞﾏﾂ|2|1930-01-01|∅|7|2");
    EXPECT_EQ(options(f), (QStringList{"男", "", "", "有"}));
}

TEST(Family, UpdateStoresTheMemberAndCancelRestoresIt) {
    FamilyFixture fx;
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext->click();  // 子
    f.cmdEdit->click();
    // The grid is locked along with the browse buttons, since a click in it would otherwise change
    // the record in the middle of an edit.
    EXPECT_FALSE(f.DataGrid1->isEnabled());
    EXPECT_FALSE(f.cmdNext->isEnabled());
    f.txtFields2->setText("山田一朗");
    f.Option3[1]->click();  // 非扶養
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows()[1], "2|山田一朗|ﾔﾏﾀﾞｲﾁﾛｳ|2|1992-07-07|3|2|3");
    // The grid shows the dependant caption, so it has to be refreshed after storing, while the
    // form stays on the same member.
    EXPECT_EQ(gridCell(f.DataGrid1, 1, "扶養"), "非扶養");
    EXPECT_EQ(f.lblStatus->text(), "Record: 2");
    EXPECT_TRUE(f.DataGrid1->isEnabled());

    f.cmdEdit->click();
    f.txtFields2->setText("変更");
    // Option buttons have to be restored by a cancel just like the text boxes; sex goes back to 男
    // from "－".
    f.Option1[0]->click();
    f.cmdCancel->click();
    EXPECT_EQ(f.txtFields2->text(), "山田一朗");
    EXPECT_EQ(options(f), (QStringList{"男", "非扶養", "同居", "無"}));
    EXPECT_EQ(fx.rows()[1], "2|山田一朗|ﾔﾏﾀﾞｲﾁﾛｳ|2|1992-07-07|3|2|3");
}

TEST(Family, SwitchedOffBoxesAreGreyEmptyAndKeepTheStoredValues) {
    FamilyFixture fx;
    for (const char* s : {"氏名", "フリガナ", "生年月日"}) fx.setSwitch(s, false);
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    // The boxes are blank although the member has values, so a blank switched-off box says nothing
    // about what is stored.
    for (QLineEdit* box : {f.txtFields2, f.txtFields3, f.txtFields6}) {
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(192, 192, 192));
    }
    f.cmdEdit->click();
    EXPECT_FALSE(f.txtFields2->isEnabled());
    EXPECT_TRUE(f.DataCombo1->isEnabled());
    f.Option2[3]->click();
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // Only the disability code changed, to 2. Writing the blank boxes back would have erased name,
    // reading and birth date.
    EXPECT_EQ(fx.rows()[0], "1|山田花子|ﾔﾏﾀﾞﾊﾅｺ|3|1962-05-05|2|2|2");

    // A new member: nothing of the switched-off items is asked or stored.
    f.cmdAdd->click();
    ASSERT_TRUE(choose(f.DataCombo1, "父"));
    // Name, reading and birth date are required only while their switches are on, so a
    // relationship alone is enough here. The untouched groups are stored as 1.
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows()[2], "3|∅|∅|1|∅|1|1|1");
}

TEST(Family, DeleteAsksAndRemovesOneMemberOnly) {
    FamilyFixture fx;
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    // Answers are queued before the click, because the question comes up during it. After a
    // refusal the same record is still current, so the second click asks about the same member.
    script.answerNo();
    f.cmdDelete->click();
    EXPECT_EQ(script.last().text, "家族「配偶者 山田花子」を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(fx.rows().size(), 3);
    script.answerYes();
    f.cmdDelete->click();
    EXPECT_EQ(fx.rows(), (QStringList{"2|山田一郎|ﾔﾏﾀﾞｲﾁﾛｳ|2|1992-07-07|2|2|3", "10|山田梅|ﾔﾏﾀﾞｳﾒ|3|1935-01-01|3|3|2"}));
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee).size(), 1);  // also a 配偶者
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 2);
    // The next member moves up into the freed first place, so the position stays 1 and now shows
    // 子.
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
    EXPECT_EQ(f.DataCombo1->currentText(), "子");
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// Enter on a 障害 button goes back to the top of the entry, as far as the boxes take input.
TEST(Family, EnterOnTheLastGroupReturnsToTheTop) {
    struct Case {
        bool name, reading;
        const char* target;
    };
    // The target is the first box that takes input, tried in the order name, reading,
    // relationship. The name wins whenever it is on, and the relationship combo is the fallback
    // with both switched off.
    for (const Case& c : {Case{false, false, "DataCombo1"}, Case{false, true, "txtFields3"}, Case{true, false, "txtFields2"}}) {
        SCOPED_TRACE(c.target);
        // Built anew for each case, because the switches have to be set before the form is
        // constructed.
        FamilyFixture fx;
        fx.setSwitch("氏名", c.name);
        fx.setSwitch("フリガナ", c.reading);
        frmJinjiKazoku f;
        showActive(f);
        f.cmdEdit->click();
        f.Option2[3]->setFocus();
        QTest::keyClick(f.Option2[3], Qt::Key_Return);
        // The casts give the branches of the conditional one common type, since a line edit
        // pointer and a combo pointer do not convert to each other.
        QWidget* expected = c.name ? static_cast<QWidget*>(f.txtFields2)
                                   : c.reading ? static_cast<QWidget*>(f.txtFields3) : static_cast<QWidget*>(f.DataCombo1);
        EXPECT_EQ(QApplication::focusWidget(), expected);
        f.cmdCancel->click();
    }
}

TEST(Family, TheNamesReadingIsCapturedInTheChosenKanaForm) {
    FamilyFixture fx;
    // The mode is process-wide and shared between forms. Under 36 the reading is kept as typed in
    // hiragana, while 8, set further down, turns it into half-width katakana.
    reading::setReadingMode(36);  // chosen earlier on the employee record form
    frmJinjiKazoku f;
    showActive(f);
    ui::ScriptedHandler script;
    EXPECT_TRUE(f.optMode[0]->isChecked());
    EXPECT_EQ(reading::readingMode(), 36);  // opening the form leaves the setting as it was
    f.cmdAdd->click();
    // Imitates an input method: a series of compositions, then the commit. The reading can come
    // only from the compositions, as the committed text is already kanji. "山田" also arrives as a
    // composition and must not replace "やまだ".
    auto type = [&f](const QStringList& compositions, const QString& result) {
        for (const QString& p : compositions) {
            QInputMethodEvent e(p, {});
            QCoreApplication::sendEvent(f.txtFields2, &e);
        }
        QInputMethodEvent commit;
        commit.setCommitString(result);
        QCoreApplication::sendEvent(f.txtFields2, &commit);
    };
    type({"や", "やま", "やまだ", "山田"}, "山田");
    EXPECT_EQ(f.txtFields3->text(), "やまだ");
    // This button is already checked on opening, though the mode is 36. Clicking it must still
    // apply its mode, so the form cannot rely on a change of the checked state alone.
    f.optMode[0]->click();
    EXPECT_EQ(reading::readingMode(), 8);
    type({"は", "はな", "花"}, "花");
    EXPECT_EQ(f.txtFields2->text(), "山田花");
    // A second name part adds its reading to the first. The new mode applies only to what is typed
    // after it, so "やまだ" keeps its form.
    EXPECT_EQ(f.txtFields3->text(), "やまだﾊﾅ");
    f.cmdCancel->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // Puts the shared mode back, since it would otherwise carry over into tests that run later in
    // the same process.
    reading::setReadingMode(0);
}
