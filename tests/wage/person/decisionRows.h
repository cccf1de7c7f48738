#pragma once
// A company for the per-person wage decision tests, written into a fixtures::TempCompany.
//
// Employee 000001 (snapshot: category 01, age 35, service 10, grade 3, pay step 12, letter B;
// latest transfer 2018/4/1 with empty 所属小 and コース) decided at 2018/4/1:
//   adjustment row: 調整給 -3,000, pattern 01;
//   basic pay (pattern 01 標準): 01 職能給 (grade table: grade 3 / step 12 250,000, grade 4 /
//   step 12 260,000), 02 役割給 (category A 30,000, B 40,000);
//   allowances: 1 役職手当 (flat 10,000) on, 2 調整手当 (per person, 5,000) on, 3 住宅手当
//   (flat 20,000) switched off.
// Pattern 02 職務: 01 職能給, 04 勤続給 (service table: 10 years 8,000; 11 years 9,000) and 05
// 旧給 (flat 7,000, not in use). Basic-pay items 03 評価給 (kind "23", letters S, A, B of
// 2018/4/1) in pattern 03 評価 with 01. Allowance 4 家族手当 (category: 1 配偶者 12,000).
#include "fixtures/rows.h"
#include "pricingRows.h"

#include <QDate>

namespace decisionrows {

using namespace pricingrows;

inline const QString kEmployee = QStringLiteral("000001");
inline const QDate kDate(2019, 4, 1);
inline const QString kDay = QStringLiteral("2019-04-01");
inline const QString kEarlier = QStringLiteral("2018-04-01");

inline void pattern(const QSqlDatabase& db, const QString& code, const QString& name, const QStringList& items) {
    insert(db, "C基本給組合せパターン名称", {{"Code", code}, {"基本給組合せパターン名称", name}, {"表示の有無", 1}});
    for (const QString& item : items)
        insert(db, "C基本給組合せパターンの設定", {{"基本給組合せパターン名称", code}, {"基本給名称", item}});
}

inline void savedAllowance(const QSqlDatabase& db, const QString& date, const QString& item, bool shown,
                           const QVariant& amount, const QVariant& categoryCode = {}) {
    insert(db, "C新賃金体系手当",
           {{"社員Code", kEmployee}, {"基準日", date}, {"手当", item}, {"手当表示YN", shown ? 1 : 0},
            {"区分指定Code", categoryCode}, {"個人別金額", amount}});
}

inline void savedBasicPay(const QSqlDatabase& db, const QString& date, const QString& patternCode, const QString& item,
                          const QVariant& amount, const QVariant& categoryCode = {}) {
    insert(db, "C新賃金体系基本給",
           {{"社員Code", kEmployee}, {"基準日", date}, {"基本給組合せパターン名称", patternCode}, {"基本給", item},
            {"区分指定Code", categoryCode}, {"個人別金額", amount}});
}

inline void adjustmentRow(const QSqlDatabase& db, const QString& date, const QVariant& pay, const QString& patternCode,
                          const QVariant& grade = {}) {
    insert(db, "C修正基本給",
           {{"社員Code", kEmployee}, {"基準日", date}, {"仮等級", grade}, {"みなし年齢", ""}, {"決定年齢", 35},
            {"みなし勤続年数", ""}, {"決定勤続年数", 10}, {"基本給パターンナンバー", patternCode}, {"調整給", pay}});
}

// The designs, patterns and the employee without any decision.
inline void designsAndEmployee(const QSqlDatabase& db) {
    setting(db, PaySide::BasicPay, "01", "職能給", "20");
    gradeRow(db, 1, "01", kEarlier, "3", "12", {}, 250000);
    gradeRow(db, 1, "01", kEarlier, "4", "12", {}, 260000);
    setting(db, PaySide::BasicPay, "02", "役割給", "02");
    category(db, PaySide::BasicPay, "02", kEarlier, "A", "A区分", 30000);
    category(db, PaySide::BasicPay, "02", kEarlier, "B", "B区分", 40000);
    setting(db, PaySide::BasicPay, "03", "評価給", "23");
    for (const auto& [letter, amount] : {std::pair{"S", 60000}, {"A", 50000}, {"B", 40000}}) {
        gradeRow(db, 3, "03", kEarlier, "3", "12", letter, amount);
        insert(db, "C基本給等級別3評価テーブル", {{"基本給名称", "03"}, {"基準日", kEarlier}, {"評価", letter}});
    }
    setting(db, PaySide::BasicPay, "04", "勤続給", "11");
    yearsRow(db, "C2014Kinzoku", "04", kEarlier, "10", 8000);
    yearsRow(db, "C2014Kinzoku", "04", kEarlier, "11", 9000);
    setting(db, PaySide::BasicPay, "05", "旧給", "01");
    flat(db, PaySide::BasicPay, "05", kEarlier, 7000);
    sql::exec(db, "UPDATE C基本給設定テーブル SET 表利用の有無 = 0 WHERE Code = '05'");
    pattern(db, "01", "標準", {"01", "02"});
    pattern(db, "02", "職務", {"05", "04", "01"});
    pattern(db, "03", "評価", {"01", "03"});

    setting(db, PaySide::Allowance, "1", "役職手当", "1");
    flat(db, PaySide::Allowance, "1", kEarlier, 10000);
    setting(db, PaySide::Allowance, "2", "調整手当", "9");
    setting(db, PaySide::Allowance, "3", "住宅手当", "1");
    flat(db, PaySide::Allowance, "3", kEarlier, 20000);
    setting(db, PaySide::Allowance, "4", "家族手当", "2");
    category(db, PaySide::Allowance, "4", kEarlier, "1", "配偶者", 12000);

    SnapshotPerson p;
    p.code = kEmployee;
    person(db, p);
    fixtures::addTransfer(db, {.code = kEmployee, .date = kEarlier, .grade = "3", .reason = "01", .category = "01",
                               .division = "2", .section = "", .position = "3", .jobType = "4", .course = "",
                               .payStep = "12", .evaluation = "B"});
}

// The whole company: the employee decided at 2018/4/1.
inline void decidedEmployee(const QSqlDatabase& db) {
    designsAndEmployee(db);
    adjustmentRow(db, kEarlier, -3000, "01", "3");
    savedBasicPay(db, kEarlier, "01", "01", 250000);
    savedBasicPay(db, kEarlier, "01", "02", 30000, "A");
    savedAllowance(db, kEarlier, "1", true, 10000);
    savedAllowance(db, kEarlier, "2", true, 5000);
    savedAllowance(db, kEarlier, "3", false, 0);
}

using fixtures::rowsOf;

// The person's rows of the three decision tables at a date, as "a|b|c" texts.
inline QStringList adjustmentRows(const QSqlDatabase& db, const QString& day = kDay) {
    return rowsOf(db,
                "SELECT 仮等級, みなし年齢, 決定年齢, みなし勤続年数, 決定勤続年数, 基本給パターンナンバー, 調整給"
                " FROM C修正基本給 WHERE 社員Code = ? AND substr(基準日, 1, 10) = ?",
                {kEmployee, day});
}
inline QStringList basicPayRows(const QSqlDatabase& db, const QString& day = kDay) {
    return rowsOf(db,
                "SELECT 基本給組合せパターン名称, 基本給, 区分指定Code, 個人別金額, typeof(個人別金額) FROM C新賃金体系基本給"
                " WHERE 社員Code = ? AND substr(基準日, 1, 10) = ? ORDER BY ID",
                {kEmployee, day});
}
inline QStringList allowanceRows(const QSqlDatabase& db, const QString& day = kDay) {
    return rowsOf(db,
                "SELECT 手当, 手当表示YN, 区分指定Code, 個人別金額, typeof(個人別金額) FROM C新賃金体系手当"
                " WHERE 社員Code = ? AND substr(基準日, 1, 10) = ? ORDER BY ID",
                {kEmployee, day});
}
inline QStringList transferRows(const QSqlDatabase& db) {
    return rowsOf(db,
                "SELECT 異動日, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, 号俸, 評語, コメント"
                " FROM 異動テーブル WHERE 社員Code = ? ORDER BY 異動日",
                {kEmployee});
}
inline QString snapshotRow(const QSqlDatabase& db) {
    return rowsOf(db, "SELECT 等級, 号俸, 評語 FROM IdoChuusyutsuMax2 WHERE 社員Code = ?", {kEmployee}).value(0);
}

}  // namespace decisionrows
