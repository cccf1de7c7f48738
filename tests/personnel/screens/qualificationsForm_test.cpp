// The qualification form: browsing an employee's qualifications with the grid, the field rules,
// storing, cancelling and deleting, and a necessity code that selects no button.
#include "personnel/screens/qualificationsForm.h"

#include "fixtures/company.h"
#include "fixtures/personnelData.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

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

// Members are initialised in declaration order, so `company` has to stay above `db`, which is
// taken from it. The history rows go in from the constructor body, once both exist. A test that
// needs other data changes the database or `employee` before it builds the form.
struct QualificationFixture {
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    // The employee the form is opened on.
    personnel::ShownEmployee employee{.code = fixtures::kHistoryEmployee, .name = "山田太郎", .birthDate = QDate(1960, 4, 1)};
    QualificationFixture() { fixtures::addEmployeesWithHistory(db); }
    // Gives one string per stored row, fields joined by "|" and a null shown as "∅", for example
    // "2|3|1985-11-20". The cast sorts the codes as numbers: 1, 2, 10. Sorted as text, 10 would
    // come before 2 and the positions the tests index would shift.
    QStringList rows(const QString& code = fixtures::kHistoryEmployee) {
        return fixtures::rowsOf(db,
                                "SELECT 資格・免許, 業務必要性, 取得年月日 FROM 資格・免許テーブル WHERE 社員Code = ? "
                                "ORDER BY CAST(資格・免許 AS INTEGER)",
                                {code});
    }
};

// Finds the checked button by trying codes 1 to 3 and returns its caption, or an empty string when
// none is checked. Stored code 2 reads "有" and 3 reads "無", which leaves "－" for 1.
QString necessity(const QualificationsForm& f) {
    for (int code = 1; code <= 3; ++code)
        if (f.necessityOptions.buttonOfCode(code)->isChecked()) return f.necessityOptions.buttonOfCode(code)->text();
    return "";
}

}  // namespace

TEST(Qualifications, BrowsesInQualificationOrderWithTheGrid) {
    QualificationFixture fx;
    fx.employee.birthDate = QDate(1961, 1, 1);  // what the record form's box showed
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    EXPECT_EQ(f.windowTitle(), "資格・免許保有状況");
    EXPECT_EQ(f.employeeCodeLabel->text(), "000001");
    EXPECT_EQ(f.employeeNameLabel->text(), "山田太郎");
    // The stored birth date counts, not the one the record form showed.
    EXPECT_EQ(f.birthDateLabel->text(), "1960/4/1");
    // The record number counts from 1, while grid rows count from 0, so "Record: 3" goes with row
    // 2.
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_EQ(f.qualificationCombo->currentText(), "普通自動車免許");
    EXPECT_EQ(f.acquiredDateEdit->text(), "1980/6/1");
    EXPECT_EQ(necessity(f), "有");
    // The fields are locked while browsing; Edit or Add has to be clicked before they take input.
    EXPECT_FALSE(f.qualificationCombo->isEnabled());
    EXPECT_FALSE(f.necessityOptions.buttonOfCode(1)->isEnabled());

    ASSERT_EQ(f.rowGrid->model()->rowCount(), 3);
    EXPECT_EQ(fixtures::visibleGridColumns(f.rowGrid), (QStringList{"資格・免許", "業務必要性"}));
    // Model column 1 holds the qualification and column 2 the necessity. Column 0 is not among the
    // visible ones, so a column index here is one more than its place on the screen.
    const QModelIndex third = f.rowGrid->model()->index(2, 1);
    EXPECT_EQ(third.data().toString(), "社会保険労務士");
    // A table view paints its cells on the viewport, and visualRect() answers in viewport
    // coordinates, so the click has to go there and not to the view itself.
    QTest::mouseClick(f.rowGrid->viewport(), Qt::LeftButton, {}, f.rowGrid->visualRect(third).center());
    EXPECT_EQ(f.statusLabel->text(), "Record: 3");
    EXPECT_EQ(f.qualificationCombo->currentText(), "社会保険労務士");
    // The click moved the form to the row; this is the opposite direction, where stepping back
    // from record 3 has to take the grid's current row to 1.
    f.previousButton->click();
    EXPECT_EQ(f.qualificationCombo->currentText(), "簿記2級");
    EXPECT_EQ(necessity(f), "無");
    EXPECT_EQ(f.rowGrid->currentIndex().row(), 1);
}

