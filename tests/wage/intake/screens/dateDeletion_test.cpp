// Deleting a reference date with the data of its work mode.
#include "platform/dates.h"
#include "company/schema.h"
#include "fixtures/company.h"
#include "platform/screens/ui.h"
#include "wage/intake/dateDeletion.h"
#include "wage/intake/screens/referenceDateIntakeForm.h"
#include "wage/intake/registry.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fixtures;
using wage::WorkMode;
namespace intake = wage::intake;

namespace {

// Checks that deleting a reference date takes its registry row and the rows its work mode stores
// under that date, and leaves the rest alone. The helpers register days and plant rows on and
// beside the date, so the counts left afterwards tell which rows were matched. Most tests call
// deleteReferenceDate directly, including a refused date and a failure halfway. The last two drive
// the intake form: they set the shared wage::work().mode before building it and queue the answers
// to its questions before each click.
const QDate kDay(2019, 4, 1);

// The table, the content column and its value come from the mode's registry entry, so one helper
// serves every mode. AddChange has no table of its own: its row lands in the design registry, told
// apart by its content.
void registerDay(const QSqlDatabase& db, WorkMode mode, const QDate& day) {
    const intake::Registry& r = intake::registryOf(mode);
    sql::insertRow(db, r.table, {"基準日", "年齢算出年月日", "勤続年数算出年月日", "家族年齢算出年月日", r.contentColumn},
                   {dates::iso(day), dates::iso(day), dates::iso(day), dates::iso(day), r.content});
}

// One row of the date, one of the day after, and one of the date with a time of day.
void datedRows(const QSqlDatabase& db, const QString& table, const QString& column) {
    // Deleting 2019-04-01 must take the first and third rows and leave the second, so a table that
    // was emptied for the day counts 1 and an untouched one 3. A plain comparison with the bare
    // date would miss the row with a time and leave 2.
    for (const QString& v : {dates::iso(kDay), dates::iso(kDay.addDays(1)), dates::iso(kDay) + " 00:00:00"})
        sql::insertRow(db, table, {column}, {v});
}

// Every row of every table of both databases, as text, to see that nothing changed.
QStringList everything(const QSqlDatabase& db) {
    QStringList out;
    for (auto which : {schema::Database::Personnel, schema::Database::Wage}) {
        for (const schema::Table& t : schema::tables(which)) {
            QSqlQuery q = sql::exec(db, "SELECT * FROM " + sql::ident(t.name));
            while (q.next()) {
                // The table name leads each line, so equal rows of two tables stay distinct in the
                // comparison.
                QStringList row{t.name};
                for (int i = 0; i < t.columns.size(); ++i) row << q.value(i).toString();
                out << row.join('|');
            }
        }
    }
    return out;
}

// A per-person date surrounded by near misses: the next day, the same day registered for
// diagnosis, a transfer with another reason, and two tables this mode does not store. Of the three
// transfers only the first has both the day and reason 20.
struct PerPersonData {
    explicit PerPersonData(const QSqlDatabase& db) {
        registerDay(db, WorkMode::PerPerson, kDay);
        registerDay(db, WorkMode::PerPerson, kDay.addDays(1));
        registerDay(db, WorkMode::Diagnosis, kDay);
        addTransfer(db, {.code = "000001", .date = "2019-04-01", .reason = "20"});
        addTransfer(db, {.code = "000001", .date = "2019-04-02", .reason = "20"});
        addTransfer(db, {.code = "000002", .date = "2019-04-01", .reason = "01"});
        for (const char* t : {"C修正基本給", "C新賃金体系基本給", "C新賃金体系手当", "C2014Tani", "C賃金診断回答"})
            datedRows(db, t, t == QStringLiteral("C賃金診断回答") ? "診断年月日" : "基準日");
    }
};

QStringList transfers(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, "SELECT 社員Code || '|' || 異動日 || '|' || 異動事由 FROM 異動テーブル ORDER BY 1");
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Without a wildcard in the pattern LIKE has to match the whole value, so "2019-04-02" does not
// count a row that carries a time of day.
int rowsOf(const QSqlDatabase& db, const QString& table, const QString& column, const QString& like) {
    return sql::scalar(db, "SELECT count(*) FROM " + sql::ident(table) + " WHERE " + sql::ident(column) + " LIKE ?", {like})
        .toInt();
}

}  // namespace

