/*
 * Reads, checks, totals and stores the previous wage of each employee, along with the names given
 * to the wage items. The index of an amount is the common thread: amountColumns turns it into a
 * column, and previousWageTotals adds up ranges of it. Totals are stored beside the amounts and
 * are derived anew on each store, so writing should go through storePreviousWage. Typed text is
 * checked separately by amountRefusal; storePreviousWage doesn't check its amounts.
 */
#include "wage/analysis/previousWages.h"

#include "platform/db.h"
#include "platform/errors.h"

#include <QSqlQuery>
#include <algorithm>
#include <QStringList>

namespace wage::analysis {

namespace {

const QString kPreviousWagesTable = QStringLiteral("C従前賃金");
const QString kNamesTable = QStringLiteral("C従前賃金項目名");
const QString kFirstBasicName = QStringLiteral("基本給");

const QStringList& amountColumns() {
    // The order must match the indexes of PreviousWageAmounts, since amounts[i] is read from and
    // written to column i. The item names use the same column names in C従前賃金項目名, so a rename
    // touches both tables. The digits are full-width.
    static const QStringList columns{
        QStringLiteral("基本１"), QStringLiteral("基本２"), QStringLiteral("基本３"), QStringLiteral("基本４"),
        QStringLiteral("基本５"), QStringLiteral("手当１"), QStringLiteral("手当２"), QStringLiteral("手当３"),
        QStringLiteral("手当４"), QStringLiteral("手当５"), QStringLiteral("手当６"), QStringLiteral("手当７"),
        QStringLiteral("手当８"), QStringLiteral("手当９"), QStringLiteral("手当１０"), QStringLiteral("時間外手当"),
        QStringLiteral("賞与１"), QStringLiteral("賞与２"), QStringLiteral("賞与３")};
    return columns;
}

// The total columns and their values, in the order of the table.
QVector<std::pair<QString, Money>> totalColumns(const PreviousWageTotals& t) {
    return {{QStringLiteral("基本計"), t.basic},          {QStringLiteral("手当計"), t.allowances},
            {QStringLiteral("所定内賃金"), t.scheduled},  {QStringLiteral("合計"), t.monthly},
            {QStringLiteral("賞与計"), t.bonuses},        {QStringLiteral("残業無年収"), t.yearlyWithoutOvertime},
            {QStringLiteral("年収"), t.yearly}};
}

}  // namespace

QString amountColumn(int amount) { return amountColumns().at(amount); }

// With basic pay 200,000, allowances 30,000, overtime 20,000 and bonuses 400,000, scheduled is
// 230,000 and monthly 250,000. The year is 230,000 * 12 + 400,000 = 3,160,000 without overtime and
// 250,000 * 12 + 400,000 = 3,400,000 with it. Bonuses are yearly sums and aren't multiplied.
PreviousWageTotals previousWageTotals(const PreviousWageAmounts& a) {
    PreviousWageTotals t;
    for (int i = 0; i < kBasicItemCount; ++i) t.basic += a[std::size_t(FirstBasicAmount + i)];
    for (int i = 0; i < kAllowanceItemCount; ++i) t.allowances += a[std::size_t(FirstAllowanceAmount + i)];
    t.scheduled = t.basic + t.allowances;
    t.monthly = t.scheduled + a[OvertimeAmount];
    for (int i = 0; i < 3; ++i) t.bonuses += a[std::size_t(FirstBonusAmount + i)];
    t.yearlyWithoutOvertime = t.scheduled * 12 + t.bonuses;
    t.yearly = t.monthly * 12 + t.bonuses;
    return t;
}

QString itemNameColumn(int item) { return amountColumns().at(item); }

QString unusedItemName() { return QStringLiteral("未設定"); }

QString itemNameOnLeaving(int item, const QString& typed) {
    // The first item can't be left unset: both empty text and 未設定 turn into 基本給. For the other
    // items empty text becomes 未設定.
    if (item == 0 && (typed.isEmpty() || typed == unusedItemName())) return kFirstBasicName;
    if (typed.isEmpty()) return unusedItemName();
    return typed;
}

QString itemNameLabel(int item) {
    if (item < kBasicItemCount) return QStringLiteral("･･･基本－%1").arg(item + 1);
    // Allowances are numbered from 1 again after the basic items.
    return QStringLiteral("･･･手当－%1").arg(item - kBasicItemCount + 1);
}

PreviousWageItemNames readItemNames(const QSqlDatabase& db) {
    PreviousWageItemNames names;
    // Passing empty text yields the defaults, 基本給 for the first item and 未設定 for the rest. They
    // are returned only when the table has no row.
    for (int i = 0; i < kNamedItemCount; ++i) names[std::size_t(i)] = itemNameOnLeaving(i, {});
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident(kNamesTable) + QStringLiteral(" ORDER BY ID LIMIT 1"));
    if (!q.next()) return names;
    // Stored names are taken as they are; a NULL becomes an empty string, not 未設定.
    for (int i = 0; i < kNamedItemCount; ++i) names[std::size_t(i)] = q.value(itemNameColumn(i)).toString();
    return names;
}

