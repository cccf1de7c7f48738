/*
 * Holds the wording of the questionnaire and moves the answers of a reference date between a
 * DiagnosisAnswers array and a database row. isOption is the common gate: reading turns a value it
 * rejects into 0, and storing skips one. Reading and storing find their row with the same clause,
 * so both work on the same row when a date has several. Question and option numbers count from 1,
 * while the array and the option lists count from 0.
 */
#include "wage/analysis/diagnosisAnswers.h"

#include "platform/db.h"

#include <QSqlQuery>

namespace wage::analysis {

namespace {

// One row holds a whole questionnaire, with a column for each question.
const QString kAnswersTable = QStringLiteral("C賃金診断回答");

// The number is in half-width digits, 回答1 to 回答12, unlike the full-width ones in headings such as
// 質問１.
QString answerColumn(int question) { return QStringLiteral("回答%1").arg(question); }

// The first row of the date, as the questionnaire shows and writes it.
const QString kFirstRowOfDate = QStringLiteral(" WHERE date(診断年月日) = date(?) ORDER BY ID LIMIT 1");

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The position of an option is the answer number that is stored and that the advice
// rules use as row or column; reordering options would change the meaning of answers already
// stored. A question outside 1 to 12 throws std::out_of_range.
const DiagnosisQuestion& diagnosisQuestion(int question) {
    static const std::array<DiagnosisQuestion, kQuestionCount> questions{{
        {QStringLiteral("質問１"), QStringLiteral("賃金の設計方針についてお答えください。"),
         {QStringLiteral("賃金の設計方針は、年功を重視する。"), QStringLiteral("賃金の設計方針は、能力・業績を重視する。"),
          QStringLiteral("賃金の設計方針は、年功も能力・業績も両方重視する。")}},
        {QStringLiteral("質問２"), QStringLiteral("「所定内賃金プロット図（どれでもよい）」を見ながらお答えください。"),
         {QStringLiteral("中年層の所定内賃金が低水準であり、中だるみ現象が見られる。"),
          QStringLiteral("中年層の所定内賃金が高水準であり、中膨らみの凸型カーブを描いている。"),
          QStringLiteral("所定内賃金は、全体的になだらかな右肩上がりに分布している。"),
          QStringLiteral("所定内賃金は、特に年齢との関係は見られない。")}},
        {QStringLiteral("質問３"), QStringLiteral("「所定内賃金プロット図（役職別）」を見ながらお答えください。"),
         {QStringLiteral("役職者（管理職待遇）の所定内賃金が突出している。"),
          QStringLiteral("役職者（管理職待遇）と非役職者の所定内賃金差が少しある。"),
          QStringLiteral("役職者（管理職待遇）と非役職者の所定内賃金差はない。")}},
        {QStringLiteral("質問４"), QStringLiteral("「基本給プロット図（性別）」を見ながらお答えください。"),
         {QStringLiteral("男子の基本給が低い。"), QStringLiteral("女子の基本給が低い。"),
          QStringLiteral("性別による基本給差が少しある。"), QStringLiteral("性別による基本給差はない。")}},
        {QStringLiteral("質問５"), QStringLiteral("「基本給プロット図（所属大別）」を見ながらお答えください。"),
         {QStringLiteral("所属(大)による基本給差がかなりある。"), QStringLiteral("所属(大)による基本給差が少しある。"),
          QStringLiteral("所属(大)による基本給差はない。")}},
        {QStringLiteral("質問６"), QStringLiteral("「基本給プロット図（職種別）」を見ながらお答えください。"),
         {QStringLiteral("職種による基本給差がかなりある。"), QStringLiteral("職種による基本給差が少しある。"),
          QStringLiteral("職種による基本給差はない。")}},
        {QStringLiteral("質問７"), QStringLiteral("「基本給プロット図（最終学歴別）」を見ながらお答えください。"),
         {QStringLiteral("学歴による基本給差がかなりある。"), QStringLiteral("学歴による基本給差が少しある。"),
          QStringLiteral("学歴による基本給差はない。")}},
        {QStringLiteral("質問８"),
         QStringLiteral("「賃金分布表（賃金区分：基本給、列暖類：勤続、行分類：年齢）」を見ながらお答えください。"),
         {QStringLiteral("各年齢において勤続年数による基本給差がかなりある。"),
          QStringLiteral("各年齢において勤続年数による基本給差が少しある。"),
          QStringLiteral("各年齢において勤続年数による基本給差はない。")}},
        {QStringLiteral("質問９"), QStringLiteral("「統計賃金比較図（所定内賃金）」を見ながらお答えください。"),
         {QStringLiteral("所定内賃金は、ほとんどの人が統計賃金を超えている。"),
          QStringLiteral("所定内賃金は、統計賃金の上下に分布している。"),
          QStringLiteral("所定内賃金は、ほとんどの人が統計賃金に満たない。")}},
        {QStringLiteral("質問10"), QStringLiteral("「諸手当割合表」を見ながらお答えください。"),
         {QStringLiteral("所定内賃金に対する諸手当割合は10％未満である。"),
          QStringLiteral("所定内賃金に対する諸手当割合は10～20％である。"),
          QStringLiteral("所定内賃金に対する諸手当割合は20％以上である。")}},
        {QStringLiteral("質問11"),
         QStringLiteral("残業手当の支給方法についてお答えください。法に違反している場合は是正する必要があります。"),
         {QStringLiteral("残業手当はノーカットで支給している。"),
          QStringLiteral("残業手当は１ヶ月につき○○時間以上はカットして支給している。※法に違反"),
          QStringLiteral("残業手当は毎月定額で支給している。※法に違反している可能性あり")}},
        {QStringLiteral("質問12"), QStringLiteral("役職者の残業に対する手当支給についてお答えください。"),
         {QStringLiteral("役職者（管理職待遇）には、役職手当と残業手当を両方支給している。"),
          QStringLiteral("役職者（管理職待遇）には、役職手当を支給し残業手当は支給していない。"),
          QStringLiteral("役職者（管理職待遇）には、役職手当は支給せず残業手当を支給している。"),
          QStringLiteral("役職者（管理職待遇）には、役職手当も残業手当も支給していない。")}},
    }};
    return questions.at(std::size_t(question - 1));
}

DiagnosisAnswers firstOptions() {
    DiagnosisAnswers a;
    // 1 is valid everywhere, since every question has at least three options.
    a.fill(1);
    return a;
}

bool isOption(int question, int answer) {
    // The question is checked first, because diagnosisQuestion throws for one out of range. Answer
    // 4 is an option of question 2, which has four, but not of question 1, which has three.
    return question >= 1 && question <= kQuestionCount && answer >= 1 &&
           answer <= diagnosisQuestion(question).options.size();
}

std::optional<DiagnosisAnswers> readDiagnosisAnswers(const QSqlDatabase& db, const QDate& date) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident(kAnswersTable) + kFirstRowOfDate, {sql::dateValue(date)});
    if (!q.next()) return std::nullopt;
    DiagnosisAnswers a{};
    for (int question = 1; question <= kQuestionCount; ++question) {
        // The value is fetched by column name, so the order of the columns in the table doesn't
        // matter.
        const QVariant v = q.value(answerColumn(question));
        bool ok = false;
        const int answer = v.toInt(&ok);
        // NULL, text that is no number and numbers beyond the options all become 0. A stored 4 for
        // question 1 reads as 0, while the other answers of the row are kept.
        a[std::size_t(question - 1)] = ok && !v.isNull() && isOption(question, answer) ? answer : 0;
    }
    return a;
}