TEST(Qualifications, AnEmployeeWithoutQualificationsShowsNothingSelected) {
    QualificationFixture fx;
    fixtures::addEmployee(fx.db, {.code = "000003", .name = "鈴木三郎", .birth = "1980-01-01", .hire = "2001-04-01"});
    // Only the code is replaced; the name and birth date in `employee` are still those of the
    // first employee.
    fx.employee.code = "000003";
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    EXPECT_EQ(f.statusLabel->text(), "Record: 0");
    // An index of -1 is how Qt reports a combo box with no selection, as opposed to one showing
    // its first entry.
    EXPECT_EQ(f.qualificationCombo->currentIndex(), -1);
    EXPECT_EQ(f.acquiredDateEdit->text(), "");
    EXPECT_EQ(necessity(f), "");
    EXPECT_EQ(f.rowGrid->model()->rowCount(), 0);
    for (QWidget* w : std::initializer_list<QWidget*>{f.editButton, f.deleteButton, f.firstButton, f.previousButton,
                                                      f.nextButton, f.lastButton})
        EXPECT_FALSE(w->isEnabled());
}

// Every check of a new qualification, on an employee with none yet: each refusal at its limit.
TEST(Qualifications, AddingRefusesEachFaultAndStoresAValidRow) {
    QualificationFixture fx;
    fixtures::addEmployee(fx.db, {.code = "000003", .name = "鈴木三郎", .birth = "1980-01-01", .hire = "2001-04-01"});
    // The birth date handed over stays 1960/4/1, yet the refusal below quotes 1980/1/1, so the
    // date check works from the stored employee record.
    fx.employee.code = "000003";
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    // One refusal: `spoil` breaks a single field of an otherwise valid entry, `message` and
    // `title` are what the form must then show, and `what` names the case in a failure.
    struct Case {
        const char* what;
        std::function<void(QualificationsForm&)> spoil;
        QString message;
        QString title;
    };
    // The date cases sit right at their limits. February 2000 has 29 days, so the 30th does not
    // exist, and 1979/12/31 is one day before the stored birth date 1980/1/1, which itself is
    // accepted further down.
    const std::vector<Case> cases = {
        {"no qualification", [](auto& f) { f.qualificationCombo->clearCode(); }, "資格・免許を選択してください。",
         "資格・免許選択エラー"},
        {"no date", [](auto& f) { f.acquiredDateEdit->clear(); }, "取得年月日を入力してください。", "入力エラー"},
        {"impossible date", [](auto& f) { f.acquiredDateEdit->setText("2000/2/30"); }, "日付の入力が正しくありません。･･･取得年月日",
         "入力エラー"},
        {"the day before birth", [](auto& f) { f.acquiredDateEdit->setText("1979/12/31"); },
         "生年月日1980/1/1より古い日付はありえません。･･･取得年月日", "入力エラー"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.addButton->click();
        ASSERT_TRUE(f.isAdding);
        // A complete valid entry comes first, so that the one spoiled field is the only possible
        // cause of the refusal.
        ASSERT_TRUE(fixtures::choose(f.qualificationCombo, "簿記2級"));
        f.acquiredDateEdit->setText("2010/5/5");
        c.spoil(f);
        script.clear();
        f.updateButton->click();
        EXPECT_EQ(script.texts(), QStringList{c.message});
        // A failed EXPECT does not stop the test, so last() is read only if a message was
        // recorded.
        if (!script.messages().empty()) {
            EXPECT_EQ(script.last().title, c.title);
        }
        EXPECT_TRUE(fx.rows("000003").isEmpty());
        // A refused entry leaves the form in adding mode; Cancel ends it, so the next case can
        // start with Add again.
        f.cancelButton->click();
    }

    // The birth date itself and a future date pass; a new row starts on "－".
    f.addButton->click();
    ASSERT_TRUE(fixtures::choose(f.qualificationCombo, "簿記2級"));
    EXPECT_EQ(necessity(f), "－");
    // The ten-year lead keeps this date in the future whenever the test runs. It is only checked,
    // not stored: the next line replaces it with the birth date.
    f.acquiredDateEdit->setText(QDate::currentDate().addYears(10).toString("yyyy/M/d"));
    EXPECT_TRUE(f.isFieldValid(f.acquiredDateEdit));
    f.acquiredDateEdit->setText("1980/1/1");
    f.necessityOptions.buttonOfCode(2)->click();
    script.clear();
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The combo box stores the code of "簿記2級", which is 2, and the second 2 is the necessity
    // button clicked above.
    EXPECT_EQ(fx.rows("000003"), QStringList{"2|2|1980-01-01"});
    EXPECT_EQ(f.rowGrid->model()->rowCount(), 1);
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
}

// On a company just made the qualification master has no row, so none can be chosen: the
// refusal says where to register one.
TEST(Qualifications, OnANewCompanyTheQualificationRefusalSaysWhereToRegisterOne) {
    fixtures::NewCompany company;
    fixtures::addEmployee(company.db(), {.code = "000001", .birth = "1990-05-15", .hire = "2024-04-01"});
    ui::ScriptedHandler script;
    QualificationsForm f({.code = "000001", .name = "山田太郎", .birthDate = QDate(1990, 5, 15)});
    fixtures::showActive(f);
    f.addButton->click();
    ASSERT_TRUE(f.isAdding);
    // With a valid date in place, the missing qualification is the only fault left to report.
    f.acquiredDateEdit->setText("2015/5/5");
    EXPECT_EQ(f.qualificationCombo->count(), 0);
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"資格・免許を選択してください。\n\n"
                                          "資格・免許マスタにデータが登録されていません。\nマスタメニューの「資格・免許」で登録してください。"});
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "資格・免許選択エラー");
    // The refusal does not end adding, so the user can still correct the entry or cancel it.
    EXPECT_TRUE(f.isAdding);
    EXPECT_EQ(fixtures::count(company.db(), "資格・免許テーブル"), 0);
}

