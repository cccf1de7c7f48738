#pragma once
// The company information form: edits the one row of 会社テーブル (company/companyInfo.h).
#include "company/companyInfo.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class CompanyInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit CompanyInfoForm(QWidget* parent = nullptr);

    // The boxes and their captions, indexed by company::CompanyField.
    std::array<QLineEdit*, company::kCompanyFieldCount> fieldEdits{};
    std::array<QLabel*, company::kCompanyFieldCount> fieldLabels{};
    QPushButton* updateButton = nullptr;  // 更新
    QPushButton* cancelButton = nullptr;  // キャンセル
    QToolButton* helpButton = nullptr;

    // The free-text rule of a box (CheckInputError, inverted): true when its text may be
    // stored; false after the message has been shown.
    bool isFieldTextValid(int field);
    // The rule when a box is left (txtFields_Validate); false keeps the focus in it.
    bool checkFieldOnLeave(int field);
    // Checks every box, asks, and stores the row.
    void storeCompanyInfo();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void loadCompanyInfo();
    std::array<bool, 5> freeMasterInUse_{};
};
