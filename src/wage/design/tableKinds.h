#pragma once
// The two sides of pay and the kinds of table an item is priced by (表種区分 of
// C基本給設定テーブル / C手当設定テーブル), mapped from and to their stored codes here and
// nowhere else. The codes stay text in the database and in SQL (bound as values).
//
//   kind            basic pay   allowance
//   Flat            "01"        "1"
//   Category        "02"        "2"
//   Matrix          "03"        "3"
//   Age             "10"        -
//   Service         "11"        -
//   Grade...        "20" (no evaluation), "21" (cumulative evaluation), "23" (evaluation pitch)
//   Family          -           "4"
//   Qualification   -           "5"
//   PerPersonAmount "99"        "9"
#include <QString>

namespace wage::design {

// Basic-pay items (C基本給設定テーブル) or allowances (C手当設定テーブル).
enum class PaySide { BasicPay, Allowance };

enum class TableKind {
    Unknown,  // a stored code outside the side's kinds (or none)
    Flat,
    Category,
    Matrix,
    Age,
    Service,
    GradeNoEvaluation,
    GradeCumulativeEvaluation,
    GradeEvaluationPitch,
    Family,
    Qualification,
    PerPersonAmount,
};

// The kind of a side's stored code; Unknown for any other text, a code of the other side too.
TableKind tableKindOf(PaySide side, const QString& stored);
// The stored code of a kind on the side; empty for Unknown and for a kind the side has not.
QString storedCode(PaySide side, TableKind kind);
// Whether items of the kind are priced from a designed table (every known kind but the
// per-person amount).
bool keepsTable(TableKind kind);

}  // namespace wage::design
