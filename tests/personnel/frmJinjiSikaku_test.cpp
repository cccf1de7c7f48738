// The qualification form: browsing an employee's qualifications with the grid, the field rules,
// storing, cancelling and deleting, and a necessity code that selects no button.
#include "personnel/frmJinjiSikaku.h"

#include "fixtures/company.h"
#include "fixtures/employeeHistory.h"
#include "personnel/personnelState.h"
#include "platform/db.h"
#include "platform/ui.h"

#include <QApplication>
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

// Members are built in declaration order, so the company must stay above db, which is initialised
// from it. The constructor also fills the personnel globals, so a test creates this fixture before
// its form and overwrites a global only between the two.
struct QualificationFixture {
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    QualificationFixture() {
        fixtures::addEmployeesWithHistory(db);
        personnel::gPersonnelCode = fixtures::kHistoryEmployee;
        personnel::gPersonnelName = "山田太郎";
        personnel::gPersonnelBirthDate = "1960/4/1";
    }
    // Codes are stored as text, so the cast puts them in numeric order: 1, 2, 10 and not 1, 10, 2.
    // A row comes back as its columns joined by "|", for example "2|3|1985-11-20", with the date
    // in ISO form.
    QStringList rows(const QString& code = fixtures::kHistoryEmployee) {
        return fixtures::rowsOf(db,
                                "SELECT 資格・免許, 業務必要性, 取得年月日 FROM 資格・免許テーブル WHERE 社員Code = ? "
                                "ORDER BY CAST(資格・免許 AS INTEGER)",
                                {code});
    }
};

// Events are processed before returning so that the dialog is laid out and active; the mouse click
// on a grid cell below needs real cell positions.
void showActive(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// Returns the caption of the checked button, not its stored code: "－" is stored as 1, "有" as 2 and
// "無" as 3. An empty result means that no button is checked.
QString necessity(const frmJinjiSikaku& f) {
    for (QRadioButton* b : {f.Option1, f.Option2, f.Option3})
        if (b->isChecked()) return b->text();
    return "";
}

// Collects the headers of the columns left visible, in model order. Hidden columns keep their
// model index, so the first visible column is not necessarily column 0.
QStringList visibleGridColumns(const QTableView* grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// findText gives -1 for an unknown name, and setting that index would clear the selection.
// Returning false lets the caller's ASSERT_TRUE stop the test there.
bool choose(CodeCombo* combo, const QString& name) {
    const int i = combo->findText(name);
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    return true;
}

}  // namespace

TEST(Qualifications, BrowsesInQualificationOrderWithTheGrid) {
    QualificationFixture fx;
    // Placed after the fixture, whose constructor writes 1960/4/1, and before the form. Without
    // this different value the birth date check below would hold even if the form left the global
    // alone.
    personnel::gPersonnelBirthDate = "1961/1/1";  // what the record form's box showed
    frmJinjiSikaku f;
    showActive(f);
    EXPECT_EQ(f.windowTitle(), "資格・免許保有状況");
    EXPECT_EQ(f.Label1->text(), "000001");
    EXPECT_EQ(f.Label2->text(), "山田太郎");
    // The stored birth date replaces the text the record form handed over.
    EXPECT_EQ(personnel::gPersonnelBirthDate, "1960/4/1");
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
    EXPECT_EQ(f.DataCombo1->currentText(), "普通自動車免許");
    EXPECT_EQ(f.Text1->text(), "1980/6/1");
    EXPECT_EQ(necessity(f), "有");
    EXPECT_FALSE(f.DataCombo1->isEnabled());
    EXPECT_FALSE(f.Option1->isEnabled());

    // An assertion and not an expectation, because the lines below use the third row. The fixture
    // gives this employee the codes 1, 2 and 10.
    ASSERT_EQ(f.DataGrid1->model()->rowCount(), 3);
    EXPECT_EQ(visibleGridColumns(f.DataGrid1), (QStringList{"資格・免許", "業務必要性"}));
    // Rows count from 0 here but from 1 in the status label, so row 2 is "Record: 3". Model column
    // 1 holds the qualification name.
    const QModelIndex third = f.DataGrid1->model()->index(2, 1);
    EXPECT_EQ(third.data().toString(), "社会保険労務士");
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, f.DataGrid1->visualRect(third).center());
    EXPECT_EQ(f.lblStatus->text(), "Record: 3");
    EXPECT_EQ(f.DataCombo1->currentText(), "社会保険労務士");
    // Checks the opposite direction: a button moves the record from 3 to 2, and the grid's current
    // row must follow to index 1.
    f.cmdPrevious->click();
    EXPECT_EQ(f.DataCombo1->currentText(), "簿記2級");
    EXPECT_EQ(necessity(f), "無");
    EXPECT_EQ(f.DataGrid1->currentIndex().row(), 1);
}

