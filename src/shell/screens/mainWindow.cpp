/*
 * Builds the main window and connects its menus, button and status panels to the rest of the
 * program. Panel texts and the button's enabled state arrive through the mainWindow functions,
 * whose listener, set in the constructor, passes them on to the widgets. Most menu items lead to a
 * slot that raises a busy cursor and hands over to a shell function. The close box and the last
 * File item share one exit path with one question.
 */
#include "shell/screens/mainWindow.h"

#include "shell/screens/aboutForm.h"
#include "shell/screens/shellActions.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QStatusBar>

using frame::twips;

namespace {
// A menu item; its original name is the menu's control array and the item's index in it.
QAction* addMenuItem(QMenu* menu, const char* array, int index, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setShortcut(shortcut);
    // With array "mnuFileNo" and index 3 the object name becomes "mnuFileNo(3)".
    a->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index));
    return a;
}
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // The widgets must exist first: the listener and the connections below use their pointers
    // without a check.
    setupUi();
    frame::setMainWindow(this);
    // Both callbacks capture this window, so the destructor has to replace them before the widgets
    // go.
    mainWindow::setListener({[this](mainWindow::Panel panel, const QString& text) {
                                 switch (panel) {
                                 case mainWindow::Panel::CompanyName: companyNamePanel->setText(text); break;
                                 case mainWindow::Panel::ReferenceCaption: referencePanel->setText(text); break;
                                 case mainWindow::Panel::FolderName: folderPanel->setText(text); break;
                                 }
                             },
                             [this](bool enabled) { menuButton->setEnabled(enabled); }});
    connect(menuButton, &QToolButton::clicked, this, &MainWindow::showMainMenu);
    connect(newCompanyAction, &QAction::triggered, this, &MainWindow::newCompany);
    connect(selectCompanyAction, &QAction::triggered, this, &MainWindow::selectCompany);
    connect(passwordAction, &QAction::triggered, this, &MainWindow::passwordSettings);
    connect(backupAction, &QAction::triggered, this, &MainWindow::backUp);
    connect(compactionAction, &QAction::triggered, this, &MainWindow::compact);
    connect(deleteCompanyAction, &QAction::triggered, this, &MainWindow::deleteCompany);
    connect(exitAction, &QAction::triggered, this, &MainWindow::exitFromMenu);
    // Passing this as context ends the connection with the window, although the lambda itself uses
    // nothing of it.
    connect(menuHelpAction, &QAction::triggered, this, [] { help::showContents(help::HelpArea::Menu); });
    connect(personnelHelpAction, &QAction::triggered, this, [] { help::showContents(help::HelpArea::Personnel); });
    connect(wageHelpAction, &QAction::triggered, this, [] { help::showContents(help::HelpArea::Wage); });
    connect(aboutAction, &QAction::triggered, this, &MainWindow::showAbout);

    // Form_Load
    resize(twips(12000), twips(8600));
    frame::positionForm(this);
    // Set through the shared state and not on menuButton directly, so it belongs after the
    // listener that carries it to the button.
    mainWindow::setMenuButtonEnabled(false);
    setWindowTitle(QStringLiteral("ミナルカヴィオン"));
    QPalette p = palette();
    // The darker background goes to the central widget alone; the menu bar and status bar keep
    // their colours. Without autoFillBackground a plain child widget would show its parent's
    // background instead.
    p.setColor(QPalette::Window, palette().color(QPalette::Dark));
    centralWidget()->setAutoFillBackground(true);
    centralWidget()->setPalette(p);
    // The window's normal state keeps at least its design size.
    setMinimumSize(twips(11520), twips(8040));
    // No activation event has arrived yet, so the first panel is given its prompt here, before the
    // window is shown.
    refreshOnActivation();
}

// Empties the listener, whose lambdas would otherwise point to a destroyed window. The
// registration with frame is withdrawn only while it still names this window, so that of another
// window is left alone.
MainWindow::~MainWindow() {
    mainWindow::setListener({});
    if (frame::mainWindow() == this) frame::setMainWindow(nullptr);
}

