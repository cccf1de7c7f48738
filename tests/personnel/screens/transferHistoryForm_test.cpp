// The transfer history form: browsing an employee's rows, the field rules and date-effective
// lists of the editing cycle, storing, cancelling and deleting.
#include "personnel/screens/transferHistoryForm.h"

#include "fixtures/company.h"
#include "fixtures/datedNames.h"
#include "fixtures/rows.h"
#include "fixtures/personnelData.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

using namespace personnel::transfer;

namespace {

struct TransferFixture {
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    // The employee the form is opened on.
    personnel::ShownEmployee employee{.code = fixtures::kHistoryEmployee, .name = "山田太郎", .joinDate = QDate(1990, 4, 1)};
    TransferFixture() { fixtures::addEmployeesWithHistory(db); }
    void openOn(const QString& code, const QString& name, const QDate& joined) { employee = {.code = code, .name = name, .joinDate = joined}; }
    QStringList rows(const QString& code = fixtures::kHistoryEmployee) {
        return fixtures::rowsOf(db,
                                "SELECT 異動日, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, 号俸, 評語, コメント "
                                "FROM 異動テーブル WHERE 社員Code = ? ORDER BY 異動日",
                                {code});
    }
};

QStringList names(const CodeCombo* combo) {
    QStringList out;
    for (const auto& item : combo->list()) out << item.name;
    return out;
}

// Fills every field of a new or edited row with values offered on the date, each list read for
// the date as entering it reads it (without a course where the course master is empty).
void fillValid(TransferHistoryForm& f, const QString& date, bool course = true) {
    f.transferDateEdit->setText(date);
    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Reason], "異動"));
    const std::pair<Choice, const char*> choices[] = {
        {Category, "正社員"}, {Division, "総務部"}, {Section, "人事課"}, {Position, "主任"}, {JobType, "事務"}, {Course, "総合職"}};
    for (const auto& [choice, name] : choices) {
        if (choice == Course && !course) continue;
        f.offerChoicesOnEntry(choice);
        ASSERT_TRUE(fixtures::choose(f.choiceBoxes[choice], name));
    }
    f.gradeEdit->setText("2");
}

}  // namespace

TEST(TransferHistory, BrowsesTheEmployeesRowsNewestFirst) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    EXPECT_EQ(f.windowTitle(), "異動履歴");
    EXPECT_EQ(f.employeeCodeLabel->text(), "000001");
    EXPECT_EQ(f.employeeNameLabel->text(), "山田太郎");
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_EQ(f.transferDateEdit->text(), "2015/4/1");
    EXPECT_EQ(f.choiceBoxes[Reason]->currentText(), "異動");
    EXPECT_EQ(f.choiceBoxes[Division]->currentText(), "営業部");
    EXPECT_EQ(f.choiceBoxes[Section]->currentText(), "営業一課");
    EXPECT_EQ(f.choiceBoxes[Position]->currentText(), "課長");
    EXPECT_EQ(f.gradeEdit->text(), "5");
    EXPECT_EQ(f.payStepLabel->text(), "10");
    EXPECT_EQ(f.evaluationLabel->text(), "A");
    EXPECT_EQ(f.commentEdit->toPlainText(), "営業部へ");
    EXPECT_FALSE(f.transferDateEdit->isEnabled());
    EXPECT_FALSE(f.choiceBoxes[Reason]->isEnabled());
    EXPECT_FALSE(f.updateButton->isVisible());

    f.nextButton->click();
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");
    EXPECT_EQ(f.transferDateEdit->text(), "2000/4/1");
    EXPECT_EQ(f.choiceBoxes[Section]->currentText(), "人事課");
    EXPECT_EQ(f.commentEdit->toPlainText(), "");
    f.lastButton->click();
    EXPECT_EQ(f.transferDateEdit->text(), "1990/4/1");
    EXPECT_EQ(f.commentEdit->toPlainText(), "新卒入社");
}

TEST(TransferHistory, AnEmployeeWithoutRowsOpensEmptyWithOnlyAddOffered) {
    TransferFixture fx;
    fixtures::addEmployee(fx.db, {.code = "000003", .name = "鈴木三郎", .birth = "1980-01-01", .hire = "2001-04-01"});
    fx.openOn("000003", "鈴木三郎", QDate(2001, 4, 1));
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    EXPECT_EQ(f.statusLabel->text(), "Record: 0");
    EXPECT_EQ(f.transferDateEdit->text(), "");
    EXPECT_EQ(f.choiceBoxes[Division]->currentIndex(), -1);
    EXPECT_TRUE(f.addButton->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.editButton, f.deleteButton, f.firstButton, f.previousButton,
                                                      f.nextButton, f.lastButton})
        EXPECT_FALSE(w->isEnabled());
}

