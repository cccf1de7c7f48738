#pragma once
// Screens that a form of a lower layer opens although they belong to a higher one (the company
// selection opens the main menu, the intake opens the menu of its work mode, a search's "next"
// opens the per-person screen). The lower form asks this table; the shell fills it at start-up
// with the functions that show each screen, so that no include runs upward.
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;

namespace navigation {

enum class Screen {
    MainMenu,           // the main menu
    DiagnosisMenu,      // the menu of the diagnosis work
    AddChangeMenu,      // the menu of the addition and change work
    PerPersonMenu,      // the menu of the per-person decision work
    StatisticsMenu,     // the statistics-wage menu
    PerPersonWage,      // one employee's wage screen
    PreviousWageEntry,  // one employee's previous wages
    WageTableCatalogue, // the catalogue of designed wage tables (viewing and printing)
    GradeTablePrint,    // the printable grade table of the chosen pay table at the reference date
    PlotChart,                 // the plot chart of wages against age
    StatisticsComparisonChart, // the comparison of wages with a statistics wage
    CategoryComparisonChart,   // the comparison with a statistics wage by chosen items
    WageDistributionTable,     // the wage distribution table
    AllowanceRatioTable,       // the allowance ratio table
};

// Shows the screen over the parent (modally; it returns when the screen is closed), on what the
// opening screen hands it: the employee's code (QString) for the per-person wage screen and the
// previous-wage entry, the chosen pay table (wage::PayTableChoice) for the grade-table print;
// nothing for the others.
using Opener = std::function<void(QWidget* parent, const QVariant& value)>;

// The screen's name in the program's words ("追加変更メニュー").
QString caption(Screen screen);

// Sets or replaces the function that shows a screen; nullptr removes it.
void setOpener(Screen screen, Opener opener);
// Whether the screen can be shown in this build.
bool isAvailable(Screen screen);
// Shows the screen on the value; one that no area provides yet tells the user it is not available.
void open(Screen screen, QWidget* parent, const QVariant& value = {});
// Forgets every opener (tests).
void reset();

}  // namespace navigation
