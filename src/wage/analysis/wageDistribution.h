#pragma once
// The wage distribution table: one wage of the previous wages of the employees of one category
// in the snapshot, averaged per age or service band (the columns) and per value of a second
// classification (the rows), in thousands of yen, with each row's and each band's average,
// highest and lowest wage. Computed in memory from one query; nothing is written.
#include "platform/money.h"
#include "platform/report.h"
#include "wage/analysis/tableTerms.h"

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace wage::analysis {

struct DistributionTerms {
    QString categoryCode;  // 社員区分マスタ.Code
    WageKind wageKind = WageKind::AnnualIncome;
    Classification columns = Classification::Age;  // 年齢 or 勤続年数
    Classification rows = Classification::Service; // any other word
    QDate referenceDate;  // the organisation masters name their codes as of this date
};

// Amounts in thousands of yen, kept to four decimals (Money's scale), as the table holds them.
struct Spread {
    Money average, maximum, minimum;
};

struct DistributionRow {
    QString code;  // the master code of the name, "0" for the row without one; "1".."9" for bands
    QString name;  // the master name or the band's caption; empty for the row without a name
    std::array<std::optional<Money>, kBandCount> bandAverages;  // empty: no employee of the row there
    Spread spread;  // over every employee of the row
};

struct DistributionTable {
    DistributionTerms terms;
    std::vector<DistributionRow> rows;  // in code order, the row without a name first
    std::array<std::optional<Spread>, kBandCount> bands;  // over every employee of the category
    Spread all;
    bool empty() const { return rows.empty(); }
};

// The table for the terms; no rows when no employee of the category has a previous wage (or,
// by a master classification, an employee record). Employees with an empty wage or without the
// age or service the bands need are left out. Throws Failure.
DistributionTable wageDistribution(const QSqlDatabase& db, const DistributionTerms& terms);

// The report's layout, and the layout filled with a table.
report::Report wageDistributionLayout();
report::Report wageDistributionReport(const DistributionTable& table, const TableHeading& heading);

}  // namespace wage::analysis
