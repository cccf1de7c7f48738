// The diagnosis: the answers of a date, the advice rules, the stored comments and the report.
#include "fixtures/company.h"
#include "fixtures/pdfText.h"
#include "fixtures/rows.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "wage/analysis/diagnosisAdvice.h"
#include "wage/analysis/diagnosisAnswers.h"
#include "wage/analysis/diagnosisReport.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;

// Follows a diagnosis from its twelve answers to the printed page. adviceSentences turns the
// answers into sentence numbers and adviceTexts into their wording; refillDiagnosisComments stores
// that wording in the company, which the report test does before it lays out the report. The
// answers themselves are stored apart, one row per date. Most tests start from firstOptions() and
// change single answers by question number, while answersOf copies a list to the front of a zeroed
// array, where 0 stands for no answer. Such a list must not be longer than the array.
DiagnosisAnswers answersOf(std::initializer_list<int> values) {
    DiagnosisAnswers a{};
    std::copy(values.begin(), values.end(), a.begin());
    return a;
}

// Questions count from 1 and the array from 0, so {12, 3} sets element 11. Question 0 would turn
// into a huge index. The answers are taken by value, so the set passed in keeps its values and can
// serve for many cases.
DiagnosisAnswers with(DiagnosisAnswers a, std::initializer_list<std::pair<int, int>> changes) {
    for (const auto& [question, answer] : changes) a[std::size_t(question - 1)] = answer;
    return a;
}

TEST(DiagnosisAdvice, TheRuleTableChoosesTheSentencesInOrder) {
    // The cases are best read against "all 1". Emptying question 1 removes 1, 24, 25, 29, 32 and
    // 35, so these hang on the policy. An answer outside the options counts as empty: with
    // question 1 at 4 and question 4 at 9, the 38 goes as well. Answer 3 to question 3 together
    // with 1 to question 12 drops only the 13. For sex 4, the closing sentence is 41 when
    // questions 5 to 7 are all 3, and 40 when question 5 is 2.
    const DiagnosisAnswers ones = firstOptions();
    const struct {
        const char* what;
        DiagnosisAnswers answers;
        QVector<int> sentences;
    } cases[] = {
        {"all 1", ones, {1, 10, 13, 22, 24, 25, 29, 32, 35, 38}},
        {"all 2", answersOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), {5, 11, 18, 22, 24, 31, 33, 36, 38, 39}},
        {"all last", answersOf({3, 4, 3, 4, 3, 3, 3, 3, 3, 3, 3, 4}), {9, 12, 21, 23, 28, 31, 34, 37, 41}},
        {"managers without difference, both allowances", with(ones, {{3, 3}, {12, 1}}), {1, 10, 22, 24, 25, 29, 32, 35, 38}},
        {"sex 4, no other difference", with(ones, {{4, 4}, {5, 3}, {6, 3}, {7, 3}}), {1, 10, 13, 22, 24, 25, 29, 32, 35, 41}},
        {"sex 3, no other difference", with(ones, {{4, 3}, {5, 3}, {6, 3}, {7, 3}}), {1, 10, 13, 22, 24, 25, 29, 32, 35, 40, 39}},
        {"sex 4, some difference", with(ones, {{4, 4}, {5, 2}, {6, 3}, {7, 3}}), {1, 10, 13, 22, 24, 25, 29, 32, 35, 40}},
        {"sex 3, one empty answer", with(ones, {{4, 3}, {5, 1}, {6, 0}}), {1, 10, 13, 22, 24, 25, 29, 32, 35}},
        {"policy empty", with(ones, {{1, 0}}), {10, 13, 22, 38}},
        {"policy out of range", with(ones, {{1, 4}, {4, 9}}), {10, 13, 22}},
        {"seniority, bulge", with(ones, {{2, 2}, {8, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 4}}), {3, 12, 16, 23, 26, 31, 32, 35, 38}},
    };
    // The vectors are compared in order, and that order follows the rules, not the numbers: "sex
    // 3, no other difference" ends with 40 before 39.
    for (const auto& c : cases) EXPECT_EQ(adviceSentences(c.answers), c.sentences) << c.what;
    EXPECT_EQ(adviceTexts(ones).front(), "■現状の賃金水準を維持向上していくためには、能力・業績も加味するとよいでしょう。");
    EXPECT_EQ(adviceText(32), "■最初は『等級別賃金』の昇格up額は最小限にとどめて、標準モデルで昇格できる運用方法が導入しやすいでしょう。");
    EXPECT_EQ(adviceText(41), "■人事政策上で必要がなければ『等級別賃金』に複数コースを設定する必要はありません。");
}

