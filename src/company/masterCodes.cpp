#include "company/masterCodes.h"

#include "platform/db.h"

namespace company {

QString paddedTwoDigitCode(const QString& typed) { return typed.size() == 1 ? QStringLiteral("0") + typed : typed; }

std::optional<QString> twoDigitCodeRefusal(const QSqlDatabase& db, const QString& table, const QString& typed,
                                           bool checkDuplicate) {
    if (typed.isEmpty()) return QStringLiteral("未入力は許されません。･･･Code");
    bool digits = typed.size() <= 2;
    for (QChar c : typed) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int value = typed.toInt();
    if (!digits || value < 1 || value > 99) return QStringLiteral("1～99を入力してください。･･･Code");
    if (checkDuplicate &&
        sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + sql::ident(table) + QStringLiteral(" WHERE Code = ?"),
                    {paddedTwoDigitCode(typed)})
                .toInt() > 0)
        return QStringLiteral("Codeが重複しています。");
    return std::nullopt;
}

}  // namespace company