TEST(DateDeletion, EveryListedTableExistsWithItsDateColumn) {
    fixtures::TempCompany company;
    // The sizes are pinned so that a table added to or dropped from a mode's list has to be
    // entered here as well.
    const std::pair<WorkMode, int> sizes[] = {{WorkMode::Diagnosis, 1},
                                              {WorkMode::PerPerson, 4},
                                              {WorkMode::AddChange, 36},
                                              {WorkMode::Design, 58},
                                              {WorkMode::Revision, 39}};
    // The revision has two lists: these work tables, which always go with its date, and
    // datedTables, which can be kept. Both are checked for existing columns.
    QVector<intake::DatedTable> all = intake::revisionWorkTables();
    EXPECT_EQ(all.size(), 46);
    for (const auto& [mode, size] : sizes) {
        EXPECT_EQ(intake::datedTables(mode).size(), size);
        all += intake::datedTables(mode);
    }
    for (const intake::DatedTable& t : all) {
        const QStringList columns = sql::columns(company.db(), t.table);
        EXPECT_TRUE(columns.contains(t.dateColumn)) << t.table.toStdString() << " " << t.dateColumn.toStdString();
        // Only rows with reason 20 are deleted from such a table, so it needs the reason column
        // besides the date.
        if (t.wageWorkTransfersOnly) {
            EXPECT_TRUE(columns.contains("異動事由"));
        }
    }
    // The registries carry the four dates and the content column the main menu's lists read.
    for (WorkMode mode : {WorkMode::Diagnosis, WorkMode::Design, WorkMode::PerPerson, WorkMode::Revision}) {
        // AddChange is not in this loop because it registers in the design table, which is checked
        // under Design.
        const intake::Registry& r = intake::registryOf(mode);
        EXPECT_EQ(sql::columns(company.db(), r.table),
                  (QStringList{"基準日", "年齢算出年月日", "勤続年数算出年月日", "家族年齢算出年月日", r.contentColumn}));
    }
}

TEST(DateDeletion, PerPersonDateGoesWithExactlyItsRows) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    PerPersonData data(db);
    const intake::DeletionResult result = intake::deleteReferenceDate(db, WorkMode::PerPerson, kDay);
    EXPECT_TRUE(result.registered);
    EXPECT_EQ(result.registryRows, 1);
    ASSERT_EQ(result.tables.size(), 4);
    // The transfer table comes first in the list; the form's report further down shows the tables
    // in this same order.
    EXPECT_EQ(result.tables[0].table, "異動テーブル");
    EXPECT_EQ(result.tables[0].rows, 1);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(result.tables[i].rows, 2) << result.tables[i].table.toStdString();
    // One transfer, two rows from each of three tables and the registry row: 1 + 3 × 2 + 1 = 8, so
    // the total includes the registry.
    EXPECT_EQ(result.total(), 8);

    // Transfer rows of another reason, or of another date, stay.
    EXPECT_EQ(transfers(db), (QStringList{"000001|2019-04-02|20", "000002|2019-04-01|01"}));
    for (const char* t : {"C修正基本給", "C新賃金体系基本給", "C新賃金体系手当"}) {
        EXPECT_EQ(count(db, t), 1);
        EXPECT_EQ(rowsOf(db, t, "基準日", "2019-04-02"), 1);
    }
    // Tables of other modes and the other registries are not touched.
    EXPECT_EQ(count(db, "C2014Tani"), 3);
    EXPECT_EQ(count(db, "C賃金診断回答"), 3);
    // The row left is the per-person registration of the day after.
    EXPECT_EQ(count(db, "Cデータ取込年月日個人別"), 1);
    EXPECT_EQ(count(db, "Cデータ取込年月日診断"), 1);
}