TEST(Qualifications, AnEmployeeWithoutQualificationsShowsNothingSelected) {
    QualificationFixture fx;
    fixtures::addEmployee(fx.db, "000003", "鈴木三郎", "1980-01-01", "2001-04-01");
    // Overrides the fixture's employee before the form is built, so that the form opens on someone
    // with no rows.
    personnel::gPersonnelCode = "000003";
    frmJinjiSikaku f;
    showActive(f);
    EXPECT_EQ(f.lblStatus->text(), "Record: 0");
    EXPECT_EQ(f.DataCombo1->currentIndex(), -1);
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_EQ(necessity(f), "");
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 0);
    // The list's element type is spelled out so that buttons of different widget classes can stand
    // in one list. The add button is left out, since adding must remain possible on an empty list.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdEdit, f.cmdDelete, f.cmdFirst, f.cmdPrevious, f.cmdNext, f.cmdLast})
        EXPECT_FALSE(w->isEnabled());
}

// Every check of a new qualification, on an employee with none yet: each refusal at its limit.
TEST(Qualifications, AddingRefusesEachFaultAndStoresAValidRow) {
    QualificationFixture fx;
    fixtures::addEmployee(fx.db, "000003", "鈴木三郎", "1980-01-01", "2001-04-01");
    personnel::gPersonnelCode = "000003";
    frmJinjiSikaku f;
    showActive(f);
    ui::ScriptedHandler script;
    // One refusal: spoil breaks a single thing in an otherwise valid entry, so the message can
    // come only from that fault.
    struct Case {
        const char* what;
        std::function<void(frmJinjiSikaku&)> spoil;
        QString message;
        QString title;
    };
    // The employee was born on 1980-01-01, so 1979/12/31 is the latest date that must be refused.
    // 2000/2/30 has the right shape but is no calendar day.
    const std::vector<Case> cases = {
        {"no qualification", [](auto& f) { f.DataCombo1->clearCode(); }, "資格・免許を選択してください。",
         "資格・免許選択エラー"},
        {"no date", [](auto& f) { f.Text1->clear(); }, "取得年月日を入力してください。", "入力エラー"},
        {"impossible date", [](auto& f) { f.Text1->setText("2000/2/30"); }, "日付の入力が正しくありません。･･･取得年月日",
         "入力エラー"},
        {"the day before birth", [](auto& f) { f.Text1->setText("1979/12/31"); },
         "生年月日1980/1/1より古い日付はありえません。･･･取得年月日", "入力エラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case begins a new record and cancels it at the end, so one case's fault can't
        // reach the next.
        f.cmdAdd->click();
        ASSERT_TRUE(f.isAdding);
        ASSERT_TRUE(choose(f.DataCombo1, "簿記2級"));
        f.Text1->setText("2010/5/5");
        c.spoil(f);
        // Cleared after the field was spoiled, so that only messages raised by storing are
        // compared below.
        script.clear();
        f.cmdUpdate->click();
        EXPECT_EQ(script.texts(), QStringList{c.message});
        // last() needs a message to return. If the expectation above has failed with none, the
        // title check is skipped and the loop goes on.
        if (!script.messages().empty()) {
            EXPECT_EQ(script.last().title, c.title);
        }
        EXPECT_TRUE(fx.rows("000003").isEmpty());
        f.cmdCancel->click();
    }

    // The birth date itself and a future date pass; a new row starts on "－".
    f.cmdAdd->click();
    ASSERT_TRUE(choose(f.DataCombo1, "簿記2級"));
    EXPECT_EQ(necessity(f), "－");
    // CheckInputError returns true for a fault, so false means that a date ten years ahead is
    // accepted. Calling it directly tests the rule without storing the row.
    f.Text1->setText(QDate::currentDate().addYears(10).toString("yyyy/M/d"));
    EXPECT_FALSE(f.CheckInputError(f.Text1));
    // Equal to the birth date, one day after the refused 1979/12/31, which fixes the limit from
    // both sides.
    f.Text1->setText("1980/1/1");
    f.Option2->click();
    script.clear();
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // Code 2 is 簿記2級, the second 2 comes from Option2, and the typed 1980/1/1 is stored as an ISO
    // date.
    EXPECT_EQ(fx.rows("000003"), QStringList{"2|2|1980-01-01"});
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 1);
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
}

