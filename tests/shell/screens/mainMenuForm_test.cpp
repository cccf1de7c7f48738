/*
 * Drives the main menu and the forms and reports reached from it against a temporary company
 * database, checking what they show, store and open. Nearly all tests build the TempCompany first,
 * because the forms read its tables, and a ScriptedHandler that answers questions and records
 * messages and opened forms in place of a user. A callback for the next form is registered before
 * the click or navigation call that opens it. The main window's captions and the current work mode
 * are state shared across the process, so tests set the values they depend on before building a
 * form.
 */
#include "company/screens/companyInfoForm.h"
#include "shell/screens/mainMenuForm.h"
#include "masters/screens/masterMenuForm.h"
#include "personnel/screens/personnelMenu.h"
#include "wage/intake/screens/wageMenu.h"
#include "fixtures/company.h"
#include "platform/db.h"
#include "platform/report.h"
#include "platform/screens/ui.h"
#include "wage/intake/registeredDateLists.h"
#include "wage/intake/wageState.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"
#include "shell/screens/shellActions.h"
#include "wage/tables/screens/gradeTableForm.h"
#include "wage/tables/screens/wageTableCatalogueForm.h"
#include "fixtures/rows.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Changes each row of the table, which needs no key as long as the company table holds a single
// row. With no row the update does nothing.
void setCompanyName(const QSqlDatabase& db, const QVariant& name) {
    sql::exec(db, QStringLiteral("UPDATE 会社テーブル SET 会社名 = ?"), {name});
}
}  // namespace

// The name is resolved when the menu is constructed, so each case stores its value first and then
// builds a new menu.
TEST(MainMenuForm, ShowsTheCompanyNameOrTheFolderNameAndFreesTheMenuButtonOnClose) {
    fixtures::TempCompany company;
    mainWindow::setFolderName(company.folderName());
    ui::ScriptedHandler script;
    // An empty name and a null one are separate cases, since a column can hold either; both must
    // fall back to the folder name.
    const struct {
        QVariant stored;
        QString shown;
    } cases[] = {
        {QStringLiteral("株式会社サンプル"), QStringLiteral("株式会社サンプル")},
        {QString(), company.folderName()},
        {QVariant(QMetaType(QMetaType::QString)), company.folderName()},
    };
    for (const auto& c : cases) {
        setCompanyName(company.db(), c.stored);
        // The button is enabled and the mode set to AddChange beforehand, so that the checks below
        // can only pass if the constructor itself disables the button and resets the mode to None.
        mainWindow::setMenuButtonEnabled(true);
        wage::work().mode = wage::WorkMode::AddChange;
        {
            // The inner block ends this menu before the next case starts. The button is checked
            // while the menu object still exists, so it is the click on exit that frees it, not
            // the destructor.
            MainMenuForm menu;
            EXPECT_FALSE(mainWindow::menuButtonEnabled());
            EXPECT_EQ(mainWindow::companyName(), c.shown);
            EXPECT_EQ(wage::work().mode, wage::WorkMode::None);
            menu.exitButton->click();
            EXPECT_TRUE(mainWindow::menuButtonEnabled());
        }
    }
    // No company row at all: the folder name.
    sql::exec(company.db(), QStringLiteral("DELETE FROM 会社テーブル"));
    MainMenuForm menu;
    EXPECT_EQ(mainWindow::companyName(), company.folderName());
    // Covers the passes of the loop as well: falling back to the folder name is silent.
    EXPECT_TRUE(script.messages().empty());
}

