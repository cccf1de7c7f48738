#pragma once
// The allowance-ratio table: the basic pay and the allowances of the previous wages of the
// employees of one category in the snapshot, summed per value of one classification, with the
// share of allowances in the scheduled wage per row and for the whole category. Computed in
// memory from one query; nothing is written.
#include "platform/money.h"
#include "platform/report.h"
#include "wage/analysis/tableTerms.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <vector>

namespace wage::analysis {

struct AllowanceRatioTerms {
    QString categoryCode;  // 社員区分マスタ.Code
    Classification classification = Classification::Age;
    QDate referenceDate;  // the organisation masters name their codes as of this date
};

// Basic pay, allowances and their sum (the scheduled wage), in yen.
struct PayTotals {
    Money basicPay, allowances, total;
    // allowances / total, a fraction; empty when the total is 0.
    std::optional<double> share() const;
};

struct AllowanceRatioRow {
    QString code;  // the master code of the name; "0" for the row without one
    QString name;  // the age, the years of service or the master name; empty when none
    PayTotals pay;
};

struct AllowanceRatioTable {
    AllowanceRatioTerms terms;
    std::vector<AllowanceRatioRow> rows;  // in code (or age, service) order, the row without a name first
    PayTotals totals;                     // over every employee the rows count
    bool empty() const { return rows.empty(); }
};

// The table for the terms; no rows when no employee of the category has a previous wage (or,
// by a classification of the employee record, an employee record). An empty amount counts as
// 0. Throws Failure.
AllowanceRatioTable allowanceRatio(const QSqlDatabase& db, const AllowanceRatioTerms& terms);

// The report's layout, and the layout filled with a table.
report::Report allowanceRatioLayout();
report::Report allowanceRatioReport(const AllowanceRatioTable& table, const TableHeading& heading);

}  // namespace wage::analysis
