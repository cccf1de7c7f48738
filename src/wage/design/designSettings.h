#pragma once
// The two design settings of a reference date: the rounding unit of designed amounts
// (C2014Tani.単位, a RoundingUnit code) and the rule for the steps below a grade's first step
// (C2014Kagen.下限, a LowerStepRule code). One row per date; the first row of a date (in ID
// order) is the one read and changed.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace wage::design {

// RoundingUnit codes: rounding::Unit of platform/money.h.
enum class DesignSetting { RoundingUnit, LowerStepRule };

// The rule for the steps below a grade's first step, in the order of its codes "0" and "1".
enum class LowerStepRule { ExtendBelowFirstStep, RenumberFromLowerLimit };
// The rule of a stored code; nullopt for any other text.
std::optional<LowerStepRule> lowerStepRuleOf(const QString& code);
QString storedCode(LowerStepRule rule);

struct DesignSettings {
    QString unit;       // empty when the date has no row
    QString lowerRule;  // empty when the date has no row
};

// Gives each table a row at the date when it has none, with the value of its latest earlier
// row (the 1-yen unit and ExtendBelowFirstStep when there is none); the two tables are handled
// each on its own. One transaction.
void ensureSettingsAt(const QSqlDatabase& db, const QDate& date);
DesignSettings settingsAt(const QSqlDatabase& db, const QDate& date);
// The rounding unit of the date for a rebuild of designed amounts: Failure when the date has
// no row or its code is no RoundingUnit.
QString roundingUnitFor(const QSqlDatabase& db, const QDate& date);
// Stores a code into the date's row; false (and nothing written) when it holds that code
// already. Failure when the date has no row.
bool storeSetting(const QSqlDatabase& db, const QDate& date, DesignSetting setting, const QString& code);

}  // namespace wage::design
