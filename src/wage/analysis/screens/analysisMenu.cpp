/*
 * Shows a menu of five analysis buttons, a return button and a help button. setupUi creates the
 * buttons, after which the constructor pairs each analysis button with its screen and connects
 * them in one loop. The chart size memory is shared with the chart windows, so it is cleared both
 * before a screen opens and when the menu ends.
 */
#include "wage/analysis/screens/analysisMenu.h"

#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "wage/analysis/chartSize.h"

#include <QToolButton>

using frame::twips;

namespace wage::analysis {
namespace {
const QColor kAnalysisButton(192, 192, 255);
using menus::kReturnButton;
}  // namespace

AnalysisMenu::AnalysisMenu(QWidget* parent) : QDialog(parent) {
    setupUi();
    // A new analysis needs its button made in setupUi and a pair here; the loop below does the
    // rest.
    const std::pair<QToolButton*, navigation::Screen> screens[] = {
        {plotButton, navigation::Screen::PlotChart},
        {statisticsButton, navigation::Screen::StatisticsComparisonChart},
        {statisticsByItemButton, navigation::Screen::CategoryComparisonChart},
        {allowanceRatioButton, navigation::Screen::AllowanceRatioTable},
        {distributionButton, navigation::Screen::WageDistributionTable},
    };
    for (const auto& [button, screen] : screens) {
        // The screen is captured by value, because the loop's variable is gone when the click
        // comes.
        connect(button, &QToolButton::clicked, this, [this, screen] {
            resetChartSizeMemory();
            // The busy cursor lasts until the handler returns, so it spans the whole call that
            // opens the screen.
            ui::BusyCursor busy(this);
            navigation::open(screen, this);
        });
    }
    connect(returnButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &AnalysisMenu::showHelp);
    frame::install(this);
}

void AnalysisMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuCKakusyushindan"));
    menus::setupMenuForm(this, QStringLiteral("各種診断メニュー"));
    setFixedSize(twips(7680), twips(4365));
    // The buttons share one size, 1455 by 1095 twips; columns start 1680 twips apart (1380, 3060,
    // 4740).
    auto button = [this](const char* name, const QString& caption, int left, int top, const QColor& colour,
                         QStyle::StandardPixmap icon) {
        QToolButton* b = menus::makeButton(this, caption, left, top, 1455, 1095, colour, icon);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    plotButton = button("Command1", QStringLiteral("プロット図(&P)"), 1380, 720, kAnalysisButton, QStyle::SP_FileDialogDetailedView);
    statisticsButton = button("Command2", QStringLiteral("統計賃金\u200B比較図(&T)"), 3060, 720, kAnalysisButton,
                              QStyle::SP_FileDialogDetailedView);
    statisticsByItemButton = button("Command6", QStringLiteral("統計賃金\u200B比較図\u200B項目選択(&K)"), 4740, 720, kAnalysisButton,
                                    QStyle::SP_FileDialogDetailedView);
    allowanceRatioButton = button("Command4", QStringLiteral("諸手当\u200B割合表(&Y)"), 1380, 2220, kAnalysisButton,
                                  QStyle::SP_FileDialogListView);
    distributionButton = button("Command3", QStringLiteral("賃金\u200B分布表(&X)"), 3060, 2220, kAnalysisButton,
                                QStyle::SP_FileDialogListView);
    returnButton = button("Command5", QStringLiteral("賃金診断ﾒﾆｭｰに戻る(&B)"), 6060, 3120, kReturnButton, QStyle::SP_ArrowBack);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
    fields::Validator::noValidation(returnButton);
}

void AnalysisMenu::showHelp() { help::showTopic(this, help::HelpArea::Menu, 1010); }

// QDialog's accept and reject both end here, as does closing by the title bar, so one override
// covers every way out.
void AnalysisMenu::done(int result) {
    // However the menu closes, the next chart opens at its designed size.
    resetChartSizeMemory();
    QDialog::done(result);
}

}  // namespace wage::analysis
