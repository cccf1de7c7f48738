/*
 * Offers the personnel registration and report choices, each of which is expressed as a
 * PersonnelMode. A click writes its mode to the shared gPersonnelMode before anything else
 * happens, so that variable holds the latest choice, also after the handler has returned. Showing
 * all employees opens frmRireki directly, while the choices that start from a search go through
 * openSearch.
 */
#include "personnel/frmMenuJinjiSub.h"

#include "personnel/frmRireki.h"
#include "personnel/personnelState.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"

#include <QToolButton>

// The buttons must exist before they are connected. The search buttons use lambdas because clicked
// carries no mode, so each connection has to supply its own.
frmMenuJinjiSub::frmMenuJinjiSub(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command1, &QToolButton::clicked, this, &frmMenuJinjiSub::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::EditSelected); });
    connect(Command4, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::EmployeeLedger); });
    connect(Command5, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::EmployeesToExcel); });
    connect(Command6, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::FamilyReport); });
    connect(Command7, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::FamilyToExcel); });
    connect(Command8, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::QualificationReport); });
    connect(Command9, &QToolButton::clicked, this, [this] { openSearch(personnel::PersonnelMode::QualificationsToExcel); });
    connect(Command3, &QToolButton::clicked, this, &QDialog::reject);
    connect(Command11, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1003); });
    frame::install(this);
}

void frmMenuJinjiSub::setupUi() {
    setObjectName(QStringLiteral("frmMenuJinjiSub"));
    menus::setupMenuForm(this, QStringLiteral("人事情報登録メニュー"));
    using menus::kLightGreen;
    using menus::kLightOrange;
    using menus::makeButton;
    Command1 = makeButton(this, QStringLiteral("　　追加・編集　　全員表示(&A)"), 540, 480, 1455, 1095, kLightOrange,
                          QStyle::SP_CustomBase);
    Command2 = makeButton(this, QStringLiteral("　　追加・編集　　条件選択(&S)"), 2340, 480, 1455, 1095, kLightOrange,
                          QStyle::SP_CustomBase);
    Command4 = makeButton(this, QStringLiteral("社員台帳(&R)"), 540, 2040, 1455, 1095, kLightOrange,
                          QStyle::SP_FileDialogDetailedView);
    // Three buttons have this same caption and differ only by place: each stands under the report
    // it belongs to, at left 540, 2340 or 4140. Moving one alone would make its meaning unclear.
    Command5 = makeButton(this, QStringLiteral("Excel　にデータを送る"), 540, 3120, 1455, 495, kLightGreen,
                          QStyle::SP_CustomBase);
    Command6 = makeButton(this, QStringLiteral("家族情報の確認"), 2340, 2040, 1455, 1095, kLightOrange,
                          QStyle::SP_FileDialogContentsView);
    Command7 = makeButton(this, QStringLiteral("Excel　にデータを送る"), 2340, 3120, 1455, 495, kLightGreen,
                          QStyle::SP_CustomBase);
    Command8 = makeButton(this, QStringLiteral("資格・免許保有状況の確認"), 4140, 2040, 1455, 1095, kLightOrange,
                          QStyle::SP_FileDialogInfoView);
    Command9 = makeButton(this, QStringLiteral("Excel　にデータを送る"), 4140, 3120, 1455, 495, kLightGreen,
                          QStyle::SP_CustomBase);
    Command3 = makeButton(this, QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, 1455, 1095, menus::kRed,
                          QStyle::SP_ArrowBack);
    // Keeps the button for going back free of input checks.
    fields::Validator::noValidation(Command3);
    Command11 = menus::makeHelpButton(this, 6900, 120, 675, 675);
}

void frmMenuJinjiSub::Command1_Click() {
    // The mode has to be set before frmRireki is constructed, so that its constructor already
    // finds EditAll and not the mode of an earlier choice.
    personnel::gPersonnelMode = personnel::PersonnelMode::EditAll;
    ui::setFormWaitCursor(this);
    // A local object: every click gets a new window, which is gone when the handler ends.
    frmRireki form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void frmMenuJinjiSub::openSearch(personnel::PersonnelMode mode) {
    // The mode is passed as a parameter so that one method serves all seven search buttons. The
    // value stays set after the call and lasts until another choice overwrites it.
    personnel::gPersonnelMode = mode;
    ui::notAvailableYet("人事情報の検索");
}