TEST(DiagnosisAdvice, EveryAnsweredDiagnosisHasEightToElevenDifferentSentences) {
    // Every combination of the answers the counts depend on; the others at their first option.
    int combinations = 0;
    for (int q1 = 1; q1 <= 3; ++q1)
        for (int q2 = 1; q2 <= 4; ++q2)
            for (int q3 = 1; q3 <= 3; ++q3)
                for (int q4 = 1; q4 <= 4; ++q4)
                    for (int q12 = 1; q12 <= 4; ++q12)
                        for (int others = 0; others < 27; ++others) {
                            // The counter holds questions 5, 6 and 7 as three base-3 digits,
                            // lowest first. For others = 14: 14 % 3 + 1 = 3, 14 / 3 % 3 + 1 = 2
                            // and 14 / 9 + 1 = 2. Running from 0 to 26 it meets each of the 27
                            // combinations once.
                            const DiagnosisAnswers a = with(firstOptions(), {{1, q1}, {2, q2}, {3, q3}, {4, q4}, {12, q12},
                                                                             {5, others % 3 + 1}, {6, others / 3 % 3 + 1},
                                                                             {7, others / 9 + 1}});
                            const QVector<int> s = adviceSentences(a);
                            // Question 1 and questions 5 to 7 change which sentences appear, not
                            // how many, and so are missing here. All first options give 8 + 1 + 1
                            // = 10, as in the table above. The least is 8 - 1 + 1 = 8, the most 8
                            // + 1 + 1 + 1 = 11. This holds for answered questions only; empty ones
                            // give fewer.
                            const int expected = 8 - (q3 == 3 && q12 == 1 ? 1 : 0) + (q2 == 1 ? 1 : 0) +
                                                 (q4 == 2 || q4 == 3 ? 1 : 0) + 1;
                            // ASSERT leaves the test at the first mismatch, so one broken rule
                            // does not report thousands of combinations.
                            ASSERT_EQ(s.size(), expected) << q1 << q2 << q3 << q4 << q12 << others;
                            // A set drops repeats, so equal sizes mean that no sentence was chosen
                            // twice.
                            ASSERT_EQ(QSet<int>(s.begin(), s.end()).size(), s.size());
                            ++combinations;
                        }
    EXPECT_EQ(combinations, 3 * 4 * 3 * 4 * 4 * 27);
    QSet<QString> texts;
    for (int n = 1; n <= kAdviceSentenceCount; ++n) {
        EXPECT_TRUE(adviceText(n).startsWith(u'■')) << n;
        texts.insert(adviceText(n));
    }
    // The set is as large as the number of sentences only if no two numbers share a wording.
    EXPECT_EQ(texts.size(), kAdviceSentenceCount);
}

TEST(DiagnosisAnswers, OneRowPerDateStoredAsChosen) {
    fixtures::TempCompany company;
    const QDate date(2019, 4, 1);
    EXPECT_FALSE(readDiagnosisAnswers(company.db(), date));
    storeDiagnosisAnswers(company.db(), date, firstOptions());
    EXPECT_EQ(readDiagnosisAnswers(company.db(), date), firstOptions());
    const DiagnosisAnswers changed = with(firstOptions(), {{2, 4}, {12, 3}});
    storeDiagnosisAnswers(company.db(), date, changed);
    EXPECT_EQ(readDiagnosisAnswers(company.db(), date), changed);
    EXPECT_EQ(fixtures::count(company.db(), "C賃金診断回答"), 1);
    // The date must match exactly: the answers of the day before are not carried over.
    EXPECT_FALSE(readDiagnosisAnswers(company.db(), QDate(2019, 4, 2)));

    // Stored values that are no option read as no answer, and stay when nothing is chosen.
    sql::exec(company.db(), "UPDATE C賃金診断回答 SET 回答1 = 4, 回答2 = 0, 回答3 = NULL");
    // Question 1 has three options, so 4 is none of them; 0 and NULL are none either. Question 12
    // still has the 3 stored above.
    const DiagnosisAnswers read = *readDiagnosisAnswers(company.db(), date);
    EXPECT_EQ(read[0], 0);
    EXPECT_EQ(read[1], 0);
    EXPECT_EQ(read[2], 0);
    EXPECT_EQ(read[11], 3);
    storeDiagnosisAnswers(company.db(), date, with(read, {{2, 2}, {12, 1}}));
    // Answers left at 0 are not written: question 1 keeps its 4 and question 3 its NULL, printed
    // as ∅, while the chosen 2 and 1 are stored.
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT 回答1, 回答2, 回答3, 回答12 FROM C賃金診断回答"), QStringList{"4|2|∅|1"});

    // A date with two rows: the first is read and written, the second left alone.
    fixtures::insert(company.db(), "C賃金診断回答", {{"回答1", 3}, {"診断年月日", "2019-04-01"}});
    storeDiagnosisAnswers(company.db(), date, firstOptions());
    EXPECT_EQ(fixtures::rowsOf(company.db(), "SELECT 回答1 FROM C賃金診断回答 ORDER BY ID"), (QStringList{"1", "3"}));
}

