#pragma once
// The backup form: copies one company folder to BackupDB in the program folder (the program's
// own drive) or to a folder of another drive.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class BackupForm : public QDialog {
    Q_OBJECT
public:
    explicit BackupForm(QWidget* parent = nullptr);

    QGroupBox* sourceGroup = nullptr;       // "ﾊﾞｯｸｱｯﾌﾟ元を選択してください"
    QComboBox* companyCombo = nullptr;      // company folder names
    QGroupBox* destinationGroup = nullptr;  // "ﾊﾞｯｸｱｯﾌﾟ先を選択してください"
    QComboBox* driveCombo = nullptr;        // drives (mounted volumes); the item data is the mount point
    QLineEdit* folderEdit = nullptr;        // hidden: the chosen folder on another drive
    QPushButton* chooseFolderButton = nullptr;
    QLabel* destinationLabel = nullptr;     // where the copy goes
    QLabel* floppyWarningLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* helpButton = nullptr;      // "ヘルプ(&H)"

    // A drive was chosen: a drive that is not ready keeps the previous one.
    void changeDrive();
    // Lets the user choose the folder on another drive.
    void chooseFolder();
    // Checks the choice, asks, and copies the company folder.
    void backUp();

private:
    void setupUi();
    void loadChoices();
    void showDestination();

    int lastReadyDrive_ = -1;  // the drive list's last ready choice
};
