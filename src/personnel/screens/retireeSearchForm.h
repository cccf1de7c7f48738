#pragma once
// The retiree search (caption "退職者検索"): the employees who retired within a range of
// dates, printed as the retiree list (all of them or the chosen one) or, one at a time,
// reinstated.
#include "personnel/personnelSearch.h"
#include "personnel/personnelMode.h"

#include <QDate>
#include <QDialog>
#include <QVector>
#include <optional>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;
namespace fields {
class Validator;
}

class RetireeSearchForm : public QDialog {
    Q_OBJECT
public:
    // Opened for the work of the retirement menu's mode.
    explicit RetireeSearchForm(personnel::PersonnelMode mode, QWidget* parent = nullptr);

    QLineEdit* firstDayEdit = nullptr;
    QLineEdit* lastDayEdit = nullptr;
    QToolButton* searchButton = nullptr;
    QToolButton* clearButton = nullptr;
    QToolButton* helpButton = nullptr;
    QToolButton* allListedButton = nullptr;
    QToolButton* oneEmployeeButton = nullptr;
    QToolButton* closeButton = nullptr;
    QTableView* retireeGrid = nullptr;
    QLabel* countLabel = nullptr;

    const QVector<personnel::Candidate>& retirees() const { return retirees_; }
    QString chosenCode() const;
    personnel::PersonnelMode mode() const { return mode_; }
    // The employee the form hands on: the first retiree its last search found, then the one
    // chosen for a hand-on; empty before the first search finds anyone.
    const QString& handedCode() const { return handedCode_; }

    void search();         // Command1
    void clearRange();     // Command2
    void showHelp();       // Command3
    void handOnAll();      // Command4
    void handOnChosen();   // Command5

    bool checkFirstDay();
    bool checkLastDay();

private:
    void setupUi();
    void clearResult();
    void handOn(const QString& oneCode);
    void reinstateChosen(const QString& code);

    personnel::PersonnelMode mode_;
    QString handedCode_;
    fields::Validator* validator_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    QVector<personnel::Candidate> retirees_;
    // The range the list was made for, printed in the list's heading.
    std::optional<QDate> listedFirstDay_;
    QDate listedLastDay_;
};
