/*
 * Offers the retirement tasks and opens a search form for the one chosen. Two buttons lead to the
 * personnel search and two to the retiree search; the mode passed along tells the form which of
 * its tasks it was opened for. The menu keeps no state between clicks.
 */
#include "personnel/screens/retirementMenu.h"

#include "personnel/screens/personnelSearchForm.h"
#include "personnel/screens/retireeSearchForm.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QToolButton>

using personnel::PersonnelMode;

// The buttons are null until setupUi() has run, so it must come before the connections.
RetirementMenu::RetirementMenu(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(dueListButton, &QToolButton::clicked, this, [this] { openSearch(PersonnelMode::RetirementDueList); });
    connect(retireButton, &QToolButton::clicked, this, [this] { openSearch(PersonnelMode::Retire); });
    connect(retiredListButton, &QToolButton::clicked, this, [this] { openRetireeSearch(PersonnelMode::RetiredList); });
    connect(reinstateButton, &QToolButton::clicked, this, [this] { openRetireeSearch(PersonnelMode::Reinstate); });
    connect(backButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1004); });
    frame::install(this);
}

void RetirementMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuJinjiTaisyoku"));
    menus::setupMenuForm(this, QStringLiteral("退職処理メニュー"));
    using menus::kLightOrange;
    // All task buttons share one size. With a width of 1455, the lefts 1380, 3060 and 4740 leave a
    // gap of 225 between neighbours in the upper row.
    auto button = [this](const QString& caption, int left, int top, const QColor& colour, QStyle::StandardPixmap icon) {
        return menus::makeButton(this, caption, left, top, 1455, 1095, colour, icon);
    };
    dueListButton = button(QStringLiteral("予定者一覧(&Y)"), 1380, 720, kLightOrange, QStyle::SP_FileDialogDetailedView);
    dueListButton->setObjectName(QStringLiteral("Command1"));
    retireButton = button(QStringLiteral("退職処理(&R)"), 3060, 720, kLightOrange, QStyle::SP_CustomBase);
    retireButton->setObjectName(QStringLiteral("Command2"));
    retiredListButton = button(QStringLiteral("退職者一覧(&G)"), 4740, 720, kLightOrange, QStyle::SP_FileDialogListView);
    retiredListButton->setObjectName(QStringLiteral("Command3"));
    reinstateButton = button(QStringLiteral("復活処理(&F)"), 3060, 1980, kLightOrange, QStyle::SP_CustomBase);
    reinstateButton->setObjectName(QStringLiteral("Command5"));
    backButton = button(QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, menus::kRed, QStyle::SP_ArrowBack);
    backButton->setObjectName(QStringLiteral("Command4"));
    fields::Validator::noValidation(backButton);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
}

// The form is a local object, built anew for the mode and destroyed on return, so no earlier
// search carries over. The busy cursor is declared first to cover the building of the form, and
// how the form was closed is not looked at.
void RetirementMenu::openSearch(PersonnelMode mode) {
    ui::BusyCursor busy(this);
    PersonnelSearchForm form(mode, this);
    ui::showModal(form);
}

// Works as openSearch() does, with the form for people already retired. The mode also shapes that
// form: for Reinstate it hides the button that takes everyone listed.
void RetirementMenu::openRetireeSearch(PersonnelMode mode) {
    ui::BusyCursor busy(this);
    RetireeSearchForm form(mode, this);
    ui::showModal(form);
}
