#include "company/companySelectionForm.h"

#include "company/companyFolders.h"
#include "company/companyOpen.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/navigation.h"

#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace {

// The picture along the left edge.
QPixmap sidePicture(QSize size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0, 84, 147));
    g.setColorAt(1, QColor(150, 190, 225));
    p.fillRect(pm.rect(), g);
    const int icon = size.width() * 2 / 3;
    p.drawPixmap((size.width() - icon) / 2, size.width() / 6, menus::programIcon().pixmap(icon, icon));
    // Rows of windows of an office building.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    const int base = size.height() * 11 / 20;
    const int w = size.width() / 7;
    p.drawRect(w, base, size.width() - 2 * w, size.height() - base);
    p.setBrush(QColor(255, 255, 255, 170));
    for (int y = base + w / 2; y + w < size.height(); y += w * 3 / 2)
        for (int x = w * 3 / 2; x + w < size.width() - w; x += w * 3 / 2) p.drawRect(x, y, w * 2 / 3, w * 2 / 3);
    return pm;
}

}  // namespace

CompanySelectionForm::CompanySelectionForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(Command2, &QPushButton::clicked, this, &CompanySelectionForm::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &CompanySelectionForm::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &CompanySelectionForm::Command4_Click);
    frame::install(this, frame::Kind::Positioned);
    Form_Load();
}

void CompanySelectionForm::setupUi() {
    setObjectName(QStringLiteral("frmDBSentaku"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, twips(1800), twips(4395));
    Image1->setPixmap(sidePicture(Image1->size()));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(2040), twips(240), twips(4600), twips(300));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(twips(2040), twips(600), twips(4600), twips(300));

    Command4 = menus::makeHelpButton(this, 6840, 120, 675, 675);
    Command4->setObjectName(QStringLiteral("Command4"));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(2040), twips(1020), twips(4080), twips(3120));

    Command2 = new QPushButton(this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twips(6300), twips(2940), twips(1215), twips(495));
    Command2->setDefault(true);
    Command3 = new QPushButton(this);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setGeometry(twips(6300), twips(3600), twips(1215), twips(495));
    Command3->setAutoDefault(false);
}

void CompanySelectionForm::Form_Load() {
    setWindowTitle(QStringLiteral("会社指定"));
    Label1->setText(QStringLiteral("処理する会社を指定します。"));
    Label2->setText(QStringLiteral("会社名を選択し、［指定］を押してください。"));
    Command2->setText(QStringLiteral("指定(&S)"));
    Command3->setText(QStringLiteral("キャンセル(&C)"));
    try {
        List1->addItems(company::companyFolders(company::dataFolder()));
    } catch (const Error& e) {
        ui::reportFailure(e);
        ui::restoreFormCursor(this);
    }
}

void CompanySelectionForm::Command2_Click() {
    const QString title = QStringLiteral("会社指定の確認");
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen || !chosen->isSelected()) {
        ui::message(QStringLiteral("処理する会社を指定してください。"), title);
        return;
    }
    const QString folder = chosen->text();
    if (!ui::ask(QStringLiteral("『%1』を指定します。").arg(folder), title, ui::Icon::None)) return;

    ui::setFormWaitCursor(this);
    const company::OpenOutcome outcome = company::openCompany(folder);
    switch (outcome.result) {
    case company::OpenResult::LinkFailed:
        ui::message(QStringLiteral("リンク更新できませんでした。\r\n") + outcome.text, QStringLiteral("リンク更新エラー"),
                    ui::Icon::Critical);
        ui::endProgram(1);
        ui::restoreFormCursor(this);
        return;
    case company::OpenResult::Failed:
        ui::message(outcome.text, QString());
        ui::restoreFormCursor(this);
        return;
    case company::OpenResult::Opened: break;
    }
    // The form goes before the main menu comes; the main menu returns to the main window.
    accept();
    mainWindow::setMenuButtonEnabled(false);
    navigation::open(navigation::Screen::MainMenu, frame::mainWindow());
}

void CompanySelectionForm::Command3_Click() { reject(); }

void CompanySelectionForm::Command4_Click() { help::showTopicUnrecorded(help::HelpArea::Personnel, 3); }
