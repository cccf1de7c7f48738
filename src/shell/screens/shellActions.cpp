/*
 * Opens the forms behind the main window's menus and fills the navigation table, through which
 * other layers open screens without including their headers. Most forms are local objects run
 * modally, so a function returns when its form has closed and the form is destroyed with it. The
 * openers read wage::work() when they are called, so a screen gets the dates and mode in force at
 * opening, not those at registration.
 */
#include "shell/screens/shellActions.h"

#include "company/screens/backupForm.h"
#include "company/screens/compactionForm.h"
#include "company/screens/companySelectionForm.h"
#include "company/screens/deleteCompanyForm.h"
#include "company/screens/newCompanyForm.h"
#include "shell/screens/mainMenuForm.h"
#include "platform/screens/frame.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "platform/mainWindowState.h"
#include "wage/analysis/screens/diagnosisMenu.h"
#include "wage/analysis/screens/allowanceRatioForm.h"
#include "wage/analysis/screens/chartWindow.h"
#include "wage/analysis/screens/previousWageEntryForm.h"
#include "wage/analysis/screens/statisticsMenu.h"
#include "wage/analysis/screens/wageDistributionForm.h"
#include "wage/design/screens/designChangeMenu.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/screens/perPersonWageForm.h"
#include "wage/tables/screens/gradeTableForm.h"
#include "wage/tables/screens/wageTableCatalogueForm.h"

#include <QString>

