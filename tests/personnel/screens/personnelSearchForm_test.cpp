// The personnel search form driven headless: its boxes and their checks, the organisation
// lists, the search and its count, and the hand-on of the listed or the chosen employee in
// every mode of the personnel menus.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/personnelSearchForm.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/retirementForm.h"
#include "platform/dates.h"
#include "platform/desktop.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/spreadsheet.h"
#include "platform/screens/ui.h"
#include "../searchStaff.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

using personnel::PersonnelMode;

namespace {

// The recorded selection in the order of its IDs, read from the table and not from the form.
QStringList selection(const QSqlDatabase& db) { return fixtures::rowsOf(db, "SELECT 社員Code FROM 社員絞込 ORDER BY ID"); }

// A form of the mode whose search has listed the staff as of 2020-04-01.
struct Listed {
    // The members are built in this order and destroyed in reverse, so the form goes before the
    // database handle and the company it works on.
    fixtures::TempCompany company;
    QSqlDatabase db = company.db();
    std::unique_ptr<PersonnelSearchForm> form;
    explicit Listed(PersonnelMode mode) {
        staff::add(db);
        form = std::make_unique<PersonnelSearchForm>(mode);
        // A fixed date in place of today's, so the listed employees do not change with the day the
        // tests run.
        form->asOfEdit->setText("2020/4/1");
        form->search();
    }
    int currentRow() const { return form->candidateGrid->currentIndex().row(); }
    // Makes the row current as a selection in the grid would. Without this call the first row is
    // the chosen one after a search.
    void choose(int row) { form->candidateGrid->setCurrentIndex(form->candidateGrid->model()->index(row, 0)); }
};

}  // namespace

TEST(PersonnelSearchForm, OpensOnTodayWithTheAllButtonExceptForRetirement) {
    fixtures::TempCompany company;
    for (PersonnelMode mode : {PersonnelMode::EditSelected, PersonnelMode::EmployeeLedger, PersonnelMode::RetirementDueList,
                               PersonnelMode::EmployeesToExcel, PersonnelMode::FamilyReport, PersonnelMode::FamilyToExcel,
                               PersonnelMode::QualificationReport, PersonnelMode::QualificationsToExcel,
                               PersonnelMode::Retire}) {
        PersonnelSearchForm form(mode);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("検索条件"));
        EXPECT_EQ(form.asOfEdit->text(), dates::slash(QDate::currentDate()));
        // isVisibleTo asks whether the button would be seen if the form were shown, so the form
        // need not be opened. Retirement handles one person at a time and is the single mode
        // without this button.
        EXPECT_EQ(form.allListedButton->isVisibleTo(&form), mode != PersonnelMode::Retire) << int(mode);
        EXPECT_TRUE(form.countLabel->text().isEmpty());
    }
}

