#pragma once
// The item selection of continuous input (連続入力（賃金項目選択 ）): what to enter (a category,
// a per-person amount or the adjustment pay), for basic pay or an allowance, and the item; each
// pick tells how many employees have a stored row of it at the reference date. The next button
// opens the amount or category entry on the choice, as often as the user likes.
#include "wage/person/continuousInput.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <optional>

class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QToolButton;

class ContinuousInputSelectionForm : public QDialog {
    Q_OBJECT
public:
    explicit ContinuousInputSelectionForm(const QDate& referenceDate, QWidget* parent = nullptr);

    enum Choice { CategoryChoice, AmountChoice, AdjustmentChoice, ChoiceCount };  // 選択区分
    enum Side { BasicPaySide, AllowanceSide, SideCount };                           // 賃金区分

    QGroupBox* choiceFrame = nullptr;  // Frame1
    std::array<QRadioButton*, ChoiceCount> choiceOptions{};  // Option1(1..3): 区分指定, 個人別, 調整給
    QGroupBox* sideFrame = nullptr;    // Frame2
    std::array<QRadioButton*, SideCount> sideOptions{};      // Option2(0..1): 基本給, 手当
    // DataList1..4: category basic pay, category allowances, per-person basic pay, per-person
    // allowances; at most one is shown.
    std::array<QListWidget*, 4> itemLists{};
    QPushButton* nextButton = nullptr;    // 次へ
    QPushButton* cancelButton = nullptr;  // キャンセル
    QToolButton* helpButton = nullptr;

    // The mode of the current choice.
    wage::person::ContinuousInputMode mode() const;
    // Option1_Click / Option2_Click: fills and shows the list of the choice; 調整給 counts the
    // employees at once.
    void showChoice();
    // Command2_Click: opens the entry form of the choice on the picked item.
    void next();
    void showHelp();

private:
    void setupUi();
    // A line chosen, with the mouse or the keys: the employees of the item are counted and reported.
    void pickItem(QListWidgetItem* line);
    QListWidget* listOf(wage::person::ContinuousInputMode mode) const;
    // Counts the employees of the item (or of the adjustment pay) and reports the count.
    void countEmployees(wage::person::ContinuousInputMode mode, const QString& item);

    QDate referenceDate_;
    // The latest count: of the latest pick or the latest choice of 調整給.
    std::optional<int> employees_;
    // The latest pick: its list, code and name.
    QListWidget* pickedList_ = nullptr;
    QString pickedCode_, pickedName_;
};
