// The transfer history form: browsing an employee's rows, the field rules and date-effective
// lists of the editing cycle, storing, cancelling and deleting.
#include "personnel/frmJinjiIdou2.h"

#include "fixtures/company.h"
#include "fixtures/employeeHistory.h"
#include "personnel/personnelState.h"
#include "platform/db.h"
#include "platform/ui.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

using namespace personnel::transfer;

namespace {

// Member order matters: `db` is initialised from `company`, so `company` has to be declared first,
// and it is destroyed last. Tests create the fixture before the form, because the form opens on
// the employee held in the personnel globals, which the constructor sets.
struct TransferFixture {
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    TransferFixture() {
        fixtures::addEmployeesWithHistory(db);
        openOn(fixtures::kHistoryEmployee, "山田太郎", "1990/4/1");
    }
    // Writes process-wide globals that nothing resets afterwards, so each test depends on its own
    // fixture setting them again. To open on another employee, call it after the fixture is built
    // and before the form is. `joined` uses the form's display style without zero padding, and is
    // the earliest transfer date the form accepts.
    static void openOn(const QString& code, const QString& name, const QString& joined) {
        personnel::gPersonnelCode = code;
        personnel::gPersonnelName = name;
        personnel::gPersonnelJoinDate = joined;
    }
    // There is no WHERE clause, so the switch changes in every row of the table. The column name
    // goes through `sql::ident` because an identifier cannot be bound as a parameter; the value is
    // bound. The tests call this before constructing the form.
    void setSwitch(const QString& column, bool on) {
        sql::exec(db, "UPDATE 入力可・不可テーブル SET " + sql::ident(column) + " = ?", {on ? 1 : 0});
    }
    // Sorted oldest first, the reverse of the form's browsing order. With the three seeded rows,
    // "Record: 1" is `rows()[2]`, "Record: 2" is `rows()[1]` and the last record is `rows()[0]`.
    // Columns are joined with "|", and a column without a value reads "∅".
    QStringList rows(const QString& code = fixtures::kHistoryEmployee) {
        return fixtures::rowsOf(db,
                                "SELECT 異動日, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, 号俸, 評語, コメント "
                                "FROM 異動テーブル WHERE 社員Code = ? ORDER BY 異動日",
                                {code});
    }
};

// Much of the form's behaviour hangs on focus changes, and Qt moves the keyboard focus only within
// the active window. Without the activation and the event run, the `setFocus` calls in the tests
// would not trigger the list loading and checks they rely on.
void showActive(QDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// Chooses a row of a combo by its name as the user does; false when the list does not offer it.
bool choose(CodeCombo* combo, const QString& name) {
    // Searches only the list the combo holds at this moment. The date-dependent lists must
    // therefore be loaded first, or a valid name comes back as not offered.
    const int i = combo->findText(name);
    if (i < 0) return false;
    combo->setCurrentIndex(i);
    return true;
}

// Reads the combo's own item list in its order, so comparisons check both which entries are
// offered and how they are sorted.
QStringList names(const CodeCombo* combo) {
    QStringList out;
    for (const auto& item : combo->list()) out << item.name;
    return out;
}

// Fills every field of a new or edited row with values offered on the date.
void fillValid(frmJinjiIdou2& f, const QString& date) {
    // The date goes in first because the lists depend on it, and the division precedes the section
    // for the same reason. The choices are stored as reason 3, category 1, division 1, section 2,
    // position 2, job type 1, course 1. A failed ASSERT leaves only this helper, not the calling
    // test, so the test goes on with a half-filled row.
    f.txtFields0->setText(date);
    ASSERT_TRUE(choose(f.DataCombo1[Reason], "異動"));
    ASSERT_TRUE(choose(f.DataCombo1[Category], "正社員"));
    ASSERT_TRUE(choose(f.DataCombo1[Division], "総務部"));
    // Calling the handler directly loads the list without moving the focus, which keeps the helper
    // usable whether or not the form has focus.
    f.DataCombo1_GotFocus(Section);  // the section list of the chosen division
    ASSERT_TRUE(choose(f.DataCombo1[Section], "人事課"));
    ASSERT_TRUE(choose(f.DataCombo1[Position], "主任"));
    ASSERT_TRUE(choose(f.DataCombo1[JobType], "事務"));
    // One test empties the course master; there the course is left unselected and the rest of the
    // row is still filled.
    if (!f.DataCombo1[Course]->list().isEmpty()) {
        ASSERT_TRUE(choose(f.DataCombo1[Course], "総合職"));
    }
    // Any grade from 1 to 20 passes the check. 2 differs from the grade 5 of the newest seeded
    // row, so a row added after it with this value inherits no pay step or evaluation.
    f.txtFields2->setText("2");
}

}  // namespace

// The seeded rows are dated 1990, 2000 and 2015, so the form opens on 2015 and `cmdLast` ends on
// 1990. Outside an edit the fields only display, and the update button stays hidden.
TEST(TransferHistory, BrowsesTheEmployeesRowsNewestFirst) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    EXPECT_EQ(f.windowTitle(), "異動履歴");
    EXPECT_EQ(f.Label1->text(), "000001");
    EXPECT_EQ(f.Label2->text(), "山田太郎");
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
    EXPECT_EQ(f.txtFields0->text(), "2015/4/1");
    EXPECT_EQ(f.DataCombo1[Reason]->currentText(), "異動");
    EXPECT_EQ(f.DataCombo1[Division]->currentText(), "営業部");
    EXPECT_EQ(f.DataCombo1[Section]->currentText(), "営業一課");
    EXPECT_EQ(f.DataCombo1[Position]->currentText(), "課長");
    EXPECT_EQ(f.txtFields2->text(), "5");
    EXPECT_EQ(f.Label3_1->text(), "10");
    EXPECT_EQ(f.Label3_2->text(), "A");
    EXPECT_EQ(f.txtFields1->toPlainText(), "営業部へ");
    EXPECT_FALSE(f.txtFields0->isEnabled());
    EXPECT_FALSE(f.DataCombo1[Reason]->isEnabled());
    EXPECT_FALSE(f.cmdUpdate->isVisible());