TEST(PersonnelSearchForm, ACodeIsPaddedAndLocksTheOtherConditions) {
    fixtures::TempCompany company;
    staff::add(company.db());
    PersonnelSearchForm form(PersonnelMode::EditSelected);
    // Two digits are padded to the six of an employee code: 12 becomes 000012. The sex is ticked
    // first, so that there is a condition to lock and later to clear.
    form.codeEdit->setText("12");
    form.femaleOption->setChecked(true);
    EXPECT_TRUE(form.checkCode());
    EXPECT_EQ(form.codeEdit->text(), QStringLiteral("000012"));
    for (QWidget* w : std::initializer_list<QWidget*>{form.readingEdit, form.asOfEdit, form.ageFromEdit, form.serviceToEdit,
                                                      form.unspecifiedSexOption, form.orgCombo(company::OrgMaster::Course)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(form.asOfEdit->palette().color(QPalette::Base), QColor(192, 192, 192));
    form.search();
    EXPECT_EQ(personnel::codesOf(form.candidates()), QStringList{"000012"});
    EXPECT_EQ(form.countLabel->text(), QStringLiteral("対象者数： 1 人"));
    // Clearing unlocks and empties the conditions, and the list; the date stays.
    form.asOfEdit->setText("2020/4/1");
    // The date was changed just before, because today's date left in the box could not be told
    // from one that clearing had put back.
    form.clearConditions();
    EXPECT_TRUE(form.readingEdit->isEnabled());
    EXPECT_EQ(form.asOfEdit->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_TRUE(form.codeEdit->text().isEmpty());
    EXPECT_FALSE(form.femaleOption->isChecked());
    EXPECT_EQ(form.countLabel->text(), QStringLiteral("対象者数："));
    EXPECT_EQ(form.asOfEdit->text(), QStringLiteral("2020/4/1"));
    EXPECT_TRUE(form.candidates().isEmpty());
}

TEST(PersonnelSearchForm, TheBoxChecks) {
    fixtures::TempCompany company;
    PersonnelSearchForm form(PersonnelMode::EmployeeLedger);
    ui::ScriptedHandler script;
    // One entry in the date box: what is typed, whether it is accepted, and what the box and the
    // messages hold afterwards. A refused entry stays as typed for correction, while an accepted
    // one is rewritten without leading zeros, 2000/04/01 as 2000/4/1.
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;    // the box afterwards
        const char* message;  // empty: none
    } cases[] = {
        {"", false, "", "未入力は許されません。"},
        {"2000/13/1", false, "2000/13/1", "日付の入力が正しくありません。"},
        {"abc", false, "abc", "日付の入力が正しくありません。"},
        {"2000/04/01", true, "2000/4/1", ""},
    };
    for (const Case& c : cases) {
        script.clear();
        form.asOfEdit->setText(c.typed);
        EXPECT_EQ(form.checkAsOfDate(), c.accepted) << c.typed;
        EXPECT_EQ(form.asOfEdit->text(), QString::fromUtf8(c.shown));
        // An empty message stands for none, so the expected list is then empty and not a list with
        // one empty text.
        EXPECT_EQ(script.texts(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{}) << c.typed;
        if (*c.message) {
            EXPECT_EQ(script.last().title, QStringLiteral("入力エラー"));
        }
    }
    // Ages and years of service lose their leading zeros.
    form.ageToEdit->setText("020");
    EXPECT_TRUE(form.checkRange(form.ageToEdit));
    EXPECT_EQ(form.ageToEdit->text(), QStringLiteral("20"));
}

TEST(PersonnelSearchForm, OrganisationListsFollowTheDateAndTheDivision) {
    fixtures::TempCompany company;
    staff::add(company.db());
    PersonnelSearchForm form(PersonnelMode::EmployeeLedger);
    ui::ScriptedHandler script;
    // The captions in the order of the list, read anew at each call, since offerMasterRows refills
    // the box.
    const auto items = [&](company::OrgMaster m) {
        QStringList out;
        QComboBox* c = form.orgCombo(m);
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    };
    // No division chosen: no section.
    form.offerMasterRows(company::OrgMaster::Section);
    EXPECT_EQ(items(company::OrgMaster::Section), QStringList{});
    EXPECT_EQ(script.texts(), QStringList{"条件に合致するデータはありません。"});
    form.orgCombo(company::OrgMaster::Division)->setCurrentIndex(1);  // 営業部
    // The date decides which sections exist: one at 2011/4/1, two a year later. Changing the date
    // box alone is not what the test relies on; it offers the rows again after each change.
    form.asOfEdit->setText("2011/4/1");
    form.offerMasterRows(company::OrgMaster::Section);
    EXPECT_EQ(items(company::OrgMaster::Section), QStringList{"営業一課"});
    form.asOfEdit->setText("2012/4/1");
    form.offerMasterRows(company::OrgMaster::Section);
    EXPECT_EQ(items(company::OrgMaster::Section), (QStringList{"営業一課", "営業二課"}));
    form.offerMasterRows(company::OrgMaster::Category);
    EXPECT_EQ(items(company::OrgMaster::Category), (QStringList{"正社員", "パート"}));
    // The chosen item stays when the new list holds it.
    EXPECT_EQ(form.orgCombo(company::OrgMaster::Division)->currentText(), QStringLiteral("営業部"));
    // Still the one message from the first, empty list; the offers that found rows were silent.
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST(PersonnelSearchForm, TheSearchCountsAndChoosesTheFirst) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();
    // The codes are multiples of 3, from 000003 to 000036, so the first listed code differs from
    // the row number and from the count.
    for (int i = 1; i <= 12; ++i)
        fixtures::addEmployee(db, {.code = QStringLiteral("%1").arg(i * 3, 6, 10, QLatin1Char('0'))});
    PersonnelSearchForm form(PersonnelMode::EmployeeLedger);
    ui::ScriptedHandler script;
    form.search();
    EXPECT_EQ(form.countLabel->text(), QStringLiteral("対象者数： 12 人"));
    EXPECT_EQ(form.candidateGrid->model()->rowCount(), 12);
    EXPECT_EQ(form.chosenCode(), QStringLiteral("000003"));
    EXPECT_EQ(form.handedCode(), QStringLiteral("000003"));
    EXPECT_TRUE(script.messages().empty());
    // Nothing found: told so, the count 0, the chosen employee kept.
    form.readingEdit->setText("ﾝ");
    form.search();
    EXPECT_EQ(script.texts(), QStringList{"該当する社員データはありません。"});
    EXPECT_EQ(script.last().title, QStringLiteral("検索結果"));
    EXPECT_EQ(form.countLabel->text(), QStringLiteral("対象者数： 0 人"));
    // The handed code outlives the empty result. The hand-on below must go by the list and not by
    // this remembered code, or it would process somebody who is no longer shown.
    EXPECT_EQ(form.handedCode(), QStringLiteral("000003"));
    // The hand-ons then find nobody.
    script.clear();
    form.handOnAll();
    EXPECT_EQ(script.texts(), QStringList{"処理する人を選択してください。"});
    EXPECT_EQ(script.last().title, QStringLiteral("選択エラー"));
}

TEST(PersonnelSearchForm, EachModeHandsTheListedOrTheChosenEmployeeOn) {
    // Takes the spreadsheet files of all cases and deletes them when the test ends.
    QTemporaryDir out;
    // One hand-on in one mode. The ending of shown decides what is compared below: .xlsx means a
    // saved file, Form a form's class, and anything else the title of a report preview. An empty
    // rows means that the employee codes are not compared.
    struct Case {
        PersonnelMode mode;
        bool all;
        const char* shown;  // the form shown, or the sheet file's name
        QStringList rows;   // the report's employee codes, or the record form's records
    } cases[] = {
        {PersonnelMode::EmployeeLedger, true, "社員台帳", {"000001", "000002", "000003", "000004", "000006", "000012", "000013"}},
        {PersonnelMode::EmployeeLedger, false, "社員台帳", {"000003"}},
        {PersonnelMode::RetirementDueList, true, "退職予定者一覧", {"000001", "000002", "000003", "000004", "000006", "000012", "000013"}},
        {PersonnelMode::FamilyReport, true, "家族情報一覧", {}},
        {PersonnelMode::QualificationReport, false, "資格・免許保有状況一覧", {}},
        {PersonnelMode::EditSelected, true, "EmployeeRecordForm", {"000001", "000002", "000003", "000004", "000006", "000012", "000013"}},
        {PersonnelMode::EditSelected, false, "EmployeeRecordForm", {"000003"}},
        {PersonnelMode::Retire, false, "RetirementForm", {}},
        {PersonnelMode::EmployeesToExcel, true, "社員データ.xlsx", {}},
        {PersonnelMode::FamilyToExcel, false, "家族データ.xlsx", {}},
        {PersonnelMode::QualificationsToExcel, true, "資格・免許データ.xlsx", {}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.shown) + (c.all ? " all" : " one");
        Listed listed(c.mode);
        // Row 2 is the third of the seven listed, 000003. It is not the row a search chooses, so
        // the checks can tell a kept choice from a reset one.
        listed.choose(2);  // 000003
        ui::ScriptedHandler script;
        QString title;
        QStringList rows;
        // The form exists only while it is shown, so everything needed from it is copied out here.
        // The source of the codes depends on the form: report texts, records or a label.
        script.onNextForm([&](QDialog& d) {
            title = d.windowTitle();
            if (auto* preview = dynamic_cast<report::PreviewDialog*>(&d)) rows = preview->document().texts("Text1");
            if (auto* record = dynamic_cast<EmployeeRecordForm*>(&d))
                for (int i = 0; i < record->records.recordCount(); ++i)
                    rows << record->records.value(i, QStringLiteral("社員Code")).toString();
            if (auto* retire = dynamic_cast<RetirementForm*>(&d)) rows = QStringList{retire->codeLabel->text()};
        });
        QString savedAs;
        // Stands in for the save dialog: it notes the suggested file name and answers with a path
        // in the temporary folder. The opener below reports success without starting a program.
        spreadsheet::setSaveDialog([&](const QString& suggested) {
            savedAs = QFileInfo(suggested).fileName();
            return std::optional<QString>(out.filePath(savedAs));
        });
        desktop::setOpener([](const QString&) { return true; });
        // Collects the database statements that ran while the hourglass was not set. It is held in
        // an optional so that the watching can be ended with reset right after the hand-on, before
        // the test's own queries run.
        std::optional<fixtures::StatementsWithoutTheHourglass> unwatched(std::in_place, listed.db);
        if (c.all) listed.form->handOnAll();
        else listed.form->handOnChosen();
        const QStringList withoutTheHourglass = unwatched->statements();
        unwatched.reset();
        // The hooks are global and the lambda refers to variables of this round, so they are taken
        // out before those variables go.
        spreadsheet::setSaveDialog(nullptr);
        desktop::setOpener(nullptr);

        EXPECT_TRUE(script.unexpected().isEmpty()) << what;
        const QString shown = QString::fromUtf8(c.shown);
        if (shown.endsWith(".xlsx")) {
            EXPECT_EQ(savedAs, shown) << what;
            EXPECT_TRUE(QFileInfo::exists(out.filePath(shown))) << what;
        } else if (shown.endsWith("Form")) {
            EXPECT_EQ(script.formsShown(), QStringList{shown}) << what;
        } else {
            EXPECT_EQ(title, shown) << what;
            // The hourglass over the whole program from the button until the preview's pages are
            // painted, the queries before the report's own wait included.
            EXPECT_EQ(script.pointerTrace(), (QStringList{"hourglass", "form report::PreviewDialog", "arrow"})) << what;
            // An empty list is expected. The first three entries are enough to tell and keep the
            // output of a failure short.
            EXPECT_EQ(withoutTheHourglass.mid(0, 3), QStringList{}) << what;
        }
        if (!c.rows.isEmpty()) {
            EXPECT_EQ(rows, c.rows) << what;
        }
        EXPECT_TRUE(script.messages().empty()) << what << script.texts().join(",").toStdString();
        // Every hand-on records the whole list, and the list is back on the chosen row.
        EXPECT_EQ(selection(listed.db).size(), 7) << what;
        EXPECT_EQ(listed.currentRow(), 2) << what;
        if (!c.all) {
            EXPECT_EQ(listed.form->handedCode(), QStringLiteral("000003")) << what;
        }
    }
}

TEST(PersonnelSearchForm, AFailingHandOnIsReportedAndLeavesTheSelectionAsItWas) {
    Listed listed(PersonnelMode::EmployeeLedger);
    // A selection from earlier work, which is not in the list, so that afterwards it can be seen
    // whether the old rows survived.
    sql::exec(listed.db, "INSERT INTO 社員絞込 (社員Code) VALUES ('000099')");
    // Makes a later step of the hand-on fail, after the search in Listed has already succeeded.
    sql::exec(listed.db, "CREATE TRIGGER fail BEFORE INSERT ON IdoChuusyutsuMax2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    ui::ScriptedHandler script;
    listed.form->handOnAll();
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(script.last().details.contains("injected"));
    EXPECT_TRUE(script.formsShown().isEmpty());
    // The earlier row alone: the failed hand-on neither removed it nor left any of the seven
    // listed codes behind.
    EXPECT_EQ(selection(listed.db), QStringList{"000099"});
}

TEST(PersonnelSearchForm, AnExportThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    Listed listed(PersonnelMode::EmployeesToExcel);
    QTemporaryDir out;
    // The folder "missing" does not exist, so the file cannot be created.
    const QString target = out.filePath("missing/社員データ.xlsx");
    spreadsheet::setSaveDialog([&](const QString&) { return std::optional<QString>(target); });
    desktop::setOpener([](const QString&) { return true; });
    ui::ScriptedHandler script;
    listed.form->handOnAll();
    // Taken out before the ASSERT, which would leave the test on failure and keep a hook that
    // refers to a local variable.
    spreadsheet::setSaveDialog(nullptr);
    desktop::setOpener(nullptr);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().title, QStringLiteral("保存エラー"));
    // Hidden entries are included, so a temporary file left over would be found as well as a
    // half-written sheet or a created folder.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST(PersonnelSearchForm, AnEmptyDateBoxMeansTodayAndAFailedSearchLeavesNobodyChosen) {
    Listed listed(PersonnelMode::EmployeeLedger);
    ui::ScriptedHandler script;
    // The date box emptied and left through a button that checks nothing: the hand-on takes
    // today's date, writes it back and builds the snapshot as of it.
    listed.form->asOfEdit->clear();
    QStringList heading;
    script.onNextForm([&](QDialog& d) {
        // Collected in a list, so that the comparison below also shows that exactly one preview
        // was opened.
        heading << static_cast<report::PreviewDialog&>(d).document().pages[0].text("Label15")->text;
    });
    listed.form->handOnAll();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(listed.form->asOfEdit->text(), dates::slash(today));
    EXPECT_EQ(heading, QStringList{QStringLiteral("基準日：%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day())});
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(",").toStdString();

    // A search that fails (an employee without a birth date stops the age build) is reported,
    // and its list is gone: the hand-ons find nobody.
    sql::exec(listed.db, "UPDATE 履歴書テーブル SET 生年月日 = NULL WHERE 社員Code = '000002'");
    listed.form->readingEdit->setText("ﾔ");
    listed.form->search();
    ASSERT_EQ(script.messages().size(), 1u);
    // The report names the employee who stopped the search, so the user knows which record to
    // complete.
    EXPECT_TRUE(script.last().text.contains("000002"));
    EXPECT_TRUE(listed.form->candidates().isEmpty());
    EXPECT_EQ(listed.form->candidateGrid->model()->rowCount(), 0);
    script.clear();
    listed.form->handOnChosen();
    EXPECT_EQ(script.texts(), QStringList{"処理する人を選択してください。"});
}

TEST(PersonnelSearchForm, ADateBoxLeftEmptyThroughHelpOrCancelIsTodayAtTheNextButton) {
    // The button through which the empty box is left and the one pressed next. They are kept as
    // pointers to members because each case builds its own form.
    const struct Case {
        QToolButton* PersonnelSearchForm::*through;
        QToolButton* PersonnelSearchForm::*next;
    } cases[] = {{&PersonnelSearchForm::helpButton, &PersonnelSearchForm::searchButton},
                 {&PersonnelSearchForm::clearButton, &PersonnelSearchForm::searchButton},
                 {&PersonnelSearchForm::helpButton, &PersonnelSearchForm::allListedButton},
                 {&PersonnelSearchForm::helpButton, &PersonnelSearchForm::oneEmployeeButton}};
    for (const Case& c : cases) {
        Listed listed(PersonnelMode::EmployeeLedger);
        ui::ScriptedHandler script;
        PersonnelSearchForm& form = *listed.form;
        // Leaving a box means something only in an active window with the focus in it, so the form
        // is shown and activated and the pending events are processed before the box is emptied.
        form.show();
        QApplication::setActiveWindow(&form);
        form.asOfEdit->setFocus();
        QApplication::processEvents();
        form.asOfEdit->clear();
        // Sends the press and release of a real mouse click. A plain click() would skip the mouse
        // events, and with them the way a user leaves the box.
        QTest::mouseClick(form.*c.through, Qt::LeftButton);
        script.clear();  // the help file this test has none of
        QTest::mouseClick(form.*c.next, Qt::LeftButton);
        const std::string what = (form.*c.through)->objectName().toStdString() + " " + (form.*c.next)->objectName().toStdString();
        // The refusal must not come up at the second button either, which takes the empty box as
        // today and writes the date back.
        EXPECT_FALSE(script.texts().contains("未入力は許されません。")) << what;
        EXPECT_EQ(form.asOfEdit->text(), dates::slash(QDate::currentDate())) << what;
    }
    // Left by the user with Tab, the empty box is still refused.
    Listed listed(PersonnelMode::EmployeeLedger);
    ui::ScriptedHandler script;
    listed.form->show();
    QApplication::setActiveWindow(listed.form.get());
    listed.form->asOfEdit->setFocus();
    QApplication::processEvents();
    listed.form->asOfEdit->clear();
    // Tab moves the focus on without a button, so nothing excuses the empty box and the usual
    // check refuses it.
    QTest::keyClick(listed.form->asOfEdit, Qt::Key_Tab);
    EXPECT_EQ(script.texts(), QStringList{"未入力は許されません。"});
}
