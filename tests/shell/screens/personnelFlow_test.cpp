// The personnel menus clicked through from the main menu: every button of the registration and
// retirement menus reaches its search form in its mode, and a search reaches the work of it.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "personnel/screens/personnelMenu.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/personnelSearchForm.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/retireeSearchForm.h"
#include "personnel/screens/retirementForm.h"
#include "personnel/screens/retirementMenu.h"
#include "platform/report.h"
#include "platform/screens/ui.h"
#include "shell/screens/mainMenuForm.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

using personnel::PersonnelMode;

namespace {

// What a menu button opened: the form's class, its caption and the mode it was opened in.
struct Reached {
    QString form;
    QString caption;
    PersonnelMode mode = PersonnelMode::None;
    bool operator==(const Reached&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reached& r) {
    return os << r.form.toStdString() << " " << r.caption.toStdString() << " " << int(r.mode);
}

}  // namespace

TEST(PersonnelFlow, EveryPersonnelMenuButtonReachesItsFormFromTheMainMenu) {
    fixtures::TempCompany company;
    fixtures::addEmployee(company.db(), {.code = "000001", .name = "山田"});
    ui::ScriptedHandler script;
    std::vector<Reached> reached;
    QStringList reports;
    // Records what a menu button opened and closes it again.
    const auto reach = [&](QToolButton* button) {
        script.onNextForm([&](QDialog& d) {
            auto* search = dynamic_cast<PersonnelSearchForm*>(&d);
            auto* retirees = dynamic_cast<RetireeSearchForm*>(&d);
            reached.push_back({QString::fromLatin1(d.metaObject()->className()), d.windowTitle(),
                               search ? search->mode() : retirees ? retirees->mode() : PersonnelMode::None});
        });
        button->click();
    };

    MainMenuForm mainMenu;
    script.onNextForm([&](QDialog& d) {
        auto& menu = dynamic_cast<PersonnelMenu&>(d);
        script.onNextForm([&](QDialog& r) {
            auto& records = dynamic_cast<PersonnelRecordsMenu&>(r);
            for (QToolButton* b : {records.editSelectedButton, records.ledgerButton, records.ledgerToExcelButton,
                                   records.familyReportButton, records.familyToExcelButton,
                                   records.qualificationReportButton, records.qualificationsToExcelButton})
                reach(b);
            // The register the whole way: listed, handed on, previewed.
            script.onNextForm([&](QDialog& s) {
                auto& search = dynamic_cast<PersonnelSearchForm&>(s);
                search.search();
                script.onNextForm([&](QDialog& preview) { reports << preview.windowTitle(); });
                search.allListedButton->click();
            });
            records.ledgerButton->click();
            records.backButton->click();
        });
        menu.recordsButton->click();
        script.onNextForm([&](QDialog& r) {
            auto& retirement = dynamic_cast<RetirementMenu&>(r);
            for (QToolButton* b : {retirement.dueListButton, retirement.retireButton, retirement.retiredListButton,
                                   retirement.reinstateButton})
                reach(b);
            // The retirement of the one listed employee.
            script.onNextForm([&](QDialog& s) {
                auto& search = dynamic_cast<PersonnelSearchForm&>(s);
                search.search();
                script.onNextForm([&](QDialog& form) {
                    reports << dynamic_cast<RetirementForm&>(form).nameLabel->text();
                });
                search.oneEmployeeButton->click();
            });
            retirement.retireButton->click();
            retirement.backButton->click();
        });
        menu.retirementButton->click();
        menu.backButton->click();
    });
    mainMenu.personnelButton->click();

    const QString search = QStringLiteral("PersonnelSearchForm");
    const QString retirees = QStringLiteral("RetireeSearchForm");
    const QString conditions = QStringLiteral("検索条件");
    const QString retireeCaption = QStringLiteral("退職者検索");
    const std::vector<Reached> expected = {
        {search, conditions, PersonnelMode::EditSelected},
        {search, conditions, PersonnelMode::EmployeeLedger},
        {search, conditions, PersonnelMode::EmployeesToExcel},
        {search, conditions, PersonnelMode::FamilyReport},
        {search, conditions, PersonnelMode::FamilyToExcel},
        {search, conditions, PersonnelMode::QualificationReport},
        {search, conditions, PersonnelMode::QualificationsToExcel},
        {search, conditions, PersonnelMode::RetirementDueList},
        {search, conditions, PersonnelMode::Retire},
        {retirees, retireeCaption, PersonnelMode::RetiredList},
        {retirees, retireeCaption, PersonnelMode::Reinstate},
    };
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(reports, (QStringList{"社員台帳", "山田"}));
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join('\n').toStdString();
}