    f.cmdNext->click();
    EXPECT_EQ(f.lblStatus->text(), "Record: 2");
    EXPECT_EQ(f.txtFields0->text(), "2000/4/1");
    EXPECT_EQ(f.DataCombo1[Section]->currentText(), "人事課");
    // A row without a comment has to blank the box; text left over from the 2015 row would show up
    // here.
    EXPECT_EQ(f.txtFields1->toPlainText(), "");
    f.cmdLast->click();
    EXPECT_EQ(f.txtFields0->text(), "1990/4/1");
    EXPECT_EQ(f.txtFields1->toPlainText(), "新卒入社");
}

TEST(TransferHistory, AnEmployeeWithoutRowsOpensEmptyWithOnlyAddOffered) {
    TransferFixture fx;
    fixtures::addEmployee(fx.db, "000003", "鈴木三郎", "1980-01-01", "2001-04-01");
    TransferFixture::openOn("000003", "鈴木三郎", "2001/4/1");
    frmJinjiIdou2 f;
    showActive(f);
    // The record number counts from 1, so 0 stands for no current row. The combos then hold index
    // -1, no selection, rather than their first entry.
    EXPECT_EQ(f.lblStatus->text(), "Record: 0");
    EXPECT_EQ(f.txtFields0->text(), "");
    EXPECT_EQ(f.DataCombo1[Division]->currentIndex(), -1);
    EXPECT_TRUE(f.cmdAdd->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdEdit, f.cmdDelete, f.cmdFirst, f.cmdPrevious, f.cmdNext, f.cmdLast})
        EXPECT_FALSE(w->isEnabled());
}

