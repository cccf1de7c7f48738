#include "company/newCompanyForm.h"

#include "company/companyFolders.h"
#include "platform/frame.h"
#include "platform/ui.h"
#include "company/companyState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frame::twips;

NewCompanyForm::NewCompanyForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(cmdOK, &QPushButton::clicked, this, &NewCompanyForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &NewCompanyForm::cmdCancel_Click);
    frame::install(this, frame::Kind::Positioned);
}

void NewCompanyForm::setupUi() {
    setObjectName(QStringLiteral("frmKaishaShinki"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("新規作成"));
    setFixedSize(twips(6000), twips(2280));

    Label1 = new QLabel(QStringLiteral("新しい会社のフォルダ名を入力してください。"), this);
    Label1->setGeometry(twips(240), twips(240), twips(5520), twips(300));
    txtFolderName = new QLineEdit(this);
    txtFolderName->setObjectName(QStringLiteral("txtFolderName"));
    txtFolderName->setGeometry(twips(240), twips(600), twips(5520), twips(360));
    Label2 = new QLabel(QStringLiteral("フォルダは Data の下に作られ、会社のデータベースが入ります。"), this);
    Label2->setGeometry(twips(240), twips(1020), twips(5520), twips(300));
    QPalette grey = Label2->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
    Label2->setPalette(grey);

    cmdOK = new QPushButton(QStringLiteral("作成(&O)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(3000), twips(1560), twips(1215), twips(495));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(4545), twips(1560), twips(1215), twips(495));
    cmdCancel->setAutoDefault(false);
}

void NewCompanyForm::cmdOK_Click() {
    const QString title = QStringLiteral("新規作成");
    const QString name = txtFolderName->text().trimmed();
    const QString problem = company::newCompanyNameProblem(company::dataFolder(), name);
    if (!problem.isEmpty()) {
        ui::message(problem, QStringLiteral("入力エラー"), ui::Icon::Critical);
        txtFolderName->setFocus();
        txtFolderName->selectAll();
        return;
    }
    try {
        ui::BusyCursor busy;
        company::createCompany(company::dataFolder(), name);
    } catch (const std::exception& e) {
        ui::message(QStringLiteral("会社を作成できませんでした。\n") + QString::fromUtf8(e.what()), title,
                    ui::Icon::Critical);
        return;
    }
    ui::message(QStringLiteral("『%1』を作成しました。\n［会社指定］で選択できます。").arg(name), title,
                ui::Icon::Information);
    accept();
}

void NewCompanyForm::cmdCancel_Click() { reject(); }