TEST(IntakeDateList, PrintsTheRegistryInDateOrderWithTheModesColumns) {
    fixtures::TempCompany company;
    const QString insert = QStringLiteral(
        "INSERT INTO Cデータ取込年月日設計 (基準日, 年齢算出年月日, 勤続年数算出年月日, 家族年齢算出年月日, 設計の内容) "
        "VALUES (?, ?, ?, ?, ?)");
    // The later date is inserted first, so a list that merely kept insertion order would fail the
    // column checks below.
    sql::exec(company.db(), insert,
              {QStringLiteral("2019-04-01"), QStringLiteral("2019-04-01"), QStringLiteral("2019-03-31"),
               QStringLiteral("2019-04-01"), QStringLiteral("追加変更")});
    sql::exec(company.db(), insert,
              {QStringLiteral("2018-12-10"), QStringLiteral("2018-12-10"), QStringLiteral("2018-12-10"),
               QStringLiteral("2018-12-10"), QStringLiteral("賃金設計")});
    // The mode picks the title and the columns, not the rows: the row whose content is 追加変更 is
    // listed in the design list too.
    const report::Document doc = report::layout(wage::intake::registeredDatesList(company.db(), wage::WorkMode::Design, QStringLiteral("株式会社サンプル")));
    // Stops here on a wrong page count, because the next line indexes the first page.
    ASSERT_EQ(doc.pages.size(), 1u);
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(page.text(QStringLiteral("Label4"))->text, QStringLiteral("《賃金設計》人事データ取込年月日"));
    EXPECT_EQ(page.text(QStringLiteral("Label6"))->text, QStringLiteral("株式会社サンプル"));
    EXPECT_EQ(page.text(QStringLiteral("Label8"))->text, QStringLiteral("設計の内容"));
    EXPECT_EQ(page.text(QStringLiteral("Label5"))->text, QStringLiteral("- 1 -"));
    QStringList firstColumn, fifthColumn;
    // The detail controls occur once for each registry row, so their texts are gathered in drawing
    // order instead of being looked up by name, which yields a single run.
    for (const report::TextRun& t : page.texts) {
        if (t.control == QLatin1String("Text1")) firstColumn << t.text;
        if (t.control == QLatin1String("Text5")) fifthColumn << t.text;
    }
    // Dates are printed without leading zeros: the stored 2019-04-01 appears as 2019年4月1日.
    EXPECT_EQ(firstColumn, (QStringList{"2018年12月10日", "2019年4月1日"}));
    EXPECT_EQ(fifthColumn, (QStringList{"賃金設計", "追加変更"}));

    // The diagnosis list: three date columns, the rules end with the third.
    const report::Document diag = report::layout(wage::intake::registeredDatesList(company.db(), wage::WorkMode::Diagnosis, QStringLiteral("株式会社サンプル")));
    const report::Page& p0 = diag.pages[0];
    // A column the mode does not have is left out of the page altogether, heading included, so the
    // lookup gives a null pointer rather than an empty text.
    EXPECT_EQ(p0.text(QStringLiteral("Label7")), nullptr);
    EXPECT_EQ(p0.text(QStringLiteral("Label8")), nullptr);
    EXPECT_EQ(p0.text(QStringLiteral("Label1"))->text, QStringLiteral("基準日"));
    for (const report::LineRun& l : p0.lines) EXPECT_EQ(l.to.x() - l.from.x(), 5880);
}

