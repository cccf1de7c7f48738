#include "shell/aboutForm.h"

#include "platform/frame.h"
#include "platform/menuButtons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using frame::twips;

AboutForm::AboutForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(cmdOK, &QPushButton::clicked, this, &AboutForm::cmdOK_Click);
    // Form_Load
    setWindowTitle(QStringLiteral("ミナルカヴィオン【賃金体系ZETO】のﾊﾞｰｼﾞｮﾝ情報"));
    lblTitle->setText(QStringLiteral("ミナルカヴィオン賃金体系ZETOのVersion2.5.1に基づいています"));
    frame::install(this, frame::Kind::Positioned);
}

void AboutForm::setupUi() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(5730), twips(3555));

    picIcon = new QLabel(this);
    picIcon->setGeometry(twips(240), twips(240), twips(480), twips(480));
    picIcon->setPixmap(menus::programIcon().pixmap(twips(480), twips(480)));

    lblTitle = new QLabel(this);
    lblTitle->setGeometry(twips(1050), twips(240), twips(4440), twips(900));
    lblTitle->setWordWrap(true);
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    big.setBold(true);
    lblTitle->setFont(big);

    lblVersion = new QLabel(QStringLiteral("Linux 版 (Qt %1)").arg(QString::fromLatin1(qVersion())), this);
    lblVersion->setGeometry(twips(1050), twips(1260), twips(4440), twips(300));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips(100), twips(2450), twips(5530), twips(30));

    lblDisclaimer = new QLabel(
        QStringLiteral("このプログラムは著作権法により保護されています。"
                       "無断で複製、配布することは禁じられています。"),
        this);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setGeometry(twips(240), twips(2600), twips(3960), twips(800));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setGeometry(twips(4320), twips(3000), twips(1310), twips(345));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
}

void AboutForm::cmdOK_Click() { accept(); }