TEST(TransferHistory, SwitchedOffFieldsAreGreyAndTakeNoInput) {
    TransferFixture fx;
    // Set before the form is constructed, so that it opens with these switches already off. 等級
    // governs `txtFields2` and コメント governs `txtFields1`.
    for (const char* s : {"所属小", "コース", "コメント", "等級"}) fx.setSwitch(s, false);
    frmJinjiIdou2 f;
    showActive(f);
    const QColor grey(192, 192, 192);
    // The grey sits in a different palette role per widget type: Button for combos, Base for text
    // boxes. Division, whose switch is still on, is the control that proves the colour is not
    // applied everywhere.
    EXPECT_EQ(f.DataCombo1[Section]->palette().color(QPalette::Button), grey);
    EXPECT_EQ(f.DataCombo1[Course]->palette().color(QPalette::Button), grey);
    EXPECT_EQ(f.txtFields1->palette().color(QPalette::Base), grey);
    EXPECT_EQ(f.txtFields2->palette().color(QPalette::Base), grey);
    EXPECT_NE(f.DataCombo1[Division]->palette().color(QPalette::Button), grey);
    // Shown as stored, not entered.
    EXPECT_EQ(f.DataCombo1[Section]->currentText(), "営業一課");
    // Starting an edit enables the fields in general, so this shows that a switched-off field
    // stays locked even then.
    f.cmdEdit->click();
    EXPECT_TRUE(f.txtFields0->isEnabled());
    EXPECT_TRUE(f.DataCombo1[Division]->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.DataCombo1[Section], f.DataCombo1[Course], f.txtFields1, f.txtFields2})
        EXPECT_FALSE(w->isEnabled());
}

