#pragma once
// The transfer reasons (異動事由 of 異動テーブル) that the program itself gives a meaning,
// mapped from and to their stored codes here and nowhere else. Every other reason of the
// reason master is the user's own and is Other here.
#include <QString>

namespace company {

enum class TransferReason {
    Other,
    // "20": the rows the per-person wage decision writes at a reference date; deleting that
    // date's per-person data deletes them again, and the transfer form offers it for no other row.
    WageDecision,
};

TransferReason transferReasonOf(const QString& stored);
// The stored code of a reason; empty for Other.
QString storedCode(TransferReason reason);
// The name the reason master gives a reason of the program's own from a new company on.
QString reasonName(TransferReason reason);

}  // namespace company
