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

    QGroupBox* Frame1 = nullptr;  // "ﾊﾞｯｸｱｯﾌﾟ元を選択してください"
    QComboBox* Combo1 = nullptr;  // company folder names
    QGroupBox* Frame2 = nullptr;  // "ﾊﾞｯｸｱｯﾌﾟ先を選択してください"
    QComboBox* Drive1 = nullptr;  // drives (mounted volumes); the item data is the mount point
    QLineEdit* Dir1 = nullptr;    // hidden: the chosen folder on another drive
    QPushButton* cmdDir = nullptr;  // chooses that folder
    QLabel* Label1 = nullptr;     // where the copy goes
    QLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* Command1 = nullptr;  // "ヘルプ(&H)"

    void Drive1_Change();
    void cmdDir_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Command1_Click();

private:
    void setupUi();
    void Form_Load();
    void showDestination();

    int currentDrive_ = -1;  // the drive list's last ready choice
};
