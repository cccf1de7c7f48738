/*
 * Keeps the rounding unit and the lower-step rule as rows per date, each in its own table. tableOf
 * maps a setting to its table, value column and first code, and firstRowAt picks the date's own
 * row for reading and for changing alike. A date needs its rows, which ensureSettingsAt provides,
 * before roundingUnitFor or storeSetting can work on it, since both throw without one; settingsAt
 * answers with empty texts instead.
 */
#include "wage/design/designSettings.h"

#include "platform/db.h"
#include "platform/money.h"

#include <QSqlQuery>

namespace wage::design {
namespace {

struct SettingTable {
    QString table;
    QString column;
    QString firstCode;  // the code of a date when no earlier date has one
};

SettingTable tableOf(DesignSetting s) {
    return s == DesignSetting::RoundingUnit
               ? SettingTable{QStringLiteral("C2014Tani"), QStringLiteral("単位"), rounding::storedCode(rounding::Unit::Yen1)}
               : SettingTable{QStringLiteral("C2014Kagen"), QStringLiteral("下限"),
                              storedCode(LowerStepRule::ExtendBelowFirstStep)};
}

// The first row at the date: its ID and value; ID 0 when there is none.
std::pair<qint64, QString> firstRowAt(const QSqlDatabase& db, const SettingTable& t, const QDate& date) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ID, ") + sql::ident(t.column) + QStringLiteral(" FROM ") +
                                sql::ident(t.table) + QStringLiteral(" WHERE 基準日 = ? ORDER BY ID LIMIT 1"),
                            {sql::dateValue(date)});
    if (!q.next()) return {0, {}};
    // A null value reads as an empty text, so only the ID tells such a row from a missing one.
    // ensureRow and storeSetting therefore test the ID and not the value.
    return {q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString()};
}

// Leaves the transaction to its caller. With rows at days 1 and 20, a call for day 10 copies the
// value of day 1; the later row plays no part.
void ensureRow(const QSqlDatabase& db, const SettingTable& t, const QDate& date) {
    if (firstRowAt(db, t, date).first != 0) return;
    // The value of the first row at the latest earlier date, the first code when there is none.
    QSqlQuery earlier = sql::exec(db,
                                  QStringLiteral("SELECT ") + sql::ident(t.column) + QStringLiteral(" FROM ") +
                                      sql::ident(t.table) +
                                      QStringLiteral(" WHERE 基準日 < ? ORDER BY 基準日 DESC, ID LIMIT 1"),
                                  {sql::dateValue(date)});
    // The earlier value is taken over as stored, even a null; the first code is used only when no
    // earlier row exists.
    const QVariant value = earlier.next() ? earlier.value(0) : QVariant(t.firstCode);
    sql::insertRow(db, t.table, {t.column, QStringLiteral("基準日")}, {value, sql::dateValue(date)});
}

// storedCode indexes this array by the enum value and lowerStepRuleOf casts the index back, so a
// change to the enum's order or length must be made here too.
constexpr const char* kLowerStepRuleCodes[] = {"0", "1"};  // in the order of LowerStepRule

}  // namespace

std::optional<LowerStepRule> lowerStepRuleOf(const QString& code) {
    for (int i = 0; i < int(std::size(kLowerStepRuleCodes)); ++i)
        if (code == QLatin1String(kLowerStepRuleCodes[i])) return LowerStepRule(i);
    return std::nullopt;
}

QString storedCode(LowerStepRule rule) { return QString::fromLatin1(kLowerStepRuleCodes[int(rule)]); }

void ensureSettingsAt(const QSqlDatabase& db, const QDate& date) {
    sql::Transaction tx(db);
    ensureRow(db, tableOf(DesignSetting::RoundingUnit), date);
    ensureRow(db, tableOf(DesignSetting::LowerStepRule), date);
    tx.commit();
}

DesignSettings settingsAt(const QSqlDatabase& db, const QDate& date) {
    return {firstRowAt(db, tableOf(DesignSetting::RoundingUnit), date).second,
            firstRowAt(db, tableOf(DesignSetting::LowerStepRule), date).second};
}

QString roundingUnitFor(const QSqlDatabase& db, const QDate& date) {
    const QString unit = firstRowAt(db, tableOf(DesignSetting::RoundingUnit), date).second;
    if (!rounding::ceiling(unit))
        throw Failure(QStringLiteral("基準日の単位の設定がありません。"),
                      QStringLiteral("C2014Tani 基準日 ") + sql::dateValue(date).toString() + QStringLiteral(" 単位 ") + unit);
    return unit;
}

bool storeSetting(const QSqlDatabase& db, const QDate& date, DesignSetting setting, const QString& code) {
    const SettingTable t = tableOf(setting);
    const auto [id, value] = firstRowAt(db, t, date);
    if (id == 0)
        throw Failure(QStringLiteral("基準日の設定がありません。"),
                      t.table + QStringLiteral(": ") + sql::dateValue(date).toString());
    // A null in the row counts as an empty text here, so storing an empty code over it writes
    // nothing.
    if (value == code) return false;
    // Addressing the row by ID leaves further rows of the same date as they are.
    sql::exec(db, QStringLiteral("UPDATE ") + sql::ident(t.table) + QStringLiteral(" SET ") + sql::ident(t.column) +
                      QStringLiteral(" = ? WHERE ID = ?"),
              {code, id});
    return true;
}

}  // namespace wage::design
