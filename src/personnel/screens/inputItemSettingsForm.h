#pragma once
// Input-item settings: the 26 switches of 入力可・不可テーブル as check boxes, grouped by the
// table whose item each governs; a ticked box means the item can be entered.
#include "personnel/inputSwitches.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

class InputItemSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit InputItemSettingsForm(QWidget* parent = nullptr);

    QLabel* introLabel = nullptr;
    QGroupBox* recordFrame = nullptr;         // 履歴書テーブル
    QGroupBox* transferFrame = nullptr;       // 異動テーブル
    QGroupBox* familyFrame = nullptr;         // 家族テーブル
    QGroupBox* qualificationFrame = nullptr;  // 資格・免許テーブル
    QPushButton* updateButton = nullptr;      // 更新
    QPushButton* cancelButton = nullptr;      // キャンセル
    QToolButton* helpButton = nullptr;

    // The check box of a switch, by its position in the switch row (personnel::inputSwitchColumns());
    // the boxes keep the original numbers as their names, which jump from 17 to 21.
    QCheckBox* box(int position) const { return switchBoxes_[size_t(position)]; }
    // The switches as the boxes show them.
    personnel::InputSwitches shownSwitches() const;

    // Stores the switches as shown after the question, and closes.
    void storeSwitches();

private:
    void setupUi();
    // Shows the stored switches; a free item the company does not use is switched off at once.
    void loadSwitches();

    std::array<QCheckBox*, 26> switchBoxes_{};
};