TEST(Qualifications, AQualificationTheEmployeeHasIsRefused) {
    QualificationFixture fx;
    frmJinjiSikaku f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    ASSERT_TRUE(choose(f.DataCombo1, "簿記2級"));
    f.Text1->setText("2000/1/1");
    f.cmdUpdate->click();
    EXPECT_EQ(script.texts(), QStringList{"資格・免許が重複しています。"});
    EXPECT_EQ(script.last().title, "資格・免許選択エラー");
    EXPECT_EQ(fx.rows().size(), 3);
    f.cmdCancel->click();

    f.cmdEdit->click();  // 普通自動車免許
    script.clear();
    // The row being edited must not count as its own duplicate, so its unchanged qualification
    // passes. Choosing 社会保険労務士, which the employee holds in another row, is then refused.
    EXPECT_FALSE(f.CheckInputError(f.DataCombo1));
    ASSERT_TRUE(choose(f.DataCombo1, "社会保険労務士"));
    EXPECT_TRUE(f.CheckInputError(f.DataCombo1));
    EXPECT_EQ(script.texts(), QStringList{"資格・免許が重複しています。"});
    f.cmdCancel->click();
}

// A row whose necessity is empty or out of range selects no button, not the previous row's,
// and storing it writes none.
TEST(Qualifications, AnEmptyNecessityShowsNoSelectionAndStoringWritesNone) {
    QualificationFixture fx;
    // Code 3 falls between 2 and 10, so this row is the third one shown. It comes after a row with
    // "無", which would stay checked if the form failed to clear the buttons.
    fixtures::addQualification(fx.db, fixtures::kHistoryEmployee, {"3", "", "2001-01-01"});
    sql::exec(fx.db, "INSERT INTO 資格・免許マスタ (Code, 資格・免許) VALUES ('3', '危険物取扱者')");
    frmJinjiSikaku f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext->click();
    EXPECT_EQ(necessity(f), "無");
    f.cmdNext->click();
    EXPECT_EQ(f.DataCombo1->currentText(), "危険物取扱者");
    EXPECT_EQ(necessity(f), "");
    f.cmdEdit->click();
    f.Text1->setText("2001/2/2");
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The edited date is stored while the necessity stays without a value, shown as ∅. The form
    // must not fall back to the "－" it gives a new row.
    EXPECT_EQ(fx.rows()[2], "3|∅|2001-02-02");
    EXPECT_EQ(necessity(f), "");
}

