/*
 * Lists the company folders and removes the chosen one for good after a warning.
 * deleteChosenCompany works in a fixed order: note whether the company is open, ask, close it,
 * remove the folder, and only then clear the status bar and drop the line from the list. The form
 * stays open afterwards, so several companies can be deleted in turn.
 */
#include "company/screens/deleteCompanyForm.h"

#include "company/companyFolders.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using frame::twips;

namespace {

// The status bar shows what is open: no longer the folder of a company that is gone (kept there
// after a company is closed), nor the reference date of the deleted open company's wage work.
void forgetInTheStatusBar(const QString& folder, bool wasOpen) {
    // The name shown may be that of another company, which must stay; only a match is cleared.
    if (mainWindow::folderName() == folder) mainWindow::setFolderName(QString());
    if (wasOpen) mainWindow::clearReferenceCaption();
}

}  // namespace

DeleteCompanyForm::DeleteCompanyForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(deleteButton, &QPushButton::clicked, this, &DeleteCompanyForm::deleteChosenCompany);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    frame::install(this, frame::Kind::Positioned);
    loadCompanies();
}

void DeleteCompanyForm::setupUi() {
    setObjectName(QStringLiteral("frmKaishaSakujo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("会社削除"));
    setFixedSize(twips(6000), twips(4395));

    promptLabel = new QLabel(QStringLiteral("削除する会社を選択し、［削除］を押してください。"), this);
    promptLabel->setObjectName(QStringLiteral("Label1"));
    promptLabel->setGeometry(twips(240), twips(240), twips(5520), twips(300));
    companyList = new QListWidget(this);
    companyList->setObjectName(QStringLiteral("List1"));
    companyList->setGeometry(twips(240), twips(660), twips(3900), twips(3480));
    fields::choiceList(companyList);

    deleteButton = new QPushButton(QStringLiteral("削除(&D)"), this);
    deleteButton->setObjectName(QStringLiteral("cmdDelete"));
    deleteButton->setGeometry(twips(4545), twips(2940), twips(1215), twips(495));
    // Together with the default on the close button, this keeps Enter from starting a deletion,
    // even while the delete button has the focus.
    deleteButton->setAutoDefault(false);
    closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    closeButton->setObjectName(QStringLiteral("cmdCancel"));
    closeButton->setGeometry(twips(4545), twips(3600), twips(1215), twips(495));
    closeButton->setDefault(true);
}

// Form_Load
void DeleteCompanyForm::loadCompanies() {
    ui::attempt([&] { companyList->addItems(company::companyFolders(company::dataFolder())); });
}

void DeleteCompanyForm::deleteChosenCompany() {
    const QString title = QStringLiteral("会社削除の確認");
    QListWidgetItem* chosen = companyList->currentItem();
    // A current line that is not selected does not count as a choice; nothing is deleted on the
    // strength of the list's position alone.
    if (!chosen || !chosen->isSelected()) {
        ui::message(QStringLiteral("削除する会社を選択してください。"), title);
        return;
    }
    const QString folder = chosen->text();
    // Taken before the company is closed, since the question, the closing and the status bar all
    // depend on the state at this point.
    const bool isOpen = company::isOpen() && company::openFolderName() == folder;
    QString question = QStringLiteral("『%1』を削除します。\n会社のデータはすべて失われ、元に戻すことはできません。").arg(folder);
    if (isOpen) question += QStringLiteral("\n指定中の会社は閉じてから削除します。");
    question += QStringLiteral("\nよろしいですか？");
    if (!ui::ask(question, title, ui::Icon::Warning, true)) return;

    // The open company is closed as the File menu's company selection closes it.
    if (isOpen) company::close();
    // The busy cursor lives inside the try block, so on an error it is destroyed before the
    // handler shows the failure.
    try {
        ui::BusyCursor busy;
        company::removeCompany(company::dataFolder(), folder);
    } catch (const Error& e) {
        ui::reportFailure(Failure(e.text(), e.detail(), QStringLiteral("会社削除")));
        // The line stays in the list and the status bar is left alone, but a company that was open
        // remains closed.
        return;
    }
    forgetInTheStatusBar(folder, isOpen);
    // takeItem hands the item over to the caller, so it must be deleted here. The message below
    // uses folder, a separate string, and not the item.
    delete companyList->takeItem(companyList->row(chosen));
    ui::message(QStringLiteral("『%1』を削除しました。").arg(folder), QStringLiteral("会社削除"), ui::Icon::Information);
}
