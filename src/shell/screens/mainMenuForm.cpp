#include "shell/screens/mainMenuForm.h"

#include "company/screens/companyInfoForm.h"
#include "masters/screens/masterMenuForm.h"
#include "personnel/screens/personnelMenu.h"
#include "platform/db.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/intake/registeredDateLists.h"
#include "wage/intake/screens/wageMenu.h"
#include "wage/intake/wageState.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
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
    connect(companyInfoButton, &QToolButton::clicked, this, &MainMenuForm::showCompanyInfo);
    connect(mastersButton, &QToolButton::clicked, this, &MainMenuForm::showMasters);
    connect(personnelButton, &QToolButton::clicked, this, &MainMenuForm::showPersonnelMenu);
    connect(wageButton, &QToolButton::clicked, this, &MainMenuForm::showWageMenu);
    connect(diagnosisDatesButton, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::Diagnosis); });
    connect(designDatesButton, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::Design); });
    connect(perPersonDatesButton, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::PerPerson); });
    connect(revisionDatesButton, &QToolButton::clicked, this, [this] { showIntakeDateList(wage::WorkMode::Revision); });
    connect(exitButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(wageTablesButton, &QToolButton::clicked, this, &MainMenuForm::showWageTables);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1000); });
    // Form_Unload: the main window's MENU button comes back when the menu closes.
    connect(this, &QDialog::finished, this, [] { mainWindow::setMenuButtonEnabled(true); });
    frame::install(this);

    // Form_Load
    mainWindow::setMenuButtonEnabled(false);
    ui::attempt([&] { mainWindow::setCompanyName(shell::companyNameForPanel()); });
    leaveDesignWork();
}

void MainMenuForm::setupUi() {
    setObjectName(QStringLiteral("frmMenu000"));
    menus::setupMenuForm(this, QStringLiteral("メニュー"));
    using menus::makeButton;
    companyInfoButton = makeButton(this, QStringLiteral("会社情報(&P)"), 360, 360, 2055, 975, menus::kLightOrange,
                                   QStyle::SP_DirHomeIcon);
    companyInfoButton->setObjectName(QStringLiteral("Command1"));
    mastersButton = makeButton(this, QStringLiteral("各種マスタ(&M)"), 360, 1740, 2055, 975, menus::kLightOrange,
                               QStyle::SP_FileDialogDetailedView);
    mastersButton->setObjectName(QStringLiteral("Command2"));
    personnelButton = makeButton(this, QStringLiteral("人事情報(&J)"), 360, 3120, 2055, 975, menus::kLightOrange,
                                 QStyle::SP_FileDialogContentsView);
    personnelButton->setObjectName(QStringLiteral("Command3"));
    wageButton = makeButton(this, QStringLiteral("賃金体系(&C)"), 2820, 360, 2055, 975, menus::kLightBlue,
                            QStyle::SP_FileDialogInfoView);
    wageButton->setObjectName(QStringLiteral("Command4"));
    wageTablesButton = makeButton(this, QStringLiteral("賃金表表示・印刷・削除(&H)"), 2820, 3120, 2055, 975, menus::kBlue,
                                  QStyle::SP_FileDialogListView);
    wageTablesButton->setObjectName(QStringLiteral("Command10"));
    helpButton = menus::makeHelpButton(this, 5280, 360, 2055, 975);
    helpButton->setObjectName(QStringLiteral("Command11"));
    auto* intakeDatesLabel = new QLabel(QStringLiteral("取込日付一覧表示"), this);
    intakeDatesLabel->setObjectName(QStringLiteral("Label3"));
    intakeDatesLabel->setGeometry(twips(5160), twips(1500), twips(2200), twips(240));
    intakeDatesLabel->setStyleSheet(QStringLiteral("color: #808080; font-size: 8pt;"));
    diagnosisDatesButton = makeButton(this, QStringLiteral("診断"), 5880, 1740, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    diagnosisDatesButton->setObjectName(QStringLiteral("Command5"));
    designDatesButton = makeButton(this, QStringLiteral("設計"), 6600, 1740, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    designDatesButton->setObjectName(QStringLiteral("Command6"));
    perPersonDatesButton = makeButton(this, QStringLiteral("個人別"), 5880, 2280, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    perPersonDatesButton->setObjectName(QStringLiteral("Command7"));
    revisionDatesButton = makeButton(this, QStringLiteral("改定"), 6600, 2280, 675, 435, menus::kGrey, QStyle::SP_CustomBase);
    revisionDatesButton->setObjectName(QStringLiteral("Command8"));
    exitButton = makeButton(this, QStringLiteral("終了(&E)"), 5280, 3120, 2055, 975, menus::kRed,
                            QStyle::SP_DialogCloseButton);
    exitButton->setObjectName(QStringLiteral("Command9"));
    fields::Validator::noValidation(exitButton);

    // The title with a light grey shadow (Label2 of the original, here the title's own shadow).
    auto* title = new QLabel(QStringLiteral("MENU"), this);
    title->setObjectName(QStringLiteral("Label1"));
    QFont f = title->font();
    f.setPointSize(20);
    f.setBold(true);
    f.setItalic(true);
    title->setFont(f);
    auto* shadow = new QGraphicsDropShadowEffect(title);
    shadow->setColor(QColor(0xc0, 0xc0, 0xc0));
    shadow->setOffset(3, 3);
    shadow->setBlurRadius(0);
    title->setGraphicsEffect(shadow);
    title->setGeometry(twips(2950), twips(1680), twips(1800), twips(700));
}

// The design, addition and revision work end when the main menu is shown again; the
// diagnosis and per-person work keep their mode.
void MainMenuForm::leaveDesignWork() {
    using wage::WorkMode;
    if (wage::work().mode == WorkMode::Design || wage::work().mode == WorkMode::AddChange ||
        wage::work().mode == WorkMode::Revision)
        wage::work().mode = WorkMode::None;
}

// Form_Activate
void MainMenuForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) leaveDesignWork();
    QDialog::changeEvent(e);
}

void MainMenuForm::showCompanyInfo() {
    ui::BusyCursor busy(this);
    CompanyInfoForm form(this);
    ui::showModal(form);
}

void MainMenuForm::showMasters() {
    ui::BusyCursor busy(this);
    masters::MasterMenuForm form(this);
    ui::showModal(form);
}

void MainMenuForm::showPersonnelMenu() {
    ui::BusyCursor busy(this);
    PersonnelMenu form(this);
    ui::showModal(form);
}

void MainMenuForm::showWageMenu() {
    ui::BusyCursor busy(this);
    WageMenu form(this);
    ui::showModal(form);
}

void MainMenuForm::showWageTables() {
    leaveDesignWork();
    ui::BusyCursor busy(this);
    navigation::open(navigation::Screen::WageTableCatalogue, this);
}

void MainMenuForm::showIntakeDateList(wage::WorkMode mode) {
    ui::attempt([&] {
        report::Report r = [&] {
            ui::BusyCursor busy(this);
            return wage::intake::registeredDatesList(company::connection(), mode, mainWindow::companyName());
        }();
        report::show(r);
    });
}
