#include "company/transferReasons.h"

namespace company {

namespace {
const QLatin1String kWageDecision("20");
}

TransferReason transferReasonOf(const QString& stored) {
    return stored == kWageDecision ? TransferReason::WageDecision : TransferReason::Other;
}

QString storedCode(TransferReason reason) {
    return reason == TransferReason::WageDecision ? QString(kWageDecision) : QString();
}

}  // namespace company
