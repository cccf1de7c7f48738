#pragma once
// Company information: the one row of 会社テーブル (name, address, representative and the
// titles of the five free masters).
#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace company {

struct CompanyInfo {
    QString values[12];  // in the order of CompanyInfoForm's boxes
};
// The column of each box, in order.
const QStringList& companyColumns();
// Reads the company row (all empty when there is none).
CompanyInfo readCompanyInfo();
// Writes the company row (inserts it when the table has none). Throws Failure.
void writeCompanyInfo(const CompanyInfo& info);
// Whether free master n (1..5) holds at least one row.
bool freeMasterInUse(int n);

}  // namespace company

class CompanyInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit CompanyInfoForm(QWidget* parent = nullptr);

    QVector<QLineEdit*> txtFields;  // 0..11
    QVector<QLabel*> lblLabels;
    QPushButton* Command1 = nullptr;  // 更新
    QPushButton* Command2 = nullptr;  // キャンセル
    QToolButton* Command3 = nullptr;  // help

    // true when the box's text is invalid (the message has been shown).
    bool CheckInputError(int index);
    // The rule when a box is left; false keeps the focus in it.
    bool txtFields_Validate(int index);
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void Form_Load();
    bool inUse_[5] = {false, false, false, false, false};
};
