#include "company/fixedMasters.h"

namespace company {

const std::vector<FixedMaster>& fixedMasters() {
    static const std::vector<FixedMaster> masters = {
        {QStringLiteral("性別マスタ"), QStringLiteral("性別"), {QStringLiteral("－"), QStringLiteral("男"), QStringLiteral("女")}},
        {QStringLiteral("婚姻区分マスタ"), QStringLiteral("婚姻区分"),
         {QStringLiteral("－"), QStringLiteral("既婚"), QStringLiteral("未婚")}},
        {QStringLiteral("世帯主区分マスタ"), QStringLiteral("世帯主区分"),
         {QStringLiteral("－"), QStringLiteral("世帯主"), QStringLiteral("非世帯主")}},
        {QStringLiteral("扶養マスタ"), QStringLiteral("扶養"), {QStringLiteral("－"), QStringLiteral("扶養"), QStringLiteral("非扶養")}},
        {QStringLiteral("同居マスタ"), QStringLiteral("同居"), {QStringLiteral("－"), QStringLiteral("同居"), QStringLiteral("別居")}},
        {QStringLiteral("障害マスタ"), QStringLiteral("障害"), {QStringLiteral("－"), QStringLiteral("有"), QStringLiteral("無")}},
        {QStringLiteral("業務必要性マスタ"), QStringLiteral("業務必要性"),
         {QStringLiteral("－"), QStringLiteral("有"), QStringLiteral("無")}},
    };
    return masters;
}

QStringList fixedCodeNames(const QString& column) {
    for (const FixedMaster& m : fixedMasters())
        if (m.column == column) return m.names;
    return {};
}

}  // namespace company
