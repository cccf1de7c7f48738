// The editors of the thirteen masters as the user meets them: on a new company each one adds an
// entry through its buttons and boxes, the checks refuse with their messages and write nothing,
// a changed code reaches the transfer rows, the snapshot and the matrices, a code in use is not
// deleted, and rows of one code are kept apart.
#include "masters/screens/masterEditorForm.h"

#include "company/snapshot.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "fixtures/screens/widgets.h"
#include "masters/screens/masterMenuForm.h"
#include "platform/db.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using masters::CodeMasterSpec;
using masters::ExtraField;
using masters::Master;
using masters::MasterEditorForm;

namespace {

// Shortens the lookup of what differs between the masters: table, name column, whether rows are
// dated and whether there is an extra column.
const CodeMasterSpec& spec(Master m) { return masters::codeMasterSpec(m); }

// Walks the values from 0 to kMasterCount - 1 by casting, so the enumerators of Master must run
// without gaps. Tests that loop over this list take in a new code master without being edited.
QVector<Master> codeMasters() {
    QVector<Master> out;
    for (int i = 0; i < masters::kMasterCount; ++i)
        if (masters::isCodeMaster(Master(i))) out << Master(i);
    return out;
}

// Everything of a master's table as it stands.
QStringList tableRows(const QSqlDatabase& db, Master m) {
    // Rowid order puts a row just added last. The add test counts on that when it appends its
    // expected row to the rows read before.
    return fixtures::rowsOf(db, QStringLiteral("SELECT * FROM ") + sql::ident(spec(m).table) + QStringLiteral(" ORDER BY rowid"));
}

// Writes a row straight into the table, past the editor's padding and checks, so a test can also
// store a code such as "1". The date and the extra value are written only where the master has
// such a column; elsewhere the arguments are ignored.
void addRow(const QSqlDatabase& db, Master m, const char* code, const char* name, const char* extra = "1",
            const char* since = "2000-04-01") {
    const CodeMasterSpec& s = spec(m);
    QVariantMap row{{"Code", code}, {s.nameColumn, name}};
    if (s.dated) row.insert("設定年月日", since);
    if (s.extra != ExtraField::None) row.insert(s.extraColumn, extra);
    fixtures::insert(db, s.table, row);
}

}  // namespace