TEST(TransferHistory, SwitchedOffFieldsAreGreyAndTakeNoInput) {
    TransferFixture fx;
    for (const char* s : {"所属小", "コース", "コメント", "等級"}) fixtures::setInputSwitch(fx.db, s, false);
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    const QColor grey(192, 192, 192);
    EXPECT_EQ(f.choiceBoxes[Section]->palette().color(QPalette::Button), grey);
    EXPECT_EQ(f.choiceBoxes[Course]->palette().color(QPalette::Button), grey);
    EXPECT_EQ(f.commentEdit->palette().color(QPalette::Base), grey);
    EXPECT_EQ(f.gradeEdit->palette().color(QPalette::Base), grey);
    EXPECT_NE(f.choiceBoxes[Division]->palette().color(QPalette::Button), grey);
    // Shown as stored, not entered.
    EXPECT_EQ(f.choiceBoxes[Section]->currentText(), "営業一課");
    f.editButton->click();
    EXPECT_TRUE(f.transferDateEdit->isEnabled());
    EXPECT_TRUE(f.choiceBoxes[Division]->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{f.choiceBoxes[Section], f.choiceBoxes[Course], f.commentEdit, f.gradeEdit})
        EXPECT_FALSE(w->isEnabled());
}

// Every check of a new row, on an employee with no row yet: each refusal at its limit.
TEST(TransferHistory, AddingRefusesEachFaultAndStoresAValidRow) {
    TransferFixture fx;
    fixtures::addEmployee(fx.db, {.code = "000003", .name = "鈴木三郎", .birth = "1980-01-01", .hire = "2001-04-01"});
    fx.openOn("000003", "鈴木三郎", QDate(2001, 4, 1));
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;

    struct Case {
        const char* what;
        std::function<void(TransferHistoryForm&)> spoil;
        QString message;
    };
    const QString none;
    const std::vector<Case> cases = {
        {"empty date", [](auto& f) { f.transferDateEdit->clear(); }, "未入力は許されません。･･･異動日"},
        {"impossible date", [](auto& f) { f.transferDateEdit->setText("2001/2/30"); }, "日付の入力が正しくありません。･･･異動日"},
        {"day before joining", [](auto& f) { f.transferDateEdit->setText("2001/3/31"); },
         "入社日より古い日付はありえません。･･･異動日"},
        {"no reason", [](auto& f) { f.choiceBoxes[Reason]->clearCode(); }, "異動事由を選択してください。"},
        {"the wage decision's reason", [](auto& f) { fixtures::choose(f.choiceBoxes[Reason], "個人別賃金決定"); },
         "この異動事由は個人別賃金決定で登録される異動履歴の専用です。他の異動事由を選択してください。"},
        {"no category", [](auto& f) { f.choiceBoxes[Category]->clearCode(); }, "社員区分を選択してください。"},
        {"no division", [](auto& f) { f.choiceBoxes[Division]->clearCode(); }, "所属大を選択してください。"},
        {"no section", [](auto& f) { f.choiceBoxes[Section]->clearCode(); }, "所属小を選択してください。"},
        {"no position", [](auto& f) { f.choiceBoxes[Position]->clearCode(); }, "役職を選択してください。"},
        {"no job type", [](auto& f) { f.choiceBoxes[JobType]->clearCode(); }, "職種を選択してください。"},
        {"no course", [](auto& f) { f.choiceBoxes[Course]->clearCode(); }, "コースを選択してください。"},
        {"no grade", [](auto& f) { f.gradeEdit->clear(); }, "未入力は許されません。･･･等級"},
        {"grade 0", [](auto& f) { f.gradeEdit->setText("0"); }, "1～20を入力してください。･･･等級"},
        {"grade 21", [](auto& f) { f.gradeEdit->setText("21"); }, "1～20を入力してください。･･･等級"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.addButton->click();
        ASSERT_TRUE(f.isAdding);
        fillValid(f, "2001/4/1");
        c.spoil(f);
        script.clear();
        f.updateButton->click();
        EXPECT_EQ(script.texts(), QStringList{c.message});
        EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        EXPECT_TRUE(f.isAdding);
        EXPECT_TRUE(fx.rows("000003").isEmpty());
        f.cancelButton->click();
        EXPECT_FALSE(f.isAdding);
    }

    // The limits that pass: the joining day itself, grades 1 and 20 (and "05" is written as 5).
    f.addButton->click();
    fillValid(f, "2001/4/1");
    for (const char* grade : {"1", "20"}) {
        f.gradeEdit->setText(grade);
        EXPECT_TRUE(f.isFieldValid(f.gradeEdit)) << grade;
    }
    f.gradeEdit->setText("05");
    script.clear();
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(f.isAdding);
    EXPECT_EQ(fx.rows("000003"), QStringList{"2001-04-01|3|1|1|2|2|1|1|5|∅|∅|∅"});
    EXPECT_EQ(f.gradeEdit->text(), "5");
    EXPECT_EQ(f.statusLabel->text(), "Record: 1");
    EXPECT_TRUE(f.editButton->isEnabled());
}

TEST(TransferHistory, ASecondRowOnTheSameDateIsRefused) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    fillValid(f, "2000/4/1");
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"異動日が重複しています。"});
    EXPECT_EQ(fx.rows().size(), 3);
    f.cancelButton->click();

    // Editing a row and keeping its date runs no uniqueness test; moving it onto another
    // row's date is refused. Another employee's row on a date does not count.
    f.nextButton->click();  // 2000-04-01
    f.editButton->click();
    script.clear();
    EXPECT_TRUE(f.isFieldValid(f.transferDateEdit));
    f.transferDateEdit->setText("2015/4/1");
    EXPECT_FALSE(f.isFieldValid(f.transferDateEdit));
    EXPECT_EQ(script.texts(), QStringList{"異動日が重複しています。"});
    f.cancelButton->click();
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee).size(), 1);
}

