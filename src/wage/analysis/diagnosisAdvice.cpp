/*
 * Turns the twelve answers of a diagnosis into numbered advice sentences and keeps the chosen
 * texts in a table. adviceSentences looks the answers up in the fixed rule groups and lets
 * courseSentences add the last group; adviceTexts then replaces each number by its text. Storing
 * is a separate step: a caller passes the texts to refillDiagnosisComments, and diagnosisComments
 * reads them back. The sentence numbers link the rules to the texts, so the two tables must be
 * changed together.
 */
#include "wage/analysis/diagnosisAdvice.h"

#include "platform/db.h"

#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace wage::analysis {

namespace {

// diagnosisReport selects from this table and its column コメント by names written out in its own SQL,
// so a rename has to be made there too.
const QString kAdviceTable = QStringLiteral("C賃金診断レポート");

// One group of rules: the sentences for each answer to one question, or for each pair of
// answers to two (row: the first question's answer, column: the second's). An empty cell adds
// nothing.
struct RuleTable {
    int rowQuestion;
    int columnQuestion;  // 0: the group reads one question
    std::vector<std::vector<std::vector<int>>> cells;
};

// Groups 1 to 8, in their order; group 9 (questions 4 to 7) is ruled below.
const std::vector<RuleTable>& ruleTables() {
    // Cells are found as [row answer - 1][column answer - 1]: answer 1 to question 1 with answer 2
    // to question 9 gives sentence 2. A group that reads one question has a single cell in each
    // row. No sentence number occurs in two groups, so the result holds no duplicates.
    static const std::vector<RuleTable> tables{
        // Policy against the statistics wage.
        {1, 9, {{{1}, {2}, {3}}, {{4}, {5}, {6}}, {{7}, {8}, {9}}}},
        // Allowances as a share of the scheduled wage.
        {10, 0, {{{10}}, {{11}}, {{12}}}},
        // Managers' scheduled wage against their pay for overtime.
        {3, 12, {{{13}, {14}, {15}, {16}}, {{17}, {18}, {15}, {19}}, {{}, {20}, {15}, {21}}}},
        // How overtime is paid.
        {11, 0, {{{22}}, {{22}}, {{23}}}},
        // Policy against the scheduled wage by age.
        {1, 2, {{{24, 25}, {26}, {26}, {24}}, {{27, 25}, {24}, {24}, {27}}, {{28, 25}, {26}, {24}, {28}}}},
        // Policy against the basic pay by length of service.
        {1, 8, {{{29}, {30}, {31}}, {{30}, {31}, {31}}, {{30}, {30}, {31}}}},
        // Policy: promotion raises, then the grade-table type.
        {1, 0, {{{32}}, {{33}}, {{34}}}},
        {1, 0, {{{35}}, {{36}}, {{37}}}},
    };
    return tables;
}

// Courses of the grade tables: basic pay by sex (question 4), by division, job type and
// education (questions 5 to 7).
QVector<int> courseSentences(const DiagnosisAnswers& a) {
    // Answers are indexed from 0, so a[3] is question 4. Its answers 1 and 2 settle the group
    // alone; questions 5 to 7 are not looked at then.
    const int bySex = a[3];
    if (bySex == 1) return {38};
    if (bySex == 2) return {38, 39};
    // An unanswered question 4 (0) ends here, and the group adds nothing.
    if (bySex != 3 && bySex != 4) return {};
    const int others[] = {a[4], a[5], a[6]};
    // From here all three other answers are needed. With 3 for question 4 and 1, 0, 2 for the
    // others the group stays empty, although one of them is a 1.
    if (!std::all_of(std::begin(others), std::end(others), [](int x) { return x >= 1 && x <= 3; })) return {};
    QVector<int> out;
    // A single 1 among the three is enough for sentence 38. Sentence 41 needs "no difference" in
    // all four questions; everything between gives 40. For example, 3 for question 4 and 3, 3, 3
    // for the rest gives 40, then 39.
    if (std::any_of(std::begin(others), std::end(others), [](int x) { return x == 1; })) out << 38;
    else if (bySex == 4 && std::all_of(std::begin(others), std::end(others), [](int x) { return x == 3; })) out << 41;
    else out << 40;
    // Sentence 39 comes after the course sentence it qualifies, as it does for answer 2 above.
    if (bySex == 3) out << 39;
    return out;
}

}  // namespace

