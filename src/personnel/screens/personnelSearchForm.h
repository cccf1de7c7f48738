#pragma once
// The personnel search (caption "検索条件"): one employee code, or conditions over the
// employee records as of a date; the employees found, counted; and the hand-on of all of them
// or of the chosen one to the work of the personnel menu's mode.
#include "personnel/handOn.h"
#include "personnel/personnelSearch.h"

#include <QDialog>
#include <QVector>
#include <array>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
namespace fields {
class Validator;
}

class PersonnelSearchForm : public QDialog {
    Q_OBJECT
public:
    // Opened for the work of the personnel menu's mode.
    explicit PersonnelSearchForm(personnel::PersonnelMode mode, QWidget* parent = nullptr);

    QLineEdit* codeEdit = nullptr;
    QLineEdit* readingEdit = nullptr;
    QGroupBox* sexFrame = nullptr;
    QRadioButton* unspecifiedSexOption = nullptr;  // －: the stored code "1", not "any"
    QRadioButton* maleOption = nullptr;            // 男
    QRadioButton* femaleOption = nullptr;          // 女
    // 社員区分, 所属大, 所属小, 役職, 職種, コース, indexed by OrgMaster.
    std::array<QComboBox*, company::kOrgMasterCount> orgCombos{};
    QLineEdit* asOfEdit = nullptr;
    QLineEdit* ageFromEdit = nullptr;
    QLineEdit* ageToEdit = nullptr;
    QLineEdit* serviceFromEdit = nullptr;
    QLineEdit* serviceToEdit = nullptr;
    QToolButton* searchButton = nullptr;
    QToolButton* clearButton = nullptr;
    QToolButton* helpButton = nullptr;
    QToolButton* allListedButton = nullptr;
    QToolButton* oneEmployeeButton = nullptr;
    QToolButton* closeButton = nullptr;
    QTableView* candidateGrid = nullptr;
    QLabel* countLabel = nullptr;

    // The conditions as the boxes hold them.
    personnel::SearchConditions conditions() const;
    const QVector<personnel::Candidate>& candidates() const { return candidates_; }
    // The code of the employee at the grid's current row; empty when none.
    QString chosenCode() const;
    personnel::PersonnelMode mode() const { return mode_; }
    // The employee the form hands on: the first one its last search found, then the one chosen
    // for a hand-on; empty before the first search finds anyone.
    const QString& handedCode() const { return handedCode_; }

    void search();          // Command1
    void clearConditions(); // Command2
    void showHelp();        // Command3
    void handOnAll();       // Command4
    void handOnChosen();    // Command5

    // The checks run when a box is left; false keeps the focus there.
    bool checkCode();
    bool checkAsOfDate();
    bool checkRange(QLineEdit* box);
    QComboBox* orgCombo(company::OrgMaster master) const { return orgCombos[size_t(master)]; }
    // A box taking the focus offers its master's rows set on or before the date in the date
    // box (the sections of the chosen division).
    void offerMasterRows(company::OrgMaster master);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void loadLists();
    void setConditionsEnabled(bool enabled);
    // No list: the grid empty, the count without a number, nobody chosen.
    void clearResult();
    void showCandidates(const QVector<personnel::Candidate>& rows);
    // The date of the date box; an empty box first gets today's date. Nullopt (after the
    // message) when the box holds no date.
    std::optional<QDate> takeAsOfDate();
    void handOn(const QString& oneCode);

    personnel::PersonnelMode mode_;
    QString handedCode_;
    fields::Validator* validator_ = nullptr;
    QButtonGroup* sexButtons_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QVector<personnel::Candidate> candidates_;
};
