#pragma once
// The main menu: the hub of an open company. It shows the company name in the main window's
// first panel, opens the areas of the program, and prints the lists of registered reference
// dates of four work modes.
#include "wage/intake/wageState.h"

#include <QDialog>

class QLabel;
class QToolButton;

class MainMenuForm : public QDialog {
    Q_OBJECT
public:
    explicit MainMenuForm(QWidget* parent = nullptr);

    QToolButton* companyInfoButton = nullptr;  // 会社情報
    QToolButton* mastersButton = nullptr;      // 各種マスタ
    QToolButton* personnelButton = nullptr;    // 人事情報
    QToolButton* wageButton = nullptr;         // 賃金体系
    QToolButton* wageTablesButton = nullptr;   // 賃金表表示・印刷・削除
    QToolButton* helpButton = nullptr;
    // The lists of registered reference dates ("取込日付一覧表示").
    QToolButton* diagnosisDatesButton = nullptr;  // 診断
    QToolButton* designDatesButton = nullptr;     // 設計
    QToolButton* perPersonDatesButton = nullptr;  // 個人別
    QToolButton* revisionDatesButton = nullptr;   // 改定
    QToolButton* exitButton = nullptr;            // 終了

    // The list of registered reference dates of a work mode (diagnosis, design, per-person,
    // revision), in a modal preview.
    void showIntakeDateList(wage::WorkMode mode);

protected:
    void changeEvent(QEvent* e) override;

private:
    void setupUi();
    void showCompanyInfo();
    void showMasters();
    void showPersonnelMenu();
    void showWageMenu();
    void showWageTables();
    void leaveDesignWork();
};

namespace shell {
// The company name for the main window's first panel: 会社名 of the company row, or the folder
// name (the third panel) when none is stored. Throws Failure when the table cannot be read.
QString companyNameForPanel();
}  // namespace shell
