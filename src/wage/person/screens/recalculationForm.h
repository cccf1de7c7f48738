#pragma once
// The recalculation screen (個人別賃金再計算): notes on when a recalculation is needed, and the
// update button that recalculates every per-person wage of the snapshot at the reference date
// (wage/person/recalculation.h) behind a progress dialog that can stop it.
#include <QDate>
#include <QDialog>

class QLabel;
class QProgressDialog;
class QPushButton;
class QToolButton;

class RecalculationForm : public QDialog {
    Q_OBJECT
public:
    explicit RecalculationForm(const QDate& referenceDate, QWidget* parent = nullptr);

    QPushButton* updateButton = nullptr;  // 更新
    QPushButton* closeButton = nullptr;   // 閉じる
    QToolButton* helpButton = nullptr;

    // Command3_Click: asks, then runs the recalculation in one transaction with the progress
    // dialog; reports the pricing's messages and the end after the commit, a failure after the
    // rollback.
    void recalculate();
    void showHelp();

    // The progress dialog while a run is on (tests stop the run through it).
    QProgressDialog* progressDialog() const { return progress_; }

private:
    void setupUi();

    QDate referenceDate_;
    QProgressDialog* progress_ = nullptr;
};