TEST(DateDeletion, UnregisteredDateIsRefusedAndAFailureRollsEverythingBack) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    PerPersonData data(db);
    const QStringList before = everything(db);
    EXPECT_FALSE(intake::deleteReferenceDate(db, WorkMode::PerPerson, kDay.addDays(2)).registered);
    // The day is registered, but for per-person and diagnosis only. Registration counts per mode,
    // so the design may not delete it.
    EXPECT_FALSE(intake::deleteReferenceDate(db, WorkMode::Design, kDay).registered);
    EXPECT_EQ(everything(db), before);

    // The last table of the list fails: the three before it and the registry row come back.
    sql::exec(db, "CREATE TRIGGER fail BEFORE DELETE ON C新賃金体系手当 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // RAISE(ABORT) undoes just the failing statement in SQLite. The rows already deleted from the
    // earlier tables come back only because the whole deletion runs in one transaction.
    EXPECT_THROW(intake::deleteReferenceDate(db, WorkMode::PerPerson, kDay), Error);
    EXPECT_EQ(everything(db), before);
}

TEST(DateDeletion, RevisionKeepsTransfersAndWageTablesWhenAskedTo) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    registerDay(db, WorkMode::Revision, kDay);
    addTransfer(db, {.code = "000001", .date = "2019-04-01", .reason = "20"});
    for (const char* t : {"C修正基本給", "C2014Tani", "C改定テーブル", "C基本給一律金額"}) datedRows(db, t, "基準日");
    // With false the revision deletes its work tables and its registry row, but neither the
    // transfers nor the tables of datedTables, such as the decided basic pay.
    intake::deleteReferenceDate(db, WorkMode::Revision, kDay, false);
    EXPECT_EQ(count(db, "異動テーブル"), 1);
    EXPECT_EQ(count(db, "C修正基本給"), 3);
    EXPECT_EQ(count(db, "C基本給一律金額"), 3);
    EXPECT_EQ(count(db, "C2014Tani"), 1);
    EXPECT_EQ(count(db, "C改定テーブル"), 1);
    EXPECT_EQ(count(db, "Cデータ取込年月日改定"), 0);

    // The first deletion took the registration with it, and an unregistered date is refused, so
    // the day is registered again before the second run.
    registerDay(db, WorkMode::Revision, kDay);
    intake::deleteReferenceDate(db, WorkMode::Revision, kDay, true);
    EXPECT_EQ(count(db, "異動テーブル"), 0);
    // Now the dated tables lose their two rows of the day as well: 3 - 2 = 1.
    EXPECT_EQ(count(db, "C修正基本給"), 1);
    EXPECT_EQ(count(db, "C基本給一律金額"), 1);
}

TEST(DateDeletion, AddChangeLeavesTheFlatCategoryAndMatrixBasicPay) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    registerDay(db, WorkMode::AddChange, kDay);
    addTransfer(db, {.code = "000001", .date = "2019-04-01", .reason = "20"});
    for (const char* t : {"C基本給一律金額", "C基本給区分指定", "C基本給マトリックス", "C2014Kagen", "C修正基本給"})
        datedRows(db, t, "基準日");
    intake::deleteReferenceDate(db, WorkMode::AddChange, kDay);
    // All three rows remain, those of the deleted day included, because the mode's list leaves
    // these tables out.
    for (const char* t : {"C基本給一律金額", "C基本給区分指定", "C基本給マトリックス"}) EXPECT_EQ(count(db, t), 3) << t;
    EXPECT_EQ(count(db, "C2014Kagen"), 1);
    EXPECT_EQ(count(db, "C修正基本給"), 1);
    // This transfer has the day and reason 20, which the per-person deletion would take, but
    // AddChange does not delete transfers.
    EXPECT_EQ(count(db, "異動テーブル"), 1);
    // The registry row of the shared design table goes, whatever its content.
    EXPECT_EQ(count(db, "Cデータ取込年月日設計"), 0);
}