// Every check of a new row, on an employee with no row yet: each refusal at its limit.
TEST(TransferHistory, AddingRefusesEachFaultAndStoresAValidRow) {
    TransferFixture fx;
    fixtures::addEmployee(fx.db, "000003", "鈴木三郎", "1980-01-01", "2001-04-01");
    TransferFixture::openOn("000003", "鈴木三郎", "2001/4/1");
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;

    // `spoil` runs after `fillValid`, so each case has one deliberate fault in an otherwise valid
    // row, and `message` is the complete text expected for it.
    struct Case {
        const char* what;
        std::function<void(frmJinjiIdou2&)> spoil;
        QString message;
    };
    const QString none;
    // The limits are taken from just outside: 2001/3/31 is one day before the joining date
    // 2001/4/1, and grades 0 and 21 enclose the range 1 to 20. 2001/2/30 has the shape of a date
    // but does not exist.
    const std::vector<Case> cases = {
        {"empty date", [](auto& f) { f.txtFields0->clear(); }, "未入力は許されません。･･･異動日"},
        {"impossible date", [](auto& f) { f.txtFields0->setText("2001/2/30"); }, "日付の入力が正しくありません。･･･異動日"},
        {"day before joining", [](auto& f) { f.txtFields0->setText("2001/3/31"); },
         "入社日より古い日付はありえません。･･･異動日"},
        {"no reason", [](auto& f) { f.DataCombo1[Reason]->clearCode(); }, "異動事由を選択してください。"},
        {"the wage decision's reason", [](auto& f) { choose(f.DataCombo1[Reason], "個人別賃金決定"); },
         "この異動事由は個人別賃金決定で登録される異動履歴の専用です。他の異動事由を選択してください。"},
        {"no category", [](auto& f) { f.DataCombo1[Category]->clearCode(); }, "社員区分を選択してください。"},
        {"no division", [](auto& f) { f.DataCombo1[Division]->clearCode(); }, "所属大を選択してください。"},
        {"no section", [](auto& f) { f.DataCombo1[Section]->clearCode(); }, "所属小を選択してください。"},
        {"no position", [](auto& f) { f.DataCombo1[Position]->clearCode(); }, "役職を選択してください。"},
        {"no job type", [](auto& f) { f.DataCombo1[JobType]->clearCode(); }, "職種を選択してください。"},
        {"no course", [](auto& f) { f.DataCombo1[Course]->clearCode(); }, "コースを選択してください。"},
        {"no grade", [](auto& f) { f.txtFields2->clear(); }, "未入力は許されません。･･･等級"},
        {"grade 0", [](auto& f) { f.txtFields2->setText("0"); }, "1～20を入力してください。･･･等級"},
        {"grade 21", [](auto& f) { f.txtFields2->setText("21"); }, "1～20を入力してください。･･･等級"},
    };
    // Each case runs a full add and cancel cycle, so a fault left in the fields cannot reach the
    // next one. The trace names the case in a failure report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.cmdAdd->click();
        ASSERT_TRUE(f.isAdding);
        fillValid(f, "2001/4/1");
        c.spoil(f);
        // Drops messages raised while filling and spoiling, so that the comparison below sees only
        // what the update itself reports.
        script.clear();
        f.cmdUpdate->click();
        // Comparing with a one-element list also proves that a single fault gives a single
        // message, not a chain of follow-up refusals.
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        // A refusal keeps the form in adding mode with nothing written; the user can correct the
        // field or cancel.
        EXPECT_TRUE(f.isAdding);
        EXPECT_TRUE(fx.rows("000003").isEmpty());
        f.cmdCancel->click();
        EXPECT_FALSE(f.isAdding);
    }

    // The limits that pass: the joining day itself, grades 1 and 20 (and "05" is written as 5).
    f.cmdAdd->click();
    fillValid(f, "2001/4/1");
    // `CheckInputError` returns true for a fault, so false means the value passes. Calling it
    // directly tries both grades without storing a row.
    for (const char* grade : {"1", "20"}) {
        f.txtFields2->setText(grade);
        EXPECT_FALSE(f.CheckInputError(f.txtFields2)) << grade;
    }
    f.txtFields2->setText("05");
    script.clear();
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(f.isAdding);
    // The last three columns are pay step, evaluation and comment. They are empty because this
    // employee has no earlier row to carry the first two from, and no comment was typed.
    EXPECT_EQ(fx.rows("000003"), QStringList{"2001-04-01|3|1|1|2|2|1|1|5|∅|∅|∅"});
    EXPECT_EQ(f.txtFields2->text(), "5");
    EXPECT_EQ(f.lblStatus->text(), "Record: 1");
    EXPECT_TRUE(f.cmdEdit->isEnabled());
}

TEST(TransferHistory, ASecondRowOnTheSameDateIsRefused) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    // A seeded row of this employee already has this date, and everything else is valid, so only
    // the date can be refused.
    fillValid(f, "2000/4/1");
    f.cmdUpdate->click();
    EXPECT_EQ(script.texts(), QStringList{"異動日が重複しています。"});
    EXPECT_EQ(fx.rows().size(), 3);
    f.cmdCancel->click();

    // Editing a row and keeping its date runs no uniqueness test; moving it onto another
    // row's date is refused. Another employee's row on a date does not count.
    f.cmdNext->click();  // 2000-04-01
    f.cmdEdit->click();
    script.clear();
    // The row's own stored date must not count as a duplicate of itself, or no row could be edited
    // without moving it.
    EXPECT_FALSE(f.CheckInputError(f.txtFields0));
    f.txtFields0->setText("2015/4/1");
    EXPECT_TRUE(f.CheckInputError(f.txtFields0));
    EXPECT_EQ(script.texts(), QStringList{"異動日が重複しています。"});
    f.cmdCancel->click();
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee).size(), 1);
}