TEST(Qualifications, AQualificationTheEmployeeHasIsRefused) {
    QualificationFixture fx;
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    // The employee already holds codes 1, 2 and 10, and "簿記2級" is code 2.
    ASSERT_TRUE(fixtures::choose(f.qualificationCombo, "簿記2級"));
    f.acquiredDateEdit->setText("2000/1/1");
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"資格・免許が重複しています。"});
    EXPECT_EQ(script.last().title, "資格・免許選択エラー");
    EXPECT_EQ(fx.rows().size(), 3);
    f.cancelButton->click();

    f.editButton->click();  // 普通自動車免許
    script.clear();
    // A row being edited must not count as a duplicate of itself: the unchanged qualification
    // passes, while moving it to the one held as code 10 is refused.
    EXPECT_TRUE(f.isFieldValid(f.qualificationCombo));
    ASSERT_TRUE(fixtures::choose(f.qualificationCombo, "社会保険労務士"));
    EXPECT_FALSE(f.isFieldValid(f.qualificationCombo));
    EXPECT_EQ(script.texts(), QStringList{"資格・免許が重複しています。"});
    f.cancelButton->click();
}

// A row whose necessity is empty or out of range selects no button, not the previous row's,
// and storing it writes none.
TEST(Qualifications, AnEmptyNecessityShowsNoSelectionAndStoringWritesNone) {
    QualificationFixture fx;
    fixtures::addQualification(fx.db, {.code = fixtures::kHistoryEmployee, .qualification = "3", .necessity = {},
                                       .acquired = "2001-01-01"});
    // The new row's code 3 needs a name in the master, or the combo box would have no entry to
    // show for it. Both inserts come before the form is built.
    sql::exec(fx.db, "INSERT INTO 資格・免許マスタ (Code, 資格・免許) VALUES ('3', '危険物取扱者')");
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.nextButton->click();
    // Passing through a row with a checked button matters: if moving on did not clear it, "無"
    // would still be selected on the next row.
    EXPECT_EQ(necessity(f), "無");
    f.nextButton->click();
    EXPECT_EQ(f.qualificationCombo->currentText(), "危険物取扱者");
    EXPECT_EQ(necessity(f), "");
    f.editButton->click();
    // Only the date is changed, so the null necessity has to come through the update untouched and
    // not turn into a default code.
    f.acquiredDateEdit->setText("2001/2/2");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // With the added row the order is 1, 2, 3, 10, so index 2 is code 3.
    EXPECT_EQ(fx.rows()[2], "3|∅|2001-02-02");
    EXPECT_EQ(necessity(f), "");
}

