// The diagnosis questionnaire as the user meets it: pages, stored answers, the picture buttons
// and the report.
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/screens/navigation.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
#include "wage/analysis/diagnosisAdvice.h"
#include "wage/analysis/diagnosisAnswers.h"
#include "wage/analysis/screens/diagnosisQuestionnaireForm.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;
using Form = DiagnosisQuestionnaireForm;

// Answers are stored and read back under this date, and the last page of the report prints it as
// 基準日：2019年4月1日.
const QDate kQuestionnaireDate(2019, 4, 1);

// Opens the form as an active window, which the focus and visibility checks need. The form reads
// the stored answers when it is built, so the company and any rows it should find must exist
// before this object is declared.
struct Questionnaire {
    Questionnaire() : form(kQuestionnaireDate, QStringLiteral("A社")) {
        fixtures::showActive(form);
    }
    // The visible picture button's index, -1 for none.
    int visiblePicture() const {
        // Stops at the first visible button, so a second one showing at the same time would go
        // unnoticed.
        for (int i = 0; i < Form::kPictureCount; ++i)
            if (form.pictureButtons[std::size_t(i)]->isVisible()) return i;
        return -1;
    }
    // Walks forward only and does nothing if the page is already reached. The target must be
    // reachable with 次へ: a click on a disabled button has no effect, and the loop would not end.
    void nextTo(int page) {
        while (form.currentPage() < page) form.nextButton->click();
    }
    Form form;
};

TEST(DiagnosisQuestionnaire, WalksThePagesAndStoresTheAnswersOnTheLast) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    {
        Questionnaire q;
        EXPECT_EQ(q.form.objectName(), "frmCShindan");
        EXPECT_EQ(q.form.windowTitle(), "賃金診断レポート作成");
        // With nothing stored for the date, the form starts from the first option of every
        // question.
        EXPECT_EQ(q.form.answers(), firstOptions());
        // The first question has three options, so its fourth slot holds a null pointer, while the
        // second question has four. Code that goes through options must allow for the empty slot.
        EXPECT_FALSE(q.form.options[0][3]);
        EXPECT_TRUE(q.form.options[1][3]);
        // Page 0 is the introduction without a number, and pages 1 to 12 carry the questions.
        // Pages 2 to 10 show the picture button with index page minus 2, for example page 7 shows
        // button 5. The rows must be in rising order because nextTo cannot go back.
        const struct {
            int page;
            const char* number;
            bool back, next;
            int picture;
        } pages[] = {{0, "", false, true, -1},      {1, "質問１", true, true, -1},  {2, "質問２", true, true, 0},
                     {7, "質問７", true, true, 5},  {8, "質問８", true, true, 6},   {9, "質問９", true, true, 7},
                     {10, "質問10", true, true, 8}, {11, "質問11", true, true, -1}, {12, "質問12", true, true, -1}};
        for (const auto& p : pages) {
            q.nextTo(p.page);
            EXPECT_EQ(q.form.pages->currentIndex(), p.page);
            EXPECT_EQ(q.form.questionNumberLabel->text(), QString::fromUtf8(p.number)) << p.page;
            EXPECT_EQ(q.form.backButton->isEnabled(), p.back) << p.page;
            EXPECT_EQ(q.form.nextButton->isEnabled(), p.next) << p.page;
            EXPECT_EQ(q.visiblePicture(), p.picture) << p.page;
        }
        q.form.backButton->click();
        EXPECT_EQ(q.form.currentPage(), 11);
        // Indexes start at 0 and stored answers at 1, so this picks option 3 of question 11.
        q.form.options[10][2]->click();
        // Neither reaching page 12 nor choosing an option has written anything; the row appears on
        // the way to page 13.
        EXPECT_EQ(fixtures::count(company.db(), "C賃金診断回答"), 0);
        q.nextTo(13);
        // Both ways of paging are closed once the answers are stored, and the report button takes
        // the place of the pictures.
        EXPECT_FALSE(q.form.backButton->isEnabled());
        EXPECT_FALSE(q.form.nextButton->isEnabled());
        EXPECT_TRUE(q.form.questionNumberLabel->text().isEmpty());
        EXPECT_EQ(q.visiblePicture(), Form::kReportPicture);
        q.form.cancelButton->click();
    }
    // The eleventh value is the 3 clicked above, the others the untouched first options.
    // Cancelling on the closing page does not undo the storing.
    EXPECT_EQ(readDiagnosisAnswers(company.db(), kQuestionnaireDate), (DiagnosisAnswers{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1}));
    EXPECT_TRUE(script.messages().empty());

    // Closing before the last page stores nothing.
    {
        Questionnaire q;
        // A new form for the same date starts from the stored row instead of the first options.
        EXPECT_EQ(q.form.answers()[10], 3);
        // Would turn answer 1 into 2 if it were stored. The walk then stops at page 12, one short
        // of the page that stores.
        q.form.options[0][1]->click();
        q.nextTo(12);
        q.form.cancelButton->click();
    }
    EXPECT_EQ((*readDiagnosisAnswers(company.db(), kQuestionnaireDate))[0], 1);
    EXPECT_EQ(fixtures::count(company.db(), "C賃金診断回答"), 1);
}

