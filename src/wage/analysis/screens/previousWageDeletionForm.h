#pragma once
// The deletion of single employees' previous wages (the previous-wage menu's 個人別不要
// データ削除): the employees with a registered row, from which the user chooses those whose
// rows are no longer needed.
#include "wage/analysis/previousWages.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace wage::analysis {

class PreviousWageDeletionForm : public QDialog {
    Q_OBJECT
public:
    explicit PreviousWageDeletionForm(QWidget* parent = nullptr);

    QTableWidget* list = nullptr;         // 社員Code, 氏名, 年収 of every registered row
    QPushButton* deleteButton = nullptr;  // 削除
    QPushButton* closeButton = nullptr;   // 閉じる

    // Deletes the rows of the chosen employees after asking.
    void deleteChosen();
    // The codes of the chosen lines.
    QStringList chosenCodes() const;

private:
    void setupUi();
    void load();
};

}  // namespace wage::analysis