// Each pass opens the editor from the menu and types as a user does. The script for the form must
// be set before the click on the menu button, since the form opens within that click; the script
// ends by closing it.
TEST(MasterEditorForm, OnANewCompanyEachEditorAddsAnEntryThroughItsButtonsAndBoxes) {
    fixtures::NewCompany company;
    ui::ScriptedHandler script;
    masters::MasterMenuForm menu;
    fixtures::showActive(menu);
    // The order matters, as all cases share one company. 所属大 comes before 所属小, which picks 本社 by
    // name, and the group 配偶者 comes before 続柄, which picks it. So "07|07|総務課" starts with the code
    // of the division added one case earlier.
    const struct {
        Master master;
        const char* name;
        const char* extra;  // the division or group chosen by its name, or the age typed
        const char* stored;
    } cases[] = {
        {Master::Division, "本社", "", "07|本社|2024-04-01"},
        {Master::Section, "総務課", "本社", "07|07|総務課|2024-04-01"},  // 所属大, Code, 所属小, 設定年月日
        {Master::Position, "課長", "", "07|課長|2024-04-01"},
        {Master::JobType, "営業職", "", "07|営業職|2024-04-01"},
        {Master::Course, "総合職", "", "07|総合職|2024-04-01"},
        {Master::TransferReason, "昇格", "", "07|昇格"},
        {Master::Housing, "社宅", "", "07|社宅"},
        {Master::Education, "大学卒", "22", "07|大学卒|22"},
        {Master::Hiring, "新卒採用", "", "07|新卒採用"},
        {Master::Qualification, "簿記2級", "", "07|簿記2級"},
        {Master::RelationshipGroup, "配偶者", "", "07|配偶者"},
        {Master::Relationship, "妻", "配偶者", "07|妻|07"},
        {Master::Birthplace, "東京都", "", "07|東京都"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(spec(c.master).table.toStdString());
        // Whatever rows a new company brings stay as they are.
        const QStringList before = tableRows(company.db(), c.master);
        script.onNextForm([&](QDialog& d) {
            // A cast to a reference throws if the menu opened some other form, so a wrong button
            // cannot pass unnoticed.
            auto& f = dynamic_cast<MasterEditorForm&>(d);
            fixtures::showActive(f);
            f.addButton->click();
            EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
            // The typing helper names no box: the text goes to whatever holds the focus and Tab
            // moves on. The calls below therefore also test the tab order, and leaving the code
            // box turns "7" into "07".
            fixtures::typeAndTab("7");
            EXPECT_EQ(f.codeEdit->text(), "07");
            fixtures::typeAndTab(QString::fromUtf8(c.name));
            // A box the master does not have is a null pointer, so these three tests pick the
            // steps that apply. They stand in tab order and must stay so, or the text lands in the
            // wrong box.
            if (f.dateEdit) fixtures::typeAndTab("2024/4/1");
            if (f.ageEdit) fixtures::typeAndTab(QString::fromUtf8(c.extra));
            if (f.parentCombo) {
                EXPECT_EQ(QApplication::focusWidget(), f.parentCombo);
                EXPECT_TRUE(fixtures::choose(f.parentCombo, QString::fromUtf8(c.extra)));
            }
            f.updateButton->click();
            EXPECT_FALSE(f.isAdding);
            EXPECT_EQ(f.codeEdit->text(), "07");
            EXPECT_EQ(f.nameEdit->text(), QString::fromUtf8(c.name));
            EXPECT_FALSE(f.entryGrid->isHidden());
            f.closeButton->click();
        });
        menu.editorButtons[size_t(c.master)]->click();
        // Comparing the whole table shows two things at once: exactly one row was added, and the
        // rows the company had before are unchanged.
        EXPECT_EQ(tableRows(company.db(), c.master), before + QStringList{QString::fromUtf8(c.stored)});
    }
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

// Walks every code master through the refusals in the order a user would meet them, clearing the
// script after each step so that every expected list holds only the messages of that step.
TEST(MasterEditorForm, ADuplicateCodeAnEmptyNameAndANameTooLongAreRefusedAndNothingIsWritten) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // These two rows give the parent code "01", which addRow stores below in 所属小 and 続柄, a row to
    // point at. They are added before the loop because it visits the parents as masters too.
    addRow(db, Master::Division, "01", "本社");
    addRow(db, Master::RelationshipGroup, "01", "配偶者");
    ui::ScriptedHandler script;
    for (const Master m : codeMasters()) {
        const CodeMasterSpec& s = spec(m);
        SCOPED_TRACE(s.table.toStdString());
        // The extra column holds an age in 最終学歴 and a parent code elsewhere, hence "22" or "01".
        // This row takes code 07, against which the typed "7" is refused once it is padded.
        if (m != Master::Division && m != Master::RelationshipGroup) addRow(db, m, "07", "既存", m == Master::Education ? "22" : "01");
        else addRow(db, m, "07", "既存");
        const QStringList before = tableRows(db, m);
        const QString label = masters::entryNameLabel(m);
        MasterEditorForm f(m);
        fixtures::showActive(f);
        f.addButton->click();
        fixtures::typeAndTab("7");
        EXPECT_EQ(script.texts(), QStringList{"Codeが重複しています。"});
        EXPECT_EQ(script.last().title, "入力エラー");
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        // The focus has to be back in the code box, because the "8" typed next goes to whichever
        // box has it.
        EXPECT_EQ(QApplication::focusWidget(), f.codeEdit);
        script.clear();
        fixtures::typeAndTab("8");
        fixtures::typeAndTab("");
        EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。 ･･･" + label});
        EXPECT_EQ(script.last().title, "入力のエラー");
        EXPECT_EQ(QApplication::focusWidget(), f.nameEdit);
        script.clear();
        // One character over the limit is the smallest length that must be refused: 17 for 所属大 and
        // 所属小, whose limit is 16, and 21 for the others. The message names both numbers, as in
        // 項目の長さ(17)が制限(16).
        const int limit = m == Master::Division || m == Master::Section ? 16 : 20;
        fixtures::typeAndTab(QString(limit + 1, QChar(u'長')));
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("項目の長さ(%1)が制限(%2)を越えています。 ･･･").arg(limit + 1).arg(limit) + label});
        f.updateButton->click();  // the name is checked again and refused again
        // One message came from leaving the box and one from the update button, so the save does
        // not rely on the check made on leaving.
        EXPECT_EQ(script.texts().size(), 2);
        script.clear();
        // A name pasted with a line break (the box shows a blank in its place) or a NUL in it.
        for (const QString& pasted : {QStringLiteral("営業\n部"), QStringLiteral("営業\r\n部"), QStringLiteral("営業") + QChar(0) + "部"}) {
            ASSERT_EQ(QApplication::focusWidget(), f.nameEdit);
            f.nameEdit->selectAll();
            QApplication::clipboard()->setText(pasted);
            f.nameEdit->paste();
            // Confirms that the box really holds the line break or NUL. If it had dropped the
            // character, the refusal expected below would be tested on a harmless name.
            ASSERT_EQ(f.nameEdit->text(), pasted);
            fixtures::pressKey(f, Qt::Key_Tab);
            EXPECT_EQ(script.texts(), QStringList{"項目中に使用できない文字を含むことはできません。 ･･･" + label});
            f.updateButton->click();
            EXPECT_EQ(script.texts().size(), 2);
            script.clear();
        }
        // After all these refusals the editor is still adding. Cancelling ends that before the
        // table is compared, and the loop can go on to the next master.
        EXPECT_TRUE(f.isAdding);
        f.cancelButton->click();
        EXPECT_EQ(tableRows(db, m), before);
        script.clear();
    }
}

