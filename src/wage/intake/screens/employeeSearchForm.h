#pragma once
// What the two employee searches of the wage side share (PreviousWageEmployeeSearchForm for
// the previous-wage entry, PerPersonEmployeeSearchForm for the per-person wage screen):
// criteria, the list of employees in service on the reference date, and the hand-on of the
// chosen employee's code to the next screen.
#include "wage/intake/employeeSearch.h"

#include <QDate>
#include <QDialog>
#include <QVector>

#include <array>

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

class EmployeeSearchForm : public QDialog {
    Q_OBJECT
public:
    QLineEdit* codeEdit = nullptr;             // 社員Code
    QLineEdit* readingEdit = nullptr;          // フリガナ
    QGroupBox* sexGroup = nullptr;             // 性別
    QRadioButton* unspecifiedSexOption = nullptr;  // －: the stored code "1", not "any"
    QRadioButton* maleOption = nullptr;        // 男
    QRadioButton* femaleOption = nullptr;      // 女
    // 社員区分, 所属大, 所属小, 役職, 職種, コース, indexed by OrgMaster.
    std::array<QComboBox*, wage::intake::kOrgMasterCount> orgCombos{};
    QPushButton* listButton = nullptr;         // 対象者リストの表示
    QPushButton* clearButton = nullptr;        // キャンセル: clears criteria and result
    QToolButton* helpButton = nullptr;
    QPushButton* nextButton = nullptr;         // 対象者を選択 次へ
    QPushButton* closeButton = nullptr;        // 閉じる
    QTableView* resultGrid = nullptr;          // 社員Code, 氏名
    QLabel* countCaptionLabel = nullptr;       // 対象者数：
    QLabel* countLabel = nullptr;              // the number of employees found

    QComboBox* orgCombo(wage::intake::OrgMaster master) const { return orgCombos[int(master)]; }

    // Lists the employees that match the criteria.
    void listEmployees();
    void clearCriteria();
    void showHelp();
    // Hands the selected employee on to the next screen.
    void chooseEmployee();
    // The employee last handed on (empty before the first).
    const QString& chosenCode() const { return chosenCode_; }
    // Leaving the code box: a code disables the other criteria, none enables them again.
    void applyCodeToCriteria();
    // A combo taking the focus offers the master's rows valid at the date.
    void offerMasterRows(wage::intake::OrgMaster master);

    // The criteria as the boxes hold them.
    wage::intake::SearchCriteria criteria() const;
    // The listed employees, and the one selected (empty when none).
    const QVector<wage::intake::FoundEmployee>& found() const { return found_; }
    QString selectedCode() const;

protected:
    // The search at the dates; the subclass sets its own object name.
    EmployeeSearchForm(const QString& caption, const wage::intake::SearchDates& dates, QWidget* parent);
    // The next screen for the chosen employee; nothing when the caller's flags say so.
    virtual void openNextScreen(const QString& employeeCode) = 0;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi(const QString& caption);
    // The first lists of the combos: every row of each master.
    void loadMasters();
    void setCriteriaEnabled(bool enabled);
    void showResult(const QVector<wage::intake::FoundEmployee>& rows);

    fields::Validator* validator_ = nullptr;
    QButtonGroup* sexButtons_ = nullptr;
    QStandardItemModel* result_ = nullptr;
    QVector<wage::intake::FoundEmployee> found_;
    QString chosenCode_;
    wage::intake::SearchDates dates_;
};
