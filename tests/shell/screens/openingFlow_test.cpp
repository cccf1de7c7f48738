// Whole flows of the File menu that run through the company forms into the main menu.
#include "company/companyState.h"
#include "company/screens/companySelectionForm.h"
#include "fixtures/company.h"
#include "fixtures/screens/screenState.h"
#include "fixtures/screens/widgets.h"
#include "platform/db.h"
#include "platform/files.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "sampleCompany.h"
#include "shell/screens/shellActions.h"
#include "wage/intake/wageState.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs File menu flows from end to end with no user: a scripted handler is told beforehand how to
// answer questions and what to do in each form, and then the flow is started with one call. The
// callbacks run while their form is up, so they copy what it shows into locals that are checked
// once the call has returned. The company, main window and wage work states are shared by the
// whole process, so the tests that open the sample company reset them at both ends.
TEST(SampleCompany, OpensThroughTheCompanySelectionAndShowsItsNameInTheMainMenu) {
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    fixtures::resetState();
    shell::registerScreens();
    // Puts the prompt back as the name, so that a name left by an earlier test cannot satisfy the
    // check of panel1.
    mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
    sample::createSampleCompany(company::dataFolder());

    ui::ScriptedHandler script;
    // Queued before the form opens, because the click on the choose button raises a question while
    // the flow is still running.
    script.answerYes();
    script.onNextForm([](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        // An ASSERT in here leaves only the callback; the test goes on, and the checks after the
        // flow fail as well.
        ASSERT_EQ(form.companyList->count(), 1);
        form.companyList->setCurrentRow(0);
        form.chooseButton->click();
    });
    QString panel1;
    // The second callback meets the second form, the main menu. Reading the name there shows that
    // it is set by the time the menu opens, not just at the end.
    script.onNextForm([&](QDialog&) { panel1 = mainWindow::companyName(); });
    fixtures::showForm<CompanySelectionForm>();

    EXPECT_EQ(panel1, QStringLiteral("株式会社サンプル商事"));
    EXPECT_EQ(mainWindow::folderName(), QStringLiteral("Sample"));
    EXPECT_TRUE(company::isOpen());
    // The count shows that the connection reads the sample's own data and not an empty company.
    EXPECT_EQ(sql::scalar(company::connection(), QStringLiteral("SELECT count(*) FROM 履歴書テーブル")).toInt(), 30);
    EXPECT_EQ(script.formsShown(), (QStringList{"CompanySelectionForm", "MainMenuForm"}));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'\n').toStdString();
    // Closed before dir goes out of scope, which deletes the folder the company lies in.
    company::close();
    fixtures::resetState();
}

// Answers every question as Enter does: with its default button.
class EnterAnswers : public ui::ScriptedHandler {
public:
    // Queues the box's own default button just before the base class looks for an answer. An Ok
    // box offers no choice, so nothing is queued for it.
    ui::Answer showMessage(const ui::Message& m) override {
        if (m.buttons != ui::Buttons::Ok) answer(m.defaultButton);
        return ScriptedHandler::showMessage(m);
    }
};

// From the keyboard alone: the company list has the focus as the selection opens, Down chooses
// its first company, Enter presses 指定 and Enter answers its question.
TEST(SampleCompany, OpensFromTheKeyboardWithDownEnterEnter) {
    QTemporaryDir dir;
    files::setProgramFolder(dir.path());
    fixtures::resetState();
    shell::registerScreens();
    mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
    sample::createSampleCompany(company::dataFolder());

    EnterAnswers script;
    QString first;
    script.onNextForm([&](QDialog& d) {
        auto& form = dynamic_cast<CompanySelectionForm&>(d);
        ASSERT_GT(form.companyList->count(), 0);
        // Taken from the list, so the question and the folder name are later checked against what
        // the user saw.
        first = form.companyList->item(0)->text();
        EXPECT_EQ(QApplication::focusWidget(), form.companyList);
        EXPECT_TRUE(form.companyList->selectedItems().isEmpty()) << "a company chosen before the user chose one";
        fixtures::pressKey(form, Qt::Key_Down);
        // Guards front() below, which must not be called on an empty list.
        ASSERT_EQ(form.companyList->selectedItems().size(), 1);
        EXPECT_EQ(form.companyList->selectedItems().front()->text(), first);
        fixtures::pressKey(form, Qt::Key_Return);
    });
    QString panel1;
    script.onNextForm([&](QDialog&) { panel1 = mainWindow::companyName(); });
    fixtures::showForm<CompanySelectionForm>();

    // With the folder Sample the question reads 『Sample』を指定します。; the one-element list also rules
    // out any further message.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("『%1』を指定します。").arg(first)});
    EXPECT_EQ(mainWindow::folderName(), first);
    EXPECT_EQ(panel1, QStringLiteral("株式会社サンプル商事"));
    EXPECT_TRUE(company::isOpen());
    EXPECT_EQ(script.formsShown(), (QStringList{"CompanySelectionForm", "MainMenuForm"}));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'\n').toStdString();
    company::close();
    fixtures::resetState();
}

TEST(ShellActions, PasswordItemExplainsFolderPermissions) {
    ui::ScriptedHandler script;
    shell::passwordSettings();
    // Exactly one message must have come before last() is read.
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, QStringLiteral("ﾊﾟｽﾜｰﾄﾞの設定"));
    EXPECT_TRUE(script.last().text.contains(QStringLiteral("アクセス権")));
}

TEST(ShellActions, TheAdditionAndChangeWorkLeadsToTheDesignMenu) {
    fixtures::TempCompany company;
    shell::registerScreens();
    wage::work().mode = wage::WorkMode::AddChange;
    wage::work().referenceDate = QDate(2019, 4, 1);
    ui::ScriptedHandler script;
    QString shown;
    // The dialog is read only while it is up; just its name is kept.
    script.onNextForm([&](QDialog& d) { shown = d.objectName(); });
    navigation::open(navigation::Screen::AddChangeMenu, nullptr);
    EXPECT_EQ(shown, QStringLiteral("frmMenuCSekkeitsuika"));
    // The menu gave the date its settings.
    EXPECT_EQ(sql::scalar(company.db(), QStringLiteral("SELECT count(*) FROM C2014Tani")).toInt(), 1);
}

TEST(ShellActions, TheWageSideEmployeeSearchLeadsToThePerPersonWageScreen) {
    fixtures::TempCompany company;
    shell::registerScreens();
    // The employee code here must match the one handed to navigation::open below, and the one the
    // label is expected to show.
    sql::exec(company.db(), QStringLiteral("INSERT INTO IdoChuusyutsuMax2 (社員Code, 年齢, 勤続年数, 等級, 号俸)"
                                           " VALUES ('000001', 35, 10, '3', '12')"));
    wage::work().referenceDate = QDate(2019, 4, 1);
    ui::ScriptedHandler script;
    QString shown, code;
    script.onNextForm([&](QDialog& d) {
        shown = d.objectName();
        code = d.findChild<QLabel*>(QStringLiteral("lblCode"))->text();
    });
    navigation::open(navigation::Screen::PerPersonWage, nullptr, QStringLiteral("000001"));
    EXPECT_EQ(shown, QStringLiteral("frmCSKKojinbetsu"));
    EXPECT_EQ(code, QStringLiteral("000001"));
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
}

}  // namespace
