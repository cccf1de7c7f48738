// The reference-date intake, driven through its buttons.
#include "platform/dates.h"
#include "fixtures/company.h"
#include "platform/screens/ui.h"
#include "wage/intake/screens/referenceDateIntakeForm.h"
#include "wage/intake/registry.h"
#include "wage/intake/wageState.h"
#include "fixtures/personnelData.h"
#include "platform/db.h"
#include "platform/mainWindowState.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fixtures;
using wage::WorkMode;
using Form = ReferenceDateIntakeForm;

namespace {

// One employee in service with a transfer row from 2018/4/1 on.
void oneEmployee(const QSqlDatabase& db) {
    // Gives the tests their shared starting point. The calculation dates decide the ages worked
    // out from it, and the transfer's date decides from which day the employee can be found.
    addRelations(db);
    addEmployee(db, {.code = "000001", .birth = "1990-04-01"});
    // The first day on which this employee can be taken in: an intake for 2018/3/31 finds nobody.
    addTransfer(db, {.code = "000001", .date = "2018-04-01", .grade = "3"});
    addFamilyMember(db, {.code = "000001", .relationship = "1", .birth = "1991-05-05"});
}

// Writes a registry row directly, without the form. The three calculation dates lie one, two and
// three days before the reference date, so a mixed-up column shows: 2019/1/1 gets 2018/12/31,
// 2018/12/30 and 2018/12/29. Empty content is stored as null, not as an empty text.
void registerRow(const QSqlDatabase& db, WorkMode mode, const QDate& day, const QString& content = {}) {
    const wage::intake::Registry& r = wage::intake::registryOf(mode);
    sql::insertRow(db, r.table, {"基準日", "年齢算出年月日", "勤続年数算出年月日", "家族年齢算出年月日", r.contentColumn},
                   {dates::iso(day), dates::iso(day.addDays(-1)), dates::iso(day.addDays(-2)), dates::iso(day.addDays(-3)),
                    content.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(content)});
}

// Joins each registry row into one text with | between the fields, and prints null content as the
// word null. The dates are ISO text, so ordering by the column is ordering by day, and the last
// entry is the latest reference date.
QStringList registryRows(const QSqlDatabase& db, WorkMode mode) {
    const wage::intake::Registry& r = wage::intake::registryOf(mode);
    // Table and content column come from the mode's registry and are quoted as identifiers, since
    // names cannot be bound as query values.
    QSqlQuery q = sql::exec(db, "SELECT 基準日, 年齢算出年月日, 勤続年数算出年月日, 家族年齢算出年月日, " +
                                    sql::ident(r.contentColumn) + " FROM " + sql::ident(r.table) + " ORDER BY 基準日");
    QStringList out;
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).isNull() ? "null" : q.value(4).toString()}
                   .join('|');
    return out;
}

// An intake of the mode, shown as the wage menu shows it.
struct Intake {
    // The comma expression writes the mode into the shared work state and yields true for the
    // member. That state outlives the form, so tests still read the dates there after the form has
    // closed.
    explicit Intake(WorkMode mode) : modeSet((wage::work().mode = mode, true)) { form.show(); }
    void typeNewDate(const QStringList& texts) {
        form.newDateButton->click();
        // Texts go in by box index: reference date, age, service, family age. A shorter list
        // leaves the remaining boxes untouched. Setting the text sends no key events, so the Enter
        // handling of the boxes is not exercised here.
        for (int i = 0; i < texts.size(); ++i) form.dateEdits[i]->setText(texts[i]);
    }
    bool modeSet;  // before the form, which reads the mode when it is made
    ReferenceDateIntakeForm form;
};

// One text of employee, grade and age, so a single comparison shows which transfer row and which
// age date the snapshot was built with.
const QString kSnapshotQuery = "SELECT 社員Code || '|' || 等級 || '|' || 年齢 FROM IdoChuusyutsuMax2";

}  // namespace