TEST(Qualifications, UpdateStoresTheRowAndCancelRestoresIt) {
    QualificationFixture fx;
    // Code 20 sorts after 10, so giving it to the first row moves that row to the end.
    sql::exec(fx.db, "INSERT INTO 資格・免許マスタ (Code, 資格・免許) VALUES ('20', '宅地建物取引士')");
    frmJinjiSikaku f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdLast->click();  // 社会保険労務士
    f.cmdEdit->click();
    f.Text1->setText("2006/1/10");
    f.Option3->click();
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows()[2], "10|3|2006-01-10");
    // The grid shows the caption "無", while the table holds the code 3.
    EXPECT_EQ(f.DataGrid1->model()->index(2, 2).data().toString(), "無");
    EXPECT_EQ(f.lblStatus->text(), "Record: 3");

    // Another qualification moves the row to its place; the grid follows.
    f.cmdFirst->click();
    f.cmdEdit->click();
    ASSERT_TRUE(choose(f.DataCombo1, "宅地建物取引士"));
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The former 1|2|1980-06-01 is now 20|2|1980-06-01: only the code has changed, and the record
    // number goes from 1 to 3 with the row.
    EXPECT_EQ(fx.rows(), (QStringList{"2|3|1985-11-20", "10|3|2006-01-10", "20|2|1980-06-01"}));
    EXPECT_EQ(f.lblStatus->text(), "Record: 3");
    EXPECT_EQ(f.DataGrid1->currentIndex().row(), 2);
    EXPECT_EQ(f.DataGrid1->model()->index(2, 1).data().toString(), "宅地建物取引士");

    f.cmdEdit->click();
    f.Text1->setText("1999/9/9");
    f.Option1->click();
    f.cmdCancel->click();
    EXPECT_EQ(f.Text1->text(), "1980/6/1");
    EXPECT_EQ(necessity(f), "有");
    EXPECT_EQ(fx.rows()[2], "20|2|1980-06-01");
}

TEST(Qualifications, WithTheDateSwitchOffTheDateIsGreyEmptyAndKept) {
    QualificationFixture fx;
    // Switched off before the form is built, so the form opens with the date already blocked.
    sql::exec(fx.db, "UPDATE 入力可・不可テーブル SET 取得年月日 = 0");
    frmJinjiSikaku f;
    showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.Text1->text(), "");
    EXPECT_EQ(f.Text1->palette().color(QPalette::Base), QColor(192, 192, 192));
    f.cmdEdit->click();
    EXPECT_FALSE(f.Text1->isEnabled());
    f.Option3->click();
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The empty date box is neither refused nor written. Only the necessity changes, from 2 to 3,
    // and 1980-06-01 stays in the table.
    EXPECT_EQ(fx.rows()[0], "1|3|1980-06-01");
}

TEST(Qualifications, DeleteAsksAndRemovesOneRowOnly) {
    QualificationFixture fx;
    frmJinjiSikaku f;
    showActive(f);
    ui::ScriptedHandler script;
    // The answer has to be set before the click, because the question is asked and answered inside
    // it.
    script.answerNo();
    f.cmdDelete->click();
    EXPECT_EQ(script.last().text, "資格・免許「普通自動車免許」を削除しますか？");
    EXPECT_EQ(fx.rows().size(), 3);
    script.answerYes();
    f.cmdDelete->click();
    EXPECT_EQ(fx.rows(), (QStringList{"2|3|1985-11-20", "10|2|2005-12-01"}));
    // The other employee also holds code 1, so this row survives only if the deletion matches both
    // employee and qualification.
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee), QStringList{"1|1|1990-01-15"});
    EXPECT_EQ(f.DataGrid1->model()->rowCount(), 2);
    // The row after the deleted one becomes the current record.
    EXPECT_EQ(f.DataCombo1->currentText(), "簿記2級");
    EXPECT_TRUE(script.unexpected().isEmpty());
}