void storeItemNames(const QSqlDatabase& db, const PreviousWageItemNames& names) {
    sql::Transaction t(db);
    // The same row that readItemNames picks, so names that were stored are the ones read next.
    const QVariant id = sql::scalar(db, QStringLiteral("SELECT ID FROM ") + sql::ident(kNamesTable) + QStringLiteral(" ORDER BY ID LIMIT 1"));
    QStringList columns;
    QVariantList binds;
    for (int i = 0; i < kNamedItemCount; ++i) {
        columns << itemNameColumn(i);
        binds << names[std::size_t(i)];
    }
    if (id.isNull()) {
        sql::insertRow(db, kNamesTable, columns, binds);
    } else {
        QStringList sets;
        for (const QString& c : columns) sets << sql::ident(c) + QStringLiteral(" = ?");
        // The ID is the last placeholder, after those of the SET list. It is added only in this
        // branch because the insert has no column for it.
        binds << id;
        sql::exec(db, QStringLiteral("UPDATE ") + sql::ident(kNamesTable) + QStringLiteral(" SET ") + sets.join(u',') +
                          QStringLiteral(" WHERE ID = ?"),
                  binds);
    }
    t.commit();
}

// Returns nullopt when the text is acceptable and otherwise the message to show. Empty text is
// accepted.
std::optional<QString> amountRefusal(const QString& typed, const QString& itemName) {
    if (typed.isEmpty()) return std::nullopt;
    // Digits alone: above the limit once more than eight of them count, however many.
    QString digits = typed;
    // Only the half-width digits 0 to 9 count here; other text, such as a number with a sign, goes
    // on to Money::parse.
    const bool allDigits = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (allDigits) {
        while (digits.size() > 1 && digits.startsWith(u'0')) digits.remove(0, 1);
        // The length is tested first because toLongLong returns 0 on overflow, which would let a
        // very long number pass. Leading zeros are already gone: 000123 counts as three digits,
        // while 100000000 has nine and is refused.
        if (digits.size() > 8 || digits.toLongLong() > kMaximumPreviousWageAmount)
            return QStringLiteral("1～99,999,999を入力してください。･･･") + itemName;
        return std::nullopt;
    }
    const std::optional<Money> amount = Money::parse(typed);
    if (amount && amount->isWhole() && *amount > Money::yen(kMaximumPreviousWageAmount))
        return QStringLiteral("1～99,999,999を入力してください。･･･") + itemName;
    // The limit has been tested above, so a whole amount from zero up is accepted. Negative,
    // fractional and unreadable input falls through to the last message.
    if (amount && amount->isWhole() && *amount >= Money()) return std::nullopt;
    return QStringLiteral("正の整数を入力してください。･･･") + itemName;
}

QString amountRefusalTitle() { return QStringLiteral("入力エラー"); }