TEST(TransferHistory, ListsOfferMasterRowsDatedOnOrBeforeTheTransferDate) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    // Setting the text alone does not refresh the lists; moving the focus into a combo makes it
    // load the entries valid on the date.
    f.txtFields0->setText("2012/3/31");
    f.DataCombo1[Category]->setFocus();
    EXPECT_EQ(names(f.DataCombo1[Category]), (QStringList{"正社員", "パート"}));  // 嘱託 from 2015-04-01
    ASSERT_TRUE(choose(f.DataCombo1[Category], "パート"));
    f.DataCombo1[Division]->setFocus();
    EXPECT_EQ(names(f.DataCombo1[Division]), (QStringList{"総務部", "営業部", "開発部"}));
    ASSERT_TRUE(choose(f.DataCombo1[Division], "営業部"));
    f.DataCombo1[Section]->setFocus();
    EXPECT_EQ(names(f.DataCombo1[Section]), QStringList{"営業一課"});  // 営業二課 from 2012-04-01

    ASSERT_TRUE(choose(f.DataCombo1[Section], "営業一課"));
    // Going back to change the date must not leave a stale section list. One day later, 営業二課
    // starts on exactly 2012/4/1 and appears once the section gets the focus again, so the start
    // date is inclusive.
    f.txtFields0->setFocus();
    f.txtFields0->setText("2012/4/1");
    f.DataCombo1[Section]->setFocus();
    EXPECT_EQ(names(f.DataCombo1[Section]), (QStringList{"営業一課", "営業二課"}));  // dated on the day
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();

    // A choice that the date no longer offers is not stored.
    fillValid(f, "2012/4/1");
    f.DataCombo1[Division]->setFocus();
    ASSERT_TRUE(choose(f.DataCombo1[Division], "営業部"));
    f.DataCombo1[Section]->setFocus();
    ASSERT_TRUE(choose(f.DataCombo1[Section], "営業二課"));
    // The date changes with no focus move into the section, so the combo still shows 営業二課 when the
    // update runs. The update has to test the choice against the new date, one day before that
    // section starts, and treats it as not selected.
    f.txtFields0->setText("2012/3/31");
    script.clear();
    f.cmdUpdate->click();
    EXPECT_EQ(script.texts(), QStringList{"所属小を選択してください。"});
    EXPECT_EQ(fx.rows().size(), 3);
}

TEST(TransferHistory, EmptyListsSayWhyAndKeepTheEdit) {
    TransferFixture fx;
    // An earlier joining date is needed here: with the fixture's 1990/4/1, the date 1979/4/1 would
    // also break the joining rule, and the message under test would not stand alone.
    TransferFixture::openOn(fixtures::kHistoryEmployee, "山田太郎", "1970/4/1");
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    // Before every master row: nothing is offered, and the date box gets the focus back.
    f.txtFields0->setText("1979/4/1");
    f.DataCombo1[Category]->setFocus();
    EXPECT_EQ(script.texts(), QStringList{"この異動日以前に設定された社員区分はありません。"});
    EXPECT_EQ(QApplication::focusWidget(), f.txtFields0);

    // The section before a division: said, and the focus goes to the division.
    script.clear();
    // This date does have divisions, so what is missing is the user's choice of one, not master
    // rows. That gives a different message and sends the focus to a different field than the case
    // above.
    f.txtFields0->setText("2012/4/1");
    f.DataCombo1[Section]->setFocus();
    EXPECT_EQ(script.texts(), QStringList{"先に所属大を選択してください。"});
    EXPECT_EQ(script.last().title, "所属小選択エラー");
    EXPECT_EQ(QApplication::focusWidget(), f.DataCombo1[Division]);
    f.cmdCancel->click();

    // An empty course master is said once; the form stays open and the row can be stored.
    sql::exec(fx.db, "DELETE FROM コースマスタ");
    // A second form is opened after the delete, so its course list is empty from the start instead
    // of holding entries loaded earlier.
    frmJinjiIdou2 g;
    showActive(g);
    script.clear();
    g.cmdAdd->click();
    fillValid(g, "2020/4/1");
    EXPECT_EQ(script.texts(), QStringList{});  // fillValid could not choose a course
    g.DataCombo1[Course]->setFocus();
    g.DataCombo1[Course]->setFocus();
    EXPECT_EQ(script.texts(), QStringList{"コースマスタが未設定です。"});
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(g.isAdding);
    g.cmdUpdate->click();
    EXPECT_FALSE(g.isAdding);
    // The course is stored empty because there was none to choose. Pay step and evaluation are
    // empty too: the row in force before has grade 5 and this one has grade 2, so nothing is
    // carried over.
    EXPECT_EQ(fx.rows().last(), "2020-04-01|3|1|1|2|2|1|∅|2|∅|∅|∅");
}

