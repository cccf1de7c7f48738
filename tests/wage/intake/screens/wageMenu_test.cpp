// The wage menu, driven through its buttons.
#include "fixtures/company.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "wage/intake/screens/referenceDateIntakeForm.h"
#include "wage/intake/screens/wageMenu.h"
#include "wage/intake/wageState.h"

#include <QToolButton>
#include <gtest/gtest.h>

using wage::WorkMode;

TEST(WageMenu, EachWorkButtonSetsExactlyItsModeAndOpensTheIntake) {
    fixtures::TempCompany company;
    WageMenu menu;
    EXPECT_EQ(menu.windowTitle(), "賃金体系メニュー");
    const std::pair<QToolButton*, WorkMode> buttons[] = {{menu.diagnosisButton, WorkMode::Diagnosis},
                                                         {menu.designButton, WorkMode::Design},
                                                         {menu.addChangeButton, WorkMode::AddChange},
                                                         {menu.perPersonButton, WorkMode::PerPerson},
                                                         {menu.revisionButton, WorkMode::Revision}};
    for (const auto& [button, mode] : buttons) {
        ui::ScriptedHandler script;
        // Cleared before each click, so a mode left over from the previous button cannot pass for
        // the one set now.
        wage::work().mode = WorkMode::None;
        WorkMode seen = WorkMode::None;
        // Registered before the click, because the intake opens and closes inside it. The callback
        // looks at the state while the form is open, and the checks after the click see what
        // remains.
        script.onNextForm([&](QDialog& intake) {
            seen = wage::work().mode;
            EXPECT_EQ(menu.cursor().shape(), Qt::WaitCursor);  // the menu's pointer while the intake is open
            EXPECT_TRUE(static_cast<ReferenceDateIntakeForm&>(intake).newDateButton->isEnabled());
        });
        button->click();
        EXPECT_EQ(script.formsShown(), QStringList{"ReferenceDateIntakeForm"});
        EXPECT_EQ(seen, mode);
        // The mode must outlast the intake, while the pointer goes back to the arrow.
        EXPECT_EQ(wage::work().mode, mode);
        EXPECT_EQ(menu.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST(WageMenu, StatisticsKeepsTheModeAndTheDate) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    // Mode and date are set beforehand, so the checks show that the statistics button changes
    // neither, unlike the work buttons, which set a mode.
    wage::work().mode = WorkMode::Diagnosis;
    wage::work().referenceDate = QDate(2018, 4, 1);
    WageMenu menu;
    menu.statisticsButton->click();
    EXPECT_EQ(wage::work().mode, WorkMode::Diagnosis);
    EXPECT_EQ(wage::work().referenceDate, QDate(2018, 4, 1));
    EXPECT_EQ(script.texts(), QStringList{"「統計賃金」はこの版ではまだ利用できません。"});
    // Emptied so that the entry found below can only come from this click.
    help::log().clear();
    menu.helpButton->click();
    EXPECT_EQ(help::log().filter("open:"), QStringList{"open:Mhelp.chm#1007"});
}
