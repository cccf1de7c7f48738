#include "company/transferReasons.h"

namespace company {

namespace {
// A function, not a value of this file: the sample generator reads the code while the
// program's values are still being made, before one of this file would be.
QString wageDecisionCode() { return QStringLiteral("20"); }
}  // namespace

TransferReason transferReasonOf(const QString& stored) {
    return stored == wageDecisionCode() ? TransferReason::WageDecision : TransferReason::Other;
}

QString storedCode(TransferReason reason) {
    return reason == TransferReason::WageDecision ? wageDecisionCode() : QString();
}

QString reasonName(TransferReason reason) {
    return reason == TransferReason::WageDecision ? QStringLiteral("個人別賃金決定") : QString();
}

}  // namespace company
