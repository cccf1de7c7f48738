#pragma once
// The menu of the analyses (frmMenuCKakusyushindan, "各種診断メニュー"): the plot chart, the
// statistics comparison charts, the allowance ratio table and the wage distribution table.
// The chart windows open at their designed size from here: the size memory is reset before
// every analysis screen opens and when the menu closes.
#include <QDialog>

class QToolButton;

namespace wage::analysis {

class AnalysisMenu : public QDialog {
    Q_OBJECT
public:
    explicit AnalysisMenu(QWidget* parent = nullptr);

    QToolButton* plotButton = nullptr;                 // Command1: プロット図
    QToolButton* statisticsButton = nullptr;           // Command2: 統計賃金比較図
    QToolButton* statisticsByItemButton = nullptr;     // Command6: 統計賃金比較図項目選択
    QToolButton* allowanceRatioButton = nullptr;       // Command4: 諸手当割合表
    QToolButton* distributionButton = nullptr;         // Command3: 賃金分布表
    QToolButton* returnButton = nullptr;               // Command5: 賃金診断ﾒﾆｭｰに戻る
    QToolButton* helpButton = nullptr;                 // Command11

    void showHelp();
    void done(int result) override;

private:
    void setupUi();
};

}  // namespace wage::analysis
