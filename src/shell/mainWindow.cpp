#include "shell/mainWindow.h"

#include "shell/aboutForm.h"
#include "shell/shellActions.h"
#include "shell/startup.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/menuButtons.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QStatusBar>

using frame::twips;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setupUi();
    frame::setMainWindow(this);
    mainWindow::setListener({[this](mainWindow::Panel panel, const QString& text) { Panel[int(panel)]->setText(text); },
                             [this](bool enabled) { Command1->setEnabled(enabled); }});
    connect(Command1, &QToolButton::clicked, this, &MainWindow::Command1_Click);
    for (int i = 0; i < mnuFileNo.size(); ++i)
        if (mnuFileNo[i]) connect(mnuFileNo[i], &QAction::triggered, this, [this, i] { mnuFileNo_Click(i); });
    for (int i = 0; i < mnuHelpNo.size(); ++i)
        connect(mnuHelpNo[i], &QAction::triggered, this, [this, i] { mnuHelpNo_Click(i); });
    Form_Load();
}

MainWindow::~MainWindow() {
    mainWindow::setListener({});
    if (frame::mainWindow() == this) frame::setMainWindow(nullptr);
}

void MainWindow::setupUi() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(menus::programIcon());

    QMenu* mnuFile = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    const struct {
        const char* caption;
        QKeySequence shortcut;
    } fileItems[] = {
        {"新規作成(&N)...", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"会社指定(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"-", {}},
        {"ﾊﾟｽﾜｰﾄﾞの設定(&P)...", {}},
        {"ﾊﾞｯｸｱｯﾌﾟ(&B)...", {}},
        {"最適化(&S)...", {}},
        {"-", {}},
        {"会社削除(&D)...", {}},
        {"-", {}},
        {"ミナルカヴィオンの終了(&E)", {}},
    };
    for (const auto& item : fileItems) {
        if (QString::fromUtf8(item.caption) == QLatin1String("-")) {
            mnuFile->addSeparator();
            mnuFileNo << nullptr;
            continue;
        }
        QAction* a = mnuFile->addAction(QString::fromUtf8(item.caption));
        a->setShortcut(item.shortcut);
        mnuFileNo << a;
    }

    QMenu* mnuHelp = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    for (const char* caption : {"ﾒﾆｭｰ画面ﾄﾋﾟｯｸの検索(&M)...", "基本事項ﾄﾋﾟｯｸの検索(&J)...",
                                "賃金体系ﾄﾋﾟｯｸの検索(&C)...", "ﾊﾞｰｼﾞｮﾝ情報(&A)..."})
        mnuHelpNo << mnuHelp->addAction(QString::fromUtf8(caption));

    auto* central = new QWidget(this);
    setCentralWidget(central);
    Command1 = new QToolButton(central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setText(QStringLiteral("MENUの表示"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    Command1->setIconSize(QSize(24, 24));
    Command1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont small = Command1->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Command1->setFont(small);
    Command1->resize(twips(1155), twips(855));

    for (int i = 0; i < 3; ++i) {
        Panel[i] = new QLabel(this);
        Panel[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        Panel[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        Panel[i]->setMinimumWidth(i == 1 ? 300 : 240);
        statusBar()->addWidget(Panel[i], i == 1 ? 2 : 1);
    }
    Panel[0]->setText(mainWindow::companyName());
    Panel[1]->setText(mainWindow::referenceCaption());
    Panel[2]->setText(mainWindow::folderName());
    statusBar()->setSizeGripEnabled(true);
}

void MainWindow::Form_Load() {
    resize(twips(12000), twips(8600));
    frame::positionForm(this);
    mainWindow::setMenuButtonEnabled(false);
    setWindowTitle(QStringLiteral("ミナルカヴィオン"));
    QPalette p = palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Dark));
    centralWidget()->setAutoFillBackground(true);
    centralWidget()->setPalette(p);
    // The window's normal state keeps at least its design size.
    setMinimumSize(twips(11520), twips(8040));
    Form_Activate();
}

void MainWindow::Form_Activate() {
    unsetCursor();
    if (mainWindow::companyName().isEmpty()) mainWindow::setCompanyName(mainWindow::noCompanyPrompt());
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QMainWindow::changeEvent(e);
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Command1->move(centralWidget()->width() - twips(1380), 0);
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The close box runs the exit; its question decides.
    e->ignore();
    exitProgram();
}

void MainWindow::Command1_Click() {
    ui::setFormWaitCursor(this);
    shell::showMainMenu();
    ui::restoreFormCursor(this);
}

void MainWindow::mnuFileNo_Click(int index) {
    ui::setFormWaitCursor(this);
    switch (index) {
    case 0: shell::newCompany(); break;
    case 1: companySelection(); break;
    case 3: shell::passwordSettings(); break;
    case 4: shell::showBackup(); break;
    case 5: shell::showCompaction(); break;
    case 7: shell::deleteCompany(); break;
    case 9: exitProgram(); break;
    default: break;
    }
    ui::restoreFormCursor(this);
}

void MainWindow::companySelection() {
    if (company::isOpen()) {
        if (!ui::ask(QStringLiteral("『%1』を閉じて、別の会社を指定しますか？").arg(mainWindow::companyName()),
                     QStringLiteral("データ指定の確認"), ui::Icon::None))
            return;
        company::close();
    }
    shell::showCompanySelection();
}

void MainWindow::exitProgram() {
    if (!ui::ask(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), ui::Icon::None)) {
        unsetCursor();
        return;
    }
    help::closeAll();
    company::close();
    ui::endProgram(0);
}

void MainWindow::mnuHelpNo_Click(int index) {
    switch (index) {
    case 0: help::showContents(help::HelpArea::Menu); break;
    case 1: help::showContents(help::HelpArea::Personnel); break;
    case 2: help::showContents(help::HelpArea::Wage); break;
    case 3: {
        AboutForm about(this);
        ui::showModal(about);
        break;
    }
    default: break;
    }
}