// Walks the groups in table order, which fixes the order of the advice. With answer 1 to every
// question the result is 1, 10, 13, 22, 24, 25, 29, 32, 35, 38.
QVector<int> adviceSentences(const DiagnosisAnswers& answers) {
    QVector<int> out;
    for (const RuleTable& t : ruleTables()) {
        const int row = answers[std::size_t(t.rowQuestion - 1)];
        // A group with one question uses column 1, the only cell of its rows.
        const int column = t.columnQuestion ? answers[std::size_t(t.columnQuestion - 1)] : 1;
        // The range checks here and on the column skip the group for an unanswered question (0)
        // and keep the vector accesses within bounds.
        if (row < 1 || row > int(t.cells.size())) continue;
        const auto& cells = t.cells[std::size_t(row - 1)];
        if (column < 1 || column > int(cells.size())) continue;
        // A cell may hold no, one or two sentences. Answer 3 to question 3 with answer 1 to
        // question 12 meets the empty cell and adds nothing.
        for (int sentence : cells[std::size_t(column - 1)]) out << sentence;
    }
    out << courseSentences(answers);
    return out;
}

QString adviceText(int sentence) {
    // The position in this array is the sentence number less one. Inserting or moving a text
    // renumbers those after it, so the numbers in ruleTables and courseSentences would then need
    // the same shift.
    static const std::array<QString, kAdviceSentenceCount> texts{
        QStringLiteral("■現状の賃金水準を維持向上していくためには、能力・業績も加味するとよいでしょう。"),
        QStringLiteral("■時代は能力主義に向かっています。能力・業績も加味するとよいでしょう。"),
        QStringLiteral("■生計維持のための賃金を基本としますが、能力・業績も加味するとよいでしょう。"),
        QStringLiteral("■能力・業績による賃金格差を大きくとることが可能です。"),
        QStringLiteral("■能力・業績による賃金格差はある程度大きくとってもよいでしょう。"),
        QStringLiteral("■能力・業績の低い人が極端に低賃金にならないように注意してください。"),
        QStringLiteral("■能力・業績による相当な賃金格差がつくように設計することも可能です。"),
        QStringLiteral("■能力・業績による賃金格差は必要ですが、公平な人事考課によって納得性を高めることが大切です。"),
        QStringLiteral("■能力・業績による賃金格差は僅かでよいと思われます。ただし、人事考課はしっかりと実施してください。"),
        QStringLiteral("■諸手当の水準が低いようです。各手当について世間相場と比較検討してください。"),
        QStringLiteral("■設計に入る前に現状の諸手当を再確認し、各手当水準の見直し及び不必要な手当をカットしてください。"),
        QStringLiteral("■手当の中に不必要なものがあるか確認し、不必要な手当はカットして基本給の割合を増やしてください。"),
        QStringLiteral("■役職者（管理職待遇）の残業手当をカットし、その分を基本給及び役職手当に吸収することを検討してください。"),
        QStringLiteral("■役職者（管理職待遇）の役職手当の水準を再検討し、一部を基本給に吸収することができるか検討してください。"),
        QStringLiteral("■賃金設計に入る前に、役職者（管理職待遇）の残業手当相当分を役職手当に代えることを検討してください。"),
        QStringLiteral("■役職者（管理職待遇）の基本給を少しおさえて役職手当を支給する方法も検討してください。"),
        QStringLiteral("■役職者（管理職待遇）の残業手当をカットし、その分を基本給又は役職手当に吸収することを検討してください。"),
        QStringLiteral("■残業分以上の役職手当が支給されているか再確認してください。"),
        QStringLiteral("■残業考慮した場合、一般社員より賃金が少なくならないように役職手当の支給又は基本給増額を検討してください。"),
        QStringLiteral("■役職手当の水準をチェックしてください。"),
        QStringLiteral("■残業を考慮した場合、一般社員より賃金が少なくならないように役職手当の支給又は基本給の増額を検討してください。"),
        QStringLiteral("■特別な場合を除き、賃金設計の「修正基本給の算出計算」に残業手当を含める必要はありません。"),
        QStringLiteral("■賃金設計の「修正基本給の算出計算」に残業手当を含めることを検討してください。"),
        QStringLiteral("■『年齢別賃金』は一応検討事項としてください。"),
        QStringLiteral("■『年齢別賃金』を導入するためには、中年層の賃金水準を引き上げるための原資が必要です。"),
        QStringLiteral("■『年齢別賃金』の必要性は高いといえます。ライフサイクルに基づいて、子育ての年代の金額を充実させてください。"),
        QStringLiteral("■『年齢別賃金』を組み込む必要はありません。人事政策上必要な場合はピッチを小さく設定してください。"),
        QStringLiteral("■『年齢別賃金』を組み込む場合は、等級別賃金等に対してあまり高額にならないように設計してください。"),
        QStringLiteral("■『勤続年数別賃金』の必要性は高いといえます。ただし、等級別賃金に勤続的要素を持たせる方法もあります。"),
        QStringLiteral("■『勤続年数別賃金』は一応検討事項としてください。ただし、等級別賃金に勤続的要素を持たせる方法もあります。"),
        QStringLiteral("■『勤続年数別賃金』は検討する必要はありません。"),
        QStringLiteral("■最初は『等級別賃金』の昇格up額は最小限にとどめて、標準モデルで昇格できる運用方法が導入しやすいでしょう。"),
        QStringLiteral("■昇格すると大幅な賃金アップになるように『等級別賃金』を設計することが望まれます。"),
        QStringLiteral("■昇格したときに満足感が得られるように、昇格up額をある程度多めにとってください。"),
        QStringLiteral("■『等級別賃金』は、昇給に人事考課結果を反映させない場合は「評価無型」で設計してください。"),
        QStringLiteral("■『等級別賃金』は、人事考課結果を反映した「評価累積型」又は「評価洗替型」がよいでしょう。"),
        QStringLiteral("■『等級別賃金』は、どの形式を採用してもかまいません。人事政策に最も合致するものを採用してください。"),
        QStringLiteral("■職務内容の違い等による複数のコースを設定し、コース別に『等級別賃金』を設計することを検討してください。"),
        QStringLiteral("■コース別に『等級別賃金』の設計を行う場合、女子差別賃金にならないように注意してください。"),
        QStringLiteral("■職務内容の違い等による複数のコースを設定し、コース別に『等級別賃金』を設計することも検討材料です。"),
        QStringLiteral("■人事政策上で必要がなければ『等級別賃金』に複数コースを設定する必要はありません。"),
    };
    // at() throws std::out_of_range for a number outside 1 to 41; 0 becomes a huge index by the
    // conversion and is caught as well.
    return texts.at(std::size_t(sentence - 1));
}

QStringList adviceTexts(const DiagnosisAnswers& answers) {
    QStringList texts;
    for (int sentence : adviceSentences(answers)) texts << adviceText(sentence);
    return texts;
}

void refillDiagnosisComments(const QSqlDatabase& db, const QStringList& comments) {
    sql::Transaction t(db);
    // The old comments go first, so an empty list leaves the table empty.
    sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(kAdviceTable));
    for (const QString& comment : comments)
        sql::insertRow(db, kAdviceTable, {QStringLiteral("コメント")}, {comment});
    t.commit();
}

QStringList diagnosisComments(const QSqlDatabase& db) {
    QStringList comments;
    // ID carries the order of the list: the rows are inserted one at a time in that order, and a
    // SELECT without ORDER BY would promise none.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT コメント FROM ") + sql::ident(kAdviceTable) + QStringLiteral(" ORDER BY ID"));
    while (q.next()) comments << q.value(0).toString();
    return comments;
}

}  // namespace wage::analysis
