/*
 * Shows a menu dialog whose buttons open three further dialogs, the input-item settings, the
 * records menu and the retirement menu, or close the menu again. The constructor creates the
 * buttons through setupUi and then connects each to its action. The three open methods share one
 * pattern: a busy cursor, a local form with the menu as parent, and a modal display.
 */
#include "personnel/screens/personnelMenu.h"

#include "personnel/screens/inputItemSettingsForm.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/retirementMenu.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QToolButton>

PersonnelMenu::PersonnelMenu(QWidget* parent) : QDialog(parent) {
    // Must come before the connections, because the button pointers are null until setupUi has
    // assigned them.
    setupUi();
    connect(inputItemsButton, &QToolButton::clicked, this, &PersonnelMenu::openInputItemSettings);
    connect(recordsButton, &QToolButton::clicked, this, &PersonnelMenu::openRecordsMenu);
    connect(retirementButton, &QToolButton::clicked, this, &PersonnelMenu::openRetirementMenu);
    // Going back ends the dialog with the Rejected result, the same as pressing Escape.
    connect(backButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1002); });
    frame::install(this);
}

void PersonnelMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuJinji"));
    menus::setupMenuForm(this, QStringLiteral("人事情報メニュー"));
    using menus::makeButton;
    inputItemsButton = makeButton(this, QStringLiteral("入力項目設定(&J)"), 1380, 720, 1455, 1095, menus::kLightOrange,
                                  QStyle::SP_CustomBase);
    inputItemsButton->setObjectName(QStringLiteral("Command1"));
    recordsButton = makeButton(this, QStringLiteral("人事情報登録(&T)"), 3060, 720, 1455, 1095, menus::kLightOrange,
                               QStyle::SP_CustomBase);
    recordsButton->setObjectName(QStringLiteral("Command2"));
    retirementButton = makeButton(this, QStringLiteral("退職処理(&T)"), 4740, 720, 1455, 1095, menus::kLightOrange,
                                  QStyle::SP_CustomBase);
    retirementButton->setObjectName(QStringLiteral("Command4"));
    backButton = makeButton(this, QStringLiteral("メニューへ戻る(&B)"), 6000, 3120, 1455, 1095, menus::kRed,
                            QStyle::SP_ArrowBack);
    backButton->setObjectName(QStringLiteral("Command3"));
    fields::Validator::noValidation(backButton);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
}

void PersonnelMenu::openInputItemSettings() {
    ui::BusyCursor busy(this);
    // The form is a local object, built anew at each opening and destroyed when the method
    // returns, so its constructor reads the stored switches afresh every time. Its destructor also
    // takes it off the menu's list of children, so the menu does not delete it a second time.
    InputItemSettingsForm form(this);
    ui::showModal(form);
}

void PersonnelMenu::openRecordsMenu() {
    // Declared before the form, so it is in place while the form is being constructed and is
    // destroyed after it.
    ui::BusyCursor busy(this);
    PersonnelRecordsMenu form(this);
    ui::showModal(form);
}

void PersonnelMenu::openRetirementMenu() {
    ui::BusyCursor busy(this);
    RetirementMenu form(this);
    ui::showModal(form);
}
