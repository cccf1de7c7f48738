#include "app/frmMenu000.h"
#include "fixtures/company.h"
#include "fixtures/employeeRecords.h"
#include "personnel/frmJinjiCheck.h"
#include "personnel/frmMenuJinji.h"
#include "personnel/frmMenuJinjiSub.h"
#include "personnel/frmMenuJinjiTaisyoku.h"
#include "personnel/frmRireki.h"
#include "personnel/personnelGlobals.h"
#include "platform/help.h"
#include "platform/ui.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The twelve flags as a string of 0 and 1, in the order of their declaration.
QString flags() {
    QString s;
    for (bool f : {gPersonnelModeEditAll, gPersonnelModeEditSelected, gPersonnelModeEmployeeLedger,
                   gPersonnelModeEmployeesToExcel, gPersonnelModeFamilyReport, gPersonnelModeFamilyToExcel,
                   gPersonnelModeQualificationReport, gPersonnelModeQualificationsToExcel,
                   gPersonnelModeRetirementDueList, gPersonnelModeRetire, gPersonnelModeRetiredList,
                   gPersonnelModeReinstate})
        s += f ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

void setFlags(const QString& s) {
    bool* all[] = {&gPersonnelModeEditAll, &gPersonnelModeEditSelected, &gPersonnelModeEmployeeLedger,
                   &gPersonnelModeEmployeesToExcel, &gPersonnelModeFamilyReport, &gPersonnelModeFamilyToExcel,
                   &gPersonnelModeQualificationReport, &gPersonnelModeQualificationsToExcel,
                   &gPersonnelModeRetirementDueList, &gPersonnelModeRetire, &gPersonnelModeRetiredList,
                   &gPersonnelModeReinstate};
    for (int i = 0; i < 12; ++i) *all[i] = s[i] == QLatin1Char('1');
}

}  // namespace

TEST(PersonnelMenus, EachButtonSetsExactlyTheFlagsOfItsGroup) {
    fixtures::TempCompany company;
    frmMenuJinjiSub sub;
    frmMenuJinjiTaisyoku retire;
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("人事情報登録メニュー"));
    EXPECT_EQ(retire.windowTitle(), QStringLiteral("退職処理メニュー"));
    //                  flags before     button                 flags after
    //                  (EditAll ... Retire | RetiredList Reinstate)
    struct Case {
        const char* before;
        QToolButton* button;
        const char* after;
        const char* form;  // the form it opens
    } cases[] = {
        {"111111111111", sub.Command2, "010000000011", "search"},
        {"000000000000", sub.Command4, "001000000000", "search"},
        {"001000000000", sub.Command1, "101000000000", "frmRireki"},  // EditAll alone changes nothing else
        {"100000000010", sub.Command5, "000100000010", "search"},
        {"000000000001", sub.Command6, "000010000001", "search"},
        {"000000000000", sub.Command7, "000001000000", "search"},
        {"100000000000", sub.Command8, "000000100000", "search"},
        {"000000100000", sub.Command9, "000000010000", "search"},
        {"100000000001", retire.Command1, "000000001001", "search"},
        {"000000001000", retire.Command2, "000000000100", "search"},
        {"000000001001", retire.Command3, "000000001010", "retirees"},  // the search group is left alone
        {"000000000010", retire.Command5, "000000000001", "retirees"},
        {"010000000000", sub.Command3, "010000000000", ""},  // return buttons change nothing
        {"000000000101", retire.Command4, "000000000101", ""},
    };
    for (const Case& c : cases) {
        setFlags(QString::fromUtf8(c.before));
        ui::ScriptedHandler script;
        c.button->click();
        EXPECT_EQ(flags(), QString::fromUtf8(c.after)) << c.button->text().toStdString();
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

TEST(PersonnelMenus, TheMainMenuOpensThePersonnelMenuWhichOpensItsForms) {
    fixtures::TempCompany company;
    fixtures::addStaff(company.db());
    frmMenu000 mainMenu;
    ui::ScriptedHandler script;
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
    mainMenu.Command3->click();
    EXPECT_EQ(script.formsShown(), (QStringList{"frmMenuJinji", "frmJinjiCheck", "frmMenuJinjiSub", "frmRireki",
                                               "frmMenuJinjiTaisyoku"}));
    EXPECT_EQ(help::log().filter(QStringLiteral("open:")),
              (QStringList{"open:Mhelp.chm#1003", "open:Mhelp.chm#1004", "open:Mhelp.chm#1002"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}
