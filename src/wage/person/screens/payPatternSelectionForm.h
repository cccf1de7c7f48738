#pragma once
// The basic-pay pattern selection: the patterns marked for display. A confirmed pattern goes
// on to the person selection, or to its wage list when the menu opened the road for the list.
#include "wage/person/personSelection.h"
#include "wage/person/selectionChoice.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class PayPatternSelectionForm : public QDialog {
    Q_OBJECT
public:
    PayPatternSelectionForm(wage::person::SelectionGoal goal, const QDate& referenceDate, QWidget* parent = nullptr);

    QLabel* instructionLabel = nullptr;
    QListWidget* patternList = nullptr;  // one line per pattern, by its name
    QPushButton* nextButton = nullptr;   // 次へ, or Report on the wage-list road
    QPushButton* cancelButton = nullptr;
    QToolButton* helpButton = nullptr;

    const std::vector<wage::person::PayPattern>& patterns() const { return patterns_; }

    // Confirms the chosen pattern and hands it on to the next screen.
    void choosePattern();
    // The pattern last confirmed; none before the first.
    const std::optional<wage::person::PayPattern>& chosenPattern() const { return chosen_; }
    wage::person::SelectionGoal goal() const { return goal_; }
    void showHelp();

private:
    void setupUi();
    void listPatterns();

    wage::person::SelectionGoal goal_;
    QDate referenceDate_;
    std::vector<wage::person::PayPattern> patterns_;
    std::optional<wage::person::PayPattern> chosen_;
};
