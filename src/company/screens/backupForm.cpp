/*
 * Lets the user copy one company's data folder to a chosen drive and folder. The drive list and a
 * hidden line edit together hold the destination; the drive and folder handlers update them and
 * then refresh the label that shows the resulting path. Confirming derives the parent folder from
 * the same two values, checks it, asks for consent, closes the company if it is the open one, and
 * copies. The dialog is accepted after a copy that did not throw; an earlier stop leaves it open
 * with its choices intact.
 */
#include "company/screens/backupForm.h"

#include "company/backup.h"
#include "company/companyFolders.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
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
    // The widgets must exist before the connections below and before loadChoices, which fills
    // them.
    setupUi();
    connect(driveCombo, &QComboBox::activated, this, &BackupForm::changeDrive);
    connect(chooseFolderButton, &QPushButton::clicked, this, &BackupForm::chooseFolder);
    connect(okButton, &QPushButton::clicked, this, &BackupForm::backUp);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Personnel, 5); });
    frame::install(this, frame::Kind::Positioned);
    loadChoices();
}

// Each widget has the dialog or a group box as its parent, so Qt deletes them with the dialog.
void BackupForm::setupUi() {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("バックアップ"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    sourceGroup = new QGroupBox(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ元を選択してください"), this);
    sourceGroup->setObjectName(QStringLiteral("Frame1"));
    companyCombo = new QComboBox(sourceGroup);
    companyCombo->setObjectName(QStringLiteral("Combo1"));
    (new QVBoxLayout(sourceGroup))->addWidget(companyCombo);

    destinationGroup = new QGroupBox(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ先を選択してください"), this);
    destinationGroup->setObjectName(QStringLiteral("Frame2"));
    driveCombo = new QComboBox(destinationGroup);
    driveCombo->setObjectName(QStringLiteral("Drive1"));
    folderEdit = new QLineEdit(destinationGroup);
    folderEdit->setObjectName(QStringLiteral("Dir1"));
    // Never shown and in no layout: this edit just stores the destination folder that chooseFolder
    // and changeDrive set.
    folderEdit->setVisible(false);
    chooseFolderButton = new QPushButton(QStringLiteral("フォルダ指定(&F)..."), destinationGroup);
    chooseFolderButton->setObjectName(QStringLiteral("cmdDir"));
    auto* destination = new QVBoxLayout(destinationGroup);
    destination->addWidget(driveCombo);
    destination->addWidget(chooseFolderButton, 0, Qt::AlignRight);

    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    destinationLabel = new QLabel(this);
    destinationLabel->setObjectName(QStringLiteral("Label1"));
    floppyWarningLabel = new QLabel(QStringLiteral("データファイルが大きいため、ＦＤドライブを選択するとエラーが発生します。"), this);
    floppyWarningLabel->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {destinationLabel, floppyWarningLabel}) {
        l->setPalette(blue);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("cmdOK"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    helpButton = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    helpButton->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sourceGroup);
    layout->addWidget(destinationGroup);
    layout->addWidget(destinationLabel);
    layout->addWidget(floppyWarningLabel);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(twips(5400), twips(5400));
}

// Form_Load
void BackupForm::loadChoices() {
    ui::attempt([&] { companyCombo->addItems(company::companyFolders(company::dataFolder())); });
    // QComboBox selects the first entry when an empty list is filled. Clearing that makes the user
    // pick a company, since backUp refuses an empty text.
    companyCombo->setCurrentIndex(-1);

    const QString own = company::ownDriveRoot();
    for (const company::BackupDrive& d : company::backupDrives()) driveCombo->addItem(d.label, d.root);
    // The system's own drive must be in the list, as it is the starting choice. If backupDrives
    // leaves it out, it goes in at index 0 and the others move down by one, so its index is looked
    // up after this step.
    if (driveCombo->findData(own) < 0) driveCombo->insertItem(0, QDir::toNativeSeparators(own), own);
    lastReadyDrive_ = driveCombo->findData(own);
    driveCombo->setCurrentIndex(lastReadyDrive_);
    folderEdit->setText(own);
    showDestination();
}

void BackupForm::showDestination() {
    // The item data holds the drive's root, while the visible text is just its label.
    const QString root = driveCombo->currentData().toString();
    const bool own = root == company::ownDriveRoot();
    // On the system's own drive the folder button is disabled, so the folder stays at the drive
    // root set by loadChoices or changeDrive.
    chooseFolderButton->setEnabled(!own);
    const QString folder = QDir::toNativeSeparators(company::backupParentFolder(root, folderEdit->text()));
    destinationLabel->setText(own ? QStringLiteral("本システムのあるドライブを選んだので、[%1]の下に保存されます。").arg(folder)
                                  : QStringLiteral("選択したドライブの[%1]の下に保存されます。").arg(folder));
}

// Drive1_Change
void BackupForm::changeDrive() {
    const QString root = driveCombo->currentData().toString();
    if (!company::driveReady(root)) {
        // Goes back to the last drive that was ready. The folder text is still the one for that
        // drive, so the label needs no refresh. setCurrentIndex does not emit activated, so this
        // handler is not entered again.
        driveCombo->setCurrentIndex(lastReadyDrive_);
        ui::message(QStringLiteral("バックアップ先の準備ができていません。"), kTitle, ui::Icon::Warning);
        return;
    }
    lastReadyDrive_ = driveCombo->currentIndex();
    // A drive's folder starts at its root.
    folderEdit->setText(root);
    showDestination();
}

void BackupForm::chooseFolder() {
    QFileDialog picker(this, QStringLiteral("バックアップ先のフォルダ"), folderEdit->text());
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling, or an empty selection below, keeps the previous folder.
    if (ui::showModal(picker) != QDialog::Accepted) return;
    const QString chosen = picker.selectedFiles().value(0);
    if (chosen.isEmpty()) return;
    folderEdit->setText(QDir::cleanPath(chosen));
    showDestination();
}

void BackupForm::backUp() {
    const QString folder = companyCombo->currentText();
    if (folder.isEmpty()) {
        ui::message(QStringLiteral("バックアップするデータを選択してください。"), kTitle);
        return;
    }
    const QString source = company::companyFolder(folder);
    // Same arguments as in showDestination, so the copy goes under the folder the label names.
    const QString parent = company::backupParentFolder(driveCombo->currentData().toString(), folderEdit->text());
    // An empty text means no objection. Checking before the company is closed means a refused
    // destination leaves it open.
    const QString problem = company::backupDestinationProblem(source, parent);
    if (!problem.isEmpty()) {
        ui::message(problem, kTitle, ui::Icon::Warning);
        return;
    }
    // One question is asked in either case: the open company needs consent to be closed as well,
    // any other just to be copied.
    if (company::isOpen() && company::openFolderName() == folder) {
        if (!ui::ask(QStringLiteral("『%1』は現在使用中ですが、閉じてバックアップしますか？").arg(folder), kTitle, ui::Icon::None))
            return;
        // Closed before copying starts, and not reopened here, even if the copy fails.
        company::close();
    } else if (!ui::ask(QStringLiteral("『%1』をバックアップします。").arg(folder), kTitle, ui::Icon::None)) {
        return;
    }

    QString note;
    try {
        // Lives in the try block, so it is destroyed before the failure report or the note
        // appears.
        ui::BusyCursor busy(this);
        note = company::copyCompanyFolder(source, parent);
    } catch (const Error& e) {
        // Returning without accept keeps the dialog open, so another destination can be tried.
        ui::reportFailure(Failure(QStringLiteral("バックアップに失敗しました。\n") + e.text(), e.detail(), kTitle, ui::Icon::Warning));
        return;
    }
    // A note does not count as failure: it is shown and the dialog still closes as accepted.
    if (!note.isEmpty()) ui::message(note, kTitle, ui::Icon::Warning);
    accept();
}