TEST(TransferHistory, ListsOfferMasterRowsDatedOnOrBeforeTheTransferDate) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    f.transferDateEdit->setText("2012/3/31");
    f.choiceBoxes[Category]->setFocus();
    EXPECT_EQ(names(f.choiceBoxes[Category]), (QStringList{"正社員", "パート"}));  // 嘱託 from 2015-04-01
    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Category], "パート"));
    f.choiceBoxes[Division]->setFocus();
    EXPECT_EQ(names(f.choiceBoxes[Division]), (QStringList{"総務部", "営業部", "開発部"}));
    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Division], "営業部"));
    f.choiceBoxes[Section]->setFocus();
    EXPECT_EQ(names(f.choiceBoxes[Section]), QStringList{"営業一課"});  // 営業二課 from 2012-04-01

    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Section], "営業一課"));
    f.transferDateEdit->setFocus();
    f.transferDateEdit->setText("2012/4/1");
    f.choiceBoxes[Section]->setFocus();
    EXPECT_EQ(names(f.choiceBoxes[Section]), (QStringList{"営業一課", "営業二課"}));  // dated on the day
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();

    // A choice that the date no longer offers is not stored.
    fillValid(f, "2012/4/1");
    f.choiceBoxes[Division]->setFocus();
    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Division], "営業部"));
    f.choiceBoxes[Section]->setFocus();
    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Section], "営業二課"));
    f.transferDateEdit->setText("2012/3/31");
    script.clear();
    f.updateButton->click();
    EXPECT_EQ(script.texts(), QStringList{"所属小を選択してください。"});
    EXPECT_EQ(fx.rows().size(), 3);
}

// A stored row names each of its codes as every list does at its 異動日 (a division renamed from
// a date on holds two rows of its code), and the lists offered for that date hold each code once,
// by the same name.
TEST(TransferHistory, AStoredRowNamesItsCodesAtItsDate) {
    const QStringList words{"社員区分", "所属大", "所属小", "役職", "職種", "コース"};
    for (const fixtures::DatedNameCase& c : fixtures::datedNameCases()) {
        SCOPED_TRACE(c.what);
        fixtures::TempCompany company;
        for (const QString& word : words) fixtures::addDatedNameRows(company.db(), word, c);
        fixtures::insert(company.db(), "異動事由マスタ", {{"Code", "01"}, {"異動事由", "異動"}});
        fixtures::addTransfer(company.db(), {.code = "000009", .date = dates::iso(c.date)});
        TransferHistoryForm f(personnel::ShownEmployee{.code = "000009", .name = "名前", .joinDate = QDate(1990, 4, 1)});
        fixtures::showActive(f);
        ASSERT_EQ(f.transferDateEdit->text(), dates::slash(c.date));
        for (int i = Category; i < ChoiceCount; ++i) {
            EXPECT_EQ(f.choiceBoxes[size_t(i)]->currentText(), QString::fromUtf8(c.named)) << words[i - 1].toStdString();
            EXPECT_EQ(f.choiceBoxes[size_t(i)]->code(), "1");
            const CodeList offered = listOn(company.db(), Choice(i), c.date, "1");
            QStringList ones;
            for (const CodeItem& item : offered)
                if (item.code == "1") ones << item.name;
            EXPECT_EQ(ones, c.inForce ? QStringList{QString::fromUtf8(c.named)} : QStringList{}) << words[i - 1].toStdString();
        }
    }
}

