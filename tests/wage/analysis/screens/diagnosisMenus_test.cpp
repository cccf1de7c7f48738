// The diagnosis menu and the analysis menu: where their buttons lead, the previous-wage list
// and sheet, the chart size memory and the reference date's caption.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/desktop.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/spreadsheet.h"
#include "platform/screens/ui.h"
#include "wage/analysis/chartSize.h"
#include "wage/analysis/previousWages.h"
#include "wage/analysis/screens/analysisMenu.h"
#include "wage/analysis/screens/diagnosisMenu.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;
using navigation::Screen;

// The caption checks spell this date out as 2019年4月1日, so changing it means changing those strings
// too.
const QDate kDate(2019, 4, 1);

// Both ways of closing are tried, the return button on the first menu and the close box on the
// second. The caption is set by hand just before each, since an empty caption proves nothing
// unless there was something to clear.
TEST(DiagnosisMenu, LeadsToItsScreensAndClearsTheDateCaptionHoweverItCloses) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    // One empty handler for each of the three buttons clicked below. A form that opened without a
    // queued handler would be expected to show up in script.unexpected(), which is checked at the
    // end.
    for (int i = 0; i < 3; ++i) script.onNextForm([](QDialog&) {});
    {
        DiagnosisMenu menu(kDate, "A社");
        menu.show();
        EXPECT_EQ(menu.objectName(), "frmMenuCShindan");
        menu.previousWagesButton->click();
        menu.analysesButton->click();
        menu.questionnaireButton->click();
        EXPECT_EQ(script.formsShown(), (QStringList{"wage::analysis::PreviousWageMenu", "wage::analysis::AnalysisMenu",
                                                    "wage::analysis::DiagnosisQuestionnaireForm"}));
        mainWindow::setReferenceCaption("賃金診断基準日: 2019年4月1日");
        menu.returnButton->click();
        EXPECT_FALSE(menu.isVisible());
    }
    // Checked outside the block, when the first menu has been destroyed as well as closed.
    EXPECT_EQ(mainWindow::referenceCaption(), "");
    // The close box ends the diagnosis work the same way.
    mainWindow::setReferenceCaption("賃金診断基準日: 2019年4月1日");
    DiagnosisMenu menu(kDate, "A社");
    menu.show();
    menu.close();
    EXPECT_EQ(mainWindow::referenceCaption(), "");
    EXPECT_TRUE(script.unexpected().isEmpty());
}

// The sheet is written through two replaceable hooks, the save dialog and the desktop opener, so
// the test runs without a person choosing a file or a program showing it.
TEST(DiagnosisMenu, PreviewsTheListAndWritesTheSheet) {
    fixtures::TempCompany company;
    // The employee, a transfer, the entry in IdoChuusyutsuMax2 and the previous wage all carry the
    // code 000001, which gives the list one person to print.
    fixtures::addEmployee(company.db(), {.code = "000001", .name = "山田太郎"});
    fixtures::addTransfer(company.db(), {.code = "000001", .date = "2005-04-01"});
    sql::exec(company.db(), "INSERT INTO IdoChuusyutsuMax2 (社員Code, 社員区分) VALUES ('000001', '1')");
    // The braces start every amount at zero, so the row holds a first basic amount of 250000 yen
    // and nothing else.
    PreviousWageAmounts a{};
    a[FirstBasicAmount] = Money::yen(250000);
    storePreviousWage(company.db(), "000001", a);
    ui::ScriptedHandler script;
    DiagnosisMenu menu(kDate, "A社");
    report::Document shown;
    // The document is copied into shown because the dialog is gone once the click returns. The
    // cast is unchecked, so this handler must be queued right before the click that opens the
    // preview and no other form.
    script.onNextForm([&](QDialog& d) { shown = static_cast<report::PreviewDialog&>(d).document(); });
    menu.listButton->click();
    EXPECT_EQ(shown.texts("Text2"), QStringList{"山田太郎"});
    EXPECT_EQ(shown.texts("Label2"), QStringList{"A社"});

    QTemporaryDir dir;
    const QString path = dir.filePath("list.xlsx");
    QStringList suggested, opened;
    // The hook gets the suggested path and returns the chosen one. Returning a different path, in
    // the temporary directory, lets the checks below tell the two apart.
    spreadsheet::setSaveDialog([&](const QString& p) -> std::optional<QString> { suggested << p; return path; });
    desktop::setOpener([&](const QString& p) { opened << p; return true; });
    menu.spreadsheetButton->click();
    // Both hooks hold references to locals of this test and must be removed before they go out of
    // scope. This stands ahead of the ASSERT, which would leave the function early.
    spreadsheet::setSaveDialog(nullptr);
    desktop::setOpener(nullptr);
    ASSERT_EQ(suggested.size(), 1);
    EXPECT_TRUE(suggested.front().endsWith("従前賃金一覧表.xlsx"));
    // The desktop is handed the path chosen in the dialog, not the suggested one.
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(QFile::exists(path));

    // A failure of the query is told; no report opens.
    sql::exec(company.db(), "DROP TABLE C従前賃金");
    // The earlier preview is already counted, so the check compares the count before and after the
    // click instead of expecting zero.
    const int forms = int(script.formsShown().size());
    menu.listButton->click();
    EXPECT_EQ(int(script.formsShown().size()), forms);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
}