namespace shell {
namespace {

// The dates of the wage work the analysis tables print.
wage::analysis::TableDates analysisDates() {
    // Designated initialisers must follow the order in which TableDates declares its members, so
    // reordering them there stops this line from compiling.
    return {.reference = wage::work().referenceDate, .age = wage::work().ageDate, .service = wage::work().serviceDate};
}

}  // namespace

void newCompany() {
    // The parent is the window registered with frame::setMainWindow, which MainWindow does in its
    // constructor and withdraws in its destructor. The other functions here that open a form use
    // it in the same way.
    NewCompanyForm form(frame::mainWindow());
    ui::showModal(form);
}

void showCompanySelection() {
    CompanySelectionForm form(frame::mainWindow());
    ui::showModal(form);
}

void passwordSettings() {
    // The company files carry no database password; the folder's permissions guard them.
    ui::message(QStringLiteral("会社のデータベースにはパスワードを設定しません。\n"
                               "会社のデータは Data の下の会社フォルダに置かれ、"
                               "そのフォルダは作成したユーザーだけが読み書きできます。\n"
                               "会社のデータへのアクセスは、フォルダのアクセス権で管理してください。"),
                QStringLiteral("ﾊﾟｽﾜｰﾄﾞの設定"), ui::Icon::Information);
}

void showBackup() {
    BackupForm form(frame::mainWindow());
    ui::showModal(form);
}

void showCompaction() {
    CompactionForm form(frame::mainWindow());
    ui::showModal(form);
}

void deleteCompany() {
    DeleteCompanyForm form(frame::mainWindow());
    ui::showModal(form);
}

void showMainMenu() {
    MainMenuForm menu(frame::mainWindow());
    ui::showModal(menu);
}

// Must run before anything navigates to one of these screens; runProgram calls it ahead of the
// splash and the main window. The meaning of the QVariant depends on the screen: an employee code
// for PerPersonWage and PreviousWageEntry, a PayTableChoice for GradeTablePrint, and ignored by
// the rest.
void registerScreens() {
    using navigation::Screen;
    // The given parent is ignored: the main menu belongs to the main window, whichever screen asks
    // for it.
    navigation::setOpener(Screen::MainMenu, [](QWidget*, const QVariant&) { showMainMenu(); });
    navigation::setOpener(Screen::AddChangeMenu, [](QWidget* parent, const QVariant&) {
        wage::design::DesignChangeMenu menu(parent);
        ui::showModal(menu);
    });
    navigation::setOpener(Screen::PerPersonMenu, [](QWidget* parent, const QVariant&) {
        PerPersonMenuForm menu(parent);
        ui::showModal(menu);
    });
    // The searches and the person selection hand on the chosen employee's code.
    navigation::setOpener(Screen::PerPersonWage, [](QWidget* parent, const QVariant& employeeCode) {
        // The date is not handed over by the caller but taken from the work in hand. An empty
        // QVariant arrives as an empty code.
        PerPersonWageForm form(employeeCode.toString(), wage::work().referenceDate, parent);
        ui::showModal(form);
    });
    navigation::setOpener(Screen::DiagnosisMenu, [](QWidget* parent, const QVariant&) {
        wage::analysis::DiagnosisMenu menu(wage::work().referenceDate, mainWindow::companyName(), parent);
        ui::showModal(menu);
    });
    // The charts work on the reference date and the age date of the wage work in hand.
    const auto chart = [](wage::analysis::charts::ChartKind kind) {
        // The kind is captured by value because the returned opener outlives this call; a
        // reference would dangle. The dates are left out of the capture so that they are read
        // afresh at each opening.
        return [kind](QWidget* parent, const QVariant&) {
            wage::analysis::charts::openChartWindow(kind, {wage::work().referenceDate, wage::work().ageDate}, parent);
        };
    };
    navigation::setOpener(Screen::StatisticsComparisonChart, chart(wage::analysis::charts::ChartKind::StatisticsComparison));
    navigation::setOpener(Screen::CategoryComparisonChart, chart(wage::analysis::charts::ChartKind::CategoryComparison));
    navigation::setOpener(Screen::PlotChart, chart(wage::analysis::charts::ChartKind::Plot));
    navigation::setOpener(Screen::PreviousWageEntry, [](QWidget* parent, const QVariant& employeeCode) {
        wage::analysis::PreviousWageEntryForm form(employeeCode.toString(), parent);
        ui::showModal(form);
    });
    navigation::setOpener(Screen::StatisticsMenu, [](QWidget* parent, const QVariant&) {
        wage::analysis::StatisticsMenu menu(parent);
        ui::showModal(menu);
    });
    // The catalogue deletes only outside the design work (opened from the main menu).
    navigation::setOpener(Screen::WageTableCatalogue, [](QWidget* parent, const QVariant&) {
        using wage::WorkMode;
        // Decided once, when the catalogue opens: in Revision mode the form gets ViewAndPrint, in
        // a mode not named here Full. A new work mode therefore gets Full unless it is added to
        // this test.
        const bool designWork = wage::work().mode == WorkMode::Design || wage::work().mode == WorkMode::AddChange ||
                                wage::work().mode == WorkMode::Revision;
        wage::tables::WageTableCatalogueForm form(
            designWork ? wage::tables::CatalogueMode::ViewAndPrint : wage::tables::CatalogueMode::Full, parent);
        ui::showModal(form);
    });
    // The design menu's grade-table choice: the chosen table at the work's reference date.
    navigation::setOpener(Screen::GradeTablePrint, [](QWidget* parent, const QVariant& chosen) {
        // The caller must store exactly a wage::PayTableChoice: for a type that cannot be
        // converted, value() raises no error and returns a default-constructed choice.
        const auto table = chosen.value<wage::PayTableChoice>();
        wage::tables::GradeTableForm form({table.key, table.title, table.type, wage::work().referenceDate},
                                          wage::tables::GradeOutput::Print, parent);
        ui::showModal(form);
    });
    navigation::setOpener(Screen::WageDistributionTable, [](QWidget* parent, const QVariant&) {
        // Takes the same three dates as the allowance ratio table below, so the two tables opened
        // during the same work agree.
        wage::analysis::WageDistributionForm form(analysisDates(), parent);
        ui::showModal(form);
    });
    navigation::setOpener(Screen::AllowanceRatioTable, [](QWidget* parent, const QVariant&) {
        wage::analysis::AllowanceRatioForm form(analysisDates(), parent);
        ui::showModal(form);
    });
}

}  // namespace shell
