/*
 * Translates between stored table codes and kinds through a single list that is searched in both
 * directions, so a pair entered there is known to reading and writing alike.
 */
#include "wage/design/tableKinds.h"

namespace wage::design {
namespace {

struct KindCode {
    PaySide side;
    const char* code;
    TableKind kind;
};

// The side is part of the key and codes compare as exact text: "1" is Flat for an allowance but
// Unknown for basic pay, whose Flat is "01". Within a side no code and no kind occurs twice, so
// the first match is the sole one in either direction.
constexpr KindCode kKindCodes[] = {
    {PaySide::BasicPay, "01", TableKind::Flat},
    {PaySide::BasicPay, "02", TableKind::Category},
    {PaySide::BasicPay, "03", TableKind::Matrix},
    {PaySide::BasicPay, "10", TableKind::Age},
    {PaySide::BasicPay, "11", TableKind::Service},
    {PaySide::BasicPay, "20", TableKind::GradeNoEvaluation},
    {PaySide::BasicPay, "21", TableKind::GradeCumulativeEvaluation},
    {PaySide::BasicPay, "23", TableKind::GradeEvaluationPitch},
    {PaySide::BasicPay, "99", TableKind::PerPersonAmount},
    {PaySide::Allowance, "1", TableKind::Flat},
    {PaySide::Allowance, "2", TableKind::Category},
    {PaySide::Allowance, "3", TableKind::Matrix},
    {PaySide::Allowance, "4", TableKind::Family},
    {PaySide::Allowance, "5", TableKind::Qualification},
    {PaySide::Allowance, "9", TableKind::PerPersonAmount},
};

}  // namespace

TableKind tableKindOf(PaySide side, const QString& stored) {
    for (const KindCode& k : kKindCodes)
        if (k.side == side && stored == QLatin1String(k.code)) return k.kind;
    return TableKind::Unknown;
}

QString storedCode(PaySide side, TableKind kind) {
    for (const KindCode& k : kKindCodes)
        if (k.side == side && k.kind == kind) return QString::fromLatin1(k.code);
    return {};
}

bool keepsTable(TableKind kind) { return kind != TableKind::Unknown && kind != TableKind::PerPersonAmount; }

}  // namespace wage::design