// The name box is never entered here, so its check on leaving cannot run and the message must come
// from the save. It differs from the other one in the title, 入力エラー instead of 入力のエラー, and has no
// blank before the dots.
TEST(MasterEditorForm, TheSaveTestsAnEmptyNameItselfWithTheEditorsLabel) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    for (const auto& [m, message] : {std::pair{Master::Position, "未入力は許されません。･･･役職"},
                                     std::pair{Master::Housing, "未入力は許されません。･･･住宅区分:"}}) {
        MasterEditorForm f(m);
        fixtures::showActive(f);
        f.addButton->click();
        QTest::keyClicks(f.codeEdit, "5");  // the focus stays in the code box
        // A click made by the program does not move the focus, so the code box is not left either.
        // The "05" expected below therefore shows that the save pads the code by itself.
        f.updateButton->click();
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(script.last().title, "入力エラー");
        EXPECT_EQ(QApplication::focusWidget(), f.nameEdit);
        EXPECT_EQ(f.codeEdit->text(), "05");
        script.clear();
        f.cancelButton->click();
    }
    // Counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(fixtures::count(company.db(), "役職マスタ") + fixtures::count(company.db(), "住宅区分マスタ"), 0);
}

// コース and 所属小 are dated and show "00", while 採用区分 has no date and keeps "0". Either way the value
// is refused, with an upper limit of 9999 for 所属小 and 99 for the other two.
TEST(MasterEditorForm, ADatedEditorPadsAZeroBeforeItsRangeTestAPlainOneKeepsIt) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    for (const auto& [m, shown] : {std::pair{Master::Course, "00"}, std::pair{Master::Hiring, "0"}, std::pair{Master::Section, "00"}}) {
        MasterEditorForm f(m);
        fixtures::showActive(f);
        f.addButton->click();
        fixtures::typeAndTab("0");
        EXPECT_EQ(f.codeEdit->text(), QString::fromUtf8(shown));
        EXPECT_EQ(script.texts(), QStringList{m == Master::Section ? "1～9999を入力してください。･･･Code" : "1～99を入力してください。･･･Code"});
        script.clear();
        if (m == Master::Section) {
            fixtures::typeAndTab("1234");  // four digits
            EXPECT_EQ(f.codeEdit->text(), "1234");
            EXPECT_TRUE(script.messages().empty());
        }
        f.cancelButton->click();
    }
}