TEST(TransferHistory, EmptyListsSayWhyAndKeepTheEdit) {
    TransferFixture fx;
    fx.openOn(fixtures::kHistoryEmployee, "山田太郎", QDate(1970, 4, 1));
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    // Before every master row: nothing is offered, and the date box gets the focus back.
    f.transferDateEdit->setText("1979/4/1");
    f.choiceBoxes[Category]->setFocus();
    EXPECT_EQ(script.texts(), QStringList{"この異動日以前に設定された社員区分はありません。"});
    EXPECT_EQ(QApplication::focusWidget(), f.transferDateEdit);

    // The section before a division: said, and the focus goes to the division.
    script.clear();
    f.transferDateEdit->setText("2012/4/1");
    f.choiceBoxes[Section]->setFocus();
    EXPECT_EQ(script.texts(), QStringList{"先に所属大を選択してください。"});
    EXPECT_EQ(script.last().title, "所属小選択エラー");
    EXPECT_EQ(QApplication::focusWidget(), f.choiceBoxes[Division]);
    f.cancelButton->click();

    // An empty course master is said once; the form stays open and the row can be stored.
    sql::exec(fx.db, "DELETE FROM コースマスタ");
    TransferHistoryForm g(fx.employee);
    fixtures::showActive(g);
    script.clear();
    g.addButton->click();
    fillValid(g, "2020/4/1", false);
    EXPECT_EQ(script.texts(), QStringList{});
    g.choiceBoxes[Course]->setFocus();
    g.choiceBoxes[Course]->setFocus();
    EXPECT_EQ(script.texts(), QStringList{"コースマスタが未設定です。"});
    EXPECT_TRUE(g.isVisible());
    EXPECT_TRUE(g.isAdding);
    g.updateButton->click();
    EXPECT_FALSE(g.isAdding);
    EXPECT_EQ(fx.rows().last(), "2020-04-01|3|1|1|2|2|1|∅|2|∅|∅|∅");
}