TEST(ReferenceDateIntakeForm, NewDateIsRegisteredAndHandedOverToTheModesMenu) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    // A known old caption, so that the assertion further down proves the intake replaced it.
    mainWindow::setReferenceCaption("前の表示");
    ui::ScriptedHandler script;
    Intake in(WorkMode::PerPerson);
    EXPECT_TRUE(in.form.dateEdits[Form::ReferenceDateBox]->isHidden());
    EXPECT_TRUE(in.form.deleteButton->isHidden());
    // Four different days in different spellings: with leading zeros, without them, and in
    // full-width characters. Each must end up in its own column as an ISO date, so the last one is
    // read as 2019-04-03.
    in.typeNewDate({"2018/04/01", "2019/4/1", "2019/4/2", "２０１９／４／３"});
    EXPECT_FALSE(in.form.newDateButton->isEnabled());
    EXPECT_TRUE(in.form.closeButton->isHidden());
    EXPECT_FALSE(in.form.dateEdits[Form::FamilyAgeDateBox]->isHidden());
    EXPECT_EQ(in.form.instructionLabel->text(), "年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。");
    in.form.takeInButton->click();

    EXPECT_EQ(wage::work().referenceDate, QDate(2018, 4, 1));
    EXPECT_EQ(mainWindow::referenceCaption(), "個人別賃金決定基準日: 2018年4月1日");
    // This message is the sign of the handover: the form went on to the per-person menu, which
    // answers that it cannot be used yet. The intake itself still counts as accepted.
    EXPECT_EQ(script.texts(), QStringList{"「個人別賃金決定メニュー」はこの版ではまだ利用できません。"});
    EXPECT_FALSE(in.form.isVisible());
    EXPECT_EQ(in.form.result(), QDialog::Accepted);
    EXPECT_EQ(registryRows(company.db(), WorkMode::PerPerson),
              QStringList{"2018-04-01|2019-04-01|2019-04-02|2019-04-03|null"});
    EXPECT_EQ(wage::work().ageDate, QDate(2019, 4, 1));
    EXPECT_EQ(wage::work().serviceDate, QDate(2019, 4, 2));
    EXPECT_EQ(wage::work().familyAgeDate, QDate(2019, 4, 3));
    // Born 1990/4/1, the employee turns 29 on the age date 2019/4/1. Counting to the reference
    // date 2018/4/1 would give 28, so the value shows which date was used.
    EXPECT_EQ(sql::scalar(company.db(), kSnapshotQuery).toString(), "000001|3|29");
    // Born 1991/5/5, the family member is still 27 on 2019/4/3, a month before the birthday. The
    // reference date would give 26.
    EXPECT_EQ(sql::scalar(company.db(), "SELECT 家族年齢 FROM Kazokunenrei").toInt(), 27);
}

TEST(ReferenceDateIntakeForm, ModesWithoutAMenuWriteTheirContentAndLeaveThePanel) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    // An older design date. The design case below registers a later one, so the last row read back
    // is the new one and not this.
    registerRow(company.db(), WorkMode::Design, QDate(2017, 4, 1), "賃金設計");
    const struct {
        WorkMode mode;
        QString date;
        QString content;
    } cases[] = {{WorkMode::Design, "2018-04-01", "賃金設計"}, {WorkMode::Revision, "2018-05-01", "作業中"}};
    // Both turns work on the same database, so the revision of 2018/5/1 finds design dates before
    // it. The transfer of 2018/4/1 also lies before that day, as the revision's cutoff requires.
    for (const auto& c : cases) {
        // Set again in each turn, because these modes must leave the caption exactly as they found
        // it.
        mainWindow::setReferenceCaption("前の表示");
        ui::ScriptedHandler script;
        Intake in(c.mode);
        in.typeNewDate({c.date, "2019/4/1", "2019/4/1", "2019/4/1"});
        in.form.takeInButton->click();
        EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        EXPECT_EQ(mainWindow::referenceCaption(), "前の表示");
        EXPECT_EQ(wage::work().referenceDate, QDate::fromString(c.date, Qt::ISODate));
        const QStringList rows = registryRows(company.db(), c.mode);
        // Stops the test here if nothing was registered, since last() must not be called on an
        // empty list.
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_TRUE(rows.last().startsWith(c.date));
        // The separator is part of the comparison, so the whole content field has to match and not
        // just its ending.
        EXPECT_TRUE(rows.last().endsWith("|" + c.content));
    }
}

