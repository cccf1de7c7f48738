#pragma once
// Previous wages: each employee's previous one-month wage (five basic-pay items, ten
// allowances, overtime pay) and up to three bonuses in one row of C従前賃金, with the seven
// totals derived from them, under the item names of the one row of C従前賃金項目名.
#include "platform/money.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace wage::analysis {

inline constexpr int kBasicItemCount = 5;
inline constexpr int kAllowanceItemCount = 10;
inline constexpr int kNamedItemCount = kBasicItemCount + kAllowanceItemCount;

// The nineteen entered amounts, in the order of their columns.
enum PreviousWageAmount {
    FirstBasicAmount = 0,                                        // 基本１ .. 基本５
    FirstAllowanceAmount = FirstBasicAmount + kBasicItemCount,   // 手当１ .. 手当１０
    OvertimeAmount = FirstAllowanceAmount + kAllowanceItemCount, // 時間外手当
    FirstBonusAmount,                                            // 賞与１ .. 賞与３
    PreviousWageAmountCount = FirstBonusAmount + 3
};
using PreviousWageAmounts = std::array<Money, PreviousWageAmountCount>;

// The column of an amount ("基本１", "手当１０", "時間外手当", "賞与２").
QString amountColumn(int amount);

// The totals of one previous wage (RecalculateTotals).
struct PreviousWageTotals {
    Money basic;                  // 基本計: 基本１ + .. + 基本５
    Money allowances;             // 手当計: 手当１ + .. + 手当１０
    Money scheduled;              // 所定内賃金: 基本計 + 手当計
    Money monthly;                // 合計: 所定内賃金 + 時間外手当
    Money bonuses;                // 賞与計: 賞与１ + 賞与２ + 賞与３
    Money yearlyWithoutOvertime;  // 残業無年収: 12 × 所定内賃金 + 賞与計
    Money yearly;                 // 年収: 12 × 合計 + 賞与計
};
PreviousWageTotals previousWageTotals(const PreviousWageAmounts& amounts);

// The names of the fifteen named items: basic-pay items 1 to 5, then allowances 1 to 10.
using PreviousWageItemNames = std::array<QString, kNamedItemCount>;
// The column of a named item ("基本１" .. "手当１０"), in C従前賃金項目名 and C従前賃金 alike.
QString itemNameColumn(int item);
// The name of an item that is not in use.
QString unusedItemName();  // 未設定
// A name as the editor keeps it when its box is left: basic-pay item 1 is always in use and
// becomes "基本給" when empty or "未設定"; another empty name becomes "未設定".
QString itemNameOnLeaving(int item, const QString& typed);
// The label that a refusal of an item's name ends with ("･･･基本－1", "･･･手当－10").
QString itemNameLabel(int item);

// The stored names; "基本給" and "未設定" when the company has no row yet. Throws Failure.
PreviousWageItemNames readItemNames(const QSqlDatabase& db);
// Stores the names in the one row (made when missing), in one transaction. Throws Failure.
void storeItemNames(const QSqlDatabase& db, const PreviousWageItemNames& names);

// The largest amount that can be entered.
inline constexpr std::int64_t kMaximumPreviousWageAmount = 99'999'999;
// The refusal of an amount as typed, whose message ends with the item's name: not a whole
// number from 0 (a negative or fractional amount, or no number at all) or above 99,999,999.
// Empty text passes (the box takes 0). nullopt when the amount passes.
std::optional<QString> amountRefusal(const QString& typed, const QString& itemName);
// The title of that refusal.
QString amountRefusalTitle();  // 入力エラー

// One employee's previous wage as the entry shows it.
struct PreviousWageEntry {
    QString employeeCode;
    QString employeeName;
    bool stored = false;  // a row of C従前賃金 exists (else every amount is 0)
    PreviousWageAmounts amounts{};
    PreviousWageItemNames itemNames;
};
// The employee's row (all 0 when there is none yet), name and the item names. Throws Refusal
// when the employee has no record, Failure on a database error.
PreviousWageEntry readPreviousWage(const QSqlDatabase& db, const QString& employeeCode);
// Writes the employee's row, the amounts and their totals, adding it when there is none, in
// one transaction. Throws Failure.
void storePreviousWage(const QSqlDatabase& db, const QString& employeeCode, const PreviousWageAmounts& amounts);

// An employee with a stored previous wage, for the deletion of single persons' rows.
struct StoredPreviousWage {
    QString employeeCode;
    QString employeeName;  // empty when the employee has no record
    Money yearly;          // 年収
};
// Every stored row, in numeric order of the code. Throws Failure.
QVector<StoredPreviousWage> storedPreviousWages(const QSqlDatabase& db);
// Deletes the rows of the employees, in one transaction; returns how many went. Throws Failure.
int deletePreviousWages(const QSqlDatabase& db, const QStringList& employeeCodes);
// Deletes every row, in one transaction; returns how many went. Throws Failure.
int deleteAllPreviousWages(const QSqlDatabase& db);

}  // namespace wage::analysis