// A list whose master has no row at all says, beside what it said, where to register one; a
// master whose rows all come after the transfer date is not empty, and the user is told only that
// nothing is set before the date. The reasons count as empty while the one of the per-person wage
// decision, which the form never takes, is all they hold (as in a new company).
TEST(TransferHistory, AListWhoseMasterHasNoRowSaysWhereToRegisterOne) {
    const struct {
        Choice choice;
        const char* table;
        const char* emptyMaster;  // said when the master has no row
    } cases[] = {
        {Category, "社員区分マスタ",
         "この異動日以前に設定された社員区分はありません。\n\n社員区分マスタにデータが登録されていません。\n"
         "マスタメニューの「★社員区分」で登録してください。"},
        {Division, "所属大マスタ",
         "この異動日以前に設定された所属大はありません。\n\n所属大マスタにデータが登録されていません。\n"
         "マスタメニューの「★所属大」で登録してください。"},
        {Section, "所属小マスタ",
         "この異動日以前に設定された所属小はありません。\n\n所属小マスタにデータが登録されていません。\n"
         "マスタメニューの「所属小」で登録するか、人事情報メニューの「入力項目設定」で「所属小」のチェックをはずしてください。"},
        {Position, "役職マスタ",
         "この異動日以前に設定された役職はありません。\n\n役職マスタにデータが登録されていません。\n"
         "マスタメニューの「★役職」で登録してください。"},
        {JobType, "職種マスタ",
         "この異動日以前に設定された職種はありません。\n\n職種マスタにデータが登録されていません。\n"
         "マスタメニューの「★職種」で登録してください。"},
    };
    const personnel::ShownEmployee employee{.code = "000001", .name = "山田太郎", .joinDate = QDate(2024, 4, 1)};
    // Every list of a company given one row of each master from 2000 on, but the master of the
    // case: none, or one from 2030 on. What 更新 says for a row of 2024 with the others chosen.
    const auto refusalOfARowOn2024 = [&](Choice refused, const char* since) {
        fixtures::TempCompany company;
        fixtures::addEmployee(company.db(), {.code = employee.code});
        fixtures::insert(company.db(), "異動事由マスタ", {{"Code", "01"}, {"異動事由", "入社"}});
        for (int i = Category; i < ChoiceCount; ++i) {
            if (i == refused && !since) continue;
            const ChoiceMaster& m = choiceMaster(Choice(i));
            QVariantMap row{{"Code", "01"}, {m.nameColumn, m.nameColumn}, {"設定年月日", i == refused ? since : "2000-04-01"}};
            if (i == Section) row.insert("所属大", "01");
            fixtures::insert(company.db(), m.master, row);
        }
        TransferHistoryForm f(employee);
        fixtures::showActive(f);
        ui::ScriptedHandler script;
        f.addButton->click();
        f.transferDateEdit->setText("2024/4/1");
        EXPECT_TRUE(fixtures::choose(f.choiceBoxes[Reason], "入社"));
        for (int i = Category; i < ChoiceCount; ++i) {
            // The section is chosen only once its division is.
            if (i == refused || (i == Section && refused == Division)) continue;
            f.offerChoicesOnEntry(Choice(i));
            EXPECT_TRUE(fixtures::choose(f.choiceBoxes[size_t(i)], choiceMaster(Choice(i)).nameColumn));
        }
        f.gradeEdit->setText("1");
        script.clear();
        f.updateButton->click();
        EXPECT_TRUE(f.isAdding);
        EXPECT_EQ(script.messages().size(), 1u);
        return script.texts().join(" / ");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString emptyMaster = QString::fromUtf8(c.emptyMaster);
        EXPECT_EQ(refusalOfARowOn2024(c.choice, nullptr), emptyMaster);
        EXPECT_EQ(refusalOfARowOn2024(c.choice, "2030-04-01"), emptyMaster.section('\n', 0, 0));
    }

    // The reasons of a new company: only the wage decision's, refused as not chosen and as chosen.
    fixtures::TempCompany company;
    fixtures::addEmployee(company.db(), {.code = employee.code});
    const QString advice = "\n\n異動事由マスタには個人別賃金決定のほかにデータが登録されていません。\n"
                           "マスタメニューの「★異動事由」で登録してください。";
    const QString notChosen = "異動事由を選択してください。";
    const QString wageDecisions = "この異動事由は個人別賃金決定で登録される異動履歴の専用です。他の異動事由を選択してください。";
    ui::ScriptedHandler script;
    const auto reasonRefusals = [&] {
        TransferHistoryForm f(employee);
        fixtures::showActive(f);
        f.addButton->click();
        f.transferDateEdit->setText("2024/4/1");
        QStringList said;
        for (const bool chooseTheWageDecision : {false, true}) {
            if (chooseTheWageDecision) {
                EXPECT_TRUE(fixtures::choose(f.choiceBoxes[Reason], "個人別賃金決定"));
            }
            script.clear();
            f.updateButton->click();
            said << script.texts().join(" / ");
        }
        return said;
    };
    EXPECT_EQ(reasonRefusals(), (QStringList{notChosen + advice, wageDecisions + advice}));
    fixtures::insert(company.db(), "異動事由マスタ", {{"Code", "01"}, {"異動事由", "入社"}});
    EXPECT_EQ(reasonRefusals(), (QStringList{notChosen, wageDecisions}));
}

// With the section switch off an old row keeps its section when it is edited; only another
// division clears it.
TEST(TransferHistory, EditingWithTheSectionSwitchOffKeepsTheSection) {
    TransferFixture fx;
    fixtures::setInputSwitch(fx.db, "所属小", false);
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.lastButton->click();  // 1990-04-01, 総務部 / 総務課
    f.editButton->click();
    // Through every field as the user tabs, the division left as it was.
    for (QWidget* w : std::initializer_list<QWidget*>{f.choiceBoxes[Reason], f.choiceBoxes[Category], f.choiceBoxes[Division],
                                                      f.choiceBoxes[Position], f.choiceBoxes[JobType], f.choiceBoxes[Course]})
        w->setFocus();
    f.gradeEdit->setFocus();
    f.gradeEdit->setText("2");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows().first(), "1990-04-01|1|1|1|1|1|1|1|2|1|B|新卒入社");

    f.editButton->click();
    f.choiceBoxes[Division]->setFocus();
    ASSERT_TRUE(fixtures::choose(f.choiceBoxes[Division], "営業部"));
    f.choiceBoxes[Position]->setFocus();  // leaving the division
    EXPECT_EQ(f.choiceBoxes[Section]->code(), "");
    f.updateButton->click();
    EXPECT_EQ(fx.rows().first(), "1990-04-01|1|1|2|∅|1|1|1|2|1|B|新卒入社");
}

