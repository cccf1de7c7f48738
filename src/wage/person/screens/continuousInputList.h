#pragma once
// What the two continuous-input entry forms share: the heading, the table of one row per
// employee (name, 社員Code and the entry column) and the update, cancel and help buttons.
#include <QString>
#include <QStringList>
#include <vector>

class QDialog;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace wage::person::continuous {

struct EntryControls {
    QLabel* heading = nullptr;  // Label1
    QTableWidget* list = nullptr;  // Picture1
    QPushButton* updateButton = nullptr;  // Command1
    QPushButton* cancelButton = nullptr;  // Command2
    QToolButton* helpButton = nullptr;    // Command3
};

// The form's frame (caption 連続入力, the menu size), the heading, the note, the table with its
// column headings and widths (twips; the last column stretches) and the three buttons.
EntryControls makeEntryForm(QDialog* form, const QString& objectName, const QString& note, int noteLeft, int listLeft,
                            int listWidth, const QStringList& headings, const std::vector<int>& widths);

// Puts an employee's name and 社員Code in the first two cells of a row.
void setEmployeeCells(QTableWidget* list, int row, const QString& name, const QString& code);

// The tab order: the entry boxes from the first row down, then update and cancel; the form
// opens with the focus in the first row's box.
void chainTabOrder(const std::vector<QWidget*>& boxes, QPushButton* updateButton, QPushButton* cancelButton);

}  // namespace wage::person::continuous
