#pragma once
// The diagnosis report: the company's title, the statement chosen for each question, the
// advice sentences of the diagnosis, and the reference date.
#include "platform/report.h"
#include "wage/analysis/diagnosisAnswers.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace wage::analysis {

// The line a question's answer prints ("□..."); empty for no answer.
QString statementLine(int question, int answer);

// The layout of the report (DataReportCShindan).
report::Report diagnosisReportLayout();

// The report of the answers, with the comments stored in C賃金診断レポート (in the order they
// were written), ready to show (ShindanReport). Throws Failure.
report::Report diagnosisReport(const QSqlDatabase& db, const DiagnosisAnswers& answers, const QString& companyName,
                               const QDate& referenceDate);

}  // namespace wage::analysis
