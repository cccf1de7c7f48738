#pragma once
// The wage-structure menu: each work button fixes the work mode and opens the reference-date
// intake; the statistics button opens the statistics-wage menu without a mode or date.
#include "wage/intake/wageState.h"

#include <QDialog>

class QGroupBox;
class QToolButton;

class WageMenu : public QDialog {
    Q_OBJECT
public:
    explicit WageMenu(QWidget* parent = nullptr);

    QToolButton* diagnosisButton = nullptr;   // 賃金診断
    QToolButton* designButton = nullptr;      // 賃金設計
    QToolButton* perPersonButton = nullptr;   // 個人別賃金決定
    QToolButton* revisionButton = nullptr;    // 賃金改定
    QToolButton* returnButton = nullptr;      // メニューへ戻る
    QToolButton* statisticsButton = nullptr;  // 統計賃金
    QToolButton* addChangeButton = nullptr;   // 追加変更
    QToolButton* helpButton = nullptr;
    QGroupBox* designGroup = nullptr;         // 賃金設計: the design and add/change buttons

    void startDiagnosis();
    void startDesign();
    void startAddChange();
    void startPerPerson();
    void startRevision();
    void openStatistics();
    void showHelp();

private:
    void setupUi();
    // A work button: the mode, then the intake.
    void startWork(wage::WorkMode mode);
};
