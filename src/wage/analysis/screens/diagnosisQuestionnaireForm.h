#pragma once
// The diagnosis questionnaire (frmCShindan, "賃金診断レポート作成"): a wizard of an
// introduction, twelve questions and a closing page. It shows the answers stored for the
// reference date (the first option of every question for a new date), stores the answers when
// the closing page is reached, opens the chart or table a question refers to, and on the
// closing page makes the diagnosis report.
#include "wage/analysis/diagnosisAnswers.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace wage::analysis {

class DiagnosisQuestionnaireForm : public QDialog {
    Q_OBJECT
public:
    DiagnosisQuestionnaireForm(const QDate& referenceDate, const QString& companyName, QWidget* parent = nullptr);

    static constexpr int kPageCount = kQuestionCount + 2;
    static constexpr int kClosingPage = kPageCount - 1;
    static constexpr int kPictureCount = 10;
    static constexpr int kReportPicture = kPictureCount - 1;

    QLabel* questionNumberLabel = nullptr;  // Label17
    QStackedWidget* pages = nullptr;        // Picture1(0) .. Picture1(13)
    // Command5(0) .. Command5(9): the chart or table of questions 2 to 10, the report.
    std::array<QToolButton*, kPictureCount> pictureButtons{};
    QToolButton* helpButton = nullptr;    // Command1
    QPushButton* backButton = nullptr;    // Command2: <　戻る
    QPushButton* nextButton = nullptr;    // Command3: 次へ  >
    QPushButton* cancelButton = nullptr;  // Command4: キャンセル
    // Option1(k) .. Option12(k); a question of three options has no fourth.
    std::array<std::array<QRadioButton*, 4>, kQuestionCount> options{};

    int currentPage() const { return currentPage_; }
    // Shows a page (ShowPage); entering the closing page stores the answers of the date.
    void showPage(int page);
    // The answers as the options show them (0 where none is chosen).
    DiagnosisAnswers answers() const;
    // Opens the chart or table of a picture button, or makes the report.
    void openPicture(int index);
    // The advice of the answers written, then the report previewed (ShindanComments, ShindanReport).
    void makeReport();
    void showHelp();

private:
    void setupUi();
    void load();
    QWidget* questionPage(int question);

    QDate referenceDate_;
    QString companyName_;
    std::array<QButtonGroup*, kQuestionCount> groups_{};
    int currentPage_ = 0;
};

}  // namespace wage::analysis
