#include "company/employeeCodeCarryOver.h"

namespace company {

const QVector<CodeColumn>& employeeCodeColumns() {
    using schema::Database;
    static const QVector<CodeColumn> columns = [] {
        const QString code = QStringLiteral("社員Code");
        QVector<CodeColumn> out;
        for (const char* t : {"異動テーブル", "家族テーブル", "資格・免許テーブル", "社員絞込", "Ｈ評価実績"})
            out.push_back({Database::Personnel, QString::fromUtf8(t), code});
        for (const char* t : {"C修正基本給", "C従前賃金", "C新賃金体系", "C新賃金体系基本給", "C新賃金体系手当"})
            out.push_back({Database::Wage, QString::fromUtf8(t), code});
        for (const char* t : {"C改定シミュレーションテーブル", "C改定テーブル"})
            out.push_back({Database::Wage, QString::fromUtf8(t), code, CodeColumn::OnRemove::DeleteRow, QStringLiteral("氏名")});
        for (const char* t : {"C改定ベア新賃金体系基本給", "C改定ベア新賃金体系手当", "C改定昇給修正基本給",
                              "C改定昇給新賃金体系基本給", "C改定昇給新賃金体系手当"})
            out.push_back({Database::Wage, QString::fromUtf8(t), code});
        // The evaluation file: the evaluators of each sheet group, then the employee's own rows
        // before the rows in which he is the evaluator of another employee.
        for (const char* c : {"１次評価者", "２次評価者", "３次評価者", "多面評価者１", "多面評価者２", "多面評価者３",
                              "多面評価者４", "多面評価者５", "多面評価者６", "多面評価者７"})
            out.push_back({Database::Evaluation, QStringLiteral("H評価シート対応グループ"), QString::fromUtf8(c),
                           CodeColumn::OnRemove::Blank});
        out.push_back({Database::Evaluation, QStringLiteral("H評価シート対応社員"), code});
        for (const char* t : {"H評価入力", "H評価入力計得点", "H評価入力要素グループ得点"}) {
            const QString table = QString::fromUtf8(t);
            out.push_back({Database::Evaluation, table, code});
            out.push_back({Database::Evaluation, table, QStringLiteral("評価者Code"), CodeColumn::OnRemove::Blank});
            out.push_back({Database::Evaluation, table + QStringLiteral("＿決定"), code});
        }
        for (const char* t : {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分", "S実行総額配分決定", "S配分基準対応社員"})
            out.push_back({Database::Bonus, QString::fromUtf8(t), code});
        return out;
    }();
    return columns;
}

int carryEmployeeCode(const CodeCarrier& carrier, const QString& from, const QString& to, const QString& name) {
    return carrier.rename(employeeCodeColumns(), from, to, name);
}

int removeEmployeeCode(const CodeCarrier& carrier, const QString& code) {
    return carrier.remove(employeeCodeColumns(), code);
}

}  // namespace company