TEST(TransferHistory, LeavingTheDivisionUnchangedKeepsTheSectionChosen) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    f.editButton->click();  // 2015-04-01, 営業部 / 営業一課
    f.choiceBoxes[Division]->setFocus();
    f.choiceBoxes[Section]->setFocus();
    EXPECT_EQ(f.choiceBoxes[Section]->currentText(), "営業一課");
}

TEST(TransferHistory, UpdateStoresTheRowAndCancelRestoresIt) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.nextButton->click();  // 2000-04-01
    f.editButton->click();
    EXPECT_FALSE(f.nextButton->isEnabled());
    f.transferDateEdit->setText("2001/10/1");
    f.gradeEdit->setText("4");
    f.commentEdit->setPlainText("昇格");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_FALSE(f.isEditing);
    // Pay step and evaluation are not entered here and stay as they were.
    EXPECT_EQ(fx.rows()[1], "2001-10-01|2|1|1|2|2|1|1|4|5|B|昇格");
    EXPECT_EQ(f.transferDateEdit->text(), "2001/10/1");
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");

    f.editButton->click();
    f.gradeEdit->setText("9");
    f.transferDateEdit->setText("2003/1/1");
    f.cancelButton->click();
    EXPECT_FALSE(f.isEditing);
    EXPECT_EQ(f.gradeEdit->text(), "4");
    EXPECT_EQ(f.transferDateEdit->text(), "2001/10/1");
    EXPECT_EQ(fx.rows()[1], "2001-10-01|2|1|1|2|2|1|1|4|5|B|昇格");
    EXPECT_TRUE(f.nextButton->isEnabled());
}

namespace {

// A way the user brings text into the comment, with the box focused.
struct Insertion {
    const char* how;
    std::function<void(MultiLineBox*)> make;
};

// Each character typed on the keyboard, as one key press (a character of two UTF-16 units too); a
// capital letter as its key with Shift.
Insertion typing(const QString& text) {
    return {"typed", [text](MultiLineBox* box) {
                for (int i = 0; i < text.size(); i += text.at(i).isHighSurrogate() ? 2 : 1) {
                    const QString character = text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1);
                    const char16_t c = character.front().unicode();
                    const bool capital = c >= u'A' && c <= u'Z';
                    const auto key = capital ? Qt::Key(Qt::Key_A + (c - u'A')) : Qt::Key_unknown;
                    const auto modifiers = capital ? Qt::ShiftModifier : Qt::NoModifier;
                    QTest::sendKeyEvent(QTest::Press, box, key, character, modifiers);
                    QTest::sendKeyEvent(QTest::Release, box, key, character, modifiers);
                }
            }};
}

// Copied, then pasted with Ctrl+V.
Insertion pasting(const QString& text) {
    return {"pasted", [text](MultiLineBox* box) {
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            }};
}

// Composed by the input method (while still composing, nothing is in the text), then committed.
Insertion committing(const QString& composed, const QString& text) {
    return {"committed by the input method", [composed, text](MultiLineBox* box) {
                QInputMethodEvent composing(composed, {});
                QApplication::sendEvent(box, &composing);
                EXPECT_EQ(box->textCursor().block().layout()->preeditAreaText(), composed) << "while composing";
                QInputMethodEvent commit;
                commit.setCommitString(text);
                QApplication::sendEvent(box, &commit);
                EXPECT_EQ(box->textCursor().block().layout()->preeditAreaText(), QString()) << "after the commit";
            }};
}

// Another field changed (the grade typed anew), the comment left as it was.
Insertion changingTheGrade() {
    return {"the grade changed", [](MultiLineBox* box) {
                QLineEdit* grade = qobject_cast<TransferHistoryForm*>(box->window())->gradeEdit;
                grade->setFocus();
                grade->selectAll();
                QTest::keyClicks(grade, QStringLiteral("4"));
            }};
}

}  // namespace

