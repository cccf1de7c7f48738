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

    QLabel* メッセージ = nullptr;
    QListWidget* List1 = nullptr;  // company folder names
    QPushButton* 最適化 = nullptr;
    QPushButton* Command1 = nullptr;  // "ｷｬﾝｾﾙ"
    QPushButton* Command2 = nullptr;  // "ヘルプ(&H)"

    void 最適化_Click();
    void Command1_Click();
    void Command2_Click();

protected:
    void changeEvent(QEvent* e) override;

private:
    void setupUi();
    void Form_Load();
    void Form_Activate();
};
