#pragma once
// What the two employee searches of the wage side share (frmCSiborikomi1 for the
// previous-wage entry, frmCSiborikomi2 for the per-person wage screen): criteria, the list of
// employees in service on the reference date, and the hand-on of the chosen employee through
// wage::gEmployeeCode to the next screen.
#include "wage/intake/employeeSearch.h"

#include <QDate>
#include <QDialog>
#include <QVector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
namespace fields {
class Validator;
}

class frmCSiborikomi : public QDialog {
    Q_OBJECT
public:
    QVector<QLineEdit*> txtFields;     // 0 社員Code, 1 フリガナ
    QGroupBox* Frame1 = nullptr;       // 性別
    QVector<QRadioButton*> Option1;    // －, 男, 女
    QVector<QComboBox*> DataCombo1;    // 社員区分, 所属大, 所属小, 役職, 職種, コース
    QPushButton* Command1 = nullptr;   // 対象者リストの表示
    QPushButton* Command2 = nullptr;   // キャンセル
    QToolButton* Command3 = nullptr;   // help
    QPushButton* Command5 = nullptr;   // 対象者を選択 次へ
    QPushButton* Command6 = nullptr;   // 閉じる
    QTableView* DataGrid1 = nullptr;   // 社員Code, 氏名
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    // Leaving the code box: a code disables the other criteria.
    bool txtFields0_Validate();
    // A combo taking the focus offers the master's rows valid at the date.
    void DataCombo1_GotFocus(int index);

    // The criteria as the boxes hold them.
    wage::intake::SearchCriteria criteria() const;
    // The listed employees, and the one selected (empty when none).
    const QVector<wage::intake::FoundEmployee>& found() const { return found_; }
    QString selectedCode() const;

protected:
    frmCSiborikomi(const QString& name, const QString& caption, QWidget* parent);
    // The next screen for wage::gEmployeeCode; nothing when the caller's flags say so.
    virtual void openNextScreen() = 0;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi(const QString& caption);
    void Form_Load();
    void setCriteriaEnabled(bool enabled);
    void showResult(const QVector<wage::intake::FoundEmployee>& rows);

    fields::Validator* validator_ = nullptr;
    QButtonGroup* sexGroup_ = nullptr;
    QStandardItemModel* result_ = nullptr;
    QVector<wage::intake::FoundEmployee> found_;
    QDate asOf_;  // the reference date: organisation lists and the search
};
