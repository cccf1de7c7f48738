#pragma once
// The per-person wage list at a reference date: for every listed employee of the snapshot the
// attributes, the amounts stored for the person at the person's decision date for the first
// ten basic-pay items and the first ten allowances in use, the adjustment pay and the totals.
// One builder serves the list of all employees, of one group and of one basic-pay pattern; it
// evaluates no pay table, it shows what the per-person screen and the recalculation stored.
//
//   WageList list = buildWageList(db, referenceDate, WageListFilter::ofGroup(condition));
//   report::Report r = wageListReport(list, caption, referenceDate, companyName);
//
// A person's decision header is the C修正基本給 row with the latest 基準日 on or before the
// reference date; the decision date is that 基準日. The amounts are the person's
// C新賃金体系基本給 and C新賃金体系手当 rows at the decision date itself (never an earlier
// one); a person without a decision header gets 0 in every amount.
#include "platform/money.h"
#include "platform/report.h"
#include "wage/person/groupKeys.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace wage::person {

inline constexpr int kItemSlots = 10;

// A slot of the list: the item's Code and name (基本給名称 / 手当名称); both empty for a slot
// that no item in use fills.
struct ItemHead {
    QString code;
    QString name;
    bool isEmpty() const { return code.isEmpty(); }
    bool operator==(const ItemHead&) const = default;
};

enum class WageListScope { AllEmployees, Group, PayPattern };

// Which employees of the snapshot the list holds.
struct WageListFilter {
    WageListScope scope = WageListScope::AllEmployees;
    GroupCondition group;  // Group: the employees of one group
    QString patternCode;   // PayPattern: the decision header's 基本給パターンナンバー

    static WageListFilter allEmployees() { return {}; }
    static WageListFilter ofGroup(GroupCondition group) { return {WageListScope::Group, std::move(group), {}}; }
    static WageListFilter ofPattern(QString code) { return {WageListScope::PayPattern, {}, std::move(code)}; }
};

// An amount of the list; empty where a stored amount was empty (it prints empty and empties
// the totals it is part of).
using Amount = std::optional<Money>;

// The list's columns by their position in wageListColumns().
enum WageListColumn : int {
    CodeColumn,           // 社員Code
    NameColumn,           // 氏名
    SexColumn,            // the name of the sex code (empty when the master lacks it)
    AgeColumn,            // 年齢 of the snapshot
    ServiceColumn,        // 勤続年数 of the snapshot
    DeemedAgeColumn,      // みなし年齢 of the decision header
    DeemedServiceColumn,  // みなし勤続年数 of the decision header
    GradeColumn,          // 等級 of the snapshot
    PayStepColumn,        // 号俸 of the snapshot
    EvaluationColumn,     // 評語 of the snapshot
    FirstOrganisationColumn,  // names of the snapshot's codes, in the order of GroupKey
    PatternNameColumn = FirstOrganisationColumn + kGroupKeyCount,  // 基本給組合せパターン名称
    FirstBasicColumn,                                // 基本1 .. 基本10
    FirstAllowanceColumn = FirstBasicColumn + kItemSlots,  // 手当1 .. 手当10
    AdjustmentColumn = FirstAllowanceColumn + kItemSlots,  // 調整給
    BasicTotalColumn,                                // 基本給計
    AllowanceTotalColumn,                            // 手当計
    WageTotalColumn,                                 // 賃金計
    WageListColumnCount
};

// One person of the list: the values of the 40 columns as the report prints them (texts as
// text, amounts as Money::toVariant, a null value for an empty amount), read from the list's
// table of values, which the row shares, so that a row stays valid on its own.
struct WageListRow {
    std::shared_ptr<const report::RowSource> table;  // the list's values (WageList::table)
    int index = 0;                                   // the row's place in it
    bool hasDecision = false;  // the person has a decision header on or before the date

    // The value of a column of the list, by its position in wageListColumns().
    QVariant value(int column) const {
        return table && column >= 0 && column < WageListColumnCount ? table->value(index, column) : QVariant();
    }
    QString text(int column) const { return value(column).toString(); }
    // An amount column (FirstBasicColumn and after).
    Amount amount(int column) const;

    QString code() const { return text(CodeColumn); }
    QString name() const { return text(NameColumn); }
    QString sex() const { return text(SexColumn); }
    QString organisation(GroupKey key) const { return text(FirstOrganisationColumn + int(key)); }
    Amount basic(int slot) const { return amount(FirstBasicColumn + slot); }
    Amount allowance(int slot) const { return amount(FirstAllowanceColumn + slot); }
    Amount adjustment() const { return amount(AdjustmentColumn); }
    Amount basicTotal() const { return amount(BasicTotalColumn); }
    Amount allowanceTotal() const { return amount(AllowanceTotalColumn); }
    Amount wageTotal() const { return amount(WageTotalColumn); }
};

struct WageList {
    std::array<ItemHead, kItemSlots> basicHeads;
    std::array<ItemHead, kItemSlots> allowanceHeads;
    // The rows' values, a row to each of rows: the report's data as it is.
    std::shared_ptr<const report::RowSource> table;
    std::vector<WageListRow> rows;  // in numeric order of 社員Code
};

// The list's 40 columns in their order (社員Code .. 賃金計), named as the scratch layout of
// the wage list names them.
const QStringList& wageListColumns();

// The item heads: the settings rows in use (表利用の有無) in numeric order of Code, the first
// ten, then empty slots. Throws Failure.
std::array<ItemHead, kItemSlots> basicPayHeads(const QSqlDatabase& db);
std::array<ItemHead, kItemSlots> allowanceHeads(const QSqlDatabase& db);

// Rebuilds the snapshot's latest transfer dates as of the date and then the transfer rows in
// force (IdoChuusyutsuMax, IdoChuusyutsuMax2), in one transaction; IdoChuusyutsuNen stays as
// the last build left it. Throws Failure.
void refreshSnapshot(const QSqlDatabase& db, const QDate& referenceDate);

// Refreshes the snapshot and builds the list of the employees that the filter keeps: every
// employee of the snapshot with a row of 履歴書テーブル. Codes that their masters lack leave
// the name empty and keep the employee. Throws Failure; nothing is returned half built.
WageList buildWageList(const QSqlDatabase& db, const QDate& referenceDate, const WageListFilter& filter);

}  // namespace wage::person