TEST(Qualifications, UpdateStoresTheRowAndCancelRestoresIt) {
    QualificationFixture fx;
    // Code 20 sorts behind the employee's highest code, 10, so choosing it later moves a row to
    // the end.
    sql::exec(fx.db, "INSERT INTO 資格・免許マスタ (Code, 資格・免許) VALUES ('20', '宅地建物取引士')");
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.lastButton->click();  // 社会保険労務士
    f.editButton->click();
    f.acquiredDateEdit->setText("2006/1/10");
    f.necessityOptions.buttonOfCode(3)->click();
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows()[2], "10|3|2006-01-10");
    EXPECT_EQ(f.rowGrid->model()->index(2, 2).data().toString(), "無");
    EXPECT_EQ(f.statusLabel->text(), "Record: 3");

    // Another qualification moves the row to its place; the grid follows.
    f.firstButton->click();
    f.editButton->click();
    ASSERT_TRUE(fixtures::choose(f.qualificationCombo, "宅地建物取引士"));
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The row with code 1 became code 20 and kept its necessity and date. The order went from 1,
    // 2, 10 to 2, 10, 20, and there are still three rows, so the old one was replaced and not
    // copied.
    EXPECT_EQ(fx.rows(), (QStringList{"2|3|1985-11-20", "10|3|2006-01-10", "20|2|1980-06-01"}));
    EXPECT_EQ(f.statusLabel->text(), "Record: 3");
    EXPECT_EQ(f.rowGrid->currentIndex().row(), 2);
    EXPECT_EQ(f.rowGrid->model()->index(2, 1).data().toString(), "宅地建物取引士");

    // Both a date and a button are changed, so Cancel has to restore the two kinds of field.
    f.editButton->click();
    f.acquiredDateEdit->setText("1999/9/9");
    f.necessityOptions.buttonOfCode(1)->click();
    f.cancelButton->click();
    EXPECT_EQ(f.acquiredDateEdit->text(), "1980/6/1");
    EXPECT_EQ(necessity(f), "有");
    EXPECT_EQ(fx.rows()[2], "20|2|1980-06-01");
}

TEST(Qualifications, WithTheDateSwitchOffTheDateIsGreyEmptyAndKept) {
    QualificationFixture fx;
    // The switch is set before the form is built, so the form meets it from the start.
    sql::exec(fx.db, "UPDATE 入力可・不可テーブル SET 取得年月日 = 0");
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.acquiredDateEdit->text(), "");
    EXPECT_EQ(f.acquiredDateEdit->palette().color(QPalette::Base), QColor(192, 192, 192));
    f.editButton->click();
    EXPECT_FALSE(f.acquiredDateEdit->isEnabled());
    f.necessityOptions.buttonOfCode(3)->click();
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The necessity changes from 2 to 3 while the date survives: the empty box must not be written
    // over the stored value.
    EXPECT_EQ(fx.rows()[0], "1|3|1980-06-01");
}

TEST(Qualifications, DeleteAsksAndRemovesOneRowOnly) {
    QualificationFixture fx;
    QualificationsForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    script.answerNo();
    f.deleteButton->click();
    EXPECT_EQ(script.last().text, "資格・免許「普通自動車免許」を削除しますか？");
    EXPECT_EQ(fx.rows().size(), 3);
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(fx.rows(), (QStringList{"2|3|1985-11-20", "10|2|2005-12-01"}));
    // The other employee holds the same qualification code 1, so the delete has to match the
    // employee as well as the code.
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee), QStringList{"1|1|1990-01-15"});
    EXPECT_EQ(f.rowGrid->model()->rowCount(), 2);
    // The row after the deleted one becomes the current record.
    EXPECT_EQ(f.qualificationCombo->currentText(), "簿記2級");
    EXPECT_TRUE(script.unexpected().isEmpty());
}
