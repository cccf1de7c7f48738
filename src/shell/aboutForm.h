#pragma once
// The about box: product, edition and version.
#include <QDialog>

class QLabel;
class QPushButton;

class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();

private:
    void setupUi();
};