TEST(DateDeletion, TheDeleteButtonAsksFirstAndReportsWhatWent) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    PerPersonData data(db);
    const QStringList before = everything(db);
    wage::work().mode = WorkMode::PerPerson;
    ReferenceDateIntakeForm form;
    form.show();
    ui::ScriptedHandler script;
    form.existingDateButton->click();
    ASSERT_EQ(form.registeredDatesList->count(), 2);
    form.registeredDatesList->setCurrentRow(0);

    // The answer is queued before the click because the question is put and answered while the
    // click is being handled.
    script.answerNo();
    form.deleteButton->click();
    EXPECT_EQ(script.last().text, " 2019/4/1 を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(script.last().icon, ui::Icon::None);
    EXPECT_EQ(everything(db), before);
    EXPECT_EQ(form.registeredDatesList->count(), 2);

    script.clear();
    script.answerYes();
    form.deleteButton->click();
    // The question and then the report. The report lists the four tables but not the registry row,
    // so its counts add up to 7 and not to the total of 8.
    ASSERT_EQ(script.messages().size(), 2u);
    EXPECT_EQ(script.last().title, "削除完了");
    EXPECT_EQ(script.last().text.split('\n'),
              (QStringList{"基準日 2019/4/1 のデータを削除しました。", "　異動テーブル: 1件", "　C修正基本給: 2件",
                           "　C新賃金体系基本給: 2件", "　C新賃金体系手当: 2件"}));
    ASSERT_EQ(form.registeredDatesList->count(), 1);
    EXPECT_EQ(form.registeredDatesList->item(0)->text(), "2019/4/2");
    EXPECT_FALSE(form.deleteButton->isHidden());

    // A failure: the information message, nothing deleted.
    sql::exec(db, "CREATE TRIGGER fail BEFORE DELETE ON C新賃金体系手当 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // Taken anew after the trigger is in place, since the first deletion has already changed the
    // data.
    const QStringList kept = everything(db);
    script.clear();
    script.answerYes();
    // The remaining date, 2019/4/2, is the one deleted, without the test picking it. Its row in
    // the last table sets off the trigger, which fires per deleted row and would stay silent on a
    // day without one.
    form.deleteButton->click();
    EXPECT_TRUE(script.last().text.startsWith("処理中にエラーが発生しました。処理を取り消します。\n\n"));
    EXPECT_EQ(script.last().title, "取消");
    EXPECT_EQ(script.last().icon, ui::Icon::Information);
    // The database's own text goes to the details, while the message itself opens with the general
    // wording.
    EXPECT_TRUE(script.last().details.contains("injected"));
    EXPECT_EQ(everything(db), kept);
}

TEST(DateDeletion, RevisionAsksWhetherTheTransfersGoBeforeDeletingAnything) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    registerDay(db, WorkMode::Revision, kDay);
    addTransfer(db, {.code = "000001", .date = "2019-04-01", .reason = "20"});
    wage::work().mode = WorkMode::Revision;
    ReferenceDateIntakeForm form;
    form.show();
    ui::ScriptedHandler script;
    form.existingDateButton->click();
    // Answers are used in the order of the questions: yes to deleting the date, no to deleting its
    // transfers. The third message is the report.
    script.answerYes();
    script.answerNo();
    form.deleteButton->click();
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[1].text.split('\n'),
              (QStringList{"基準日（2019/4/1）の異動データを削除しますか？", "異動データを削除すると改定情報が失われます。",
                           "異動データを残す場合は「いいえ」を押してください。",
                           "「いいえ」を押すと改定作業用ファイルのみ削除します"}));
    EXPECT_EQ(script.messages()[1].icon, ui::Icon::Information);
    EXPECT_EQ(count(db, "異動テーブル"), 1);
    // Keeping the transfers does not keep the date: its registration goes and the form's list is
    // empty.
    EXPECT_EQ(count(db, "Cデータ取込年月日改定"), 0);
    EXPECT_EQ(form.registeredDatesList->count(), 0);
}