// The comment takes at most 200 characters as a box with a limit does: of what the user brings in
// (typing, a capital with Shift too, a paste, the input method's commit) only what fits comes in,
// at the cursor, each character whole; what the box held stays, the cursor stands after what came
// in, Ctrl+Z takes the insertion back and Ctrl+Y brings it again, and 更新 stores the comment as
// shown. A comment stored longer (by another program) is shown whole and stored whole.
TEST(TransferHistory, TheCommentTakesWhatFitsInto200CharactersAndKeepsWhatItHolds) {
    const QString comment195 = QString(190, QChar(u'A')) + QStringLiteral("TAIL!");
    const QString comment200 = QString(200, QChar(u'B'));
    const QString comment250 = QString(245, QChar(u'C')) + QStringLiteral("TAIL!");
    const QString yoshi = QStringLiteral("𠮷");  // one character, two UTF-16 units
    const auto a = [](int n) { return QString(n, QChar(u'あ')); };
    const struct {
        const char* what;
        QString before;
        int cursor;
        int selected;  // units selected from the cursor on
        Insertion insertion;
        QString after;
        int cursorAfter;
    } cases[] = {
        {"at the start of 195", comment195, 0, 0, typing("abcdefgh"), "abcde" + comment195, 5},
        {"in the middle of 195", comment195, 100, 0, typing("abcdefgh"), comment195.left(100) + "abcde" + comment195.mid(100), 105},
        {"at the end of 195", comment195, 195, 0, typing("abcdefgh"), comment195 + "abcde", 200},
        {"capitals with Shift at the end of 195", comment195, 195, 0, typing("ZAZAZAZ"), comment195 + "ZAZAZ", 200},
        {"into a full comment", comment200, 80, 0, typing("x"), comment200, 80},
        {"over a selection of a full comment", comment200, 80, 2, typing("xyz"), comment200.left(80) + "xy" + comment200.mid(82), 82},
        {"13 at the start of 195", comment195, 0, 0, pasting("XYZ0123456789"), "XYZ01" + comment195, 5},
        {"13 over 10 selected of a full comment", comment200, 50, 10, pasting("XYZ0123456789"),
         comment200.left(50) + "XYZ0123456" + comment200.mid(60), 60},
        {"300 into an empty comment", "", 0, 0, pasting(QString(300, QChar(u'a'))), QString(200, QChar(u'a')), 200},
        {"199 characters, then one of two units", "", 0, 0, pasting(a(199) + yoshi + "end"), a(199), 199},
        {"198 characters, then one of two units", "", 0, 0, pasting(a(198) + yoshi + "end"), a(198) + yoshi, 200},
        {"101 characters of two units each", "", 0, 0, pasting(yoshi.repeated(101)), yoshi.repeated(100), 200},
        {"one of two units where one unit is left, typed", a(199), 10, 0, typing(yoshi), a(199), 10},
        {"one of two units where one unit is left, pasted", a(198), 0, 0, pasting("x" + yoshi + "y"), "x" + a(198), 1},
        {"a commit past the limit", a(197), 197, 0, committing("かんじです", "漢字です"), a(197) + "漢字で", 200},
        {"a commit that fits", a(100), 50, 0, committing("かんじ", "漢字"), a(50) + "漢字" + a(50), 52},
        {"a commit into a full comment", comment200, 80, 0, committing("かんじ", "漢字"), comment200, 80},
        {"beside 250 stored by another program", comment250, 100, 0, changingTheGrade(), comment250, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.insertion.how) + " " + c.what);
        TransferFixture fx;
        sql::exec(fx.db, "UPDATE 異動テーブル SET コメント = ? WHERE 社員Code = ? AND 異動日 = '2000-04-01'",
                  {c.before, fixtures::kHistoryEmployee});
        TransferHistoryForm f(fx.employee);
        fixtures::showActive(f);
        ui::ScriptedHandler script;
        f.nextButton->click();  // 2000-04-01
        f.editButton->click();
        MultiLineBox* box = f.commentEdit;
        EXPECT_EQ(box->toPlainText(), c.before) << "as stored";
        box->setFocus();
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(c.cursor);
        cursor.setPosition(c.cursor + c.selected, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);

        c.insertion.make(box);
        EXPECT_EQ(box->toPlainText(), c.after);
        EXPECT_EQ(box->textCursor().position(), c.cursorAfter);
        EXPECT_FALSE(box->textCursor().hasSelection());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), c.before) << "Ctrl+Z";
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), c.after) << "Ctrl+Y";

        f.updateButton->click();
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
        EXPECT_TRUE(fx.rows()[1].endsWith("|" + c.after)) << fx.rows()[1].toStdString();
    }
}

