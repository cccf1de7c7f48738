#pragma once
// The about box: product, edition and version.
#include <QDialog>

class QLabel;
class QPushButton;

class AboutForm : public QDialog {
    Q_OBJECT
public:
    explicit AboutForm(QWidget* parent = nullptr);

    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* disclaimerLabel = nullptr;
    QPushButton* okButton = nullptr;

private:
    void setupUi();
};
