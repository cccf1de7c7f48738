#pragma once
// The group selection: the groups that the snapshot forms under the keys stored for the
// reference date, with their head counts. The chosen group goes on to the person selection,
// or to its wage list when the menu opened the road for the list.
#include "wage/person/groupKeys.h"
#include "wage/person/selectionChoice.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

class GroupSelectionForm : public QDialog {
    Q_OBJECT
public:
    GroupSelectionForm(wage::person::SelectionGoal goal, const QDate& referenceDate, QWidget* parent = nullptr);

    QLabel* instructionLabel = nullptr;
    QTableView* groupGrid = nullptr;  // 対象人数, then each key's code and name
    QPushButton* nextButton = nullptr;  // 次へ, or Report on the wage-list road
    QPushButton* cancelButton = nullptr;
    QToolButton* helpButton = nullptr;
    QLabel* resizeNote = nullptr;

    const std::vector<wage::person::GroupRow>& groups() const { return groups_; }
    wage::person::KeyMask keys() const { return keys_; }

    // Hands the selected group (the first one when none is selected) on to the next screen.
    void chooseGroup();
    // The group last chosen; none before the first.
    const std::optional<wage::person::GroupChoice>& chosenGroup() const { return chosen_; }
    void showHelp();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void setupUi();
    void listGroups();

    wage::person::SelectionGoal goal_;
    QDate referenceDate_;
    wage::person::KeyMask keys_;
    std::vector<wage::person::GroupRow> groups_;
    std::optional<wage::person::GroupChoice> chosen_;
    QStandardItemModel* model_ = nullptr;
};
