// Tables of the optional evaluation (<folder>評価db.db) and bonus (<folder>賞与db.db)
// databases, which companion programs keep. This system only follows changed or deleted
// codes into them, by the columns and positions below; the other columns belong to those
// programs and stand here as placeholders (予備n = position n) so that the positions hold.
#include "company/schemaLayouts.h"

namespace schema::layout {
namespace {

// ID at 0, the named columns at their positions, placeholders in between.
Table positioned(const QString& name, const QVector<QPair<int, QString>>& named) {
    Table t = table(name, {counter()});
    for (const auto& [position, column] : named) {
        while (t.columns.size() < position) t.columns << text(QStringLiteral("予備%1").arg(t.columns.size()));
        t.columns << text(column);
    }
    return t;
}

}  // namespace

QVector<Table> evaluationTables() {
    QVector<Table> out;
    // Evaluation sheet per group: the employee category at 1, the ten evaluators (employee
    // codes) at 6 to 15.
    QVector<QPair<int, QString>> sheet{{1, "社員区分Code"}};
    const QStringList evaluators{"１次評価者",   "２次評価者",   "３次評価者",   "多面評価者１", "多面評価者２",
                                 "多面評価者３", "多面評価者４", "多面評価者５", "多面評価者６", "多面評価者７"};
    for (int i = 0; i < evaluators.size(); ++i) sheet.append({6 + i, evaluators[i]});
    out << positioned("H評価シート対応グループ", sheet);
    out << positioned("H評価者ウエイトグループ", {{1, "社員区分Code"}});
    out << positioned("H評価シート対応社員", {{1, "社員Code"}});
    for (const char* n : {"H評価入力", "H評価入力計得点", "H評価入力要素グループ得点"})
        out << positioned(n, {{1, "社員Code"}, {2, "評価者Code"}});
    for (const char* n : {"H評価入力＿決定", "H評価入力計得点＿決定", "H評価入力要素グループ得点＿決定"})
        out << positioned(n, {{1, "社員Code"}});
    return out;
}

QVector<Table> bonusTables() {
    QVector<Table> out;
    for (int i = 1; i <= 5; ++i)
        out << positioned(QStringLiteral("S係数自由%1").arg(i), {{3, QStringLiteral("自由%1").arg(i)}});
    out << positioned("S係数社員区分", {{3, "社員区分"}});
    out << positioned("S基礎額手当", {{5, "手当名称"}});
    for (const char* n : {"S実行個人別計算", "S実行個人別計算決定", "S実行総額配分", "S実行総額配分決定",
                          "S配分基準対応社員"})
        out << positioned(n, {{1, "社員Code"}});
    return out;
}

}  // namespace schema::layout