// Walks the boxes through accepted and refused texts, then stores twice with different answers.
// The stored name starts out empty, which makes it visible whether the refused store wrote
// something.
TEST(CompanyInfoForm, ChecksEachBoxAtItsLimitAndStoresOnlyOnYes) {
    fixtures::TempCompany company;
    setCompanyName(company.db(), QString());
    mainWindow::setCompanyName(company.folderName());
    ui::ScriptedHandler script;
    CompanyInfoForm form;
    // A company without a stored name proposes the folder name.
    EXPECT_EQ(form.fieldEdits[company::CompanyName]->text(), company.folderName());

    // Lengths count a full-width character as two. Fifteen 株 make 30 and just fit the company
    // name; one more half-width x makes 31 and is refused. Likewise six 部 fill the 12 of a free
    // master title and seven make 14. Quotes are refused whatever the length.
    const struct {
        int box;
        QString text;
        QString message;  // empty: accepted
    } cases[] = {
        {company::CompanyName, QString(), QStringLiteral("未入力は許されません。 ･･･会社名")},
        {company::CompanyName, QString(15, QChar(u'株')), {}},
        {company::CompanyName, QString(15, QChar(u'株')) + QLatin1Char('x'), QStringLiteral("項目の長さ(31)が制限(30)を越えています。 ･･･会社名")},
        {company::PostalCode, QStringLiteral("123-4567"), {}},
        {company::PostalCode, QStringLiteral("123-45678"), QStringLiteral("項目の長さ(9)が制限(8)を越えています。 ･･･郵便番号")},
        {company::Address1, QString(40, QLatin1Char('a')), {}},
        {company::Address1, QString(41, QLatin1Char('a')), QStringLiteral("項目の長さ(41)が制限(40)を越えています。 ･･･所在地１")},
        {company::Address2, QString(20, QChar(u'町')), {}},
        {company::Tel, QStringLiteral("03-1234-56789"), {}},
        {company::Fax, QStringLiteral("03-1234-567890"), QStringLiteral("項目の長さ(14)が制限(13)を越えています。 ･･･fax")},
        {company::Representative, QStringLiteral("山田'太郎"), QStringLiteral("項目中に ' を含むことはできません。 ･･･代表者名")},
        {company::FreeMaster2Title, QString(6, QChar(u'部')), {}},
        {company::FreeMaster2Title, QString(7, QChar(u'部')), QStringLiteral("項目の長さ(14)が制限(12)を越えています。 ･･･自由ﾏｽﾀ2")},
        {company::FreeMaster3Title, QStringLiteral("a\"b"), QStringLiteral("項目中に \" を含むことはできません。 ･･･自由ﾏｽﾀ3")},
    };
    for (const auto& c : cases) {
        // Messages of the previous case are dropped, so the comparison below sees only what this
        // box reported.
        script.clear();
        form.fieldEdits[c.box]->setText(c.text);
        const bool ok = form.checkFieldOnLeave(c.box);
        EXPECT_EQ(ok, c.message.isEmpty()) << c.box << " " << c.text.toStdString();
        // An accepted text must produce no message at all, and a refused one exactly one.
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    // Every box gets an acceptable text before storing. The comparison relies on the free master
    // titles coming last in the field order: from FreeMaster1Title on, the boxes get the unused
    // word, the ones before it a plain x.
    for (int i = 0; i < company::kCompanyFieldCount; ++i)
        form.fieldEdits[i]->setText(i < company::FreeMaster1Title ? QStringLiteral("x") : QStringLiteral("未設定"));
    form.fieldEdits[company::CompanyName]->setText(QStringLiteral("株式会社テスト"));
    script.clear();
    script.answerNo();
    form.storeCompanyInfo();
    EXPECT_EQ(script.messages().at(0).text, QStringLiteral("内容を変更します。\nよろしいですか。"));
    // After the answer no, the row still has the empty name written at the start of the test.
    EXPECT_EQ(sql::scalar(company.db(), QStringLiteral("SELECT 会社名 FROM 会社テーブル")).toString(), QString());
    script.answerYes();
    form.storeCompanyInfo();
    EXPECT_EQ(sql::scalar(company.db(), QStringLiteral("SELECT 会社名 FROM 会社テーブル")).toString(),
              QStringLiteral("株式会社テスト"));
    // A successful store also renames the company in the main window, so the caption does not wait
    // for the next main menu, and it closes the form as accepted.
    EXPECT_EQ(mainWindow::companyName(), QStringLiteral("株式会社テスト"));
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The postal code, tel and fax as the input method makes them in hiragana mode are taken
// half-width, within their limits; the input method is off in those boxes.
TEST(CompanyInfoForm, PostalCodeTelAndFaxTakeTheInputMethodsFormsHalfWidth) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    CompanyInfoForm form;
    // The rows use different dash characters: the full-width hyphen, the long vowel mark, and two
    // further dashes mixed in the fax number. Each must become a plain hyphen. Left full-width,
    // the postal code's eight characters would count 16 against a limit of 8.
    const struct {
        int box;
        const char* typed;
        const char* taken;
    } cases[] = {
        {company::PostalCode, "１５４－０００１", "154-0001"},
        {company::Tel, "０９０ー１２３４ー５６７８", "090-1234-5678"},
        {company::Fax, "０３‐１２３４−５６７８", "03-1234-5678"},
    };
    for (const auto& c : cases) {
        QLineEdit* box = form.fieldEdits[c.box];
        // This is the query Qt itself sends to a widget to learn whether it accepts an input
        // method; false keeps the input method off in the box.
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(box, &query);
        EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()) << c.taken;
        // Selecting the present content makes the commit replace it instead of adding to it.
        box->selectAll();
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8(c.typed));
        // The commit is delivered straight to the box, so the conversion is tested even though the
        // box reports the input method as off.
        QApplication::sendEvent(box, &committed);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.taken));
        script.clear();
        EXPECT_TRUE(form.checkFieldOnLeave(c.box));
        EXPECT_EQ(script.texts(), QStringList());
    }
}

// Whether a title may be 未設定 depends on the rows of its master table. Master 2 is given one row
// here and so counts as in use, while master 3 stays empty.
TEST(CompanyInfoForm, FreeMasterTitlesFollowTheirUse) {
    fixtures::TempCompany company;
    sql::exec(company.db(), QStringLiteral("INSERT INTO 自由マスタ2 (Code, 自由2) VALUES ('1', '営業')"));
    ui::ScriptedHandler script;
    CompanyInfoForm form;
    const QString inUse = QStringLiteral("使用中のデータがあるため未設定は許されません。");
    // Clearing the title of a master in use, or typing the unused word over it, is refused.
    for (const QString& text : {QString(), QStringLiteral("未設定")}) {
        script.clear();
        form.fieldEdits[company::FreeMaster2Title]->setText(text);
        EXPECT_FALSE(form.checkFieldOnLeave(company::FreeMaster2Title));
        EXPECT_EQ(script.texts(), QStringList{inUse});
        EXPECT_EQ(script.last().title, QStringLiteral("入力エラー"));
    }
    // Clearing the title of an empty master turns it into the unused word and keeps the focus.
    script.clear();
    form.fieldEdits[company::FreeMaster3Title]->setText(QString());
    // The same check gives two results in a row: the first call finds the box empty, fills in the
    // unused word and returns false without a message; the second finds that word and accepts it.
    EXPECT_FALSE(form.checkFieldOnLeave(company::FreeMaster3Title));
    EXPECT_EQ(form.fieldEdits[company::FreeMaster3Title]->text(), QStringLiteral("未設定"));
    EXPECT_TRUE(form.checkFieldOnLeave(company::FreeMaster3Title));
    EXPECT_TRUE(script.messages().empty());
    // Cancel leaves the row as it was.
    form.fieldEdits[company::CompanyName]->setText(QStringLiteral("変更"));
    form.cancelButton->click();
    // The titles edited above were never stored, and neither is the name typed just before the
    // cancel.
    EXPECT_EQ(sql::scalar(company.db(), QStringLiteral("SELECT 自由マスタ4 FROM 会社テーブル")).toString(),
              QStringLiteral("未設定"));
    EXPECT_NE(sql::scalar(company.db(), QStringLiteral("SELECT 会社名 FROM 会社テーブル")).toString(),
              QStringLiteral("変更"));
}

