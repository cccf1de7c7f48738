/*
 * Clicks through the personnel menus and checks which form each button opens and in which mode. A
 * scripted handler stands between menu and form: onNextForm registers a callback, the click opens
 * the form, and the callback looks at it while it is open. The callback must therefore be
 * registered before the click. The first test goes through a table of buttons by mouse and by
 * keyboard; the second nests its callbacks, one level for each menu opened from another, and then
 * compares the logs of forms and help pages with the order of the clicks.
 */
#include "fixtures/company.h"
#include "fixtures/personnelData.h"
#include "fixtures/screens/screenState.h"
#include "fixtures/screens/widgets.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/inputItemSettingsForm.h"
#include "personnel/screens/personnelMenu.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/personnelSearchForm.h"
#include "personnel/screens/retireeSearchForm.h"
#include "personnel/screens/retirementMenu.h"
#include "personnel/personnelMode.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"

#include <QToolButton>
#include <gtest/gtest.h>

using personnel::PersonnelMode;

namespace {

// The mode a menu opened its form in; the record form of EditAll opens on every employee in
// service.
PersonnelMode openedMode(QDialog& d) {
    // The two search forms report their mode themselves. The record form has none, so it is judged
    // by its source: any source other than all employees in service gives None, and the EditAll
    // case then fails.
    if (auto* search = dynamic_cast<PersonnelSearchForm*>(&d)) return search->mode();
    if (auto* retirees = dynamic_cast<RetireeSearchForm*>(&d)) return retirees->mode();
    if (auto* record = dynamic_cast<EmployeeRecordForm*>(&d))
        return record->source() == personnel::RecordSource::AllInService ? PersonnelMode::EditAll : PersonnelMode::None;
    return PersonnelMode::None;
}

}  // namespace

TEST(PersonnelMenus, EachButtonOpensItsFormInItsMode) {
    fixtures::TempCompany company;
    PersonnelRecordsMenu sub;
    RetirementMenu retire;
    EXPECT_EQ(sub.windowTitle(), QStringLiteral("人事情報登録メニュー"));
    EXPECT_EQ(retire.windowTitle(), QStringLiteral("退職処理メニュー"));
    struct Case {
        QToolButton* button;
        PersonnelMode mode;  // the mode the form is opened in
        const char* form;    // the form it opens
    } cases[] = {
        {sub.editSelectedButton, PersonnelMode::EditSelected, "PersonnelSearchForm"},
        {sub.ledgerButton, PersonnelMode::EmployeeLedger, "PersonnelSearchForm"},
        {sub.editAllButton, PersonnelMode::EditAll, "EmployeeRecordForm"},
        {sub.ledgerToExcelButton, PersonnelMode::EmployeesToExcel, "PersonnelSearchForm"},
        {sub.familyReportButton, PersonnelMode::FamilyReport, "PersonnelSearchForm"},
        {sub.familyToExcelButton, PersonnelMode::FamilyToExcel, "PersonnelSearchForm"},
        {sub.qualificationReportButton, PersonnelMode::QualificationReport, "PersonnelSearchForm"},
        {sub.qualificationsToExcelButton, PersonnelMode::QualificationsToExcel, "PersonnelSearchForm"},
        {retire.dueListButton, PersonnelMode::RetirementDueList, "PersonnelSearchForm"},
        {retire.retireButton, PersonnelMode::Retire, "PersonnelSearchForm"},
        {retire.retiredListButton, PersonnelMode::RetiredList, "RetireeSearchForm"},
        {retire.reinstateButton, PersonnelMode::Reinstate, "RetireeSearchForm"},
        {sub.backButton, PersonnelMode::None, ""},  // return buttons open nothing
        {retire.backButton, PersonnelMode::None, ""},
    };
    // Clicked, and from the keyboard: Enter on the button that has the focus.
    for (const bool byEnter : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(byEnter ? "Enter" : "click");
            // A new handler for every case, so formsShown and the messages hold what this one
            // button caused.
            ui::ScriptedHandler script;
            // Starts as None and is set only if a form opens. For the return buttons the callback
            // does not run, and None is the expected result.
            PersonnelMode opened = PersonnelMode::None;
            script.onNextForm([&opened](QDialog& d) { opened = openedMode(d); });
            if (byEnter) {
                // Key presses need an active window with the focus on the button. The buttons
                // belong to two menus, so the window is taken from the button.
                fixtures::showActive(*c.button->window());
                c.button->setFocus(Qt::TabFocusReason);
                fixtures::pressKey(*c.button->window(), Qt::Key_Return);
            } else {
                c.button->click();
            }
            EXPECT_EQ(opened, c.mode) << c.button->text().toStdString();
            const QString form = QString::fromUtf8(c.form);
            // The list is compared as a whole, so a second form opened by the same click would be
            // noticed, as would any form opened by a return button.
            EXPECT_EQ(script.formsShown(), form.isEmpty() ? QStringList{} : QStringList{form});
            EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        }
    }
}

TEST(PersonnelMenus, ThePersonnelMenuOpensItsForms) {
    fixtures::TempCompany company;
    fixtures::addStaff(company.db());
    ui::ScriptedHandler script;
    // Runs inside showForm at the end of the test, while the menu is open. Each further callback
    // is registered just before the click that needs it, as the click returns only after the form
    // it opened has closed.
    script.onNextForm([&script](QDialog& d) {
        // A cast to a reference throws if the form is of another class, so a wrong form cannot
        // pass unnoticed.
        auto& menu = dynamic_cast<PersonnelMenu&>(d);
        EXPECT_EQ(menu.windowTitle(), QStringLiteral("人事情報メニュー"));
        script.onNextForm([](QDialog& check) { EXPECT_EQ(check.windowTitle(), QStringLiteral("入力項目の設定")); });
        menu.inputItemsButton->click();
        script.onNextForm([&script](QDialog& s) {
            auto& sub = dynamic_cast<PersonnelRecordsMenu&>(s);
            script.onNextForm([](QDialog& r) {
                // Opened on all employees in service.
                EXPECT_EQ(dynamic_cast<EmployeeRecordForm&>(r).records.recordCount(), 4);
            });
            // The callback registered above meets the record form opened here. The help and back
            // buttons follow once that form has closed.
            sub.editAllButton->click();
            sub.helpButton->click();
            sub.backButton->click();
        });
        menu.recordsButton->click();
        script.onNextForm([](QDialog& t) { dynamic_cast<RetirementMenu&>(t).helpButton->click(); });
        menu.retirementButton->click();
        menu.helpButton->click();
        menu.backButton->click();
        // Asked inside the callback, where the menu object still exists: the back button has to
        // hide it by itself.
        EXPECT_FALSE(menu.isVisible());
    });
    fixtures::showForm<PersonnelMenu>();
    // The order of opening, submenus included: the record form comes between the records menu it
    // was opened from and the retirement menu.
    EXPECT_EQ(script.formsShown(), (QStringList{"PersonnelMenu", "InputItemSettingsForm", "PersonnelRecordsMenu",
                                               "EmployeeRecordForm", "RetirementMenu"}));
    // The pages follow the order of the help clicks: 1003 from the records menu, 1004 from the
    // retirement menu, and 1002 from the personnel menu itself, clicked last.
    EXPECT_EQ(help::log().filter(QStringLiteral("open:")),
              (QStringList{"open:Mhelp.chm#1003", "open:Mhelp.chm#1004", "open:Mhelp.chm#1002"}));
    EXPECT_TRUE(script.unexpected().isEmpty());
}
