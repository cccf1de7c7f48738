#include "shell/screens/aboutForm.h"

#include "platform/screens/frame.h"
#include "platform/screens/menuButtons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using frame::twips;

AboutForm::AboutForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    // Form_Load
    setWindowTitle(QStringLiteral("ミナルカヴィオン【賃金体系ZETO】のﾊﾞｰｼﾞｮﾝ情報"));
    titleLabel->setText(QStringLiteral("ミナルカヴィオン賃金体系ZETOのVersion2.5.1に基づいています"));
    frame::install(this, frame::Kind::Positioned);
}

void AboutForm::setupUi() {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(5730), twips(3555));

    iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("picIcon"));
    iconLabel->setGeometry(twips(240), twips(240), twips(480), twips(480));
    iconLabel->setPixmap(menus::programIcon().pixmap(twips(480), twips(480)));

    titleLabel = new QLabel(this);
    titleLabel->setObjectName(QStringLiteral("lblTitle"));
    titleLabel->setGeometry(twips(1050), twips(240), twips(4440), twips(900));
    titleLabel->setWordWrap(true);
    QFont big = titleLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.15);
    big.setBold(true);
    titleLabel->setFont(big);

    versionLabel = new QLabel(QStringLiteral("Linux 版 (Qt %1)").arg(QString::fromLatin1(qVersion())), this);
    versionLabel->setObjectName(QStringLiteral("lblVersion"));
    versionLabel->setGeometry(twips(1050), twips(1260), twips(4440), twips(300));

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(twips(100), twips(2450), twips(5530), twips(30));

    disclaimerLabel = new QLabel(
        QStringLiteral("このプログラムは著作権法により保護されています。"
                       "無断で複製、配布することは禁じられています。"),
        this);
    disclaimerLabel->setObjectName(QStringLiteral("lblDisclaimer"));
    disclaimerLabel->setWordWrap(true);
    disclaimerLabel->setGeometry(twips(240), twips(2600), twips(3960), twips(800));

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setGeometry(twips(4320), twips(3000), twips(1310), twips(345));
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
}
