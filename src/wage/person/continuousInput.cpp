/*
 * Lists and stores one pay value for many employees, with one set of functions for five modes.
 * targetOf() turns a mode into the table and columns to work on, and the statements are assembled
 * from that. A caller picks an item from continuousInputItems(), reads its rows with
 * continuousInputRows() and hands the edited rows to storeContinuousInput(). Adjustment pay has no
 * item, so each function treats it separately.
 */
#include "wage/person/continuousInput.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/errors.h"

#include <QSqlQuery>

namespace wage::person {
namespace {

struct Target {
    QString table, itemColumn, amountColumn;
};

// The category and amount modes of one side share a target; they differ only in whether 区分指定Code
// is written too. AdjustmentPay leaves the switch and gets an empty itemColumn, so callers must
// test for that mode before putting the column into a statement.
Target targetOf(ContinuousInputMode mode) {
    switch (mode) {
    case ContinuousInputMode::BasicPayCategory:
    case ContinuousInputMode::BasicPayAmount:
        return {QStringLiteral("C新賃金体系基本給"), QStringLiteral("基本給"), QStringLiteral("個人別金額")};
    case ContinuousInputMode::AllowanceCategory:
    case ContinuousInputMode::AllowanceAmount:
        return {QStringLiteral("C新賃金体系手当"), QStringLiteral("手当"), QStringLiteral("個人別金額")};
    case ContinuousInputMode::AdjustmentPay: break;
    }
    return {QStringLiteral("C修正基本給"), QString(), QStringLiteral("調整給")};
}

using sql::text;

}  // namespace

bool isCategoryMode(ContinuousInputMode mode) {
    return mode == ContinuousInputMode::BasicPayCategory || mode == ContinuousInputMode::AllowanceCategory;
}

PaySide sideOf(ContinuousInputMode mode) {
    return mode == ContinuousInputMode::AllowanceCategory || mode == ContinuousInputMode::AllowanceAmount
               ? PaySide::Allowance
               : PaySide::BasicPay;
}

// sideOf() answers BasicPay for AdjustmentPay, so without the early return that mode would be
// offered the basic-pay items.
std::vector<ContinuousInputItem> continuousInputItems(const QSqlDatabase& db, ContinuousInputMode mode) {
    if (mode == ContinuousInputMode::AdjustmentPay) return {};
    const PaySide side = sideOf(mode);
    const bool basic = side == PaySide::BasicPay;
    const TableKind kind = isCategoryMode(mode) ? TableKind::Category : TableKind::PerPersonAmount;
    // The cast sorts codes as numbers, so "2" comes before "10"; ID settles equal codes.
    QSqlQuery q = sql::exec(db,
                            basic ? QStringLiteral("SELECT Code, 基本給名称 FROM C基本給設定テーブル WHERE 表利用の有無 <> 0"
                                                   " AND 表種区分 = ? ORDER BY CAST(Code AS INTEGER), ID")
                                  : QStringLiteral("SELECT Code, 手当名称 FROM C手当設定テーブル WHERE 表利用の有無 <> 0"
                                                   " AND 表種区分 = ? ORDER BY CAST(Code AS INTEGER), ID"),
                            {wage::design::storedCode(side, kind)});
    std::vector<ContinuousInputItem> out;
    while (q.next()) out.push_back({text(q.value(0)), text(q.value(1))});
    return out;
}

std::vector<ContinuousInputRow> continuousInputRows(const QSqlDatabase& db, ContinuousInputMode mode,
                                                    const QString& item, const QDate& date) {
    const Target t = targetOf(mode);
    const bool adjustment = mode == ContinuousInputMode::AdjustmentPay;
    // Without an item there is nothing to list, so no query is run. AdjustmentPay passes, as it
    // needs none.
    if (!adjustment && item.isEmpty()) return {};
    // Adjustment pay selects NULL in place of 区分指定Code, which keeps the amount at column 3 in
    // every mode. Only names from targetOf() are joined into the text; the date and the item are
    // bound, in that order.
    const QString statement =
        QStringLiteral("SELECT s.社員Code, r.氏名, ") + (adjustment ? QStringLiteral("NULL") : QStringLiteral("s.区分指定Code")) +
        QStringLiteral(", s.") + sql::ident(t.amountColumn) + QStringLiteral(" FROM ") + sql::ident(t.table) +
        QStringLiteral(" s JOIN 履歴書テーブル r ON r.社員Code = s.社員Code WHERE substr(s.基準日, 1, 10) = ? AND ") +
        (adjustment ? QStringLiteral("COALESCE(s.調整給, 0) <> 0") : QStringLiteral("s.") + sql::ident(t.itemColumn) + QStringLiteral(" = ?")) +
        QStringLiteral(" ORDER BY CAST(s.社員Code AS INTEGER), s.社員Code, s.ID");
    QVariantList binds{dates::iso(date)};
    if (!adjustment) binds << item;
    QSqlQuery q = sql::exec(db, statement, binds);
    std::vector<ContinuousInputRow> out;
    while (q.next()) out.push_back({text(q.value(0)), text(q.value(1)), text(q.value(2)), Money::fromVariant(q.value(3))});
    return out;
}

// An adjustment set to 0 is stored like any other amount, but its row is then absent from the next
// list, which takes only values other than 0.
void storeContinuousInput(const QSqlDatabase& db, ContinuousInputMode mode, const QString& item, const QDate& date,
                          const std::vector<ContinuousInputRow>& rows) {
    const Target t = targetOf(mode);
    const bool adjustment = mode == ContinuousInputMode::AdjustmentPay;
    const bool category = isCategoryMode(mode);
    QString statement = QStringLiteral("UPDATE ") + sql::ident(t.table) + QStringLiteral(" SET ") + sql::ident(t.amountColumn) +
                        QStringLiteral(" = ?") + (category ? QStringLiteral(", 区分指定Code = ?") : QString()) +
                        QStringLiteral(" WHERE 社員Code = ? AND substr(基準日, 1, 10) = ?");
    if (!adjustment) statement += QStringLiteral(" AND ") + sql::ident(t.itemColumn) + QStringLiteral(" = ?");
    sql::Transaction tx(db);
    sql::Prepared update(db, statement);
    for (const ContinuousInputRow& r : rows) {
        // The binds must follow the order of the placeholders: amount, category code if any,
        // employee, date, item if any. BasicPayCategory binds all five, AdjustmentPay only amount,
        // employee and date.
        QVariantList binds{r.amount.toVariant()};
        if (category) binds << r.categoryCode;
        binds << r.employeeCode << dates::iso(date);
        if (!adjustment) binds << item;
        // No updated row means the key does not exist at this date. The exception leaves before
        // commit(), so the rows already updated in this loop are not kept either.
        if (update.run(binds) == 0)
            throw Failure(QStringLiteral("社員Code「%1」の基準日のデータが見つかりません。").arg(r.employeeCode),
                          QStringLiteral("%1 has no row of 社員Code '%2' at %3.").arg(t.table, r.employeeCode, dates::iso(date)));
    }
    tx.commit();
}

}  // namespace wage::person
