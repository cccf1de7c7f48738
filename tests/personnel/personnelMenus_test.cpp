/*
 * Clicks the buttons of the personnel menus and checks what each click leaves behind: the mode in
 * the global personnel::gPersonnelMode, the forms shown, the messages and the help topics opened.
 * A ui::ScriptedHandler stands in for the user; it records forms and messages and runs a callback
 * on the next form. A callback therefore has to be registered before the click that opens its
 * form. The mode outlives a click, so the order of the clicks matters.
 */
#include "fixtures/company.h"
#include "fixtures/employeeRecords.h"
#include "personnel/frmJinjiCheck.h"
#include "personnel/frmMenuJinji.h"
#include "personnel/frmMenuJinjiSub.h"
#include "personnel/frmMenuJinjiTaisyoku.h"
#include "personnel/frmRireki.h"
#include "personnel/personnelState.h"
#include "platform/help.h"
#include "platform/ui.h"

#include <QToolButton>
#include <gtest/gtest.h>

using personnel::PersonnelMode;

TEST(PersonnelMenus, EachButtonSetsItsModeAndOpensItsForm) {
    fixtures::TempCompany company;
    frmMenuJinjiSub sub;
    frmMenuJinjiTaisyoku retire;
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("人事情報登録メニュー"));
    EXPECT_EQ(retire.windowTitle(), QStringLiteral("退職処理メニュー"));
    // A row of expectations for one click. In form, "search" and "retirees" stand for the message
    // shown in place of the search, and an empty text for a button that opens nothing.
    struct Case {
        QToolButton* button;
        PersonnelMode mode;  // the mode after the click
        const char* form;    // the form it opens
    } cases[] = {
        {sub.Command2, PersonnelMode::EditSelected, "search"},
        {sub.Command4, PersonnelMode::EmployeeLedger, "search"},
        {sub.Command1, PersonnelMode::EditAll, "frmRireki"},
        {sub.Command5, PersonnelMode::EmployeesToExcel, "search"},
        {sub.Command6, PersonnelMode::FamilyReport, "search"},
        {sub.Command7, PersonnelMode::FamilyToExcel, "search"},
        {sub.Command8, PersonnelMode::QualificationReport, "search"},
        {sub.Command9, PersonnelMode::QualificationsToExcel, "search"},
        {retire.Command1, PersonnelMode::RetirementDueList, "search"},
        {retire.Command2, PersonnelMode::Retire, "search"},
        {retire.Command3, PersonnelMode::RetiredList, "retirees"},
        {retire.Command5, PersonnelMode::Reinstate, "retirees"},
        {sub.Command3, PersonnelMode::Reinstate, ""},  // return buttons change nothing
        {retire.Command4, PersonnelMode::Reinstate, ""},
    };
    // The order of the table counts: the two return buttons come last and expect Reinstate, the
    // mode left by the row before them, which shows that they do not touch it.
    for (const Case& c : cases) {
        // A new handler for each click, so that its counts of messages and forms start at zero.
        ui::ScriptedHandler script;
        c.button->click();
        EXPECT_EQ(personnel::gPersonnelMode, c.mode) << c.button->text().toStdString();
        const QString form = QString::fromUtf8(c.form);
        if (form == QLatin1String("frmRireki")) {
            EXPECT_EQ(script.formsShown(), QStringList{"frmRireki"});
        } else if (!form.isEmpty()) {
            // The searches come later: the user is told so.
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_TRUE(script.last().text.contains(form == QLatin1String("search") ? QStringLiteral("人事情報の検索")
                                                                                     : QStringLiteral("退職者検索")));
        } else {
            EXPECT_TRUE(script.messages().empty());
        }
    }
}

TEST(PersonnelMenus, ThePersonnelMenuOpensItsForms) {
    fixtures::TempCompany company;
    fixtures::addStaff(company.db());
    ui::ScriptedHandler script;
    // The callbacks are nested as the forms are: each is registered inside the form that opens the
    // next one, just before the click.
    script.onNextForm([&script](QDialog& d) {
        auto& menu = dynamic_cast<frmMenuJinji&>(d);
        EXPECT_EQ(menu.windowTitle(), QStringLiteral("人事情報メニュー"));
        script.onNextForm([](QDialog& check) { EXPECT_EQ(check.windowTitle(), QStringLiteral("入力項目の設定")); });
        menu.Command1->click();
        script.onNextForm([&script](QDialog& s) {
            auto& sub = dynamic_cast<frmMenuJinjiSub&>(s);
            script.onNextForm([](QDialog& r) {
                // Opened on all employees in service.
                EXPECT_EQ(dynamic_cast<frmRireki&>(r).adoPrimaryRS.recordCount(), 4);
            });
            sub.Command1->click();
            sub.Command11->click();
            sub.Command3->click();
        });
        menu.Command2->click();
        script.onNextForm([](QDialog& t) { dynamic_cast<frmMenuJinjiTaisyoku&>(t).Command11->click(); });
        menu.Command4->click();
        menu.Command11->click();
        menu.Command3->click();
        EXPECT_FALSE(menu.isVisible());
    });
    // Everything scripted above runs within this call; the lines below only read what was
    // recorded.
    fixtures::showForm<frmMenuJinji>();
    EXPECT_EQ(script.formsShown(), (QStringList{"frmMenuJinji", "frmJinjiCheck", "frmMenuJinjiSub", "frmRireki",
                                               "frmMenuJinjiTaisyoku"}));
    // Command11 opens the help of its menu. The three topics appear in the order of the clicks:
    // registration menu, retirement menu, then the personnel menu itself.
    EXPECT_EQ(help::log().filter(QStringLiteral("open:")),
              (QStringList{"open:Mhelp.chm#1003", "open:Mhelp.chm#1004", "open:Mhelp.chm#1002"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}