TEST(ReferenceDateIntakeForm, DiagnosisHidesTheFamilyDateAndStoresToday) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    ui::ScriptedHandler script;
    Intake in(WorkMode::Diagnosis);
    // Three texts are enough: the fourth box is hidden in this mode, and the form supplies that
    // date itself.
    in.typeNewDate({"2018/4/1", "2018/4/1", "2018/4/1"});
    EXPECT_TRUE(in.form.dateEdits[Form::FamilyAgeDateBox]->isHidden());
    EXPECT_TRUE(in.form.dateLabels[Form::FamilyAgeDateBox]->isHidden());
    in.form.takeInButton->click();
    EXPECT_EQ(registryRows(company.db(), WorkMode::Diagnosis),
              QStringList{"2018-04-01|2018-04-01|2018-04-01|" + dates::iso(QDate::currentDate()) + "|null"});
    EXPECT_EQ(wage::work().familyAgeDate, QDate::currentDate());
    EXPECT_EQ(mainWindow::referenceCaption(), "賃金診断基準日: 2018年4月1日");
}

TEST(ReferenceDateIntakeForm, DateBoxChecksNameTheirColumn) {
    fixtures::TempCompany company;
    // Two contents share this table. The addition and change dates are 2017/4/1 and 2018/4/1, and
    // the design date is 2018/6/1. So 2018/4/1 is a duplicate, 2018/5/1 has no design date before
    // it, and 2018/7/1 is free and has one.
    registerRow(company.db(), WorkMode::Design, QDate(2018, 4, 1), "追加変更");
    registerRow(company.db(), WorkMode::Design, QDate(2017, 4, 1), "追加変更");
    registerRow(company.db(), WorkMode::Design, QDate(2018, 6, 1), "賃金設計");
    ui::ScriptedHandler script;
    Intake in(WorkMode::AddChange);
    in.form.newDateButton->click();
    const struct {
        Form::DateBox box;
        QString text;
        QString message;
        QString title;
    } refused[] = {
        {Form::ReferenceDateBox, "", "未入力は許されません。･･･基準日", "入力エラー"},
        {Form::ServiceDateBox, " ", "未入力は許されません。･･･勤続年数算出年月日", "入力エラー"},
        {Form::AgeDateBox, "2018/2/30", "日付の入力が正しくありません。･･･年齢算出年月日", "入力エラー"},
        {Form::FamilyAgeDateBox, "あした", "日付の入力が正しくありません。･･･家族年齢算出年月日", "入力エラー"},
        // Registered for the other content of the shared table.
        {Form::ReferenceDateBox, "2018/04/01", "基準日が重複しています。", "入力エラー"},
        // Only 追加変更 dates lie before it.
        {Form::ReferenceDateBox, "2018/5/1", "基準日より前の賃金設計がありません。", "基準日指定の確認"},
    };
    // Each box is judged alone. The reference date is still empty when the service box is checked
    // in the second case, yet one message appears, and it names the service column.
    for (const auto& c : refused) {
        script.clear();
        in.form.dateEdits[c.box]->setText(c.text);
        EXPECT_FALSE(in.form.isDateBoxValid(c.box)) << c.message.toStdString();
        // Has to hold before last() is used, and shows that a refusal raises one message and not a
        // series.
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, c.message);
        EXPECT_EQ(script.last().title, c.title);
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    }
    script.clear();
    in.form.dateEdits[Form::ReferenceDateBox]->setText("2018/7/1");
    EXPECT_TRUE(in.form.isDateBoxValid(Form::ReferenceDateBox));
    in.form.dateEdits[Form::AgeDateBox]->setText("2018/04/01");  // the same text as a registered date: no registry check
    EXPECT_TRUE(in.form.isDateBoxValid(Form::AgeDateBox));
    EXPECT_TRUE(script.messages().empty());
    // The chosen date is read from the reference date box, although the age box now holds another
    // valid date.
    EXPECT_EQ(in.form.chosenDate(), QDate(2018, 7, 1));
}