// From the keyboard: the questionnaire opens on 次へ, which walks every page, and the closing
// page puts the focus on its report button; the key after the last 次へ closes nothing.
TEST(DiagnosisQuestionnaire, TheKeyboardWalksThePagesWithNextAndEndsOnTheReportButton) {
    fixtures::TempCompany company;
    ui::ScriptedHandler script;
    Questionnaire q;
    // Gives an empty string when no widget has the focus, so a lost focus fails the comparison
    // instead of dereferencing null.
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    while (q.form.currentPage() < Form::kClosingPage) {
        // keyClick sends the key to the button whether or not it has the focus, so this check is
        // what proves that a user could have pressed it. ASSERT also ends the loop at the first
        // page that fails.
        ASSERT_EQ(focused(), q.form.nextButton->objectName()) << "page " << q.form.currentPage();
        QTest::keyClick(q.form.nextButton, Qt::Key_Space);
    }
    EXPECT_EQ(focused(), q.form.pictureButtons[Form::kReportPicture]->objectName());
    EXPECT_TRUE(q.form.isVisible());
    EXPECT_TRUE(script.messages().empty());
}

TEST(DiagnosisQuestionnaire, AStoredValueThatIsNoOptionShowsNoChoiceAndStays) {
    fixtures::TempCompany company;
    storeDiagnosisAnswers(company.db(), kQuestionnaireDate, firstOptions());
    // Question 1 has three options, so 4 matches none of them, while the 2 in answer 4 is a valid
    // choice for comparison.
    sql::exec(company.db(), "UPDATE C賃金診断回答 SET 回答1 = 4, 回答4 = 2");
    ui::ScriptedHandler script;
    Questionnaire q;
    // 0 stands for no choice here; the stored 4 is not turned into a neighbouring option.
    EXPECT_EQ(q.form.answers()[0], 0);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(q.form.options[0][std::size_t(k)]->isChecked());
    EXPECT_TRUE(q.form.options[3][1]->isChecked());
    q.form.options[4][2]->click();
    q.nextTo(13);
    // The unmatched 4 survives the storing because the question was left alone; the 0 shown by
    // answers() is not written over it. Answer 4 keeps its 2, and answer 5 takes the 3 from the
    // clicked third option.
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT 回答1, 回答4, 回答5 FROM C賃金診断回答"), QStringList{"4|2|3"});
}

TEST(DiagnosisQuestionnaire, PictureButtonsOpenTheirScreensAndTheLastMakesTheReport) {
    fixtures::TempCompany company;
    QStringList opened;
    using navigation::Screen;
    // The four screens are replaced by recorders of their captions, so the order of the clicks can
    // be compared without opening a chart.
    for (Screen s : {Screen::PlotChart, Screen::WageDistributionTable, Screen::StatisticsComparisonChart,
                     Screen::AllowanceRatioTable})
        navigation::setOpener(s, [&opened, s](QWidget*, const QVariant&) { opened << navigation::caption(s); });
    ui::ScriptedHandler script;
    Questionnaire q;
    for (int page = 2; page <= 10; ++page) {
        q.nextTo(page);
        // Page 2 has button 0 and page 10 has button 8, hence the offset of 2.
        q.form.pictureButtons[std::size_t(page - 2)]->click();
    }
    const QString plot = navigation::caption(Screen::PlotChart);
    // Questions 2 to 7 share the plot chart, which gives its caption six times; questions 8, 9 and
    // 10 each lead to a screen of their own.
    EXPECT_EQ(opened, (QStringList{plot, plot, plot, plot, plot, plot, navigation::caption(Screen::WageDistributionTable),
                                   navigation::caption(Screen::StatisticsComparisonChart),
                                   navigation::caption(Screen::AllowanceRatioTable)}));

    q.nextTo(13);
    // Leaves an old comment in the table. The report must replace it, not add to it, for the
    // comparison after the click to hold.
    refillDiagnosisComments(company.db(), {"前回の助言"});
    report::Document shown;
    script.onNextForm([&](QDialog& d) { shown = static_cast<report::PreviewDialog&>(d).document(); });
    q.form.pictureButtons[Form::kReportPicture]->click();
    // The advice is derived from the stored answers, which are the first options because no option
    // was clicked on the way.
    EXPECT_EQ(diagnosisComments(company.db()), adviceTexts(firstOptions()));
    // front() and back() need at least one page, so the test stops here if the report is empty.
    ASSERT_FALSE(shown.pages.empty());
    EXPECT_EQ(shown.pages.front().text("Label13")->text, "A社 診断レポート");
    EXPECT_EQ(shown.texts("Text1"), adviceTexts(firstOptions()));
    EXPECT_EQ(shown.pages.back().text("Label15")->text, "基準日：2019年4月1日");

    // Without the comment table: the failure is told and no report opens.
    sql::exec(company.db(), "DROP TABLE C賃金診断レポート");
    const int formsBefore = int(script.formsShown().size());
    q.form.pictureButtons[Form::kReportPicture]->click();
    EXPECT_EQ(int(script.formsShown().size()), formsBefore);
    // The count covers the whole test, so this also shows that the pictures and the first report
    // gave no message.
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);
}

}  // namespace
