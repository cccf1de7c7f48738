#pragma once
// The age and length-of-service tables at the reference date (frmCSENenKinsekkei): for one
// age-based or service-based item, the data creation carries its design forward to the date
// and rebuilds its pay table with the rounding unit in force; the table button prints it.
#include "wage/design/designItems.h"
#include "wage/intake/wageState.h"

#include <QDate>
#include <QDialog>

class QListWidget;
class QPushButton;
class QToolButton;

namespace wage::design {

class AgeServiceTableForm : public QDialog {
    Q_OBJECT
public:
    // The tables at the reference date; the return caption names the menu of the work mode.
    AgeServiceTableForm(const QDate& referenceDate, WorkMode mode, QWidget* parent = nullptr);

    QListWidget* itemList = nullptr;      // DataList1: the age and service items in use
    QToolButton* printButton = nullptr;   // Command4: 基本給表
    QPushButton* createButton = nullptr;  // Command1: データ作成
    QPushButton* returnButton = nullptr;  // Command2
    QToolButton* helpButton = nullptr;    // Command3

    void createTable();
    void printTable();
    void showHelp();

private:
    void setupUi(WorkMode mode);
    void load();
    // Takes the chosen item; false when none is chosen.
    bool takeChoice();

    QDate referenceDate_;
    PayItem chosen_;
};

}  // namespace wage::design
