#include "shell/mainMenuForm.h"

#include "company/companyInfoForm.h"
#include "personnel/personnelMenu.h"
#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"
#include "wage/intake/registeredDateLists.h"
#include "wage/intake/wageMenu.h"
#include "wage/intake/wageState.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

using frame::twips;

namespace shell {
QString companyNameForPanel() {
    const QVariant name = sql::scalar(company::connection(), QStringLiteral("SELECT 会社名 FROM 会社テーブル"));
    if (name.isNull() || name.toString().isEmpty()) return mainWindow::folderName();
    return name.toString();
}
}  // namespace shell

MainMenuForm::MainMenuForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command1, &QToolButton::clicked, this, &MainMenuForm::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &MainMenuForm::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &MainMenuForm::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &MainMenuForm::Command4_Click);
    connect(Command5, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::Diagnosis); });
    connect(Command6, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::Design); });
    connect(Command7, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::PerPerson); });
    connect(Command8, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::Revision); });
    connect(Command9, &QToolButton::clicked, this, &QDialog::reject);
    connect(Command10, &QToolButton::clicked, this, &MainMenuForm::Command10_Click);
    connect(Command11, &QToolButton::clicked, this, &MainMenuForm::Command11_Click);
    connect(this, &QDialog::finished, this, &MainMenuForm::Form_Unload);
    frame::install(this);
    Form_Load();
}

void MainMenuForm::setupUi() {
    setObjectName(QStringLiteral("frmMenu000"));
    menus::setupMenuForm(this, QStringLiteral("メニュー"));
    using menus::makeButton;
    Command1 = makeButton(this, QStringLiteral("会社情報(&P)"), 360, 360, 2055, 975, menus::kLightOrange,
                          QStyle::SP_DirHomeIcon);
    Command2 = makeButton(this, QStringLiteral("各種マスタ(&M)"), 360, 1740, 2055, 975, menus::kLightOrange,
                          QStyle::SP_FileDialogDetailedView);
    Command3 = makeButton(this, QStringLiteral("人事情報(&J)"), 360, 3120, 2055, 975, menus::kLightOrange,
                          QStyle::SP_FileDialogContentsView);
    Command4 = makeButton(this, QStringLiteral("賃金体系(&C)"), 2820, 360, 2055, 975, menus::kLightBlue,
                          QStyle::SP_FileDialogInfoView);
    Command10 = makeButton(this, QStringLiteral("賃金表表示・印刷・削除(&H)"), 2820, 3120, 2055, 975, menus::kBlue,
                           QStyle::SP_FileDialogListView);
    Command11 = menus::makeHelpButton(this, 5280, 360, 2055, 975);
    auto* Label3 = new QLabel(QStringLiteral("取込日付一覧表示"), this);
    Label3->setGeometry(twips(5160), twips(1500), twips(2200), twips(240));
    Label3->setStyleSheet(QStringLiteral("color: #808080; font-size: 8pt;"));
    Command5 = makeButton(this, QStringLiteral("診断"), 5880, 1740, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    Command6 = makeButton(this, QStringLiteral("設計"), 6600, 1740, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    Command7 = makeButton(this, QStringLiteral("個人別"), 5880, 2280, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    Command8 = makeButton(this, QStringLiteral("改定"), 6600, 2280, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    Command9 = makeButton(this, QStringLiteral("終了(&E)"), 5280, 3120, 2055, 975, menus::kRed,
                          QStyle::SP_DialogCloseButton);
    fields::Validator::noValidation(Command9);

    // The title with a light grey shadow.
    auto* Label2 = new QLabel(QStringLiteral("MENU"), this);
    auto* Label1 = new QLabel(QStringLiteral("MENU"), this);
    for (QLabel* l : {Label2, Label1}) {
        QFont f = l->font();
        f.setPointSize(20);
        f.setBold(true);
        f.setItalic(true);
        l->setFont(f);
    }
    Label2->setStyleSheet(QStringLiteral("color: #c0c0c0;"));
    Label1->setGeometry(twips(2950), twips(1680), twips(1800), twips(700));
    Label2->setGeometry(twips(2950) + 3, twips(1680) + 3, twips(1800), twips(700));
}

void MainMenuForm::Form_Load() {
    mainWindow::setMenuButtonEnabled(false);
    try {
        mainWindow::setCompanyName(shell::companyNameForPanel());
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    Form_Activate();
}

void MainMenuForm::Form_Activate() { leaveDesignWork(); }

// The design, addition and revision work end when the main menu is shown again; the
// diagnosis and per-person work keep their mode.
void MainMenuForm::leaveDesignWork() {
    using wage::WorkMode;
    if (wage::gWorkMode == WorkMode::Design || wage::gWorkMode == WorkMode::AddChange ||
        wage::gWorkMode == WorkMode::Revision)
        wage::gWorkMode = WorkMode::None;
}

void MainMenuForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QDialog::changeEvent(e);
}

void MainMenuForm::Form_Unload() { mainWindow::setMenuButtonEnabled(true); }

void MainMenuForm::Command1_Click() {
    ui::setFormWaitCursor(this);
    CompanyInfoForm form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void MainMenuForm::Command2_Click() { ui::notAvailableYet("各種マスタ"); }

void MainMenuForm::Command3_Click() {
    ui::setFormWaitCursor(this);
    PersonnelMenu form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void MainMenuForm::Command4_Click() {
    ui::setFormWaitCursor(this);
    WageMenu form(this);
    ui::showModal(form);
    ui::restoreFormCursor(this);
}

void MainMenuForm::Command10_Click() {
    leaveDesignWork();
    ui::notAvailableYet("賃金表表示・印刷・削除");
}

void MainMenuForm::Command11_Click() { help::showTopic(this, help::HelpArea::Menu, 1000); }

void MainMenuForm::showIntakeDateList(wage::WorkMode mode) {
    try {
        report::Report r = [&] {
            ui::BusyCursor busy(this);
            return wage::intake::registeredDatesList(company::connection(), mode, mainWindow::companyName());
        }();
        report::show(r);
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
}