// The chart size is shared state that outlives a screen. Each opener notes the size it finds and
// then spoils it, so every click must restore the designed size by itself; a single reset when the
// menu opens would fail from the second screen on.
TEST(AnalysisMenu, EveryScreenOpensAtTheDesignedChartSize) {
    fixtures::TempCompany company;
    QStringList opened;
    QList<ChartSizeMemory> sizes;
    for (Screen s : {Screen::PlotChart, Screen::StatisticsComparisonChart, Screen::CategoryComparisonChart,
                     Screen::AllowanceRatioTable, Screen::WageDistributionTable})
        navigation::setOpener(s, [&, s](QWidget*, const QVariant&) {
            opened << navigation::caption(s);
            // Stores a copy of the size as it stood when the screen opened, before the next line
            // changes it.
            sizes << chartSizeMemory();
            chartSizeMemory() = {6000, 9500};  // a chart enlarged, then cleared
        });
    ui::ScriptedHandler script;
    {
        AnalysisMenu menu;
        menu.show();
        EXPECT_EQ(menu.objectName(), "frmMenuCKakusyushindan");
        // Spoils the size before the first click too, so that the first screen is tested like the
        // others.
        chartSizeMemory() = {6000, 9500};
        // The buttons are clicked in the order in which the captions are expected below.
        for (QToolButton* b : {menu.plotButton, menu.statisticsButton, menu.statisticsByItemButton, menu.allowanceRatioButton,
                               menu.distributionButton})
            b->click();
        EXPECT_EQ(opened, (QStringList{navigation::caption(Screen::PlotChart), navigation::caption(Screen::StatisticsComparisonChart),
                                       navigation::caption(Screen::CategoryComparisonChart),
                                       navigation::caption(Screen::AllowanceRatioTable),
                                       navigation::caption(Screen::WageDistributionTable)}));
        for (const ChartSizeMemory& m : sizes) {
            EXPECT_EQ(m.heightTwips, kDesignedChartHeightTwips);
            EXPECT_EQ(m.widthTwips, kDesignedChartWidthTwips);
        }
        menu.returnButton->click();
    }
    // The last opener left 6000 and 9500 behind, so the designed size found here must come from
    // leaving the menu.
    EXPECT_EQ(chartSizeMemory().heightTwips, kDesignedChartHeightTwips);
    EXPECT_EQ(chartSizeMemory().widthTwips, kDesignedChartWidthTwips);
    EXPECT_TRUE(script.messages().empty());
}

}  // namespace
