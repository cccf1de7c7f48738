/*
 * Keeps one table from screen to the function that shows it. An area registers through setOpener,
 * and open looks the screen up and runs what it finds, handing on the parent and the value
 * unchanged. A screen with no entry ends in a notice that carries its caption.
 */
#include "platform/screens/navigation.h"

#include "platform/screens/ui.h"

#include <map>

namespace navigation {
namespace {

// Built on the first call, so an opener can be registered even while other static objects are
// being constructed.
std::map<Screen, Opener>& openers() {
    static std::map<Screen, Opener> table;
    return table;
}

}  // namespace

QString caption(Screen screen) {
    switch (screen) {
    case Screen::MainMenu: return QStringLiteral("メインメニュー");
    case Screen::DiagnosisMenu: return QStringLiteral("賃金診断メニュー");
    case Screen::AddChangeMenu: return QStringLiteral("追加変更メニュー");
    case Screen::PerPersonMenu: return QStringLiteral("個人別賃金決定メニュー");
    case Screen::StatisticsMenu: return QStringLiteral("統計賃金");
    case Screen::PerPersonWage: return QStringLiteral("個人別賃金");
    case Screen::PreviousWageEntry: return QStringLiteral("従前賃金登録");
    case Screen::WageTableCatalogue: return QStringLiteral("賃金表表示・印刷");
    case Screen::GradeTablePrint: return QStringLiteral("等級別基本給表");
    case Screen::PlotChart: return QStringLiteral("プロット図");
    case Screen::StatisticsComparisonChart: return QStringLiteral("統計賃金比較図");
    case Screen::CategoryComparisonChart: return QStringLiteral("統計賃金比較図（項目選択）");
    case Screen::WageDistributionTable: return QStringLiteral("賃金分布表");
    case Screen::AllowanceRatioTable: return QStringLiteral("諸手当割合表");
    }
    // Reached only by a value outside the enumeration: without a default label, the compiler can
    // warn when a new screen has no caption.
    return {};
}

void setOpener(Screen screen, Opener opener) {
    // An empty function is never stored, so isAvailable need only look for the key.
    if (opener) openers()[screen] = std::move(opener);
    else openers().erase(screen);
}

bool isAvailable(Screen screen) { return openers().count(screen) > 0; }

void open(Screen screen, QWidget* parent, const QVariant& value) {
    const auto it = openers().find(screen);
    if (it == openers().end()) {
        ui::notAvailableYet(caption(screen));
        return;
    }
    // A copy: the screen may replace its own opener while it is shown.
    const Opener opener = it->second;
    opener(parent, value);
}

void reset() { openers().clear(); }

}  // namespace navigation
