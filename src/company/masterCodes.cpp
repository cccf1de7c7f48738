#include "company/masterCodes.h"

#include "platform/db.h"

namespace company {

QString paddedTwoDigitCode(const QString& typed) { return typed.size() == 1 ? QStringLiteral("0") + typed : typed; }

std::optional<QString> codeRangeRefusal(const QString& typed, int maxDigits) {
    if (typed.isEmpty()) return QStringLiteral("未入力は許されません。･･･Code");
    bool digits = typed.size() <= maxDigits;
    for (QChar c : typed) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    int highest = 1;
    for (int i = 0; i < maxDigits; ++i) highest *= 10;
    --highest;
    const int value = typed.toInt();
    if (!digits || value < 1 || value > highest) return QStringLiteral("1～%1を入力してください。･･･Code").arg(highest);
    return std::nullopt;
}

std::optional<QString> twoDigitCodeRefusal(const QSqlDatabase& db, const QString& table, const QString& typed,
                                           bool checkDuplicate) {
    if (auto refusal = codeRangeRefusal(typed, 2)) return refusal;
    if (checkDuplicate &&
        sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + sql::ident(table) + QStringLiteral(" WHERE Code = ?"),
                    {paddedTwoDigitCode(typed)})
                .toInt() > 0)
        return QStringLiteral("Codeが重複しています。");
    return std::nullopt;
}

}  // namespace company
