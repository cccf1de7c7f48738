#pragma once
// Rows for the selection and wage-list tests: organisation masters, snapshot rows, decision
// headers and stored per-person amounts, written into a fixtures::TempCompany.
#include "fixtures/rows.h"
#include "pricingRows.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace selectionrows {

using pricingrows::insert;

inline void masterRow(const QSqlDatabase& db, const QString& word, const QString& code, const QString& name) {
    insert(db, word + "マスタ", {{"Code", code}, {word, name}});
}

// A snapshot row (IdoChuusyutsuMax2) with its five key codes, 社員区分 .. コース (a null
// QVariant leaves the code empty).
inline void inForce(const QSqlDatabase& db, const QString& code, const QVariantList& keys,
                    const QString& grade = QStringLiteral("3")) {
    const QStringList words{"社員区分", "所属大", "役職", "職種", "コース"};
    QVariantMap row{{"社員Code", code}, {"年齢", 40}, {"勤続年数", 10}, {"等級", grade}, {"号俸", "12"}, {"評語", "B"}};
    for (int i = 0; i < keys.size(); ++i) row.insert(words[i], keys[i]);
    insert(db, "IdoChuusyutsuMax2", row);
}

// An employee of 履歴書テーブル in service (or retired on the date given).
inline void person(const QSqlDatabase& db, const QString& code, const QString& name, const QVariant& retiredOn = {}) {
    fixtures::addEmployee(db, {.code = code, .name = name, .retired = retiredOn.isValid(), .retiredOn = retiredOn});
}

// A decision header (C修正基本給).
inline void header(const QSqlDatabase& db, const QString& code, const QString& date, const QVariant& pattern,
                   const QVariant& adjustment = 0, const QVariant& deemedAge = {}) {
    insert(db, "C修正基本給",
           {{"社員Code", code}, {"基準日", date}, {"基本給パターンナンバー", pattern}, {"調整給", adjustment},
            {"みなし年齢", deemedAge}});
}

inline void basicRow(const QSqlDatabase& db, const QString& code, const QString& date, const QString& item,
                     const QVariant& amount) {
    insert(db, "C新賃金体系基本給", {{"社員Code", code}, {"基準日", date}, {"基本給", item}, {"個人別金額", amount}});
}

inline void allowanceRow(const QSqlDatabase& db, const QString& code, const QString& date, const QString& item,
                         const QVariant& amount) {
    insert(db, "C新賃金体系手当",
           {{"社員Code", code}, {"基準日", date}, {"手当", item}, {"手当表示YN", 1}, {"個人別金額", amount}});
}

inline void pattern(const QSqlDatabase& db, const QString& code, const QString& name, bool offered = true) {
    insert(db, "C基本給組合せパターン名称", {{"Code", code}, {"基本給組合せパターン名称", name}, {"表示の有無", offered ? 1 : 0}});
}

inline void item(const QSqlDatabase& db, bool basic, const QString& code, const QString& name, bool used = true) {
    insert(db, basic ? "C基本給設定テーブル" : "C手当設定テーブル",
           {{"Code", code}, {basic ? "基本給名称" : "手当名称", name}, {"表種区分", basic ? "99" : "9"}, {"表利用の有無", used ? 1 : 0}});
}

}  // namespace selectionrows
