#pragma once
// The menu of the diagnosis work (frmMenuCShindan, "賃金診断メニュー"): the previous wages,
// their list and sheet, the analyses one by one, and the questionnaire that ends in the
// diagnosis report. Closing it clears the reference date from the main window.
#include <QDate>
#include <QDialog>
#include <QString>

class QToolButton;

namespace wage::analysis {

class DiagnosisMenu : public QDialog {
    Q_OBJECT
public:
    // The reference date of the diagnosis, and the company name its printouts carry.
    DiagnosisMenu(const QDate& referenceDate, const QString& companyName, QWidget* parent = nullptr);

    QToolButton* previousWagesButton = nullptr;  // Command1: 従前賃金登録
    QToolButton* listButton = nullptr;           // Command5: 一覧表
    QToolButton* spreadsheetButton = nullptr;    // Command6: Excel　にデータを送る
    QToolButton* analysesButton = nullptr;       // Command2: 各種診断
    QToolButton* questionnaireButton = nullptr;  // Command3: 賃金診断レポート作成
    QToolButton* returnButton = nullptr;         // Command4: 賃金体系ﾒﾆｭｰに戻る
    QToolButton* helpButton = nullptr;           // Command11

    void openPreviousWages();
    // The previous-wage list previewed, or sent to a spreadsheet.
    void previewList();
    void sendListToSpreadsheet();
    void openAnalyses();
    void openQuestionnaire();
    void showHelp();
    void done(int result) override;

private:
    void setupUi();

    QDate referenceDate_;
    QString companyName_;
};

}  // namespace wage::analysis
