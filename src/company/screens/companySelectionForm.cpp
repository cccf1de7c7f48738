/*
 * Lists the company folders, opens the chosen one and goes on to the main menu. The constructor
 * creates the widgets first and loadCompanies then gives them their texts and fills the list.
 * openChosenCompany confirms the choice, calls company::openCompany and branches on the result:
 * success closes the form and opens the menu, an ordinary failure leaves the form for another try,
 * and a link failure ends the program.
 */
#include "company/screens/companySelectionForm.h"

#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"

#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace {

// The picture along the left edge.
QPixmap paintSidePicture(QSize size) {
    // A new QPixmap has undefined contents; the gradient below covers the whole of it before
    // anything else is drawn.
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0, 84, 147));
    g.setColorAt(1, QColor(150, 190, 225));
    p.fillRect(pm.rect(), g);
    // The icon takes two thirds of the width and is centred: at a width of 120 it is 80 wide and
    // starts at x = 20.
    const int icon = size.width() * 2 / 3;
    p.drawPixmap((size.width() - icon) / 2, size.width() / 6, menus::programIcon().pixmap(icon, icon));
    // Rows of windows of an office building.
    p.setPen(Qt::NoPen);
    // White at an opacity of 90 out of 255 lets the gradient show through the building; the
    // windows, at 170, stand out against it.
    p.setBrush(QColor(255, 255, 255, 90));
    const int base = size.height() * 11 / 20;
    // The unit for the margins, the windows and their spacing. It must be above 0, because the
    // loops below advance by w * 3 / 2.
    const int w = size.width() / 7;
    p.drawRect(w, base, size.width() - 2 * w, size.height() - base);
    p.setBrush(QColor(255, 255, 255, 170));
    // At 140 by 300, w is 20 and base is 165: the building reaches from x = 20 to 120, windows 13
    // wide start at x = 30, 60 and 90, and rows start at y = 175, 205, 235 and 265. The tests on x
    // + w and y + w keep the windows clear of the right and lower edges.
    for (int y = base + w / 2; y + w < size.height(); y += w * 3 / 2)
        for (int x = w * 3 / 2; x + w < size.width() - w; x += w * 3 / 2) p.drawRect(x, y, w * 2 / 3, w * 2 / 3);
    return pm;
}

}  // namespace

CompanySelectionForm::CompanySelectionForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(chooseButton, &QPushButton::clicked, this, &CompanySelectionForm::openChosenCompany);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this,
            [] { help::showTopicUnrecorded(help::HelpArea::Personnel, 3); });
    frame::install(this, frame::Kind::Positioned);
    loadCompanies();
    // The work begins with the choice of a company: the list has the focus, with no line chosen
    // until the user chooses one (the first Down chooses the first line; Enter then presses 指定).
    companyList->setFocus();
}

void CompanySelectionForm::setupUi() {
    setObjectName(QStringLiteral("frmDBSentaku"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    sidePicture = new QLabel(this);
    sidePicture->setObjectName(QStringLiteral("Image1"));
    sidePicture->setGeometry(0, 0, twips(1800), twips(4395));
    // Comes after setGeometry, because the picture is painted to the size the label has at this
    // moment.
    sidePicture->setPixmap(paintSidePicture(sidePicture->size()));

    purposeLabel = new QLabel(this);
    purposeLabel->setObjectName(QStringLiteral("Label1"));
    purposeLabel->setGeometry(twips(2040), twips(240), twips(4600), twips(300));
    instructionLabel = new QLabel(this);
    instructionLabel->setObjectName(QStringLiteral("Label2"));
    instructionLabel->setGeometry(twips(2040), twips(600), twips(4600), twips(300));

    helpButton = menus::makeHelpButton(this, 6840, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command4"));

    companyList = new QListWidget(this);
    companyList->setObjectName(QStringLiteral("List1"));
    companyList->setGeometry(twips(2040), twips(1020), twips(4080), twips(3120));
    fields::choiceList(companyList);

    chooseButton = new QPushButton(this);
    chooseButton->setObjectName(QStringLiteral("Command2"));
    chooseButton->setGeometry(twips(6300), twips(2940), twips(1215), twips(495));
    chooseButton->setDefault(true);
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("Command3"));
    cancelButton->setGeometry(twips(6300), twips(3600), twips(1215), twips(495));
    // Without this, the cancel button would become the default while it has the focus and take
    // Enter from 指定.
    cancelButton->setAutoDefault(false);
}

// Form_Load
void CompanySelectionForm::loadCompanies() {
    setWindowTitle(QStringLiteral("会社指定"));
    purposeLabel->setText(QStringLiteral("処理する会社を指定します。"));
    instructionLabel->setText(QStringLiteral("会社名を選択し、［指定］を押してください。"));
    chooseButton->setText(QStringLiteral("指定(&S)"));
    cancelButton->setText(QStringLiteral("キャンセル(&C)"));
    ui::attempt([&] { companyList->addItems(company::companyFolders(company::dataFolder())); });
}

void CompanySelectionForm::openChosenCompany() {
    const QString title = QStringLiteral("会社指定の確認");
    QListWidgetItem* chosen = companyList->currentItem();
    // The current line alone is not enough: a list can have a current line that is not selected,
    // and the user must have chosen one.
    if (!chosen || !chosen->isSelected()) {
        ui::message(QStringLiteral("処理する会社を指定してください。"), title);
        return;
    }
    const QString folder = chosen->text();
    if (!ui::ask(QStringLiteral("『%1』を指定します。").arg(folder), title, ui::Icon::None)) return;

    // Created after the question, so the busy cursor covers only the opening and what follows it.
    ui::BusyCursor busy(this);
    const company::OpenOutcome outcome = company::openCompany(folder);
    switch (outcome.result) {
    case company::OpenResult::LinkFailed:
        // Released before the message box, which waits for the user; the other failure does the
        // same.
        busy.release();
        ui::message(QStringLiteral("リンク更新できませんでした。\r\n") + outcome.text, QStringLiteral("リンク更新エラー"),
                    ui::Icon::Critical);
        // Unlike an ordinary failure, this one offers no second choice. The return below keeps
        // control from reaching the code that opens the main menu.
        ui::endProgram(1);
        return;
    case company::OpenResult::Failed:
        // Which file or folder, why and what to do, under the program's name; the engine's
        // text in the details.
        busy.release();
        ui::reportFailure(Failure(outcome.text, outcome.details, QString(), ui::Icon::Warning));
        return;
    case company::OpenResult::Opened: break;
    }
    // The form goes before the main menu comes; the main menu returns to the main window.
    accept();
    mainWindow::setMenuButtonEnabled(false);
    // Runs inside the click handler of a form already closed by accept(), so the menu is given the
    // main window as its parent, not this form. Nothing after it uses the form.
    navigation::open(navigation::Screen::MainMenu, frame::mainWindow());
}
