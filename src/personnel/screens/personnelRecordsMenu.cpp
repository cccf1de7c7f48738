/*
 * Shows a menu whose buttons lead either straight to the employee record form or to one shared
 * search form. The constructor builds the buttons first and wires them afterwards. The buttons of
 * the search group differ only in the PersonnelMode they pass to openSearch(), and that mode
 * decides what the search form later does with the employees found. The form opened lives on the
 * stack of the method that opens it, so the menu keeps nothing between two openings.
 */
#include "personnel/screens/personnelRecordsMenu.h"

#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/personnelSearchForm.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QToolButton>

using personnel::PersonnelMode;

PersonnelRecordsMenu::PersonnelRecordsMenu(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(editAllButton, &QToolButton::clicked, this, &PersonnelRecordsMenu::editAllEmployees);
    // The table copies the button pointers, so setupUi() must have created the buttons by now. A
    // further search button needs its creation there and one row here.
    const std::pair<QToolButton*, PersonnelMode> searches[] = {
        {editSelectedButton, PersonnelMode::EditSelected},
        {ledgerButton, PersonnelMode::EmployeeLedger},
        {ledgerToExcelButton, PersonnelMode::EmployeesToExcel},
        {familyReportButton, PersonnelMode::FamilyReport},
        {familyToExcelButton, PersonnelMode::FamilyToExcel},
        {qualificationReportButton, PersonnelMode::QualificationReport},
        {qualificationsToExcelButton, PersonnelMode::QualificationsToExcel},
    };
    // The lambda holds its own copy of mode. The table is a local that ends with the constructor,
    // so a reference into it would dangle at the first click.
    for (const auto& [button, mode] : searches)
        connect(button, &QToolButton::clicked, this, [this, mode] { openSearch(mode); });
    connect(backButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1003); });
    frame::install(this);
}

void PersonnelRecordsMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuJinjiSub"));
    menus::setupMenuForm(this, QStringLiteral("人事情報登録メニュー"));
    using menus::kLightGreen;
    using menus::kLightOrange;
    // Fixes the width at 1455 for the whole menu. The columns start at 540, 2340 and 4140, a step
    // of 1800, which leaves 345 between neighbours.
    auto button = [this](const QString& caption, int left, int top, int height, const QColor& colour,
                         QStyle::StandardPixmap icon) {
        return menus::makeButton(this, caption, left, top, 1455, height, colour, icon);
    };
    editAllButton = button(QStringLiteral("　　追加・編集　　全員表示(&A)"), 540, 480, 1095, kLightOrange, QStyle::SP_CustomBase);
    editAllButton->setObjectName(QStringLiteral("Command1"));
    editSelectedButton = button(QStringLiteral("　　追加・編集　　条件選択(&S)"), 2340, 480, 1095, kLightOrange,
                                QStyle::SP_CustomBase);
    editSelectedButton->setObjectName(QStringLiteral("Command2"));
    ledgerButton = button(QStringLiteral("社員台帳(&R)"), 540, 2040, 1095, kLightOrange, QStyle::SP_FileDialogDetailedView);
    ledgerButton->setObjectName(QStringLiteral("Command4"));
    // Sits directly under its report button: 2040 + 1095 ends at 3135, and 15 more gives the top
    // of 3150. The other two export buttons follow the same sum.
    ledgerToExcelButton = button(QStringLiteral("Excel　にデータを送る"), 540, 3150, 495, kLightGreen, QStyle::SP_CustomBase);
    ledgerToExcelButton->setObjectName(QStringLiteral("Command5"));
    familyReportButton = button(QStringLiteral("家族情報の確認"), 2340, 2040, 1095, kLightOrange,
                                QStyle::SP_FileDialogContentsView);
    familyReportButton->setObjectName(QStringLiteral("Command6"));
    familyToExcelButton = button(QStringLiteral("Excel　にデータを送る"), 2340, 3150, 495, kLightGreen, QStyle::SP_CustomBase);
    familyToExcelButton->setObjectName(QStringLiteral("Command7"));
    qualificationReportButton = button(QStringLiteral("資格・免許\u200B保有状況の確認"), 4140, 2040, 1095, kLightOrange,
                                       QStyle::SP_FileDialogInfoView);
    qualificationReportButton->setObjectName(QStringLiteral("Command8"));
    qualificationsToExcelButton = button(QStringLiteral("Excel　にデータを送る"), 4140, 3150, 495, kLightGreen,
                                         QStyle::SP_CustomBase);
    qualificationsToExcelButton->setObjectName(QStringLiteral("Command9"));
    backButton = button(QStringLiteral("人事情報ﾒﾆｭｰへ戻る(&B)"), 6000, 3120, 1095, menus::kRed, QStyle::SP_ArrowBack);
    backButton->setObjectName(QStringLiteral("Command3"));
    fields::Validator::noValidation(backButton);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
}

void PersonnelRecordsMenu::editAllEmployees() {
    ui::BusyCursor busy(this);
    // The form is a child of this menu and also a local. Its destructor takes it off the menu's
    // child list, so it is not deleted a second time.
    EmployeeRecordForm form(personnel::RecordSource::AllInService, QString(), this);
    ui::showModal(form);
}

void PersonnelRecordsMenu::openSearch(PersonnelMode mode) {
    ui::BusyCursor busy(this);
    // A new form for each click: no conditions, list or chosen employee carry over from an earlier
    // search.
    PersonnelSearchForm form(mode, this);
    ui::showModal(form);
}
