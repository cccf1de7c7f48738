#pragma once
// The choice of one grade table of a type (frmCSEToukyuu1sekkei, frmCSEToukyuu2sekkei,
// frmCSEToukyuu3sekkei): the basic-pay items in use of the type's kind, a button to its
// design at the reference date and one to its printable table at that date.
#include "wage/intake/wageState.h"

#include <QDate>
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace wage::design {

class GradeTableSelector : public QDialog {
    Q_OBJECT
public:
    // The items of the type at the reference date; the return caption names the menu of the work
    // mode, which the design screen is opened in.
    GradeTableSelector(GradeTableType type, const QDate& referenceDate, WorkMode mode, QWidget* parent = nullptr);

    QListWidget* itemList = nullptr;       // the items in use of the kind, in numeric order of Code
    QPushButton* designButton = nullptr;   // Command1: 設計画面へ
    QToolButton* tableButton = nullptr;    // 基本給表
    QPushButton* returnButton = nullptr;
    QToolButton* helpButton = nullptr;

    // 設計画面へ: the item's design, when its pay table has a version on or before the date.
    void openDesign();
    // 基本給表: the printable table, when the pay table has a version at the date.
    void openTable();
    void showHelp();

    // The item last chosen, with the selector's type (empty before the first choice).
    const PayTableChoice& chosenTable() const { return chosen_; }

private:
    void setupUi();
    void load();
    // Takes the chosen item; false when none is chosen.
    bool takeChoice();

    GradeTableType type_;
    QDate referenceDate_;
    WorkMode mode_;
    PayTableChoice chosen_;
};

}  // namespace wage::design
