#pragma once
// The menu of the addition-and-change work (frmMenuCSekkeitsuika): it keeps the rounding unit
// and the rule for steps below the first step of the reference date, and leads to the design
// screens of that work.
#include "wage/design/designSettings.h"

#include <QDialog>
#include <QVector>

class QButtonGroup;
class QRadioButton;
class QToolButton;

namespace wage::design {

class DesignChangeMenu : public QDialog {
    Q_OBJECT
public:
    explicit DesignChangeMenu(QWidget* parent = nullptr);

    QToolButton* usageCountButton = nullptr;       // 賃金表利用者数
    QToolButton* allowanceSettingsButton = nullptr;  // 諸手当表設定
    QToolButton* allowanceDesignButton = nullptr;  // 諸手当表設計
    QToolButton* ageServiceButton = nullptr;       // Command8: 年齢別・勤続年数別
    QVector<QToolButton*> gradeTableButtons;       // 等級別1, 等級別2, 等級別3
    QToolButton* catalogueButton = nullptr;        // 賃金表表示印刷
    QToolButton* returnButton = nullptr;           // 賃金体系ﾒﾆｭｰに戻る
    QToolButton* helpButton = nullptr;
    QVector<QRadioButton*> unitOptions;            // 1円, 10円, 100円, 1000円, in the order of rounding::Unit
    QVector<QRadioButton*> lowerRuleOptions;       // 初号のマイナス側に追加する, 下限を初号として振り直す (LowerStepRule)

    void openPayTableUsers();
    void openAllowanceSettings();
    void openAllowanceChoice();
    void openAgeServiceTables();
    void openGradeTableSelector(int type);
    void openCatalogue();
    void returnToWageMenu();
    void showHelp();
    // An option chosen: its code stored at once when it differs from the date's setting.
    void storeChoice(DesignSetting setting, const QString& code);

private:
    void setupUi();
    void load();
    // Selects the options of the date's stored settings.
    void showSettings();

    QButtonGroup* unitGroup_ = nullptr;
    QButtonGroup* lowerRuleGroup_ = nullptr;
};

}  // namespace wage::design