void storeDiagnosisAnswers(const QSqlDatabase& db, const QDate& date, const DiagnosisAnswers& answers) {
    sql::Transaction t(db);
    // Inside the transaction, so that finding the row, adding it and filling it belong together.
    QVariant id = sql::scalar(db, QStringLiteral("SELECT ID FROM ") + sql::ident(kAnswersTable) + kFirstRowOfDate, {sql::dateValue(date)});
    // The new row gets only its date here; the returned ID lets the updates below treat new and
    // existing rows alike.
    if (id.isNull()) id = sql::insertRow(db, kAnswersTable, {QStringLiteral("診断年月日")}, {sql::dateValue(date)});
    for (int question = 1; question <= kQuestionCount; ++question) {
        const int answer = answers[std::size_t(question - 1)];
        // A 0 can't clear an earlier answer: if 2 is stored for question 5 and 0 is passed, the 2
        // remains. The row may therefore mix new answers with older ones.
        if (!isOption(question, answer)) continue;
        sql::exec(db, QStringLiteral("UPDATE ") + sql::ident(kAnswersTable) + QStringLiteral(" SET ") + sql::ident(answerColumn(question)) +
                          QStringLiteral(" = ? WHERE ID = ?"),
                  {answer, id});
    }
    t.commit();
}

}  // namespace wage::analysis