TEST(ReferenceDateIntakeForm, RevisionNeedsAnEarlierDesignDateToo) {
    fixtures::TempCompany company;
    registerRow(company.db(), WorkMode::Design, QDate(2018, 4, 1), "賃金設計");
    ui::ScriptedHandler script;
    Intake in(WorkMode::Revision);
    in.form.newDateButton->click();
    in.form.dateEdits[Form::ReferenceDateBox]->setText("2018/4/1");  // a design date of the same day is not earlier
    EXPECT_FALSE(in.form.isDateBoxValid(Form::ReferenceDateBox));
    EXPECT_EQ(script.texts(), QStringList{"基準日より前の賃金設計がありません。"});
    script.clear();
    // One day after the design date is enough for the revision to be accepted.
    in.form.dateEdits[Form::ReferenceDateBox]->setText("2018/4/2");
    EXPECT_TRUE(in.form.isDateBoxValid(Form::ReferenceDateBox));
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
}

// The sample company's next year: the addition and change and the revision take 2025/4/1 in,
// through the intake's check and through the form, and its dates of 2024/4/1 still open.
TEST(ReferenceDateIntakeForm, TheSampleCompanysNextYearIsTakenIn) {
    fixtures::SampleCompany company;
    const QDate next(2025, 4, 1);
    for (WorkMode mode : {WorkMode::AddChange, WorkMode::Revision}) {
        SCOPED_TRACE(int(mode));
        // Asked before the form runs, because the intake then registers this very date. In the
        // second turn 2025/4/1 is already registered for the addition and change, and the revision
        // must still be able to take it.
        EXPECT_EQ(wage::intake::checkNewDate(company.db(), mode, next), wage::intake::NewDateCheck::Taken);
        ui::ScriptedHandler script;
        Intake in(mode);
        in.typeNewDate({"2025/4/1", "2025/4/1", "2025/4/1", "2025/4/1"});
        in.form.takeInButton->click();
        // Looks for this one refusal, so other messages the mode may show do not fail the test.
        EXPECT_FALSE(script.texts().contains("基準日より前の賃金設計がありません。")) << script.texts().join('\n').toStdString();
        EXPECT_EQ(in.form.result(), QDialog::Accepted);
        EXPECT_EQ(wage::work().referenceDate, next);
        EXPECT_TRUE(wage::intake::isRegistered(company.db(), mode, next));
    }
    for (WorkMode mode : {WorkMode::AddChange, WorkMode::PerPerson}) {
        ui::ScriptedHandler script;
        // The answer is set up before the click, because the confirmation appears while the read
        // button is being handled.
        script.answerYes();
        Intake in(mode);
        in.form.existingDateButton->click();
        // At least one, not exactly one: the loop above has registered 2025/4/1 for the addition
        // and change as well. The older date must still come first.
        ASSERT_GE(in.form.registeredDatesList->count(), 1);
        EXPECT_EQ(in.form.registeredDatesList->item(0)->text(), "2024/4/1");
        in.form.readButton->click();
        EXPECT_EQ(in.form.result(), QDialog::Accepted);
        EXPECT_EQ(wage::work().referenceDate, QDate(2024, 4, 1));
        EXPECT_GT(count(company.db(), "IdoChuusyutsuMax2"), 0);
    }
}

TEST(ReferenceDateIntakeForm, EveryShownBoxIsCheckedBeforeTheBuild) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    ui::ScriptedHandler script;
    Intake in(WorkMode::PerPerson);
    // The other three boxes hold valid dates, so the one message can only come from the gap, and
    // the build must not have begun.
    in.typeNewDate({"2018/4/1", "2018/4/1", "", "2018/4/1"});  // the service box never entered
    in.form.takeInButton->click();
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。･･･勤続年数算出年月日"});
    EXPECT_EQ(count(company.db(), "IdoChuusyutsuNen"), 0);
    EXPECT_TRUE(registryRows(company.db(), WorkMode::PerPerson).isEmpty());
    EXPECT_TRUE(in.form.enteringNewDate());
}

