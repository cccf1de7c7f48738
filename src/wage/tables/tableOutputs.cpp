/*
 * Builds the printable report of one stored wage-table version and lays a report's rows out on a
 * spreadsheet sheet. versionReport picks the report builder by the version's kind;
 * writeVersionSheet takes the finished report and reads its cells by column name, going back to
 * the database only for a matrix version, to learn which conditions are in use and how the free
 * ones are titled. The write helpers share one signature, so a column list can name the one each
 * column needs. Report row 0 lands in sheet row 4, but a flat version's amount stands in row 3.
 */
#include "wage/tables/tableOutputs.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/money.h"
#include "wage/design/ageServiceReport.h"
#include "wage/design/allowanceReports.h"

#include <QSqlQuery>

namespace wage::tables {
namespace {

const QString kAmount = QStringLiteral("金額");

QString text(const report::Report& r, int row, const QString& column) {
    const QVariant v = r.data.value(row, column);
    return v.isNull() ? QString() : v.toString();
}

// A stored amount or pitch as a number shown "#,##0"; an empty one leaves the cell empty, one
// that is no number stands as its text.
void writeAmount(spreadsheet::Sheet& sheet, int row, int column, const QString& value) {
    if (value.trimmed().isEmpty()) return;
    if (const std::optional<Money> m = Money::parse(value.trimmed())) sheet.setMoney(row, column, *m);
    else sheet.setText(row, column, value);
}

// A number of years or a grade as a number when it is one, else as stored.
void writeYears(spreadsheet::Sheet& sheet, int row, int column, const QString& value) {
    bool isNumber = false;
    const int n = value.trimmed().toInt(&isNumber);
    if (isNumber) sheet.setNumber(row, column, n);
    else if (!value.isEmpty()) sheet.setText(row, column, value);
}

// The conditions a matrix version uses (its ＹＮ row), in the order of the condition columns;
// every condition when the version has no such row.
std::vector<bool> usedConditions(const QSqlDatabase& db, const TableVersion& v, const QStringList& conditions) {
    const design::PayTableSource source = design::payTableSource(v.side, design::AllowanceKind::Matrix);
    QStringList quoted;
    // A flag that is NULL counts as not used. The select list follows the order of conditions, so
    // result column i belongs to conditions[i].
    for (const QString& c : conditions) quoted << QStringLiteral("coalesce(") + sql::ident(c) + QStringLiteral(", 0) <> 0");
    // date() cuts a stored date-time down to its day for the comparison, and the lowest rowid
    // decides when several rows match.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                                sql::ident(source.usedConditions) + QStringLiteral(" WHERE ") +
                                sql::ident(source.itemColumn) +
                                QStringLiteral(" = ? AND date(基準日) = ? ORDER BY rowid LIMIT 1"),
                            {v.code, dates::iso(v.date)});
    std::vector<bool> used(size_t(conditions.size()), true);
    if (q.next())
        for (int i = 0; i < conditions.size(); ++i) used[size_t(i)] = q.value(i).toBool();
    return used;
}

void writeMatrixRows(const QSqlDatabase& db, const TableVersion& v, const report::Report& r, spreadsheet::Sheet& sheet) {
    // The condition columns as the report's rows name them, and as the ＹＮ table names them.
    const QVector<design::AllowanceColumn>& columns = design::allowanceColumns(design::AllowanceKind::Matrix);
    const QStringList titles = design::freeItemTitles(db);
    QStringList conditions, rowColumns, labels;
    for (const design::AllowanceColumn& c : columns) {
        if (c.type == design::CellType::Amount) continue;
        conditions << c.name;
        // For a choice column the report row is read under the master's name, while the ＹＮ flag is
        // read under the column's own name.
        rowColumns << (c.type == design::CellType::Choice ? c.masterName : c.name);
        QString heading = c.name;
        if (c.name.startsWith(QStringLiteral("自由"))) {
            // mid(2) drops the two characters 自由, so a remainder of 3 takes the title at index 2.
            // Without a number toInt gives 0, and value(-1) returns an empty string, which keeps
            // the column's own name as heading.
            const QString title = titles.value(c.name.mid(2).toInt() - 1);
            if (!title.isEmpty()) heading = title;
        }
        labels << QStringLiteral(" 【") + heading + QStringLiteral("】");
    }
    const std::vector<bool> used = usedConditions(db, v, conditions);
    sheet.setText(3, 1, QStringLiteral("区分"));
    sheet.setText(3, 2, kAmount);
    for (int row = 0; row < r.data.size(); ++row) {
        QString described;
        // A used condition adds its heading even when its value is empty, so described stays empty
        // only when no condition is in use; the amount is still written then.
        for (int c = 0; c < conditions.size(); ++c)
            if (used[size_t(c)]) described += labels[c] + text(r, row, rowColumns[c]);
        if (!described.isEmpty()) sheet.setText(row + 4, 1, described);
        writeAmount(sheet, row + 4, 2, text(r, row, kAmount));
    }
}

// Headings in row 3 and the rows' columns below them, each written as the function says.
struct SheetColumn {
    const char* heading;
    const char* column;
    void (*write)(spreadsheet::Sheet&, int, int, const QString&);
};

void writeText(spreadsheet::Sheet& sheet, int row, int column, const QString& value) {
    if (!value.isEmpty()) sheet.setText(row, column, value);
}

// The position in the list sets the sheet column: entry 0 goes to A, entry 1 to B. Headings are
// written even when the report has no rows.
void writeColumns(const report::Report& r, spreadsheet::Sheet& sheet, const std::vector<SheetColumn>& columns) {
    for (size_t c = 0; c < columns.size(); ++c) {
        const int column = int(c) + 1;
        sheet.setText(3, column, QString::fromUtf8(columns[c].heading));
        for (int row = 0; row < r.data.size(); ++row)
            columns[c].write(sheet, row + 4, column, text(r, row, QString::fromUtf8(columns[c].column)));
    }
}

}  // namespace

