#pragma once
// The per-person wage decision menu: the group, pattern and one-person roads to the per-person
// wage screen, the wage lists of a group, of a pattern and of all employees, the spreadsheet
// of all employees, and the clean-up of unneeded per-person rows on request and when it closes.
#include <QDialog>
#include <array>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QToolButton;

class PerPersonMenuForm : public QDialog {
    Q_OBJECT
public:
    explicit PerPersonMenuForm(QWidget* parent = nullptr);

    // The options of the one-person road.
    enum Processing { Normal, WithOvertime, ContinuousInput, ProcessingCount };

    QToolButton* groupButton = nullptr;            // 条件別グループ設定
    QToolButton* patternButton = nullptr;          // 基本給ﾊﾟﾀｰﾝ別処理
    QToolButton* onePersonButton = nullptr;        // 個人別処理
    QGroupBox* processingFrame = nullptr;
    std::array<QRadioButton*, ProcessingCount> processingOptions{};  // 通常, 残業込, 連続入力
    QToolButton* groupListButton = nullptr;        // 個人別賃金一覧表（条件別ｸﾞﾙｰﾌﾟ）
    QToolButton* patternListButton = nullptr;      // 個人別賃金一覧表(基本給ﾊﾟﾀｰﾝ別)
    QToolButton* allListButton = nullptr;          // 個人別賃金一覧表（全対象者一括）
    QToolButton* cleanupButton = nullptr;          // 個人別不要データ削除
    QToolButton* statementButton = nullptr;        // 個人別賃金明細
    QToolButton* recalculationButton = nullptr;    // データ再計算
    QToolButton* spreadsheetButton = nullptr;      // Excel にデータを送る
    QToolButton* returnButton = nullptr;           // 賃金体系ﾒﾆｭｰに戻る
    QToolButton* helpButton = nullptr;

    void selectByGroup();
    void selectByPattern();
    void processOnePerson();
    void listGroup();
    void listPattern();
    void listAllEmployees();
    void sendToSpreadsheet();
    // Asks, then deletes the unneeded per-person rows and tells how many went; the menu stays.
    void deleteUnneededData();
    // Asks, then deletes the unneeded per-person rows: what closing the menu offers.
    void offerCleanup();
    void showStatementOptions();
    void showRecalculation();
    void returnToWageMenu();
    void showHelp();

    // Closing the menu, by its return button or its close box, offers the clean-up first.
    void done(int result) override;

private:
    void setupUi();
    // Opens the group or pattern road, leading to the person selection or to the wage list.
    void openRoad(bool byGroup, bool wageList);
};
