#pragma once
// What the wage distribution and allowance-ratio dialogs share: the employee-category list,
// the run, cancel and help buttons, the list checks that run when the focus leaves a list, and
// the end of a run (the message when there is nothing to show, or the report's preview).
#include "platform/report.h"
#include "wage/analysis/tableTerms.h"

#include <QDialog>
#include <functional>
#include <optional>

class CodeCombo;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QToolButton;

namespace fields {
class Validator;
}

namespace wage::analysis {

class TableDialog : public QDialog {
    Q_OBJECT
public:
    CodeCombo* categoryCombo = nullptr;  // DataCombo1: 社員区分, holding the Code
    QToolButton* runButton = nullptr;    // Command1
    QPushButton* cancelButton = nullptr; // Command2
    QToolButton* helpButton = nullptr;   // Command3

    // The dates the report prints.
    const TableDates& dates() const { return dates_; }

    void showHelp();

protected:
    TableDialog(const TableDates& dates, int helpTopic, QWidget* parent);

    // The fixed dialog of the caption, with its category list and buttons placed in twips.
    void setupFrame(const QString& objectName, const QString& caption, const QString& runCaption);
    QLabel* addCaption(const char* objectName, const QString& text, int left, int top, int width, int height);
    QComboBox* addWordList(const char* objectName, const QStringList& words, int left, int top, int width);
    void placeCategoryList(int left, int top, int width);
    // After the form's own controls: Enter moves on, the lists' checks, the category list filled.
    void finishSetup();

    // A list check: false after its message (critical icon) when the text is empty.
    static bool refuseIfEmpty(const QComboBox* list, const QString& message, const QString& title);
    bool isCategoryChosen();
    // The run's check of a list: on refusal the focus goes to the list.
    static bool checkAtRun(QWidget* list, bool ok);

    // The heading of the reports: the company name, the chosen category's name, the dates.
    TableHeading heading() const;
    // Makes the report under the hourglass and previews it; no report (a run that finds nobody)
    // says so instead.
    void preview(const std::function<std::optional<report::Report>()>& makeReport);

    fields::Validator* validator = nullptr;

    // Enter on a button presses it (the focus reaches the run button by Enter from the lists).
    void keyPressEvent(QKeyEvent* e) override;

private:
    virtual void run() = 0;

    TableDates dates_;
    int helpTopic_;
};

}  // namespace wage::analysis