TEST(ReferenceDateIntakeForm, NoEmployeeFoundWarnsAndRegistersNothing) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    // A recognisable earlier date, so that the check below can tell an untouched work state from
    // one overwritten by the refused intake.
    wage::work().referenceDate = QDate(2017, 1, 1);
    ui::ScriptedHandler script;
    Intake in(WorkMode::PerPerson);
    // All four dates are one day before the employee's first transfer row.
    in.typeNewDate({"2018/3/31", "2018/3/31", "2018/3/31", "2018/3/31"});  // before the first transfer
    in.form.takeInButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, "基準日指定の確認");
    EXPECT_EQ(script.last().icon, ui::Icon::Warning);
    const QStringList lines = script.last().text.split('\n');
    // Checked before single lines are read by index. The second line is one space, not an empty
    // text.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), "この基準日で取り込むことができる人事データはありません。");
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines.last(), "　いいえ → お問い合わせください");
    EXPECT_TRUE(registryRows(company.db(), WorkMode::PerPerson).isEmpty());
    EXPECT_EQ(wage::work().referenceDate, QDate(2017, 1, 1));
    EXPECT_TRUE(in.form.isVisible());
    // Unlike a refused box or a failed build, this outcome takes the form back to its first view
    // with both choices open, and the date has to be entered anew.
    EXPECT_TRUE(in.form.newDateButton->isEnabled());
    EXPECT_TRUE(in.form.existingDateButton->isEnabled());
    EXPECT_FALSE(in.form.closeButton->isHidden());
    EXPECT_TRUE(in.form.dateEdits[Form::ReferenceDateBox]->isHidden());
    EXPECT_FALSE(in.form.enteringNewDate());
}

TEST(ReferenceDateIntakeForm, AFailedBuildKeepsThePreviousSnapshotAndRegistersNothing) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    {
        // The first intake succeeds and leaves what the second must not damage: a snapshot with
        // grade 3 and age 28, one registered date and the work state. The block ends its form and
        // handler before the second pair is made.
        ui::ScriptedHandler script;
        Intake first(WorkMode::Design);
        first.typeNewDate({"2018/4/1", "2018/4/1", "2018/4/1", "2018/4/1"});
        first.form.takeInButton->click();
    }
    // From 2019/4/1 the grade is 4, so a snapshot of the second intake would differ from the
    // first.
    addTransfer(company.db(), {.code = "000001", .date = "2019-04-01", .grade = "4"});
    // Makes each insert into the snapshot table fail. It is created after the first intake, which
    // would otherwise fail too.
    sql::exec(company.db(),
              "CREATE TRIGGER fail BEFORE INSERT ON IdoChuusyutsuMax2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    ui::ScriptedHandler script;
    Intake in(WorkMode::Design);
    in.typeNewDate({"2019/4/1", "2019/4/1", "2019/4/1", "2019/4/1"});
    in.form.takeInButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    // The user reads the summary; the driver's text is in the details.
    EXPECT_FALSE(script.last().text.contains("injected"));
    EXPECT_TRUE(script.last().details.contains("injected"));
    EXPECT_EQ(script.last().title, ui::programName());
    // Still the first snapshot. A completed second build would read 000001|4|29, and one that had
    // removed the old rows without restoring them would leave no value.
    EXPECT_EQ(sql::scalar(company.db(), kSnapshotQuery).toString(), "000001|3|28");
    EXPECT_EQ(registryRows(company.db(), WorkMode::Design).size(), 1);
    EXPECT_EQ(wage::work().referenceDate, QDate(2018, 4, 1));
    EXPECT_TRUE(in.form.isVisible());
    // The form stays in the entry view, so the user can try again.
    EXPECT_TRUE(in.form.enteringNewDate());
}