TEST(DiagnosisComments, AreReplacedWholeOrNotAtAll) {
    fixtures::TempCompany company;
    // Three refills in a row: the two old comments must vanish, and storing the same advice twice
    // must not double it.
    refillDiagnosisComments(company.db(), {"前回1", "前回2"});
    refillDiagnosisComments(company.db(), adviceTexts(firstOptions()));
    refillDiagnosisComments(company.db(), adviceTexts(firstOptions()));
    EXPECT_EQ(diagnosisComments(company.db()), adviceTexts(firstOptions()));

    // A failure while the rows are written leaves the earlier rows.
    sql::exec(company.db(), "CREATE TEMP TRIGGER refuse_advice BEFORE INSERT ON main.C賃金診断レポート "
                            "WHEN NEW.コメント LIKE '%年齢別賃金%' BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // The trigger refuses just those rows whose text contains 年齢別賃金, so these answers have to
    // yield such a sentence or nothing is thrown. It is a TEMP trigger and exists on this
    // connection only. The refused insert must surface as Failure with the earlier rows still
    // there, in their order.
    EXPECT_THROW(refillDiagnosisComments(company.db(), adviceTexts(answersOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}))), Failure);
    EXPECT_EQ(diagnosisComments(company.db()), adviceTexts(firstOptions()));
}

TEST(DiagnosisReport, PrintsTitleStatementsAdviceAndDate) {
    fixtures::TempCompany company;
    // Questions 2, 9 and 11 leave their first option so that Label2, Label9 and Label11 show the
    // chosen wording and not a fixed one; question 12 stays unanswered for the empty line.
    const DiagnosisAnswers answers = with(firstOptions(), {{2, 4}, {9, 3}, {11, 3}, {12, 0}});
    refillDiagnosisComments(company.db(), adviceTexts(answers));
    const report::Report r = diagnosisReport(company.db(), answers, "A社", QDate(2018, 12, 10));
    EXPECT_EQ(r.tag, "賃金診断レポート");
    const report::Document doc = report::layout(r);
    ASSERT_FALSE(doc.pages.empty());
    const report::Page& first = doc.pages.front();
    EXPECT_EQ(first.text("Label13")->text, "A社 診断レポート");
    EXPECT_EQ(first.text("Label1")->text, "□賃金の設計方針は、年功を重視する。");
    EXPECT_EQ(first.text("Label2")->text, "□所定内賃金は、特に年齢との関係は見られない。");
    EXPECT_EQ(first.text("Label9")->text, "□所定内賃金は、ほとんどの人が統計賃金満たない。");
    EXPECT_EQ(first.text("Label11")->text,
              "□残業手当は毎月定額（例えば15時間相当額）で支給している。※法に違反の可能性あり");
    // An unanswered question prints an empty line, never the control's name.
    EXPECT_TRUE(!first.text("Label12") || first.text("Label12")->text.isEmpty());
    EXPECT_FALSE(first.contains("Label12"));
    // Statement lines lie 300 apart from 800 down, which puts Label11 at 3800. The loop ends at 11
    // because question 12 has no text here.
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(first.text(QStringLiteral("Label%1").arg(n))->rect.top(), 800 + 300 * (n - 1)) << n;
    EXPECT_EQ(doc.texts("Text1"), adviceTexts(answers));
    // Label14 is on every page once, while the base date is looked up on the last page.
    EXPECT_EQ(doc.texts("Label14").size(), doc.pages.size());
    EXPECT_EQ(doc.pages.back().text("Label15")->text, "基準日：2018年12月10日");

    // Removes its folder at the end of the test, so it must outlive the reading of the PDF. With
    // REPORT_PDF_DIR set, the file is written elsewhere and stays.
    QTemporaryDir temp;
    // Set REPORT_PDF_DIR to keep the PDF for a look.
    const QDir dir(qEnvironmentVariableIsEmpty("REPORT_PDF_DIR") ? temp.path() : qEnvironmentVariable("REPORT_PDF_DIR"));
    const QString pdf = dir.filePath("diagnosisReport.pdf");
    // Also writes the file, so it has to run before the page texts are read.
    EXPECT_TRUE(fixtures::savedPdfReadsBack(r, pdf));
    const QString read = fixtures::pdfPageTexts(pdf).join(u'\n');
    for (const char* text : {"A社 診断レポート", "《診断結果》", "基準日：2018年12月10日"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(text))) << text;
    // Option 4 does not exist for question 1 and gives an empty line; question 4 has it.
    EXPECT_EQ(statementLine(1, 4), "");
    EXPECT_EQ(statementLine(4, 4), "□性別による基本給差はない。");
}

}  // namespace
