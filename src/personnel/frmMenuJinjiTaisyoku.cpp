/*
 * Lays out the menu buttons and turns a click on a search button into a personnel mode. The
 * constructor builds the buttons first, because the Command pointers are null until setupUi has
 * run and the connections need the objects. A search click passes a fixed mode to openSearch or
 * openRetireeSearch, which leave it in the shared gPersonnelMode; the help and back buttons do not
 * touch that state.
 */
#include "personnel/frmMenuJinjiTaisyoku.h"

#include "platform/ui.h"
#include "personnel/personnelState.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"

#include <QToolButton>

frmMenuJinjiTaisyoku::frmMenuJinjiTaisyoku(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command1, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::RetirementDueList); });
    connect(Command2, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::Retire); });
    connect(Command3, &QToolButton::clicked, this, [this] { openRetireeSearch(personnel::PersonnelMode::RetiredList); });
    connect(Command5, &QToolButton::clicked, this, [this] { openRetireeSearch(personnel::PersonnelMode::Reinstate); });
    // Going back closes the dialog with the Rejected result and leaves gPersonnelMode as it was.
    connect(Command4, &QToolButton::clicked, this, &QDialog::reject);
    connect(Command11, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1004); });
    frame::install(this);
}

void frmMenuJinjiTaisyoku::setupUi() {
    setObjectName(QStringLiteral("frmMenuJinjiTaisyoku"));
    menus::setupMenuForm(this, QStringLiteral("退職処理メニュー"));
    using menus::kLightOrange;
    using menus::makeButton;
    // The upper row steps by 1680: a width of 1455 and a gap of 225, so the buttons start at 1380,
    // 3060 and 4740. Command5 shares 3060 with Command2 and so stands right below it.
    Command1 = makeButton(this, QStringLiteral("予定者一覧(&Y)"), 1380, 720, 1455, 1095, kLightOrange,
                          QStyle::SP_FileDialogDetailedView);
    Command2 = makeButton(this, QStringLiteral("退職処理(&R)"), 3060, 720, 1455, 1095, kLightOrange,
                          QStyle::SP_CustomBase);
    Command3 = makeButton(this, QStringLiteral("退職者一覧(&G)"), 4740, 720, 1455, 1095, kLightOrange,
                          QStyle::SP_FileDialogListView);
    Command5 = makeButton(this, QStringLiteral("復活処理(&F)"), 3060, 1980, 1455, 1095, kLightOrange,
                          QStyle::SP_CustomBase);
    Command4 = makeButton(this, QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, 1455, 1095, menus::kRed,
                          QStyle::SP_ArrowBack);
    fields::Validator::noValidation(Command4);
    Command11 = menus::makeHelpButton(this, 6900, 120, 675, 675);
}

void frmMenuJinjiTaisyoku::openSearch(personnel::PersonnelMode mode) {
    // The mode is shared state, and frmRireki reads the same variable when it loads.
    personnel::gPersonnelMode = mode;
    ui::notAvailableYet("人事情報の検索");
}

void frmMenuJinjiTaisyoku::openRetireeSearch(personnel::PersonnelMode mode) {
    personnel::gPersonnelMode = mode;
    ui::notAvailableYet("退職者検索");
}