// With the section switch off an old row keeps its section when it is edited; only another
// division clears it.
TEST(TransferHistory, EditingWithTheSectionSwitchOffKeepsTheSection) {
    TransferFixture fx;
    fx.setSwitch("所属小", false);
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdLast->click();  // 1990-04-01, 総務部 / 総務課
    // The section box is locked here, so the user could not restore a section that the form
    // cleared by mistake; merely passing through the division must leave it alone.
    f.cmdEdit->click();
    // Through every field as the user tabs, the division left as it was.
    for (QWidget* w : std::initializer_list<QWidget*>{f.DataCombo1[Reason], f.DataCombo1[Category], f.DataCombo1[Division],
                                                      f.DataCombo1[Position], f.DataCombo1[JobType], f.DataCombo1[Course]})
        w->setFocus();
    f.txtFields2->setFocus();
    f.txtFields2->setText("2");
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // Only the grade changed, from 1 to 2. Section 1 survives, and so do pay step 1 and evaluation
    // B, since editing keeps them even when the grade differs.
    EXPECT_EQ(fx.rows().first(), "1990-04-01|1|1|1|1|1|1|1|2|1|B|新卒入社");

    f.cmdEdit->click();
    f.DataCombo1[Division]->setFocus();
    ASSERT_TRUE(choose(f.DataCombo1[Division], "営業部"));
    // The section is cleared when the focus leaves a changed division, not at the moment of
    // choosing, so this focus move is part of the test.
    f.DataCombo1[Position]->setFocus();  // leaving the division
    EXPECT_EQ(f.DataCombo1[Section]->code(), "");
    // Accepted without a section because its switch is off; with the switch on, the same state is
    // refused with a request to choose one.
    f.cmdUpdate->click();
    EXPECT_EQ(fx.rows().first(), "1990-04-01|1|1|2|∅|1|1|1|2|1|B|新卒入社");
}

TEST(TransferHistory, LeavingTheDivisionUnchangedKeepsTheSectionChosen) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    f.cmdEdit->click();  // 2015-04-01, 営業部 / 営業一課
    // Entering the section loads its list for the division. Reloading must keep the current
    // choice, since passing through the division changed nothing.
    f.DataCombo1[Division]->setFocus();
    f.DataCombo1[Section]->setFocus();
    EXPECT_EQ(f.DataCombo1[Section]->currentText(), "営業一課");
}

TEST(TransferHistory, UpdateStoresTheRowAndCancelRestoresIt) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext->click();  // 2000-04-01
    f.cmdEdit->click();
    // Browsing is locked during an edit, so the fields cannot move to another row while they hold
    // unsaved input.
    EXPECT_FALSE(f.cmdNext->isEnabled());
    // The new date still lies between 1990 and 2015, so the row keeps its place in the order and
    // remains record 2 after storing.
    f.txtFields0->setText("2001/10/1");
    f.txtFields2->setText("4");
    f.txtFields1->setPlainText("昇格");
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(f.isEditing);
    // Pay step and evaluation are not entered here and stay as they were.
    EXPECT_EQ(fx.rows()[1], "2001-10-01|2|1|1|2|2|1|1|4|5|B|昇格");
    EXPECT_EQ(f.txtFields0->text(), "2001/10/1");
    EXPECT_EQ(f.lblStatus->text(), "Record: 2");

    // Changes two fields, one of them the date that orders the rows, to show that cancelling
    // restores the stored values and leaves the table as it was.
    f.cmdEdit->click();
    f.txtFields2->setText("9");
    f.txtFields0->setText("2003/1/1");
    f.cmdCancel->click();
    EXPECT_FALSE(f.isEditing);
    EXPECT_EQ(f.txtFields2->text(), "4");
    EXPECT_EQ(f.txtFields0->text(), "2001/10/1");
    EXPECT_EQ(fx.rows()[1], "2001-10-01|2|1|1|2|2|1|1|4|5|B|昇格");
    EXPECT_TRUE(f.cmdNext->isEnabled());
}