void MainWindow::setupUi() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(menus::programIcon());

    // The index counts the separators too: they take the places 2, 6 and 8, which is why the items
    // run 0, 1, 3, 4, 5, 7, 9. A new item must keep its index in step with its place.
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    fileMenu->setObjectName(QStringLiteral("mnuFile"));
    newCompanyAction = addMenuItem(fileMenu, "mnuFileNo", 0, "新規作成(&N)...", QKeySequence(Qt::CTRL | Qt::Key_N));
    selectCompanyAction = addMenuItem(fileMenu, "mnuFileNo", 1, "会社指定(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O));
    fileMenu->addSeparator();
    passwordAction = addMenuItem(fileMenu, "mnuFileNo", 3, "ﾊﾟｽﾜｰﾄﾞの設定(&P)...");
    backupAction = addMenuItem(fileMenu, "mnuFileNo", 4, "ﾊﾞｯｸｱｯﾌﾟ(&B)...");
    compactionAction = addMenuItem(fileMenu, "mnuFileNo", 5, "最適化(&S)...");
    fileMenu->addSeparator();
    deleteCompanyAction = addMenuItem(fileMenu, "mnuFileNo", 7, "会社削除(&D)...");
    fileMenu->addSeparator();
    exitAction = addMenuItem(fileMenu, "mnuFileNo", 9, "ミナルカヴィオンの終了(&E)");

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    menuHelpAction = addMenuItem(helpMenu, "mnuHelpNo", 0, "ﾒﾆｭｰ画面ﾄﾋﾟｯｸの検索(&M)...");
    personnelHelpAction = addMenuItem(helpMenu, "mnuHelpNo", 1, "基本事項ﾄﾋﾟｯｸの検索(&J)...");
    wageHelpAction = addMenuItem(helpMenu, "mnuHelpNo", 2, "賃金体系ﾄﾋﾟｯｸの検索(&C)...");
    aboutAction = addMenuItem(helpMenu, "mnuHelpNo", 3, "ﾊﾞｰｼﾞｮﾝ情報(&A)...");

    auto* central = new QWidget(this);
    setCentralWidget(central);
    menuButton = new QToolButton(central);
    menuButton->setObjectName(QStringLiteral("Command1"));
    menuButton->setText(QStringLiteral("MENUの表示"));
    menuButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    menuButton->setIconSize(QSize(24, 24));
    menuButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = menuButton->font();
    // Relative to the inherited font, so it follows the program's font: 10 points become 8.5. This
    // needs a font sized in points, since pointSizeF gives -1 for one sized in pixels.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    menuButton->setFont(small);
    menuButton->resize(twips(1155), twips(855));

    auto panel = [this](const char* name, int minimumWidth, int stretch, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(minimumWidth);
        statusBar()->addWidget(label, stretch);
        return label;
    };
    // The texts are read from the shared state because the listener is not yet set at this point.
    // Stretches 1, 2, 1 give the middle panel half of the spare width; the minimum widths add up
    // to 780 pixels.
    companyNamePanel = panel("Panel1", 240, 1, mainWindow::companyName());
    referencePanel = panel("Panel2", 300, 2, mainWindow::referenceCaption());
    folderPanel = panel("Panel3", 240, 1, mainWindow::folderName());
    statusBar()->setSizeGripEnabled(true);
}

// Form_Activate: the default pointer, and the prompt in the first panel while no company is named.
void MainWindow::refreshOnActivation() {
    unsetCursor();
    if (mainWindow::companyName().isEmpty()) mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
}

void MainWindow::changeEvent(QEvent* e) {
    // Qt sends ActivationChange when the window loses activation as well as when it gains it;
    // isActiveWindow keeps only the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) refreshOnActivation();
    QMainWindow::changeEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Keeps the button at the top right, as no layout manages it. Its left edge is 1380 twips from
    // the right and it is 1155 wide, which leaves a margin of 225 twips.
    menuButton->move(centralWidget()->width() - twips(1380), 0);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The close box runs the exit; its question decides.
    e->ignore();
    exitProgram();
}

void MainWindow::showMainMenu() {
    ui::BusyCursor busy(this);
    shell::showMainMenu();
}

void MainWindow::newCompany() {
    ui::BusyCursor busy(this);
    shell::newCompany();
}

// If a company is open, a No leaves it open and shows no form. After a Yes it is closed before the
// selection appears, and nothing here opens it again if the user then chooses none.
void MainWindow::selectCompany() {
    ui::BusyCursor busy(this);
    if (company::isOpen()) {
        if (!ui::ask(QStringLiteral("『%1』を閉じて、別の会社を指定しますか？").arg(mainWindow::companyName()),
                     QStringLiteral("データ指定の確認"), ui::Icon::None))
            return;
        company::close();
    }
    shell::showCompanySelection();
}

void MainWindow::passwordSettings() {
    ui::BusyCursor busy(this);
    shell::passwordSettings();
}

void MainWindow::backUp() {
    ui::BusyCursor busy(this);
    shell::showBackup();
}

void MainWindow::compact() {
    ui::BusyCursor busy(this);
    shell::showCompaction();
}

void MainWindow::deleteCompany() {
    ui::BusyCursor busy(this);
    shell::deleteCompany();
}

void MainWindow::exitFromMenu() {
    ui::BusyCursor busy(this);
    exitProgram();
}

// Nothing is closed before the user agrees, so a No leaves help and company as they were. On a Yes
// the help and the company are closed first, because endProgram is the last step and nothing after
// it may be relied on.
void MainWindow::exitProgram() {
    if (!ui::ask(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), ui::Icon::None)) {
        unsetCursor();
        return;
    }
    help::closeAll();
    company::close();
    ui::endProgram(0);
}

void MainWindow::showAbout() {
    AboutForm about(this);
    ui::showModal(about);
}