TEST(ReferenceDateIntakeForm, ExistingDateIsReadWithItsRegisteredCalculationDates) {
    fixtures::TempCompany company;
    oneEmployee(company.db());
    // Registered out of order and with one date of the other content. The list must leave out
    // 2019/4/1 and show the two design dates in ascending order.
    registerRow(company.db(), WorkMode::Design, QDate(2019, 4, 1), "追加変更");
    registerRow(company.db(), WorkMode::Design, QDate(2019, 1, 1), "賃金設計");
    registerRow(company.db(), WorkMode::Design, QDate(2018, 7, 1), "賃金設計");
    ui::ScriptedHandler script;
    Intake in(WorkMode::Design);
    in.form.existingDateButton->click();
    EXPECT_TRUE(in.form.closeButton->isHidden());
    EXPECT_FALSE(in.form.deleteButton->isHidden());
    ASSERT_EQ(in.form.registeredDatesList->count(), 2);
    EXPECT_EQ(in.form.registeredDatesList->item(0)->text(), "2018/7/1");
    EXPECT_EQ(in.form.registeredDatesList->item(1)->text(), "2019/1/1");
    EXPECT_EQ(in.form.registeredDatesList->currentRow(), 0);

    in.form.registeredDatesList->setCurrentRow(1);
    // Declining must build nothing and keep the chosen row, so the same choice can be confirmed
    // afterwards.
    script.answerNo();
    in.form.readButton->click();
    EXPECT_EQ(script.last().text, "『2019/1/1』でデータを取り込みます。");
    EXPECT_EQ(script.last().title, "データ取込日の確認");
    EXPECT_EQ(count(company.db(), "IdoChuusyutsuMax2"), 0);
    EXPECT_EQ(in.form.registeredDatesList->currentRow(), 1);

    script.answerYes();
    in.form.readButton->click();
    EXPECT_EQ(wage::work().referenceDate, QDate(2019, 1, 1));
    // The calculation dates come from the registered row, which holds the days one, two and three
    // before the reference date. They are not worked out again or set to the reference date.
    EXPECT_EQ(wage::work().ageDate, QDate(2018, 12, 31));
    EXPECT_EQ(wage::work().serviceDate, QDate(2018, 12, 30));
    EXPECT_EQ(wage::work().familyAgeDate, QDate(2018, 12, 29));
    // Age 28 holds on the age date 2018/12/31, and grade 3 comes from the transfer of 2018/4/1.
    EXPECT_EQ(sql::scalar(company.db(), kSnapshotQuery).toString(), "000001|3|28");
    // Reading a registered date adds no row: the three from the start are still all there is.
    EXPECT_EQ(registryRows(company.db(), WorkMode::Design).size(), 3);
    EXPECT_FALSE(in.form.isVisible());
}

TEST(ReferenceDateIntakeForm, EmptyRegistryAsksForADate) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    Intake in(WorkMode::PerPerson);
    in.form.existingDateButton->click();
    // With nothing in the list there is no date to confirm, so the request for one takes the place
    // of the confirmation.
    in.form.readButton->click();
    EXPECT_EQ(script.texts(), QStringList{"基準日を指定してください。"});
    EXPECT_EQ(script.last().title, "基準日指定の確認");
    in.form.existingDateCancelButton->click();
    EXPECT_TRUE(in.form.newDateButton->isEnabled());
    EXPECT_FALSE(in.form.closeButton->isHidden());
    EXPECT_TRUE(in.form.registeredDatesList->isHidden());
}

TEST(ReferenceDateIntakeForm, EnterMovesThroughTheShownBoxesToTheIntakeButtonAndADuplicateKeepsTheFocus) {
    fixtures::TempCompany company;
    registerRow(company.db(), WorkMode::Diagnosis, QDate(2018, 4, 1));
    ui::ScriptedHandler script;
    Intake in(WorkMode::Diagnosis);
    // Qt reports a focus widget for the active window, so without this the focus checks below
    // could not hold.
    QApplication::setActiveWindow(&in.form);
    in.form.newDateButton->click();
    EXPECT_EQ(QApplication::focusWidget(), in.form.dateEdits[Form::ReferenceDateBox]);
    QTest::keyClicks(in.form.dateEdits[Form::ReferenceDateBox], "2018/4/1");
    QTest::keyClick(in.form.dateEdits[Form::ReferenceDateBox], Qt::Key_Return);
    EXPECT_EQ(script.texts(), QStringList{"基準日が重複しています。"});
    EXPECT_EQ(QApplication::focusWidget(), in.form.dateEdits[Form::ReferenceDateBox]);
    // A free date for the three boxes shown. Enter in the first two then moves the focus to the
    // third.
    for (int i = 0; i < 3; ++i) in.form.dateEdits[i]->setText("2018/4/2");
    for (int i = 0; i < 2; ++i) QTest::keyClick(in.form.dateEdits[i], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), in.form.dateEdits[Form::ServiceDateBox]);
    // The family-age box is hidden in this mode: the next stop is the intake button.
    QTest::keyClick(in.form.dateEdits[Form::ServiceDateBox], Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), in.form.takeInButton);
    // Still the one message about the duplicate, so none of the later Enter keys raised another.
    EXPECT_EQ(script.messages().size(), 1u);
}

