#pragma once
// The person selection: the persons of the chosen group or basic-pay pattern in service on the
// reference date. The chosen person's wage screen opens over it; the list stays as it is for
// the next person.
#include "wage/person/personSelection.h"
#include "wage/person/selectionChoice.h"

#include <QDate>
#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

class PersonSelectionForm : public QDialog {
    Q_OBJECT
public:
    // The persons of the chosen group or pattern.
    PersonSelectionForm(const wage::person::PersonSource& source, const QDate& referenceDate, QWidget* parent = nullptr);

    QLabel* instructionLabel = nullptr;
    QTableView* personGrid = nullptr;   // 社員Code, 氏名
    QLabel* captionLabel = nullptr;     // the group's caption or the pattern's name
    QLabel* countCaptionLabel = nullptr;  // 対象者数：
    QLabel* countLabel = nullptr;       // "3 人"
    QPushButton* nextButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QToolButton* helpButton = nullptr;

    const std::vector<wage::person::ListedPerson>& persons() const { return persons_; }

    // Opens the wage screen of the selected person (the first one when none is selected).
    void openPerson();
    // The person whose wage screen was opened last (empty before the first).
    const QString& chosenCode() const { return chosenCode_; }
    void showHelp();

private:
    void setupUi();
    void listPersons();

    wage::person::PersonSource source_;
    QDate referenceDate_;
    std::vector<wage::person::ListedPerson> persons_;
    QString chosenCode_;
    QStandardItemModel* model_ = nullptr;
};
