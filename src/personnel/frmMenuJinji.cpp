/*
 * Offers the way into the personnel work: each of three buttons opens a further window modally,
 * and the others go back or show help. The three handlers share one pattern, in which the wait
 * cursor is set, the window is built and run, and the cursor is restored once it has closed.
 */
#include "personnel/frmMenuJinji.h"

#include "personnel/frmJinjiCheck.h"
#include "personnel/frmMenuJinjiSub.h"
#include "personnel/frmMenuJinjiTaisyoku.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"

#include <QToolButton>

// setupUi must come first, because connect needs the button objects it creates.
frmMenuJinji::frmMenuJinji(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command1, &QToolButton::clicked, this, &frmMenuJinji::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &frmMenuJinji::Command2_Click);
    connect(Command4, &QToolButton::clicked, this, &frmMenuJinji::Command4_Click);
    // Going back simply ends the dialog with the rejected result.
    connect(Command3, &QToolButton::clicked, this, &QDialog::reject);
    connect(Command11, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1002); });
    frame::install(this);
}

void frmMenuJinji::setupUi() {
    setObjectName(QStringLiteral("frmMenuJinji"));
    menus::setupMenuForm(this, QStringLiteral("人事情報メニュー"));
    using menus::makeButton;
    Command1 = makeButton(this, QStringLiteral("入力項目設定(&J)"), 1380, 720, 1455, 1095, menus::kLightOrange,
                          QStyle::SP_CustomBase);
    Command2 = makeButton(this, QStringLiteral("人事情報登録(&T)"), 3060, 720, 1455, 1095, menus::kLightOrange,
                          QStyle::SP_CustomBase);
    Command4 = makeButton(this, QStringLiteral("退職処理(&T)"), 4740, 720, 1455, 1095, menus::kLightOrange,
                          QStyle::SP_CustomBase);
    Command3 = makeButton(this, QStringLiteral("メニューへ戻る(&B)"), 6000, 3120, 1455, 1095, menus::kRed,
                          QStyle::SP_ArrowBack);
    // Exempts the way back from validation, so that input checks do not hold it up.
    fields::Validator::noValidation(Command3);
    Command11 = menus::makeHelpButton(this, 6900, 120, 675, 675);
}

void frmMenuJinji::Command1_Click() {
    ui::setFormWaitCursor(this);
    // The window is a local object, so each click starts with a fresh one and it is destroyed when
    // the handler returns. The wait cursor is set beforehand to cover its construction.
    frmJinjiCheck form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void frmMenuJinji::Command2_Click() {
    ui::setFormWaitCursor(this);
    frmMenuJinjiSub form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void frmMenuJinji::Command4_Click() {
    ui::setFormWaitCursor(this);
    frmMenuJinjiTaisyoku form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}
