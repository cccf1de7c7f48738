#pragma once
// The diagnosis questionnaire: its twelve questions with their options, and the answers of a
// reference date, one row of C賃金診断回答 per date.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace wage::analysis {

inline constexpr int kQuestionCount = 12;

struct DiagnosisQuestion {
    QString number;   // "質問１" .. "質問９", "質問10" .. "質問12"
    QString prompt;
    QStringList options;  // option k is answer k (three or four)
};
// Question 1 to 12.
const DiagnosisQuestion& diagnosisQuestion(int question);

// The answers to questions 1 to 12 (index 0 to 11): the number of the chosen option, counted
// from 1; 0 where no option of the question is chosen.
using DiagnosisAnswers = std::array<int, kQuestionCount>;
// The answers of a new diagnosis: the first option of every question.
DiagnosisAnswers firstOptions();
// Whether the answer is an option number of the question.
bool isOption(int question, int answer);

// The answers stored for the date (its first row), a stored value that is no option of its
// question read as 0; nullopt when the date has none. Throws Failure.
std::optional<DiagnosisAnswers> readDiagnosisAnswers(const QSqlDatabase& db, const QDate& date);
// Stores the answers of the date in its first row, added when the date has none, in one
// transaction; a question without an answer keeps its stored value. Throws Failure.
void storeDiagnosisAnswers(const QSqlDatabase& db, const QDate& date, const DiagnosisAnswers& answers);

}  // namespace wage::analysis