// Cancelling right after 新規取込ﾃﾞｰﾀ: the form goes back to its first view without checking the
// empty date boxes it hides, clicked with the mouse or from the keyboard.
TEST(ReferenceDateIntakeForm, CancelAfterNewDateShowsNoMessage) {
    fixtures::TempCompany company;
    for (const bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        ui::ScriptedHandler script;
        Intake in(WorkMode::PerPerson);
        QApplication::setActiveWindow(&in.form);
        QTest::mouseClick(in.form.newDateButton, Qt::LeftButton);
        // The precondition of the test: the focus is in an empty box. Otherwise cancelling would
        // not leave one, and a check on leaving it would go unnoticed.
        ASSERT_EQ(QApplication::focusWidget(), in.form.dateEdits[Form::ReferenceDateBox]);
        if (mouse) {
            QTest::mouseClick(in.form.newDateCancelButton, Qt::LeftButton);
        } else {
            // Moving the focus already takes it out of the empty box before Space presses the
            // button, so this path covers both steps.
            in.form.newDateCancelButton->setFocus();
            QTest::keyClick(in.form.newDateCancelButton, Qt::Key_Space);
        }
        EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        EXPECT_TRUE(in.form.dateEdits[Form::ReferenceDateBox]->isHidden());
        EXPECT_TRUE(in.form.newDateButton->isEnabled());
        EXPECT_FALSE(in.form.closeButton->isHidden());
    }
}

TEST(Registry, OnlyTheRevisionWorkTakesTheTransferRowStrictlyBeforeTheDate) {
    using company::snapshot::Cutoff;
    // For a revision on 2018/4/1 a transfer of that same day does not count yet. In the other four
    // modes it does.
    EXPECT_EQ(wage::intake::cutoffOf(WorkMode::Revision), Cutoff::StrictlyBefore);
    for (WorkMode mode : {WorkMode::Diagnosis, WorkMode::Design, WorkMode::AddChange, WorkMode::PerPerson})
        EXPECT_EQ(wage::intake::cutoffOf(mode), Cutoff::OnOrBefore);
}

TEST(ReferenceDateIntakeForm, AFamilyBirthDateThatIsNoDateStopsTheBuildNamingTheEmployee) {
    fixtures::TempCompany company;
    wage::resetState();  // no reference date taken in yet, whatever ran before
    oneEmployee(company.db());
    // This employee is sound apart from the family member's birth date, so the stop can be traced
    // to that value alone.
    addEmployee(company.db(), {.code = "000002", .birth = "1985-06-01"});
    addTransfer(company.db(), {.code = "000002", .date = "2018-04-01"});
    // Typed, not stored as a date.
    addFamilyMember(company.db(), {.code = "000002", .relationship = "2", .birth = "1985/4/2"});
    ui::ScriptedHandler script;
    Intake in(WorkMode::Design);
    in.typeNewDate({"2019/4/1", "2019/4/1", "2019/4/1", "2019/4/1"});
    in.form.takeInButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, "家族の生年月日が日付でない社員がいます。\n社員Code: 000002");
    EXPECT_TRUE(registryRows(company.db(), WorkMode::Design).isEmpty());
    // The first employee's family member has a proper date, yet is not stored either: one bad
    // value leaves the whole build without result.
    EXPECT_EQ(count(company.db(), "Kazokunenrei"), 0);
    EXPECT_FALSE(wage::work().referenceDate.isValid());
}