// The callback returns from the wage menu at once, and the recorded class name proves that the
// cast in it was made on the right form.
TEST(MainMenuForm, TheWageButtonOpensTheWageMenu) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    MainMenuForm main;
    script.onNextForm([](QDialog& wageMenu) { static_cast<WageMenu&>(wageMenu).returnButton->click(); });
    main.wageButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{"WageMenu"});
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

// Same path as for the wage button, with the personnel menu left by its back button.
TEST(MainMenuForm, ThePersonnelButtonOpensThePersonnelMenu) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    MainMenuForm main;
    script.onNextForm([](QDialog& menu) { static_cast<PersonnelMenu&>(menu).backButton->click(); });
    main.personnelButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{"PersonnelMenu"});
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

// The form is recorded under its qualified class name, namespace included, unlike the menus
// outside a namespace.
TEST(MainMenuForm, TheMastersButtonOpensTheMasterMenu) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    MainMenuForm main;
    script.onNextForm([](QDialog& menu) { static_cast<masters::MasterMenuForm&>(menu).backButton->click(); });
    main.mastersButton->click();
    EXPECT_EQ(script.formsShown(), QStringList{"masters::MasterMenuForm"});
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}

// The catalogue deletes when the main menu opens it; in the design work (the addition-and-change
// menu's button) it only shows and prints.
TEST(MainMenuForm, TheCatalogueDeletesOnlyOutsideTheDesignWork) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    // The screens are registered before navigation::open is used, since that call names its target
    // only by an enum value.
    shell::registerScreens();
    std::vector<bool> deletes;
    // Notes the state of the delete button while the catalogue is open, in opening order, so both
    // openings can be compared at the end.
    const auto record = [&](QDialog& d) {
        deletes.push_back(static_cast<wage::tables::WageTableCatalogueForm&>(d).deleteButton->isEnabled());
    };
    wage::work().mode = wage::WorkMode::AddChange;
    script.onNextForm(record);
    navigation::open(navigation::Screen::WageTableCatalogue, nullptr);
    MainMenuForm main;
    // The mode is set again because constructing the main menu reset it to None. The catalogue
    // opened by the button must allow deleting even though the mode says design work at the click.
    wage::work().mode = wage::WorkMode::AddChange;
    script.onNextForm(record);
    main.wageTablesButton->click();
    EXPECT_EQ(deletes, (std::vector<bool>{false, true}));
    EXPECT_EQ(script.formsShown(), (QStringList{"wage::tables::WageTableCatalogueForm", "wage::tables::WageTableCatalogueForm"}));
}

// The design menu's grade-table choice prints the chosen table at the work's reference date.
TEST(MainMenuForm, TheDesignMenusGradeTableOpensAtTheReferenceDate) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    shell::registerScreens();
    fixtures::insert(company.db(), "C基本給等級別1設計テーブル1",
                     {{"基本給名称", "02"}, {"基準日", "2020-04-01"}, {"最低等級", 2}, {"最高等級", 6}});
    wage::work().referenceDate = QDate(2020, 4, 1);
    QString range;
    // The caption is copied out while the form is open, because the form is not available to the
    // test after navigation::open returns.
    script.onNextForm([&](QDialog& d) { range = static_cast<wage::tables::GradeTableForm&>(d).rangeButtons[0]->text(); });
    navigation::open(navigation::Screen::GradeTablePrint, nullptr,
                     QVariant::fromValue(wage::PayTableChoice{"02", "職能給", wage::GradeTableType::PayStepsNoEvaluation}));
    EXPECT_EQ(range, "等級　2～6");
    EXPECT_TRUE(script.messages().empty());
}
