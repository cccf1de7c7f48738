#pragma once
// The reference-date intake of a work mode: registers a new reference date with its
// calculation dates, or picks a registered one, builds the employee snapshot as of that date
// and hands over to the mode's menu; it also deletes a registered date with its data.
#include "wage/intake/registry.h"

#include <QDate>
#include <QDialog>
#include <QVector>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

class ReferenceDateIntakeForm : public QDialog {
    Q_OBJECT
public:
    // The four date boxes of a new date, in the order of the registry's columns.
    enum DateBox { ReferenceDateBox, AgeDateBox, ServiceDateBox, FamilyAgeDateBox, DateBoxCount };

    explicit ReferenceDateIntakeForm(QWidget* parent = nullptr);

    QToolButton* newDateButton = nullptr;       // 新規取込ﾃﾞｰﾀ
    QToolButton* existingDateButton = nullptr;  // 既存ﾃﾞｰﾀ 読込
    QLabel* newDateNote = nullptr;              // beside the new-date button
    QLabel* existingDateNote = nullptr;         // beside the existing-date button
    QLabel* instructionLabel = nullptr;
    std::array<QLabel*, DateBoxCount> dateLabels{};
    std::array<QLineEdit*, DateBoxCount> dateEdits{};  // 基準日, 年齢算出年月日, 勤続年数算出年月日, 家族年齢算出年月日
    QListWidget* registeredDatesList = nullptr;
    QPushButton* newDateCancelButton = nullptr;       // キャンセル of the new-date state
    QPushButton* existingDateCancelButton = nullptr;  // キャンセル of the existing-date state
    QPushButton* takeInButton = nullptr;              // ﾃﾞｰﾀ取込 (new date)
    QPushButton* readButton = nullptr;                // ﾃﾞｰﾀ読込 (existing date)
    QPushButton* closeButton = nullptr;               // 閉じる
    QPushButton* deleteButton = nullptr;              // 削除
    QToolButton* helpButton = nullptr;

    void startNewDate();
    void startExistingDate();
    // Builds the snapshot for the new date in the boxes; registers it when anyone is found.
    void takeInNewDate();
    // Builds the snapshot for the date chosen in the list, with its registered dates.
    void readExistingDate();
    // Deletes the date chosen in the list with the mode's data of that date, after asking.
    void deleteSelectedDate();
    void showHelp();
    // The check of one date box (CheckInputError): true when it passes; otherwise its
    // message has been shown.
    bool isDateBoxValid(DateBox box);

    bool enteringNewDate() const { return enteringNewDate_; }
    QDate chosenDate() const { return chosenDate_; }

private:
    void setupUi();
    void showInitialState();
    void showNewDate();
    // Reads the registered dates again and shows the list state.
    void showExistingDate();
    // The date selected in the list (invalid when none).
    QDate selectedDate() const;
    // The chosen date becomes the reference date; the form closes and the mode's menu opens.
    void handOver();

    wage::WorkMode mode_;
    fields::Validator* validator_ = nullptr;
    bool enteringNewDate_ = false;
    QDate chosenDate_;
    QVector<wage::intake::RegisteredDate> registryRows_;
};

namespace wage::intake {
// Opens the menu of a mode that has one (Diagnosis, AddChange, PerPerson) modally.
void showModeMenu(WorkMode mode, QWidget* parent);
// The eleven-line warning when a new date finds no employee.
QString noEmployeeWarning();
}  // namespace wage::intake
