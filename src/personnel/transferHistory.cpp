/*
 * Builds and runs the SQL for the transfer choice lists and for the rows of 異動テーブル. The list
 * functions take their table and name column from choiceMaster: the reason list is read whole,
 * while the dated lists go through namedAt, which names codes as of a date. insertRow and
 * updateRow share values(), so its order and their column lists must change together. updateRow
 * and deleteRow find their row by the stored date as it was read, so the caller has to keep that
 * value from the listing until the write.
 */
#include "personnel/transferHistory.h"

#include "company/organisation.h"
#include "company/transferReasons.h"
#include "platform/dates.h"
#include "personnel/rowWrites.h"
#include "platform/db.h"

namespace personnel::transfer {

namespace {

// The order is that of the SET list in updateRow, and of the columns in insertRow once the
// employee is put in at index 1. A column added in one place only would shift the values after it
// into the wrong columns.
QVariantList values(const Row& row) {
    return {dates::iso(row.date), sql::textOrNull(row.reason),  sql::textOrNull(row.category), sql::textOrNull(row.division),
            sql::textOrNull(row.section),  sql::textOrNull(row.position), sql::textOrNull(row.jobType), sql::textOrNull(row.course),
            sql::textOrNull(row.grade),    sql::textOrNull(row.payStep),  sql::textOrNull(row.evaluation), sql::textOrNull(row.comment)};
}

}  // namespace

const ChoiceMaster& choiceMaster(Choice c) {
    // Indexed by the value of Choice, so the entries must stay in the order of the enum. Built on
    // the first call and shared afterwards, which is why a reference can be returned.
    static const ChoiceMaster masters[ChoiceCount] = {
        {QStringLiteral("異動事由マスタ"), QStringLiteral("異動事由"), false, QString()},
        {QStringLiteral("社員区分マスタ"), QStringLiteral("社員区分"), true,
         QStringLiteral("この異動日以前に設定された社員区分はありません。")},
        {QStringLiteral("所属大マスタ"), QStringLiteral("所属大"), true,
         QStringLiteral("この異動日以前に設定された所属大はありません。")},
        {QStringLiteral("所属小マスタ"), QStringLiteral("所属小"), true,
         QStringLiteral("この異動日以前に設定された所属小はありません。")},
        {QStringLiteral("役職マスタ"), QStringLiteral("役職"), true,
         QStringLiteral("この異動日以前に設定された役職はありません。")},
        {QStringLiteral("職種マスタ"), QStringLiteral("職種"), true,
         QStringLiteral("この異動日以前に設定された職種はありません。")},
        {QStringLiteral("コースマスタ"), QStringLiteral("コース"), true,
         QStringLiteral("この異動日以前に設定されたコースはありません。")},
    };
    return masters[c];
}

CodeList fullList(const QSqlDatabase& db, Choice c) {
    const ChoiceMaster& s = choiceMaster(c);
    return readCodeList(db, QStringLiteral("SELECT Code, ") + sql::ident(s.nameColumn) + QStringLiteral(" FROM ") +
                                sql::ident(s.master) + QStringLiteral(" ORDER BY CAST(Code AS INTEGER)"));
}

namespace {

// The codes of a dated list, each named by the row of its master in force at the date
// (company::namesInForceTable); sections only of the division. With inForceOnly, only codes
// with a row set on or before the date.
CodeList namedAt(const QSqlDatabase& db, Choice c, const QDate& date, const QString& division, bool inForceOnly) {
    // Needs a list that orgMasterOf knows: listOn and namesOn send the undated reason list to
    // fullList before they come here.
    const company::OrgMaster master = *company::orgMasterOf(choiceMaster(c).nameColumn);
    const company::NamesTable names = company::namesInForceTable(master, date, c == Section);
    QStringList where;
    QVariantList binds = names.binds;
    // For a code whose earliest row is set on 2024-04-01 and a transfer date of 2023-10-01, listOn
    // leaves the code out, while namesOn keeps it under that later name.
    if (inForceOnly) where << QStringLiteral("inForce = 1");
    if (c == Section) {
        where << QStringLiteral("所属大 = ?");
        // The placeholder for the division comes after those of the inner statement, so its value
        // must follow names.binds.
        binds << division;
    }
    return readCodeList(db,
                        QStringLiteral("SELECT Code, nm FROM (") + names.statement + QStringLiteral(")") +
                            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))) +
                            QStringLiteral(" ORDER BY CAST(Code AS INTEGER)"),
                        binds);
}

}  // namespace