// The two kind mappings are tried in turn, and a kind that neither takes ends in the throw.
report::Report versionReport(const QSqlDatabase& db, const TableVersion& v, const QString& companyName) {
    if (const auto rule = design::allowanceKindOf(v.kind)) return design::payTableReport(db, v.side, *rule, v.code, v.name, v.date, companyName);
    if (const auto ageService = design::ageServiceKindOf(v.kind))
        return design::ageServiceReport(db, *ageService, v.code, v.name, v.date, companyName);
    throw Failure(QStringLiteral("等級別の基本給表は等級表の画面で表示します。"), QStringLiteral("versionReport: grade kind"));
}

void writeVersionSheet(const QSqlDatabase& db, const TableVersion& v, const report::Report& r, spreadsheet::Sheet& sheet) {
    sheet.setText(1, 1, v.name);
    sheet.setText(1, 4, QStringLiteral("適用開始日：") + dates::longDate(v.date));
    switch (v.kind) {
    case TableKind::Flat:
        sheet.setText(3, 1, QStringLiteral("一律金額"));
        // Only the first row counts; with no rows B3 stays empty beside its heading.
        if (!r.data.empty()) writeAmount(sheet, 3, 2, text(r, 0, kAmount));
        break;
    case TableKind::Category: writeColumns(r, sheet, {{"区分", "支給区分", writeText}, {"金額", "金額", writeAmount}}); break;
    case TableKind::Matrix: writeMatrixRows(db, v, r, sheet); break;
    case TableKind::Family:
        writeColumns(r, sheet,
                     {{"続柄グループ", "続柄グループ", writeText},
                      {"扶養", "扶養", writeText},
                      {"同居", "同居", writeText},
                      {"障害", "障害", writeText}});
        // Columns E and F are filled outside writeColumns because the age range joins two report
        // columns into one cell, which a SheetColumn cannot do. Limits 18 and 22 give 18～22; with
        // no upper limit the cell reads 18～.
        sheet.setText(3, 5, QStringLiteral("対象年齢"));
        sheet.setText(3, 6, kAmount);
        for (int row = 0; row < r.data.size(); ++row) {
            sheet.setText(row + 4, 5, text(r, row, QStringLiteral("下限")) + QStringLiteral("～") +
                                          text(r, row, QStringLiteral("上限")));
            writeAmount(sheet, row + 4, 6, text(r, row, kAmount));
        }
        break;
    case TableKind::Qualification:
        writeColumns(r, sheet,
                     {{"資格・免許", "資格・免許", writeText}, {"業務必要性", "業務必要性", writeText}, {"金額", "金額", writeAmount}});
        break;
    case TableKind::Age:
    case TableKind::Service: {
        const bool age = v.kind == TableKind::Age;
        // The caption comes from the report itself, so the sheet repeats the calculation-date line
        // as printed.
        sheet.setText(2, 4, r.control(QStringLiteral("Label3")).caption);
        writeColumns(r, sheet,
                     {{age ? "年齢" : "勤続年数", age ? "年齢" : "勤続年数", writeYears},
                      {"金額", "金額", writeAmount},
                      {"ピッチ", "ピッチ", writeAmount}});
        break;
    }
    default: break;
    }
}

}  // namespace wage::tables
