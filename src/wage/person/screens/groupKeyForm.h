#pragma once
// The group-key dialog: which of the five group keys divide the employees at the reference
// date. A confirmed change is stored as the date's key row; the group selection follows.
#include "wage/person/groupKeys.h"
#include "wage/person/selectionChoice.h"

#include <QDate>
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class GroupKeyForm : public QDialog {
    Q_OBJECT
public:
    // The road leads to the goal after the group selection.
    GroupKeyForm(wage::person::SelectionGoal goal, const QDate& referenceDate, QWidget* parent = nullptr);

    QLabel* instructionLabel = nullptr;
    // 社員区分, 所属大, 役職, 職種, コース, indexed by GroupKey.
    std::array<QCheckBox*, wage::person::kGroupKeyCount> keyBoxes{};
    QPushButton* nextButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QToolButton* helpButton = nullptr;

    QCheckBox* keyBox(wage::person::GroupKey key) const { return keyBoxes[size_t(key)]; }
    // The keys the boxes show.
    wage::person::KeyMask checkedKeys() const;
    wage::person::SelectionGoal goal() const { return goal_; }

    // Checks the keys, stores a change after the user's confirmation and opens the group
    // selection.
    void goToGroups();
    void showHelp();

private:
    void setupUi();
    void loadKeys();
    void showKeys(wage::person::KeyMask keys);

    wage::person::SelectionGoal goal_;
    QDate referenceDate_;
    wage::person::KeyMask stored_;  // the keys as last stored
};
