/*
 * Asks for a folder name and creates a new company under the data folder. createCompany trims the
 * name, has it checked by company::newCompanyNameProblem and creates the folder only if no problem
 * comes back. A refused name or a failed creation leaves the form open with the text still in the
 * box; success closes it. The new company is not opened here: the closing message sends the user
 * to the company selection.
 */
#include "company/screens/newCompanyForm.h"

#include "company/companyFolders.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using frame::twips;

NewCompanyForm::NewCompanyForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(createButton, &QPushButton::clicked, this, &NewCompanyForm::createCompany);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    frame::install(this, frame::Kind::Positioned);
}

void NewCompanyForm::setupUi() {
    setObjectName(QStringLiteral("frmKaishaShinki"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("新規作成"));
    setFixedSize(twips(6000), twips(2280));

    promptLabel = new QLabel(QStringLiteral("新しい会社のフォルダ名を入力してください。"), this);
    promptLabel->setObjectName(QStringLiteral("Label1"));
    promptLabel->setGeometry(twips(240), twips(240), twips(5520), twips(300));
    folderNameEdit = new QLineEdit(this);
    folderNameEdit->setObjectName(QStringLiteral("txtFolderName"));
    folderNameEdit->setGeometry(twips(240), twips(600), twips(5520), twips(360));
    noteLabel = new QLabel(QStringLiteral("フォルダは Data の下に作られ、会社のデータベースが入ります。"), this);
    noteLabel->setObjectName(QStringLiteral("Label2"));
    noteLabel->setGeometry(twips(240), twips(1020), twips(5520), twips(300));
    QPalette grey = noteLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
    noteLabel->setPalette(grey);

    createButton = new QPushButton(QStringLiteral("作成(&O)"), this);
    createButton->setObjectName(QStringLiteral("cmdOK"));
    createButton->setGeometry(twips(3000), twips(1560), twips(1215), twips(495));
    // Enter in the name box presses this button, so a name can be typed and confirmed without the
    // mouse.
    createButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    cancelButton->setGeometry(twips(4545), twips(1560), twips(1215), twips(495));
    cancelButton->setAutoDefault(false);
}

void NewCompanyForm::createCompany() {
    const QString title = QStringLiteral("新規作成");
    // Spaces at both ends are dropped, so " ABC " becomes "ABC". The check, the creation and the
    // message all use this trimmed name; the box keeps what was typed.
    const QString name = folderNameEdit->text().trimmed();
    // An empty result means the name can be used; otherwise it is the text to show.
    const QString problem = company::newCompanyNameProblem(company::dataFolder(), name);
    if (!problem.isEmpty()) {
        ui::message(problem, QStringLiteral("入力エラー"), ui::Icon::Critical);
        folderNameEdit->setFocus();
        // With the whole text selected, the next key typed replaces the refused name.
        folderNameEdit->selectAll();
        return;
    }
    try {
        // Limited to the try block, so the busy cursor is gone before either the failure or the
        // success message appears.
        ui::BusyCursor busy;
        company::createCompany(company::dataFolder(), name);
    } catch (const Error& e) {
        ui::reportFailure(Failure(QStringLiteral("会社を作成できませんでした。\n") + e.text(), e.detail(), title));
        return;
    }
    ui::message(QStringLiteral("『%1』を作成しました。\n［会社指定］で選択できます。").arg(name), title,
                ui::Icon::Information);
    // Reached only after a successful creation, so an accepted dialog means that the company was
    // created.
    accept();
}