TEST(TransferHistory, ANewRowCarriesPayStepAndEvaluationOfTheSameGrade) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdAdd->click();
    fillValid(f, "2020/4/1");
    f.txtFields2->setText("5");  // as in force before (2015-04-01: grade 5, 10, A)
    // After this the newest row is the 2020 one with grade 5, and it is the row the next addition
    // is compared with. Grade 6 differs from it, so pay step and evaluation start empty.
    f.cmdUpdate->click();
    f.cmdAdd->click();
    fillValid(f, "2021/4/1");
    f.txtFields2->setText("6");
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    // The list is in date order, so the three seeded rows take indexes 0 to 2 and the two new ones
    // follow at 3 and 4.
    const QStringList rows = fx.rows();
    EXPECT_EQ(rows[3], "2020-04-01|3|1|1|2|2|1|1|5|10|A|∅");
    EXPECT_EQ(rows[4], "2021-04-01|3|1|1|2|2|1|1|6|∅|∅|∅");
}

TEST(TransferHistory, TheWageDecisionsRowsAreShownAndKeepTheirReason) {
    TransferFixture fx;
    // Reason 20 is 個人別賃金決定, which the form refuses for a new row. Dated 2018, this row is newer
    // than the seeded ones and so is the record shown on opening.
    fixtures::addTransfer(fx.db, fixtures::kHistoryEmployee,
                          {"2018-04-01", "20", "1", "2", "3", "3", "2", "1", "6", "3", "B", ""});
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.txtFields0->text(), "2018/4/1");
    EXPECT_EQ(f.DataCombo1[Reason]->currentText(), "個人別賃金決定");
    // The refusal must not hit a row that already has this reason, or its comment could never be
    // changed. The stored row keeps 20 and differs only in the comment.
    f.cmdEdit->click();
    f.txtFields1->setPlainText("確認済");
    f.cmdUpdate->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows()[3], "2018-04-01|20|1|2|3|3|2|1|6|3|B|確認済");
}

TEST(TransferHistory, DeleteAsksAndRemovesOneRowOnly) {
    TransferFixture fx;
    frmJinjiIdou2 f;
    showActive(f);
    ui::ScriptedHandler script;
    f.cmdNext->click();  // 2000-04-01; the other employee has a row on that date too
    // The answer is set before the click because the question is asked while the click is being
    // handled.
    script.answerNo();
    f.cmdDelete->click();
    EXPECT_EQ(script.last().text, "異動日 2000/4/1 の異動履歴を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(fx.rows().size(), 3);
    script.answerYes();
    f.cmdDelete->click();
    EXPECT_EQ(fx.rows(), (QStringList{"1990-04-01|1|1|1|1|1|1|1|1|1|B|新卒入社",
                                      "2015-04-01|3|1|2|3|3|2|1|5|10|A|営業部へ"}));
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee).size(), 1);
    // Deleting record 2 of 3 moves the 1990 row up into its place, so the position stays at 2 and
    // is now the last.
    EXPECT_EQ(f.lblStatus->text(), "Record: 2");
    EXPECT_EQ(f.txtFields0->text(), "1990/4/1");
    EXPECT_TRUE(script.unexpected().isEmpty());
}
