#pragma once
// The reference-date intake of a work mode: registers a new reference date with its
// calculation dates, or picks a registered one, builds the employee snapshot as of that date
// and hands over to the mode's menu; it also deletes a registered date with its data.
#include "wage/intake/registry.h"

#include <QDate>
#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

class frmCDatatorikomi : public QDialog {
    Q_OBJECT
public:
    explicit frmCDatatorikomi(QWidget* parent = nullptr);

    QToolButton* Command1 = nullptr;  // 新規取込ﾃﾞｰﾀ
    QToolButton* Command2 = nullptr;  // 既存ﾃﾞｰﾀ 読込
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;            // the instruction line
    QVector<QLabel*> Label3;             // labels of the date boxes
    QVector<QLineEdit*> Text1;           // 基準日, 年齢算出年月日, 勤続年数算出年月日, 家族年齢算出年月日
    QListWidget* DataList1 = nullptr;    // the registered dates
    QVector<QPushButton*> Command3;      // キャンセル of the new-date and the existing-date state
    QVector<QPushButton*> Command4;      // ﾃﾞｰﾀ取込 (new date), ﾃﾞｰﾀ読込 (existing date)
    QPushButton* Command6 = nullptr;     // 閉じる
    QPushButton* Command7 = nullptr;     // 削除
    QToolButton* Command5 = nullptr;     // help

    void Command1_Click();
    void Command2_Click();
    void Command3_Click(int index);
    void Command4_Click(int index);
    void Command5_Click();
    void Command7_Click();
    // The check of one date box; true when it is invalid (its message has been shown).
    bool CheckInputError(int index);

    bool enteringNewDate() const { return mEnteringNewDate; }
    QDate chosenDate() const { return mChosenDate; }

private:
    void setupUi();
    void showInitial();
    void showNewDate();
    // Reads the registered dates again and shows the list state.
    void showExistingDate();
    // The date selected in the list (invalid when none).
    QDate selectedDate() const;
    // Builds the snapshot for the new date in the boxes; registers it when anyone is found.
    void takeInNewDate();
    void readExistingDate();
    void handOver();

    wage::WorkMode mode_;
    fields::Validator* validator_ = nullptr;
    bool mEnteringNewDate = false;
    QDate mChosenDate;
    QVector<wage::intake::RegisteredDate> mRegistryRows;
};

namespace wage::intake {
// Opens the menu of a mode that has one (Diagnosis, AddChange, PerPerson) modally.
void showModeMenu(WorkMode mode, QWidget* parent);
// The eleven-line warning when a new date finds no employee.
QString noEmployeeWarning();
}  // namespace wage::intake
