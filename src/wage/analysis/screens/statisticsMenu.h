#pragma once
// The statistics-wage menu (frmMenuCToukei, "統計賃金メニュー"): the way to the title editor and
// to the registration of a statistic's ages and amounts. It needs no work mode or reference date.
#include <QDialog>

class QToolButton;

namespace wage::analysis {

class StatisticsMenu : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsMenu(QWidget* parent = nullptr);

    QToolButton* titlesButton = nullptr;        // Command1 "統計賃金名称設定(&M)"
    QToolButton* registrationButton = nullptr;  // Command2 "統計賃金登録(&T)"
    QToolButton* returnButton = nullptr;        // Command3
    QToolButton* helpButton = nullptr;          // Command11

private:
    void setupUi();
    void openTitles();
    void openRegistration();
};

}  // namespace wage::analysis
