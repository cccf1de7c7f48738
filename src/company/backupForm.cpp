/*
 * Lets the user pick a company folder and a destination, then hands the copying to
 * copyCompanyFolder. The drive list and the hidden Dir1 together hold the destination; both
 * showDestination and cmdOK_Click pass them through backupParentFolder, so the label and the copy
 * agree. A change of drive resets Dir1, and the folder picker refines it. The dialog is accepted
 * only once a copy is in place; after a refusal or failure it stays open for another try.
 */
#include "company/backupForm.h"

#include "company/backup.h"
#include "company/companyFolders.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/ui.h"
#include "company/companyState.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using frame::twips;

namespace {
const QString kTitle = QStringLiteral("バックアップの確認");
}

BackupForm::BackupForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    // QComboBox::activated comes only from the user's own choice. The setCurrentIndex calls in
    // Form_Load and Drive1_Change therefore do not run this handler.
    connect(Drive1, &QComboBox::activated, this, &BackupForm::Drive1_Change);
    connect(cmdDir, &QPushButton::clicked, this, &BackupForm::cmdDir_Click);
    connect(cmdOK, &QPushButton::clicked, this, &BackupForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BackupForm::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &BackupForm::Command1_Click);
    frame::install(this, frame::Kind::Positioned);
    // Runs last because it fills the widgets that setupUi creates.
    Form_Load();
}

void BackupForm::setupUi() {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("バックアップ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Frame1 = new QGroupBox(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ元を選択してください"), this);
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    (new QVBoxLayout(Frame1))->addWidget(Combo1);

    Frame2 = new QGroupBox(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先を選択してください"), this);
    Drive1 = new QComboBox(Frame2);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new QLineEdit(Frame2);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    // Never shown or put in a layout: it only carries the chosen folder between the handlers.
    Dir1->setVisible(false);
    cmdDir = new QPushButton(QStringLiteral("フォルダ指定(&F)..."), Frame2);
    cmdDir->setObjectName(QStringLiteral("cmdDir"));
    auto* destination = new QVBoxLayout(Frame2);
    destination->addWidget(Drive1);
    destination->addWidget(cmdDir, 0, Qt::AlignRight);

    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("データファイルが大きいため、ＦＤドライブを選択するとエラーが発生します。"), this);
    for (QLabel* l : {Label1, Label2}) {
        l->setPalette(blue);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Command1 = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(twips(5400), twips(5400));
}

// Fills both lists and sets the starting destination. A failure to list the companies is reported,
// but the form still opens, with no company to choose.
void BackupForm::Form_Load() {
    try {
        Combo1->addItems(company::companyFolders(company::dataFolder()));
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    // No company is preselected, so the user must name one; cmdOK_Click refuses an empty choice.
    Combo1->setCurrentIndex(-1);

    const QString own = company::ownDriveRoot();
    for (const company::BackupDrive& d : company::backupDrives()) Drive1->addItem(d.label, d.root);
    // backupDrives leaves out read-only and invalid volumes, so the program's own drive may be
    // absent. Adding it here makes sure the findData below finds an index to start from.
    if (Drive1->findData(own) < 0) Drive1->insertItem(0, QDir::toNativeSeparators(own), own);
    currentDrive_ = Drive1->findData(own);
    Drive1->setCurrentIndex(currentDrive_);
    Dir1->setText(own);
    showDestination();
}

// Call after each change of drive or folder. On the program's own drive the folder button is off
// and Dir1 has no effect, as the copy goes to BackupDB. With drive /media/user/USB and Dir1
// /media/user/USB/old, the label names /media/user/USB/old.
void BackupForm::showDestination() {
    const QString root = Drive1->currentData().toString();
    const bool own = root == company::ownDriveRoot();
    cmdDir->setEnabled(!own);
    const QString folder = QDir::toNativeSeparators(company::backupParentFolder(root, Dir1->text()));
    Label1->setText(own ? QStringLiteral("本システムのあるドライブを選んだので、[%1]の下に保存されます。").arg(folder)
                        : QStringLiteral("選択したドライブの[%1]の下に保存されます。").arg(folder));
}

// Dir1 still holds the old drive's folder when this starts, so it must be reset before the label
// is refreshed.
void BackupForm::Drive1_Change() {
    const QString root = Drive1->currentData().toString();
    if (!company::driveReady(root)) {
        // Goes back to the last ready drive. Dir1 and the label were not touched yet, so they
        // still match it.
        Drive1->setCurrentIndex(currentDrive_);
        ui::message(QStringLiteral("バックアップ先の準備ができていません。"), kTitle, ui::Icon::Warning);
        return;
    }
    currentDrive_ = Drive1->currentIndex();
    // A drive's folder starts at its root.
    Dir1->setText(root);
    showDestination();
}

void BackupForm::cmdDir_Click() {
    QFileDialog picker(this, QStringLiteral("バックアップ先のフォルダ"), Dir1->text());
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    if (ui::showModal(picker) != QDialog::Accepted) return;
    // value(0) gives an empty string when the list is empty, where indexing would not be allowed.
    const QString chosen = picker.selectedFiles().value(0);
    if (chosen.isEmpty()) return;
    Dir1->setText(QDir::cleanPath(chosen));
    showDestination();
}

// Checks run from the cheapest to the one with an effect: a company chosen, no overlap of source
// and destination, then the user's consent. An open company is closed only after all of these, so
// a refusal leaves it open.
void BackupForm::cmdOK_Click() {
    const QString F = Combo1->currentText();
    if (F.isEmpty()) {
        ui::message(QStringLiteral("バックアップするデータを選択してください。"), kTitle);
        return;
    }
    const QString source = company::companyFolder(F);
    const QString parent = company::backupParentFolder(Drive1->currentData().toString(), Dir1->text());
    const QString problem = company::backupDestinationProblem(source, parent);
    if (!problem.isEmpty()) {
        ui::message(problem, kTitle, ui::Icon::Warning);
        return;
    }
    if (company::isOpen() && company::openFolderName() == F) {
        if (!ui::ask(QStringLiteral("『%1』は現在使用中ですが、閉じてバックアップしますか？").arg(F), kTitle, ui::Icon::None))
            return;
        // Closed before the copy because copyCompanyFolder takes the company's lock itself. This
        // form does not open the company again, even when the copy fails.
        company::close();
    } else if (!ui::ask(QStringLiteral("『%1』をバックアップします。").arg(F), kTitle, ui::Icon::None)) {
        return;
    }

    ui::setFormWaitCursor(this);
    QString note;
    try {
        note = company::copyCompanyFolder(source, parent);
    } catch (const Error& e) {
        // The cursor is restored before the message, so the user does not answer it under a wait
        // cursor.
        ui::restoreFormCursor(this);
        // Puts the backup's own heading line before the cause and keeps the original detail.
        ui::reportFailure(Failure(QStringLiteral("バックアップに失敗しました。\n") + e.text(), e.detail(), kTitle, ui::Icon::Warning));
        return;
    }
    ui::restoreFormCursor(this);
    // A note means the new copy is in place but the earlier one could not be removed, so this
    // still ends as a success.
    if (!note.isEmpty()) ui::message(note, kTitle, ui::Icon::Warning);
    accept();
}

void BackupForm::cmdCancel_Click() { reject(); }

void BackupForm::Command1_Click() { help::showTopic(this, help::HelpArea::Personnel, 5); }
