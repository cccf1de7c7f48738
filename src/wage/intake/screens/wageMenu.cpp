/*
 * Lays out the wage-structure menu and connects its buttons. Five of them go through startWork(),
 * which puts the chosen mode into wage::work() and then runs the reference-date intake modally.
 * The statistics button goes through navigation instead and sets no mode, and the return button
 * simply rejects the dialog. The shared work state is the link between menu and intake, because
 * the intake's constructor receives only a parent widget.
 */
#include "wage/intake/screens/wageMenu.h"

#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/navigation.h"
#include "platform/screens/ui.h"
#include "wage/intake/screens/referenceDateIntakeForm.h"
#include "wage/intake/wageState.h"

#include <QGroupBox>
#include <QToolButton>

using frame::twips;

namespace {
const QColor kWorkButton(192, 192, 255);
const QColor kReturnButton(255, 0, 0);
}  // namespace

// setupUi() has to run first: the button pointers are null until then, and a connection needs an
// existing sender.
WageMenu::WageMenu(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(diagnosisButton, &QToolButton::clicked, this, &WageMenu::startDiagnosis);
    connect(designButton, &QToolButton::clicked, this, &WageMenu::startDesign);
    connect(perPersonButton, &QToolButton::clicked, this, &WageMenu::startPerPerson);
    connect(revisionButton, &QToolButton::clicked, this, &WageMenu::startRevision);
    connect(returnButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(statisticsButton, &QToolButton::clicked, this, &WageMenu::openStatistics);
    connect(addChangeButton, &QToolButton::clicked, this, &WageMenu::startAddChange);
    connect(helpButton, &QToolButton::clicked, this, &WageMenu::showHelp);
    frame::install(this);
}

// The four buttons outside the frame form a grid with columns at 660 and 2340 and rows at 780 and
// 2040. With buttons of 1455 by 1095, that leaves gaps of 225 across and 165 down.
void WageMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuChingin"));
    menus::setupMenuForm(this, QStringLiteral("賃金体系メニュー"));
    using menus::makeButton;
    statisticsButton = makeButton(this, QStringLiteral("統計賃金(&T)"), 660, 780, 1455, 1095, kWorkButton,
                                  QStyle::SP_FileDialogInfoView);
    statisticsButton->setObjectName(QStringLiteral("Command6"));
    diagnosisButton = makeButton(this, QStringLiteral("賃金診断(&C)"), 2340, 780, 1455, 1095, kWorkButton,
                                 QStyle::SP_FileDialogContentsView);
    diagnosisButton->setObjectName(QStringLiteral("Command1"));
    // The zero-width space in the label is an invisible place where the line may wrap. The text
    // therefore does not equal the same words typed without it.
    perPersonButton = makeButton(this, QStringLiteral("個人別\u200B賃金決定(&H)"), 660, 2040, 1455, 1095, kWorkButton,
                                 QStyle::SP_FileDialogDetailedView);
    perPersonButton->setObjectName(QStringLiteral("Command3"));
    revisionButton = makeButton(this, QStringLiteral("賃金改定(&K)"), 2340, 2040, 1455, 1095, kWorkButton,
                                QStyle::SP_BrowserReload);
    revisionButton->setObjectName(QStringLiteral("Command4"));

    // The two design buttons in their frame; the frame's places are relative to it.
    designGroup = new QGroupBox(QStringLiteral("賃金設計"), this);
    designGroup->setObjectName(QStringLiteral("Frame1"));
    designGroup->setGeometry(twips(3900), twips(540), twips(1755), twips(2775));
    designGroup->setStyleSheet(QStringLiteral("QGroupBox { background: white; color: #808080; }"));
    // Subtracting the frame's origin (3900, 540) turns a place in the menu into one in the frame:
    // 4020 - 3900 = 120 and 810 - 540 = 270. If the frame moves, these origins have to change with
    // it for the button to keep its place in the menu.
    designButton = makeButton(designGroup, QStringLiteral("賃金設計(&S)"), 4020 - 3900, 810 - 540, 1455, 1095,
                              kWorkButton, QStyle::SP_FileDialogNewFolder);
    designButton->setObjectName(QStringLiteral("Command2"));
    addChangeButton = makeButton(designGroup, QStringLiteral("追加変更(&E)"), 4020 - 3900, 2040 - 540, 1455, 1095,
                                 kWorkButton, QStyle::SP_FileDialogListView);
    addChangeButton->setObjectName(QStringLiteral("Command7"));

    returnButton = makeButton(this, QStringLiteral("メニューへ戻る(&B)"), 6000, 3120, 1455, 1095, kReturnButton,
                              QStyle::SP_ArrowBack);
    returnButton->setObjectName(QStringLiteral("Command5"));
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
    fields::Validator::noValidation(returnButton);
}

// The mode is stored before the intake is constructed, so that the form can find it from the
// start. It stays stored after the intake closes, also when the user cancels there.
void WageMenu::startWork(wage::WorkMode mode) {
    wage::work().mode = mode;
    ui::BusyCursor busy(this);
    ReferenceDateIntakeForm intake(this);
    ui::showModal(intake);
}

void WageMenu::startDiagnosis() { startWork(wage::WorkMode::Diagnosis); }
void WageMenu::startDesign() { startWork(wage::WorkMode::Design); }
void WageMenu::startAddChange() { startWork(wage::WorkMode::AddChange); }
void WageMenu::startPerPerson() { startWork(wage::WorkMode::PerPerson); }
void WageMenu::startRevision() { startWork(wage::WorkMode::Revision); }

// wage::work().mode keeps whatever the last work button set.
void WageMenu::openStatistics() {
    ui::BusyCursor busy(this);
    navigation::open(navigation::Screen::StatisticsMenu, this);
}

void WageMenu::showHelp() { help::showTopic(this, help::HelpArea::Menu, 1007); }
