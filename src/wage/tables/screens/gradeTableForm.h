#pragma once
// The grade-table output form ("等級表　表示選択"): one version of a grade table, printed
// (frmCSEkihonToukyuuHyou) or sent to a spreadsheet (frmCSEkihonToukyuuHyouE). A pay-step
// table prints ten grades a page, one button a page, and goes to one sheet of twenty grades
// at most; an evaluation table goes out one grade at a time, one button a grade. Two check
// boxes leave the promotion-raise row and the pitch row empty.
#include "wage/tables/gradeGrid.h"
#include "wage/tables/gradeReports.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QToolButton;
class QPushButton;

namespace wage::tables {

enum class GradeOutput { Print, Export };

class GradeTableForm : public QDialog {
    Q_OBJECT
public:
    GradeTableForm(const GradeTableRef& table, GradeOutput output, QWidget* parent = nullptr);

    QLabel* titleLabel = nullptr;           // Label1: the item's name
    QLabel* noticeLabel = nullptr;          // Label2
    QCheckBox* hidePromotionBox = nullptr;  // Check1
    QCheckBox* hidePitchBox = nullptr;      // Check2
    std::array<QToolButton*, 2> rangeButtons{};   // Command4(0), Command4(1): the pay-step types
    std::array<QToolButton*, 20> gradeButtons{};  // Command1(0 to 19): grades 1 to 20 of the evaluation type
    QLabel* slowNotice = nullptr;           // Label5
    QToolButton* helpButton = nullptr;      // Command3
    QPushButton* backButton = nullptr;      // Command2

    void outputRange(int index);  // Command4_Click
    void outputGrade(int grade);  // Command1_Click
    void showHelp();

private:
    void setupUi();
    void load();
    GradeHeaderOptions options() const;
    void outputPayStepRange(const GradeDesignRange& design, const GradeRange& range);
    void outputEvaluationGrade(const GradeDesignRange& design, int grade);

    GradeTableRef table_;
    GradeOutput output_;
    std::vector<GradeRange> ranges_;
};

}  // namespace wage::tables