// Only the code is typed, "5" becoming "05", and the name is left alone. The change has to reach
// the transfer row, the snapshot and the 所属小 row below the division, whose own code 11 stays.
TEST(MasterEditorForm, ADivisionCodeChangedFrom01To05ReachesTheTransferRowAndTheSnapshot) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addRow(db, Master::Division, "01", "営業部");
    addRow(db, Master::Section, "11", "第一課", "01");
    fixtures::addEmployee(db, {.code = "000001"});
    fixtures::addTransfer(db, {.code = "000001", .date = "2020-04-01", .division = "01", .section = "11"});
    const QDate day(2024, 4, 1);
    // The snapshot is built while the division is still 01, so it holds the old code when the
    // editor saves. Built after the change it would read 05 from the transfer row and prove
    // nothing.
    company::snapshot::build(db, {day, company::snapshot::Cutoff::OnOrBefore, day, day, day});
    ui::ScriptedHandler script;
    MasterEditorForm f(Master::Division);
    fixtures::showActive(f);
    f.editButton->click();
    EXPECT_EQ(f.statusLabel->text(), "ﾚｺｰﾄﾞを編集します。");
    fixtures::typeAndTab("5");
    EXPECT_EQ(f.codeEdit->text(), "05");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 所属大 FROM 異動テーブル"), QStringList{"000001|05"});
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 社員Code, 所属大 FROM IdoChuusyutsuMax2"), QStringList{"000001|05"});
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 所属大, Code FROM 所属小マスタ"), QStringList{"05|11"});
    EXPECT_EQ(f.codeEdit->text(), "05");
    EXPECT_EQ(f.nameEdit->text(), "営業部");
}

TEST(MasterEditorForm, AMatrixAllowanceKeyedByAChangedPositionCodeFollowsIt) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    addRow(db, Master::Position, "03", "課長");
    addRow(db, Master::Position, "04", "部長");
    // Three rows that differ only in 役職: the code to be changed, another position's code and an
    // empty one. Only the first may become 13; the other two show that the update is limited to
    // the old code.
    for (const char* position : {"03", "04", ""})
        fixtures::insert(db, "C手当マトリックス", {{"手当名称", "02"}, {"Code", "1"}, {"役職", position}, {"金額", 30000}, {"基準日", "2024-04-01"}});
    fixtures::insert(db, "C手当マトリックスＹＮ", {{"手当名称", "02"}, {"役職", 1}, {"基準日", "2024-04-01"}});
    ui::ScriptedHandler script;
    MasterEditorForm f(Master::Position);
    fixtures::showActive(f);
    f.editButton->click();
    // Padded to "04" this is the code of 部長, so editing refuses a code held by another row just as
    // adding does. The editor stays in the box and takes 13 instead.
    fixtures::typeAndTab("4");
    EXPECT_EQ(script.texts(), QStringList{"Codeが重複しています。"});
    script.clear();
    fixtures::typeAndTab("13");
    fixtures::typeAndTab("課長職");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 役職, 金額 FROM C手当マトリックス ORDER BY ID"), QStringList({"13|30000", "04|30000", "|30000"}));
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT Code, 役職 FROM 役職マスタ ORDER BY CAST(Code AS INTEGER)"), QStringList({"04|部長", "13|課長職"}));
    // The list stands on the stored row, now the last.
    EXPECT_EQ(f.codeEdit->text(), "13");
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");
}

// For each master, code 07 is given a row that uses it and 08 is not. The first is refused without
// a question, the second is deleted after a Yes.
TEST(MasterEditorForm, DeletingACodeInUseIsRefusedAndChangesNothingAnUnusedOneIsAskedFor) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    ui::ScriptedHandler script;
    for (const Master m : codeMasters()) {
        const CodeMasterSpec& s = spec(m);
        SCOPED_TRACE(s.table.toStdString());
        sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(s.table));  // the reason a new company names
        addRow(db, m, "07", "使用中");
        addRow(db, m, "08", "未使用");
        const masters::CodeUse& use = masters::codeUses(m).front();
        // Only the first listed use of each master is tried, by a row with nothing but that column
        // filled.
        fixtures::insert(db, use.column.table, {{use.column.column, "07"}});
        const QStringList before = tableRows(db, m);
        MasterEditorForm f(m);
        fixtures::showActive(f);
        f.deleteButton->click();
        EXPECT_EQ(script.texts(), QStringList{use.usedBy + "に使用中のデータがあるため削除できません。"});
        EXPECT_EQ(script.last().title, "削除制限");
        EXPECT_EQ(tableRows(db, m), before);
        script.clear();
        // The editor opened on the first row, 07; this moves to 08, the one that may go.
        f.nextButton->click();
        // The answer must be ready before the click, as the question is asked and answered within
        // it.
        script.answerYes();
        f.deleteButton->click();
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, " 08 未使用 を削除しますか？");
        EXPECT_EQ(script.last().title, "削除の確認");
        EXPECT_EQ(script.last().icon, ui::Icon::None);
        EXPECT_EQ(fixtures::rowsOf(db, QStringLiteral("SELECT Code FROM ") + sql::ident(s.table)), QStringList{"07"});
        EXPECT_EQ(f.statusLabel->text(), "Record: 1");
        EXPECT_TRUE(script.unexpected().isEmpty());
        script.clear();
        // All masters share one company, so both tables are emptied to keep rows of this pass from
        // counting as uses or entries in a later one.
        sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(use.column.table));
        sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(s.table));
    }
}

