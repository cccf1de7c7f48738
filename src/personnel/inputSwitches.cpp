/*
 * Loads and stores the row of input switches as 26 booleans. A switch is identified by its
 * position in one shared list of column names: the SELECT list, the UPDATE list and the lookup by
 * name all follow that order, so a column inserted there moves the later ones in all three alike.
 */
#include "personnel/inputSwitches.h"

#include "platform/db.h"

namespace personnel {

const QStringList& inputSwitchColumns() {
    static const QStringList columns = {
        QStringLiteral("婚姻区分"), QStringLiteral("世帯主区分"), QStringLiteral("郵便番号"), QStringLiteral("住所1"),
        QStringLiteral("住所2"),    QStringLiteral("tel"),        QStringLiteral("fax"),      QStringLiteral("出身地"),
        QStringLiteral("住宅区分"), QStringLiteral("採用区分"),   QStringLiteral("自由1"),    QStringLiteral("自由2"),
        QStringLiteral("自由3"),    QStringLiteral("自由4"),      QStringLiteral("自由5"),    QStringLiteral("等級"),
        QStringLiteral("所属小"),   QStringLiteral("コース"),     QStringLiteral("コメント"), QStringLiteral("フリガナ"),
        QStringLiteral("氏名"),     QStringLiteral("性別"),       QStringLiteral("生年月日"), QStringLiteral("同居"),
        QStringLiteral("障害"),     QStringLiteral("取得年月日"),
    };
    return columns;
}

bool InputSwitches::on(const QString& column) const {
    const int i = inputSwitchColumns().indexOf(column);
    return i < 0 || values[size_t(i)];
}

InputSwitches readInputSwitches(const QSqlDatabase& db) {
    QStringList quoted;
    for (const QString& c : inputSwitchColumns()) quoted << sql::ident(c);
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
                                    QStringLiteral(" FROM 入力可・不可テーブル LIMIT 1"));
    InputSwitches s;
    const bool hasRow = q.next();
    // The bound 26 has to agree with the column list and the array. A NULL in an existing row
    // converts to 0 and reads as off, whereas a missing row reads as on.
    for (int i = 0; i < 26; ++i) s.values[size_t(i)] = !hasRow || q.value(i).toInt() != 0;
    return s;
}

void writeInputSwitches(const QSqlDatabase& db, const InputSwitches& s) {
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < 26; ++i) {
        sets << sql::ident(inputSwitchColumns()[i]) + QStringLiteral(" = ?");
        values << (s.values[size_t(i)] ? 1 : 0);
    }
    const int changed = sql::execCount(db, QStringLiteral("UPDATE 入力可・不可テーブル SET ") + sets.join(QLatin1Char(',')), values);
    // The UPDATE adds no row, so an empty table, which reads as all switches on, cannot be saved
    // to.
    if (changed == 0) throw Failure(QStringLiteral("入力可・不可テーブルに行がありません。"));
}

}  // namespace personnel