CodeList listOn(const QSqlDatabase& db, Choice c, const QDate& date, const QString& division) {
    if (!choiceMaster(c).dateEffective) return fullList(db, c);
    return namedAt(db, c, date, division, true);
}

CodeList namesOn(const QSqlDatabase& db, Choice c, const QDate& date, const QString& division) {
    if (!choiceMaster(c).dateEffective) return fullList(db, c);
    return namedAt(db, c, date, division, false);
}

company::ListedItem listedItem(Choice c) {
    const ChoiceMaster& m = choiceMaster(c);
    company::ListedItem item{m.nameColumn, company::masterMenuButton(m.master)};
    item.switchable = c == Section;
    if (c == Reason) item.programRow = company::reasonName(company::TransferReason::WageDecision);
    return item;
}

bool masterHasNoChoice(const QSqlDatabase& db, Choice c) {
    if (c != Reason) return company::masterIsEmpty(db, choiceMaster(c).master);
    // IS NOT also counts a row whose Code is null, which <> would pass over. A master with the
    // wage decision's row alone gives 0, so the answer is true.
    return !sql::scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM 異動事由マスタ WHERE Code IS NOT ?)"),
                        {company::storedCode(company::TransferReason::WageDecision)})
                .toBool();
}

QString listStatement() {
    return QStringLiteral(
        "SELECT 社員Code, 異動日, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, 号俸, 評語, コメント "
        "FROM 異動テーブル WHERE 社員Code = ? ORDER BY date(異動日) DESC");
}

bool dateTaken(const QSqlDatabase& db, const QString& employee, const QDate& date) {
    // date() drops a time stored with the value, so a row kept as "2024-04-01 00:00:00" also takes
    // the day 2024-04-01.
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM 異動テーブル WHERE 社員Code = ? AND date(異動日) = ?)"),
                       {employee, dates::iso(date)})
        .toBool();
}

std::pair<QString, QString> carriedPayStep(const QSqlDatabase& db, const QString& employee, const QDate& date,
                                           const QString& grade) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 等級, 号俸, 評語 FROM 異動テーブル WHERE 社員Code = ? AND date(異動日) < ? "
                                           "ORDER BY date(異動日) DESC LIMIT 1"),
                            {employee, dates::iso(date)});
    // The grade is compared after the latest earlier row is chosen, not used to search for one.
    // With grade 3 from 2022 and grade 4 from 2023, a new row of grade 3 in 2024 gets nothing.
    // Only the stored grade is trimmed, so the caller passes its own without blanks.
    if (!q.next() || grade.isEmpty() || q.value(0).toString().trimmed() != grade) return {};
    return {q.value(1).toString(), q.value(2).toString()};
}

void insertRow(const QSqlDatabase& db, const QString& employee, const Row& row) {
    QVariantList v = values(row);
    // Second place, because 社員Code follows 異動日 in the column list below.
    v.insert(1, employee);
    // The row number (the first column) is left to the table.
    sql::insertRow(db, QStringLiteral("異動テーブル"),
                   {QStringLiteral("異動日"), QStringLiteral("社員Code"), QStringLiteral("異動事由"), QStringLiteral("社員区分"),
                    QStringLiteral("所属大"), QStringLiteral("所属小"), QStringLiteral("役職"), QStringLiteral("職種"),
                    QStringLiteral("コース"), QStringLiteral("等級"), QStringLiteral("号俸"), QStringLiteral("評語"),
                    QStringLiteral("コメント")},
                   v);
}

void updateRow(const QSqlDatabase& db, const QString& employee, const QVariant& storedDate, const Row& row) {
    QVariantList v = values(row);
    // The two values of the WHERE clause come last. The new date is in SET and the old one in
    // WHERE, so the date of a row can itself be changed.
    v << employee << storedDate;
    execOneRow(
        db,
        QStringLiteral("UPDATE 異動テーブル SET 異動日 = ?, 異動事由 = ?, 社員区分 = ?, 所属大 = ?, 所属小 = ?, 役職 = ?, "
                       "職種 = ?, コース = ?, 等級 = ?, 号俸 = ?, 評語 = ?, コメント = ? WHERE 社員Code = ? AND 異動日 = ?"),
        v);
}

void deleteRow(const QSqlDatabase& db, const QString& employee, const QVariant& storedDate) {
    // The date is compared as stored, without date(): a value rebuilt as "2024-04-01" would miss a
    // row kept with a time, and execOneRow would then fail.
    execOneRow(db, QStringLiteral("DELETE FROM 異動テーブル WHERE 社員Code = ? AND 異動日 = ?"), {employee, storedDate});
}

}  // namespace personnel::transfer
