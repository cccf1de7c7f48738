#pragma once
// What the per-person wage decision writes: the adjustment row carried forward when the
// decision is opened, the save of the whole decision and the cancel, each in one transaction.
#include "platform/db.h"
#include "wage/person/wageDecision.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <span>

namespace wage::person {

// The fixed comment of a transfer row written by the decision.
inline const QString kDecisionTransferComment = QStringLiteral("コメント（200字以内）：");

// The writes of one person's decision rows at a reference date, shared by the decision and
// the recalculation (wage/person/recalculation.h); each statement is prepared once, for as
// many persons as the caller writes. The caller holds the transaction.
class DecisionWriter {
public:
    DecisionWriter(const QSqlDatabase& db, const QDate& referenceDate);
    // Carries the adjustment row in force to the date: an older row is copied to the date with
    // the grade as 仮等級 and every other column as it was; a row at the date gets the grade as
    // 仮等級; without a row nothing is written.
    void carryAdjustmentRow(const QString& employeeCode, const QString& grade, const AdjustmentInForce& inForce);
    // Deletes the person's rows at the date and writes the lines that count (an item in use;
    // an allowance switched on), the category code only for the category kinds.
    void replaceBasicPayRows(const QString& employeeCode, const QString& patternCode, std::span<const BasicPayLine> lines);
    void replaceAllowanceRows(const QString& employeeCode, std::span<const AllowanceLine> lines);

private:
    QString day_;
    sql::Prepared copyAdjustment_, setProvisionalGrade_, deleteBasicPay_, deleteAllowances_;
    sql::PreparedRows insertBasicPay_, insertAllowances_;  // a person's rows in one run
};

// Reads the decision (WageDecision::read) and then carries the adjustment row forward to the
// reference date, in one transaction: an older row in force is copied to the date with the
// snapshot's grade as 仮等級; a row at the date gets the snapshot's grade as 仮等級; without a
// row nothing is written. A read that fails writes nothing. Throws Failure.
WageDecision openDecision(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate);

// Saves the decision in one transaction: the grade, pay step and (while the evaluation letters
// are offered) the evaluation into the snapshot row; a transfer row at the reference date when
// one of them changed; the adjustment row; the allowance and basic-pay rows of the date,
// deleted and written again as the totals count them. Throws Refusal, writing nothing, while
// the basic-pay total is 0; Failure (rolled back) when a step fails, also when the person has
// no transfer row on or before the reference date and a transfer row is needed.
void saveDecision(const QSqlDatabase& db, const WageDecision& decision);

// The cancel, in one transaction: with basic-pay rows at the reference date the adjustment
// row at the date gets its grade, deemed and decided values as opened; without them the
// adjustment row at the date is deleted. Throws Failure (rolled back).
void cancelDecision(const QSqlDatabase& db, const WageDecision& decision);

}  // namespace wage::person