PreviousWageEntry readPreviousWage(const QSqlDatabase& db, const QString& employeeCode) {
    PreviousWageEntry e;
    e.employeeCode = employeeCode;
    QSqlQuery person = sql::exec(db, QStringLiteral("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ?"), {employeeCode});
    // An unknown employee is refused, but a known one without a wage row is a normal case: stored
    // is then not set to true and no amounts are read.
    if (!person.next())
        throw Refusal(QStringLiteral("社員Code %1 の社員は登録されていません。").arg(employeeCode), QStringLiteral("社員未登録"));
    e.employeeName = person.value(0).toString();
    QSqlQuery row = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident(kPreviousWagesTable) + QStringLiteral(" WHERE 社員Code = ?"),
                              {employeeCode});
    if (row.next()) {
        e.stored = true;
        // Only the amounts are read; the stored totals aren't needed, as they are worked out again
        // on storing.
        for (int i = 0; i < PreviousWageAmountCount; ++i)
            e.amounts[std::size_t(i)] = Money::fromVariant(row.value(amountColumn(i)));
    }
    e.itemNames = readItemNames(db);
    return e;
}

void storePreviousWage(const QSqlDatabase& db, const QString& employeeCode, const PreviousWageAmounts& amounts) {
    QStringList columns{QStringLiteral("社員Code")};
    QVariantList binds{employeeCode};
    for (int i = 0; i < PreviousWageAmountCount; ++i) {
        columns << amountColumn(i);
        binds << amounts[std::size_t(i)].toVariant();
    }
    // Columns and values grow in step, so each value stays at the position of its column. The
    // totals come from the very amounts being written and can't disagree with them.
    for (const auto& [column, value] : totalColumns(previousWageTotals(amounts))) {
        columns << column;
        binds << value.toVariant();
    }
    QStringList updates;
    // mid(1) leaves out 社員Code, the key that identifies the row. "excluded" is the row that the
    // insert proposed, so the update needs no second set of values. The ON CONFLICT clause
    // requires 社員Code to be unique in the table.
    for (const QString& c : columns.mid(1)) updates << sql::ident(c) + QStringLiteral(" = excluded.") + sql::ident(c);
    sql::Transaction t(db);
    sql::exec(db,
              sql::insertStatement(kPreviousWagesTable, columns) + QStringLiteral(" ON CONFLICT (社員Code) DO UPDATE SET ") +
                  updates.join(u','),
              binds);
    t.commit();
}

QVector<StoredPreviousWage> storedPreviousWages(const QSqlDatabase& db) {
    QVector<StoredPreviousWage> rows;
    // The left join keeps a wage whose employee has no personal record, with an empty name, so
    // that it can still be seen and chosen by its code.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT j.社員Code, r.氏名, j.年収 FROM ") + sql::ident(kPreviousWagesTable) +
                                    QStringLiteral(" j LEFT JOIN 履歴書テーブル r ON r.社員Code = j.社員Code"
                                                   " ORDER BY CAST(j.社員Code AS INTEGER), j.社員Code"));
    while (q.next()) rows.push_back({q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2))});
    return rows;
}

int deletePreviousWages(const QSqlDatabase& db, const QStringList& employeeCodes) {
    sql::Transaction t(db);
    int deleted = 0;
    // A code without a row adds 0, and one given twice counts once. The single commit makes the
    // whole selection go together.
    for (const QString& code : employeeCodes)
        deleted += sql::execCount(db, QStringLiteral("DELETE FROM ") + sql::ident(kPreviousWagesTable) + QStringLiteral(" WHERE 社員Code = ?"), {code});
    t.commit();
    return deleted;
}

int deleteAllPreviousWages(const QSqlDatabase& db) {
    sql::Transaction t(db);
    // Returns the number of rows removed, 0 when the table was empty. The item names are in
    // another table and stay.
    const int deleted = sql::execCount(db, QStringLiteral("DELETE FROM ") + sql::ident(kPreviousWagesTable));
    t.commit();
    return deleted;
}

}  // namespace wage::analysis
