#pragma once
// The compaction form: compacts every database file of one company, one message per file.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class CompactionForm : public QDialog {
    Q_OBJECT
public:
    explicit CompactionForm(QWidget* parent = nullptr);

    QLabel* messageLabel = nullptr;
    QListWidget* companyList = nullptr;  // company folder names
    QPushButton* compactButton = nullptr;
    QPushButton* cancelButton = nullptr;  // "ｷｬﾝｾﾙ"
    QPushButton* helpButton = nullptr;    // "ヘルプ(&H)"

    // Asks, then compacts the chosen company's database files.
    void compactChosenCompany();

protected:
    void changeEvent(QEvent* e) override;

private:
    void setupUi();
    void showPrompt();
};

namespace company {

// Compacts one database file and shows its outcome in a message box (CompactDatabaseFile).
void compactDatabaseFile(const QString& path);

}  // namespace company
