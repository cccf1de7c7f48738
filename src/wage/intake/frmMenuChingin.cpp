/*
 * Shows the menu buttons and turns each click into a modal step. The five work buttons all pass
 * through startWork, which stores the mode in wage::gWorkMode and then runs the date intake on top
 * of the menu. The statistics button goes straight to navigation and leaves the stored mode as it
 * was. When a step closes, control comes back to this menu, which stays open until Command5
 * rejects it.
 */
#include "wage/intake/frmMenuChingin.h"

#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"
#include "wage/intake/frmCDatatorikomi.h"
#include "wage/intake/wageState.h"
#include "platform/navigation.h"

#include <QGroupBox>
#include <QToolButton>

using frame::twips;

namespace {
const QColor kWorkButton(192, 192, 255);
const QColor kReturnButton(255, 0, 0);
}  // namespace

// setupUi has to run first because the connections need the buttons it creates.
frmMenuChingin::frmMenuChingin(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command1, &QToolButton::clicked, this, &frmMenuChingin::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &frmMenuChingin::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &frmMenuChingin::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &frmMenuChingin::Command4_Click);
    connect(Command5, &QToolButton::clicked, this, &QDialog::reject);
    connect(Command6, &QToolButton::clicked, this, &frmMenuChingin::Command6_Click);
    connect(Command7, &QToolButton::clicked, this, &frmMenuChingin::Command7_Click);
    connect(Command11, &QToolButton::clicked, this, &frmMenuChingin::Command11_Click);
    frame::install(this);
}

void frmMenuChingin::setupUi() {
    setObjectName(QStringLiteral("frmMenuChingin"));
    menus::setupMenuForm(this, QStringLiteral("賃金体系メニュー"));
    using menus::makeButton;
    Command6 = makeButton(this, QStringLiteral("統計賃金(&T)"), 660, 780, 1455, 1095, kWorkButton,
                          QStyle::SP_FileDialogInfoView);
    Command1 = makeButton(this, QStringLiteral("賃金診断(&C)"), 2340, 780, 1455, 1095, kWorkButton,
                          QStyle::SP_FileDialogContentsView);
    Command3 = makeButton(this, QStringLiteral("個人別賃金決定(&H)"), 660, 2040, 1455, 1095, kWorkButton,
                          QStyle::SP_FileDialogDetailedView);
    Command4 = makeButton(this, QStringLiteral("賃金改定(&K)"), 2340, 2040, 1455, 1095, kWorkButton,
                          QStyle::SP_BrowserReload);

    // The two design buttons in their frame; the frame's places are relative to it.
    Frame1 = new QGroupBox(QStringLiteral("賃金設計"), this);
    // Everything inside the frame is placed relative to this corner, so moving the frame means
    // changing the 3900 and 540 subtracted below as well.
    Frame1->setGeometry(twips(3900), twips(540), twips(1755), twips(2775));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { background: white; color: #808080; }"));
    // 4020 - 3900 = 120 and 780 - 540 = 240 inside the frame, which keeps the button level with
    // the upper row at 780.
    Command2 = makeButton(Frame1, QStringLiteral("賃金設計(&S)"), 4020 - 3900, 780 - 540, 1455, 1095, kWorkButton,
                          QStyle::SP_FileDialogNewFolder);
    // 2040 - 540 = 1500 inside the frame, level with the lower row at 2040.
    Command7 = makeButton(Frame1, QStringLiteral("追加変更(&E)"), 4020 - 3900, 2040 - 540, 1455, 1095, kWorkButton,
                          QStyle::SP_FileDialogListView);

    Command5 = makeButton(this, QStringLiteral("メニューへ戻る(&B)"), 6000, 3120, 1455, 1095, kReturnButton,
                          QStyle::SP_ArrowBack);
    Command11 = menus::makeHelpButton(this, 6900, 120, 675, 675);
    fields::Validator::noValidation(Command5);
}

// The intake's constructor takes no mode, so the global must be set before the dialog is created.
// The dialog lives on the stack and is gone when this returns; it therefore has to be shown
// modally.
void frmMenuChingin::startWork(wage::WorkMode mode) {
    wage::gWorkMode = mode;
    ui::setFormWaitCursor(this);
    frmCDatatorikomi intake(this);
    ui::showModal(intake);
    ui::restoreFormCursor(this);
}

void frmMenuChingin::Command1_Click() { startWork(wage::WorkMode::Diagnosis); }
void frmMenuChingin::Command2_Click() { startWork(wage::WorkMode::Design); }
void frmMenuChingin::Command7_Click() { startWork(wage::WorkMode::AddChange); }
void frmMenuChingin::Command3_Click() { startWork(wage::WorkMode::PerPerson); }
void frmMenuChingin::Command4_Click() { startWork(wage::WorkMode::Revision); }

void frmMenuChingin::Command6_Click() {
    // The busy state is tied to this object's scope and so covers the whole open call, including
    // when it throws.
    ui::BusyCursor busy(this);
    navigation::open(navigation::Screen::StatisticsMenu, this);
}

void frmMenuChingin::Command11_Click() { help::showTopic(this, help::HelpArea::Menu, 1007); }
