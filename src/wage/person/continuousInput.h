#pragma once
// Continuous input: one pay value entered for many employees in one list, on the rows that
// already exist at the reference date: the category of a category item, the amount of a
// per-person item, or the adjustment pay. The item lists, the count and rows of the employees,
// and the store, which updates each row by its key (社員Code, 基準日, item) in one transaction.
#include "platform/money.h"
#include "wage/person/pricing.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace wage::person {

// What is entered (the ContinuousInputMode "1" to "5").
enum class ContinuousInputMode {
    BasicPayCategory = 1,  // 区分指定, 基本給: 区分指定Code and 個人別金額 of C新賃金体系基本給
    AllowanceCategory,     // 区分指定, 手当: the same of C新賃金体系手当
    BasicPayAmount,        // 個人別, 基本給: 個人別金額 of C新賃金体系基本給
    AllowanceAmount,       // 個人別, 手当: 個人別金額 of C新賃金体系手当
    AdjustmentPay,         // 調整給 of C修正基本給 (the rows where it is not 0)
};

bool isCategoryMode(ContinuousInputMode mode);
// The side of a mode's item (AdjustmentPay has none: BasicPay).
PaySide sideOf(ContinuousInputMode mode);

// An item offered for a mode: in use and of the mode's kind (Category or PerPersonAmount), in
// numeric order of its Code. None for AdjustmentPay.
struct ContinuousInputItem {
    QString code, name;
};
std::vector<ContinuousInputItem> continuousInputItems(const QSqlDatabase& db, ContinuousInputMode mode);

// One employee's row of the item at the date. Rows whose 社員Code has no employee record are
// not listed (and not counted), and the store does not touch them.
struct ContinuousInputRow {
    QString employeeCode, name;
    QString categoryCode;  // the category modes
    Money amount;          // 個人別金額 or 調整給
};

// The rows of the item (empty for AdjustmentPay) at the date, in numeric order of 社員Code.
// Throws Failure.
std::vector<ContinuousInputRow> continuousInputRows(const QSqlDatabase& db, ContinuousInputMode mode,
                                                    const QString& item, const QDate& date);

// The highest amount that can be entered.
inline constexpr Money kContinuousInputCeiling = Money::yen(99'999'999);

// Stores the rows' values in one transaction, each into the stored row of its own key
// (社員Code, the date and the item; for AdjustmentPay 社員Code and the date): the category modes
// 区分指定Code and 個人別金額, the others the amount. A row whose key finds no stored row
// fails the store with nothing written. Throws Failure.
void storeContinuousInput(const QSqlDatabase& db, ContinuousInputMode mode, const QString& item, const QDate& date,
                          const std::vector<ContinuousInputRow>& rows);

}  // namespace wage::person
