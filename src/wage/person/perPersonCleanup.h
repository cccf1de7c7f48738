#pragma once
// The clean-up of unneeded per-person rows that the per-person menu offers when it closes, and
// that its button 個人別不要データ削除 runs while it stays open.
#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace wage::person {

// The question asked first (title cleanupTitle(), buttons Yes and No, No the default).
QString cleanupQuestion();
QString cleanupTitle();

// The button's question (title deletionTitle(), buttons Yes and No, No the default): the same
// clean-up, after which the menu stays open.
QString deletionQuestion();
QString deletionTitle();
// What the button tells after the deletion: how many employee-and-date pairs went, or that
// there were none.
QString deletionDoneText(int deletedPairs);

// Deletes, for every employee of the snapshot (IdoChuusyutsuMax2) and every date on or before
// the reference date, the rows of C新賃金体系基本給, C新賃金体系手当, C新賃金体系 and
// C修正基本給 of an unneeded date: one whose basic-pay rows add up to exactly 0 (a date whose
// amounts are all empty adds up to nothing and is kept), or one with a decision header and no
// basic-pay row. Runs in one transaction: a failure leaves every row as it was. Returns the
// number of employee-and-date pairs deleted. Throws Failure.
int deleteUnneededRows(const QSqlDatabase& db, const QDate& referenceDate);

}  // namespace wage::person
