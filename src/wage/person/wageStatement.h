#pragma once
// The wage statement (個人別賃金明細 and its sibling kinds): one page for every employee of the
// snapshot who has a per-person decision on or before the reference date, naming him and
// setting out his wage as the wage list holds it (each basic-pay item and allowance in use, the
// adjustment pay and the three totals), with what the statement options switch on:
//
//   発行日           the issue date under the title
//   社員Code         the employee's code before his name
//   コメント         the options' comment under the name
//   みなし年齢 / みなし勤続年数 / コース / 等級 / 号俸 / 評価   a line each among his attributes
//   ※新旧比較等     the previous wage (C従前賃金) beside each total, and the difference
//   ※基準日         the reference date, with his age and length of service at it
//   ※発行者         the company's name and its representative at the foot
//
//   report::Report r = wageStatementReport(db, options, referenceDate, issueDate);
//   report::show(r);
#include "platform/report.h"
#include "wage/person/statementOptions.h"

#include <QDate>
#include <QSqlDatabase>

namespace wage::person {

// The statement of every employee with a decision, in the numeric order of his code; the
// issue date is printed when the options show it. Refreshes the snapshot as the wage list does.
// Throws Refusal ("該当する社員データはありません。", title "検索結果") when no employee has a
// decision, Failure when the company's data cannot be read.
report::Report wageStatementReport(const QSqlDatabase& db, const StatementOptions& options, const QDate& referenceDate,
                                   const QDate& issueDate);

}  // namespace wage::person