// A drag from another program that came in over the comment or the date while the row was edited,
// the row then put back by キャンセル or stored by 更新 with the mouse button still held: the box,
// switched off, refuses the drag's next move and its drop, and shows what the form holds.
TEST(TransferHistory, ABoxSwitchedOffDuringADragRefusesItsDrop) {
    const struct {
        const char* box;
        const char* button;
        bool movedAfter;  // the drag moves on over the box before it is dropped
    } cases[] = {{"comment", "キャンセル", false}, {"comment", "キャンセル", true}, {"comment", "更新", false},
                 {"comment", "更新", true},       {"date", "キャンセル", false},    {"date", "キャンセル", true},
                 {"date", "更新", false},         {"date", "更新", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + ", " + c.button + (c.movedAfter ? ", moved after" : ""));
        TransferFixture fx;
        sql::exec(fx.db, "UPDATE 異動テーブル SET コメント = '定年後再雇用' WHERE 社員Code = ? AND 異動日 = '2000-04-01'",
                  {fixtures::kHistoryEmployee});
        TransferHistoryForm f(fx.employee);
        fixtures::showActive(f);
        ui::ScriptedHandler script;
        f.nextButton->click();  // 2000-04-01
        f.editButton->click();
        const bool comment = std::string(c.box) == "comment";
        QWidget* box = comment ? static_cast<QWidget*>(f.commentEdit) : f.transferDateEdit;
        const auto shown = [&] { return comment ? f.commentEdit->toPlainText() : f.transferDateEdit->text(); };
        const QString before = shown();
        ASSERT_EQ(before, comment ? "定年後再雇用" : "2000/4/1");
        const QPoint at(box->width() / 2, box->height() / 2);
        fixtures::TextDrag drag(comment ? "XYZ0123456789" : "2026/4/1");
        EXPECT_EQ(drag.enter(box, at), Qt::MoveAction) << "taken while the row is edited";

        (std::string(c.button) == "更新" ? f.updateButton : f.cancelButton)->click();
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
        ASSERT_FALSE(f.isEditing);
        ASSERT_FALSE(box->isEnabled());
        if (c.movedAfter) {
            EXPECT_EQ(drag.move(box, at), Qt::IgnoreAction) << "moved on";
        }
        EXPECT_EQ(drag.drop(box, at), Qt::IgnoreAction) << "dropped";
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(fx.rows()[1].section('|', -1), "定年後再雇用");
        EXPECT_TRUE(fx.rows()[1].startsWith("2000-04-01|")) << fx.rows()[1].toStdString();
    }
}

TEST(TransferHistory, ANewRowCarriesPayStepAndEvaluationOfTheSameGrade) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.addButton->click();
    fillValid(f, "2020/4/1");
    f.gradeEdit->setText("5");  // as in force before (2015-04-01: grade 5, 10, A)
    f.updateButton->click();
    f.addButton->click();
    fillValid(f, "2021/4/1");
    f.gradeEdit->setText("6");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    const QStringList rows = fx.rows();
    EXPECT_EQ(rows[3], "2020-04-01|3|1|1|2|2|1|1|5|10|A|∅");
    EXPECT_EQ(rows[4], "2021-04-01|3|1|1|2|2|1|1|6|∅|∅|∅");
}

TEST(TransferHistory, TheWageDecisionsRowsAreShownAndKeepTheirReason) {
    TransferFixture fx;
    fixtures::addTransfer(fx.db, {.code = fixtures::kHistoryEmployee, .date = "2018-04-01", .grade = "6", .reason = "20",
                                  .category = "1", .division = "2", .section = "3", .position = "3", .jobType = "2",
                                  .course = "1", .payStep = "3", .evaluation = "B"});
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    EXPECT_EQ(f.transferDateEdit->text(), "2018/4/1");
    EXPECT_EQ(f.choiceBoxes[Reason]->currentText(), "個人別賃金決定");
    f.editButton->click();
    f.commentEdit->setPlainText("確認済");
    f.updateButton->click();
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(" / ").toStdString();
    EXPECT_EQ(fx.rows()[3], "2018-04-01|20|1|2|3|3|2|1|6|3|B|確認済");
}

TEST(TransferHistory, DeleteAsksAndRemovesOneRowOnly) {
    TransferFixture fx;
    TransferHistoryForm f(fx.employee);
    fixtures::showActive(f);
    ui::ScriptedHandler script;
    f.nextButton->click();  // 2000-04-01; the other employee has a row on that date too
    script.answerNo();
    f.deleteButton->click();
    EXPECT_EQ(script.last().text, "異動日 2000/4/1 の異動履歴を削除しますか？");
    EXPECT_EQ(script.last().title, "削除の確認");
    EXPECT_EQ(fx.rows().size(), 3);
    script.answerYes();
    f.deleteButton->click();
    EXPECT_EQ(fx.rows(), (QStringList{"1990-04-01|1|1|1|1|1|1|1|1|1|B|新卒入社",
                                      "2015-04-01|3|1|2|3|3|2|1|5|10|A|営業部へ"}));
    EXPECT_EQ(fx.rows(fixtures::kOtherEmployee).size(), 1);
    EXPECT_EQ(f.statusLabel->text(), "Record: 2");
    EXPECT_EQ(f.transferDateEdit->text(), "1990/4/1");
    EXPECT_TRUE(script.unexpected().isEmpty());
}