TEST(MasterEditorForm, TheWageDecisionsTransferReasonIsNotDeletedThoughUnused) {
    fixtures::NewCompany company;
    ui::ScriptedHandler script;
    const QStringList before = tableRows(company.db(), Master::TransferReason);
    MasterEditorForm f(Master::TransferReason);
    fixtures::showActive(f);
    // Deletion acts on the row shown, so the test stops here if the list does not open on code 20.
    ASSERT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtFields(0)"))->text(), "20");
    // The Yes is there in case the editor asks after all: the row would then be deleted and the
    // last comparison would fail.
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(script.texts(), QStringList{"Code 20 は個人別賃金決定の異動事由のため削除できません。"});
    EXPECT_EQ(script.last().title, "削除制限");
    EXPECT_EQ(tableRows(company.db(), Master::TransferReason), before);
}

// Two rows hold code 1 and differ in name and date. Every step must act on the row shown and not
// on all rows of the code.
TEST(MasterEditorForm, RowsOfOneCodeAreEditedAndDeletedOneByOne) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // 所属大 1 renamed from 2020 on, the later row stored first, as other programs store it.
    addRow(db, Master::Division, "1", "営業本部", "", "2020-01-01");
    addRow(db, Master::Division, "1", "営業部", "", "2000-01-01");
    fixtures::addTransfer(db, {.code = "000001", .date = "2010-04-01", .division = "1"});
    ui::ScriptedHandler script;
    MasterEditorForm f(Master::Division);
    fixtures::showActive(f);
    // The row of 2000 is shown first though it was stored second, so rows of one code are listed
    // by date and not in stored order.
    EXPECT_EQ(f.nameEdit->text(), "営業部");
    EXPECT_EQ(f.entryGrid->model()->index(1, 2).data().toString(), "営業本部");
    EXPECT_EQ(f.entryGrid->model()->index(1, 3).data().toString(), "2020/01/01");
    f.moveToNext();
    f.editButton->click();
    fixtures::typeAndTab("1");  // the code as it is stored: no "0" put in front, no test
    EXPECT_EQ(f.codeEdit->text(), "1");
    fixtures::typeAndTab("販売本部");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT Code, 所属大, 設定年月日 FROM 所属大マスタ ORDER BY rowid"),
              QStringList({"1|販売本部|2020-01-01", "1|営業部|2000-01-01"}));
    EXPECT_EQ(f.nameEdit->text(), "販売本部");
    // Its code is not changed while another row holds it.
    f.editButton->click();
    // Unlike the unchanged "1" above, a different code is refused on leaving the box, even though
    // 5 is free.
    fixtures::typeAndTab("5");
    EXPECT_EQ(script.texts(), QStringList{"Code 1 の行が他にもあるため、Codeは変更できません。"});
    script.clear();
    f.cancelButton->click();
    // Deleting the row shown leaves the other one, and the code, in use as it is.
    script.answerYes();
    // The transfer row uses code 1, which would normally forbid this. It is allowed because the
    // other row still holds the code, and the question tells the user so.
    f.deleteButton->click();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, " 1 販売本部 を削除しますか？\n（Code 1 の他の行は残ります。）");
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT Code, 所属大 FROM 所属大マスタ"), QStringList{"1|営業部"});
    EXPECT_EQ(fixtures::rowsOf(db, "SELECT 所属大 FROM 異動テーブル"), QStringList{"1"});
}
