#pragma once
// The pay-table users at the reference date (frmCSENinzuu, "賃金表利用者数"): on a tab for the
// basic-pay items and one for the allowances, every item in use with its kind and the number of
// snapshot employees whose per-person rows in force include it, and the list of those employees
// for a chosen item, so that the user sees who a change of a table reaches.
#include "wage/design/payTableUsers.h"

#include <QDate>
#include <QDialog>
#include <QVector>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace wage::design {

class PayTableUsersForm : public QDialog {
    Q_OBJECT
public:
    // The users at the reference date.
    explicit PayTableUsersForm(const QDate& referenceDate, QWidget* parent = nullptr);

    // One tab: the items with their counts, the list button and the list of users.
    struct Tab {
        QLabel* instruction = nullptr;
        QTableWidget* items = nullptr;     // 名称, 表種, 対象者数; a row with users can be chosen
        QPushButton* listButton = nullptr;  // Command1 / Command2: 対象者表示
        QTableWidget* users = nullptr;     // MSHFlexGrid1 / MSHFlexGrid2: 社員Code, 氏名
        QVector<PayTableUsage> usage;
    };
    QTabWidget* tabs = nullptr;  // SSTab1
    Tab basicPay, allowances;
    QPushButton* closeButton = nullptr;  // Command3
    QToolButton* helpButton = nullptr;   // Command4

    Tab& tab(PaySide side) { return side == PaySide::BasicPay ? basicPay : allowances; }
    // Shows the users of the chosen item of the tab, or asks for a choice.
    void showUsers(PaySide side);
    void showHelp();

private:
    void setupUi();
    void setupTab(PaySide side);
    void load(const QDate& referenceDate);
    void fillItems(PaySide side);
};

}  // namespace wage::design
