/*
 * Builds a modal menu whose buttons lead to two editors, one for the titles and one for the ages
 * and amounts. The constructor runs setupUi before the connections, because these use the button
 * pointers that setupUi fills. Each editor is a local object of its handler, so it is built anew
 * at each click and destroyed when the handler returns; no state of an editor is kept here between
 * two openings.
 */
#include "wage/analysis/screens/statisticsMenu.h"

#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/analysis/screens/statisticRegistrationForm.h"
#include "wage/analysis/screens/statisticTitleForm.h"

#include <QToolButton>

namespace wage::analysis {
namespace {
using menus::kWorkButton;
using menus::kReturnButton;
}  // namespace

StatisticsMenu::StatisticsMenu(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(titlesButton, &QToolButton::clicked, this, &StatisticsMenu::openTitles);
    connect(registrationButton, &QToolButton::clicked, this, &StatisticsMenu::openRegistration);
    // reject closes the menu with the same result as Esc in a QDialog.
    connect(returnButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1018); });
    frame::install(this);
}

void StatisticsMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuCToukei"));
    menus::setupMenuForm(this, QStringLiteral("統計賃金メニュー"));
    using menus::makeButton;
    titlesButton = makeButton(this, QStringLiteral("　　統計賃金　　　　名称設定(&M)"), 2220, 720, 1455, 1095, kWorkButton,
                              QStyle::SP_FileDialogDetailedView);
    titlesButton->setObjectName(QStringLiteral("Command1"));
    registrationButton = makeButton(this, QStringLiteral("統計賃金登録(&T)"), 3960, 720, 1455, 1095, kWorkButton,
                                    QStyle::SP_FileDialogContentsView);
    registrationButton->setObjectName(QStringLiteral("Command2"));
    returnButton = makeButton(this, QStringLiteral("賃金体系ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, 1455, 1095, kReturnButton,
                              QStyle::SP_ArrowBack);
    returnButton->setObjectName(QStringLiteral("Command3"));
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
    fields::Validator::noValidation(returnButton);
}

void StatisticsMenu::openTitles() {
    // Declared before the form, so it is already in place while the form is constructed, and it is
    // destroyed after the form, since locals go in reverse order.
    ui::BusyCursor busy(this);
    StatisticTitleForm form(this);
    ui::showModal(form);
}

void StatisticsMenu::openRegistration() {
    ui::BusyCursor busy(this);
    StatisticRegistrationForm form(this);
    ui::showModal(form);
}

}  // namespace wage::analysis
