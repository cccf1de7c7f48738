/*
 * Describes each kind of pay table as a list of typed columns and reads, checks and saves its
 * versions from that list. A version is the set of rows of one item with the same 基準日. The list
 * from allowanceColumns is shared by all steps: a column's position is also the cell's index in a
 * row, in the SELECT and in the INSERT. startingVersion finds the date to begin from and reads its
 * rows, allowanceRowsRefusal checks edited rows, and saveAllowanceVersion then replaces the day's
 * version, relying on that check. The choice functions supply codes and names for the columns that
 * point to a master.
 */
#include "wage/design/allowanceTables.h"

#include "company/choiceRefusals.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/money.h"
#include "platform/text.h"

#include <QSqlQuery>

namespace wage::design {
namespace {

constexpr int kMaxAmount = 99999999;

// A dated master changes where the names come from: allowanceChoices and allowanceChoiceNames then
// ask for the names in force on a date and do not read the master table directly.
AllowanceColumn choice(const QString& name, const QString& heading, const QString& master, const QString& masterName,
                       std::optional<company::OrgMaster> dated = std::nullopt, bool required = false) {
    AllowanceColumn c;
    c.name = name;
    c.heading = heading;
    c.type = CellType::Choice;
    c.required = required;
    c.master = master;
    c.masterName = masterName;
    c.datedMaster = dated;
    return c;
}

// Both limits are inclusive. cellRefusal reads at most two digits for a number column, so a limit
// above 99 would need a change there too.
AllowanceColumn number(const QString& name, const QString& heading, int low, int high) {
    AllowanceColumn c;
    c.name = name;
    c.heading = heading;
    c.type = CellType::Number;
    c.low = low;
    c.high = high;
    return c;
}

AllowanceColumn amount() {
    AllowanceColumn c;
    c.name = QStringLiteral("金額");
    c.heading = QStringLiteral("金額");
    c.type = CellType::Amount;
    c.required = true;
    return c;
}

// A master whose name column is named as the master without its "マスタ"; the organisation
// masters are dated.
AllowanceColumn master(const QString& name) {
    return choice(name, name, name + QStringLiteral("マスタ"), name, company::orgMasterOf(name));
}

QVector<AllowanceColumn> matrixColumns() {
    // The order fixes the cell positions: these thirteen columns are cells 0 to 12, the free items
    // 13 to 17 and the amount 18. Reordering them changes the meaning of rows already held in
    // memory.
    QVector<AllowanceColumn> c{master(QStringLiteral("社員区分")),
                               number(QStringLiteral("年齢"), QStringLiteral("年齢"), 0, 99),
                               number(QStringLiteral("勤続年数"), QStringLiteral("勤続年数"), 0, 99),
                               master(QStringLiteral("最終学歴")),
                               master(QStringLiteral("所属大")),
                               master(QStringLiteral("所属小")),
                               master(QStringLiteral("役職")),
                               master(QStringLiteral("職種")),
                               master(QStringLiteral("コース")),
                               number(QStringLiteral("等級"), QStringLiteral("等級"), 1, 20),
                               master(QStringLiteral("世帯主区分")),
                               master(QStringLiteral("住宅区分")),
                               master(QStringLiteral("婚姻区分"))};
    for (int i = 1; i <= 5; ++i) {
        // For i = 3 the table's column is 自由3, its master 自由マスタ3, and the master's name column is
        // again 自由3.
        const QString item = QStringLiteral("自由%1").arg(i);
        c << choice(item, item, QStringLiteral("自由マスタ%1").arg(i), item);
    }
    c << amount();
    return c;
}

// The column that numbers the rows of a version: the category's own code, or the rule number
// that saving assigns.
bool hasRuleNumber(AllowanceKind kind) {
    return kind == AllowanceKind::Matrix || kind == AllowanceKind::Family || kind == AllowanceKind::Qualification;
}

QString orderOf(AllowanceKind kind) {
    // Rule numbers are stored as text, and without the cast rule 10 would come before rule 2. For
    // the other kinds the order follows ID; a category's Code does not decide it.
    return hasRuleNumber(kind) ? QStringLiteral("CAST(Code AS INTEGER), ID") : QStringLiteral("ID");
}

QString selectedColumns(AllowanceKind kind) {
    QStringList names;
    // payTableRowsAt matches q.value(i) with column i of allowanceColumns, so the names must be
    // joined in exactly that order.
    for (const AllowanceColumn& c : allowanceColumns(kind)) names << sql::ident(c.name);
    return names.join(QStringLiteral(", "));
}

// Digits only, at most `maxDigits` of them.
std::optional<int> digitsValue(const QString& text, int maxDigits) {
    // The length is checked before the conversion, so with the limits used here, 2 and 8, toInt
    // cannot overflow. Signs, spaces and full-width digits are refused; leading zeros pass, so
    // "07" gives 7.
    if (text.isEmpty() || text.size() > maxDigits) return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return text.toInt();
}

QString cellText(const AllowanceColumn& c, const QVariant& v) {
    if (v.isNull()) return {};
    if (c.type == CellType::Amount) {
        // A whole amount becomes bare digits, such as 5000, the form that cellRefusal accepts when
        // the row is saved again. An amount with a fraction falls through to its stored text.
        const Money m = Money::fromVariant(v);
        if (m.isWhole()) return QString::number(m.wholeYen());
    }
    return v.toString();
}

QVariant storedValue(const AllowanceColumn& c, const QString& text) {
    // toLongLong gives 0 for empty or non-numeric text, so an amount has to pass cellRefusal first
    // or it would be stored as 0 yen.
    if (c.type == CellType::Amount) return Money::yen(text.toLongLong()).toVariant();
    return sql::textOrNull(text);
}

std::optional<RowsRefusal> cellRefusal(const AllowanceColumn& c, const QString& value) {
    // This function does not know where the cell is; the -1 values are placeholders, and
    // allowanceRowsRefusal puts in the row and column.
    const auto refuse = [&c](const QString& what) { return RowsRefusal{c.heading + what, -1, -1}; };
    // Empty cells are settled before the switch, so the cases below can count on having text.
    if (value.isEmpty()) {
        if (!c.required) return std::nullopt;
        return refuse(c.type == CellType::Choice ? QStringLiteral("を選択してください。") : QStringLiteral("を入力してください。"));
    }
    switch (c.type) {
    case CellType::Code: {
        const auto n = digitsValue(value, 2);
        if (!n || *n < 1 || *n > 99) return refuse(QStringLiteral("は1～99を入力してください。"));
        break;
    }
    case CellType::Text:
        // For a text column, high is a limit on the text and not on a value; 支給区分 sets it to 30.
        if (const auto r = text::freeTextRefusal(value, c.high, !c.required, QStringLiteral("･･･") + c.heading))
            return RowsRefusal{*r, -1, -1};
        break;
    case CellType::Number: {
        const auto n = digitsValue(value, 2);
        if (!n || *n < c.low || *n > c.high)
            return refuse(QStringLiteral("は%1～%2を入力してください。").arg(c.low).arg(c.high));
        break;
    }
    case CellType::Amount: {
        // Eight digits reach exactly kMaxAmount, well within an int. Zero is a valid amount, but
        // an empty cell was refused above as required.
        const auto n = digitsValue(value, 8);
        if (!n || *n > kMaxAmount) return refuse(QStringLiteral("は0～99,999,999を入力してください。"));
        break;
    }
    // A filled choice is not compared with its master here; only a required choice left empty is
    // refused.
    case CellType::Choice: break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<AllowanceKind> allowanceKindOf(TableKind kind) {
    switch (kind) {
    case TableKind::Flat: return AllowanceKind::Flat;
    case TableKind::Category: return AllowanceKind::Category;
    case TableKind::Matrix: return AllowanceKind::Matrix;
    case TableKind::Family: return AllowanceKind::Family;
    case TableKind::Qualification: return AllowanceKind::Qualification;
    case TableKind::PerPersonAmount: return AllowanceKind::PerPersonAmount;
    // Any other table kind has no allowance counterpart, so the caller must test the result before
    // using it.
    default: break;
    }
    return std::nullopt;
}

QString allowanceTableOf(AllowanceKind kind) {
    switch (kind) {
    case AllowanceKind::Flat: return QStringLiteral("C手当一律金額");
    case AllowanceKind::Category: return QStringLiteral("C手当区分指定");
    case AllowanceKind::Matrix: return QStringLiteral("C手当マトリックス");
    case AllowanceKind::Family: return QStringLiteral("C手当家族");
    case AllowanceKind::Qualification: return QStringLiteral("C手当資格");
    // Per-person amounts have no versioned table and get an empty name. The functions that build
    // SQL from this name must be called with one of the other kinds.
    case AllowanceKind::PerPersonAmount: break;
    }
    return {};
}

const QVector<AllowanceColumn>& allowanceColumns(AllowanceKind kind) {
    // The lists are built once, on first use, and live until the program ends, so callers may keep
    // the returned reference.
    static const QVector<AllowanceColumn> flat{amount()};
    static const QVector<AllowanceColumn> category = [] {
        AllowanceColumn code;
        code.name = code.heading = QStringLiteral("Code");
        code.type = CellType::Code;
        code.required = true;
        AllowanceColumn name;
        name.name = name.heading = QStringLiteral("支給区分");
        name.type = CellType::Text;
        name.required = true;
        name.high = 30;
        return QVector<AllowanceColumn>{code, name, amount()};
    }();
    static const QVector<AllowanceColumn> matrix = matrixColumns();
    // allowanceRowsRefusal addresses 下限 and 上限 by position, as cells 4 and 5. A column inserted
    // before them means changing those numbers as well.
    static const QVector<AllowanceColumn> family{
        choice(QStringLiteral("続柄グループ区分"), QStringLiteral("続柄区分"), QStringLiteral("続柄グループマスタ"),
               QStringLiteral("続柄グループ"), std::nullopt, true),
        choice(QStringLiteral("扶養区分"), QStringLiteral("扶養"), QStringLiteral("扶養マスタ"), QStringLiteral("扶養")),
        choice(QStringLiteral("同居区分"), QStringLiteral("同居"), QStringLiteral("同居マスタ"), QStringLiteral("同居")),
        choice(QStringLiteral("障害区分"), QStringLiteral("障害"), QStringLiteral("障害マスタ"), QStringLiteral("障害")),
        number(QStringLiteral("下限"), QStringLiteral("下限年齢"), 0, 99),
        number(QStringLiteral("上限"), QStringLiteral("上限年齢"), 0, 99),
        amount()};
    static const QVector<AllowanceColumn> qualification{
        choice(QStringLiteral("資格・免許"), QStringLiteral("資格・免許"), QStringLiteral("資格・免許マスタ"),
               QStringLiteral("資格・免許"), std::nullopt, true),
        master(QStringLiteral("業務必要性")), amount()};
    // Gives the per-person kind a lasting empty list to refer to, so loops over its columns simply
    // do nothing.
    static const QVector<AllowanceColumn> none;
    switch (kind) {
    case AllowanceKind::Flat: return flat;
    case AllowanceKind::Category: return category;
    case AllowanceKind::Matrix: return matrix;
    case AllowanceKind::Family: return family;
    case AllowanceKind::Qualification: return qualification;
    case AllowanceKind::PerPersonAmount: break;
    }
    return none;
}

PayTableSource payTableSource(PaySide side, AllowanceKind kind) {
    if (side == PaySide::Allowance) {
        const QString table = allowanceTableOf(kind);
        // The third value names the table that records which conditions a version uses; only the
        // matrix has one, on either side.
        return {table, QStringLiteral("手当名称"),
                kind == AllowanceKind::Matrix ? QStringLiteral("C手当マトリックスＹＮ") : QString()};
    }
    switch (kind) {
    case AllowanceKind::Flat: return {QStringLiteral("C基本給一律金額"), QStringLiteral("基本給名称"), {}};
    case AllowanceKind::Category: return {QStringLiteral("C基本給区分指定"), QStringLiteral("基本給名称"), {}};
    case AllowanceKind::Matrix:
        return {QStringLiteral("C基本給マトリックス"), QStringLiteral("基本給名称"), QStringLiteral("C基本給マトリックスＹＮ")};
    // Basic pay has flat, category and matrix tables only. The other kinds give an empty source,
    // so payTableRowsAt must not be called with them for a basic-pay item.
    default: break;
    }
    return {};
}

std::vector<AllowanceRow> allowanceRowsAt(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance,
                                          const QDate& day) {
    return payTableRowsAt(db, PaySide::Allowance, kind, allowance, day);
}

std::vector<AllowanceRow> payTableRowsAt(const QSqlDatabase& db, PaySide side, AllowanceKind kind, const QString& item,
                                         const QDate& day) {
    const QVector<AllowanceColumn>& columns = allowanceColumns(kind);
    const PayTableSource source = payTableSource(side, kind);
    // Matches the version of exactly this day and does not fall back to an earlier one;
    // startingVersion does that search. date() drops any time part of the stored value, so it can
    // equal the bound ISO date. Table and column names come from the lists in this code, while the
    // item and the day are bound.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + selectedColumns(kind) + QStringLiteral(" FROM ") +
                                sql::ident(source.table) + QStringLiteral(" WHERE ") + sql::ident(source.itemColumn) +
                                QStringLiteral(" = ? AND date(基準日) = ? ORDER BY ") + orderOf(kind),
                            {item, dates::iso(day)});
    std::vector<AllowanceRow> rows;
    while (q.next()) {
        AllowanceRow row;
        for (int i = 0; i < columns.size(); ++i) row << cellText(columns[i], q.value(i));
        rows.push_back(row);
    }
    return rows;
}

bool hasAllowanceVersion(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance, const QDate& date) {
    // True when a version starts on the date itself or earlier; a version that starts later does
    // not count.
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(allowanceTableOf(kind)) +
                           QStringLiteral(" WHERE 手当名称 = ? AND date(基準日) <= ?)"),
                       {allowance, dates::iso(date)})
        .toBool();
}

AllowanceVersion startingVersion(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance,
                                 const QDate& date) {
    // ISO dates sort as text in date order, so max gives the latest start. Without a match the
    // aggregate still returns one row, holding NULL, and the rows are read only if the date turns
    // out valid. The whole version of that day is loaded, not the newest row for each condition.
    const QVariant latest = sql::scalar(db,
                                        QStringLiteral("SELECT max(date(基準日)) FROM ") + sql::ident(allowanceTableOf(kind)) +
                                            QStringLiteral(" WHERE 手当名称 = ? AND date(基準日) <= ?"),
                                        {allowance, dates::iso(date)});
    AllowanceVersion v;
    v.date = dates::fromStored(latest);
    if (v.date.isValid()) v.rows = allowanceRowsAt(db, kind, allowance, v.date);
    return v;
}

std::optional<RowsRefusal> allowanceRowsRefusal(AllowanceKind kind, const std::vector<AllowanceRow>& rows) {
    if (rows.empty()) return RowsRefusal{QStringLiteral("表の行を入力してください。"), -1, -1};
    const QVector<AllowanceColumn>& columns = allowanceColumns(kind);
    // The message counts rows from 1 for the reader, while the returned row and column count from
    // 0 for locating the cell.
    const auto at = [](int row, int column, const QString& text) {
        return RowsRefusal{QStringLiteral("%1行目：").arg(row + 1) + text, row, column};
    };
    // Keyed by number and not by text, so "1" in the first row and "01" in the second clash, and
    // the second is refused with 2行目. cellRefusal has already accepted the text by then, so toInt
    // is reliable.
    QHash<int, int> categoryCodes;  // code -> first row
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            if (auto refusal = cellRefusal(columns[c], rows[r].value(c))) return at(r, c, refusal->text);
            if (columns[c].type == CellType::Code) {
                const int code = rows[r].value(c).toInt();
                if (categoryCodes.contains(code)) return at(r, c, QStringLiteral("Codeが重複しています。"));
                categoryCodes.insert(code, r);
            }
        }
        // Runs after the row's cells have passed, so both ages are numbers from 0 to 99 or empty.
        // Equal limits, such as 18 and 18, are allowed, and a single limit leaves the other end
        // open. The refusal points at the lower age.
        if (kind == AllowanceKind::Family) {
            const QString lower = rows[r].value(4), upper = rows[r].value(5);
            if (!lower.isEmpty() && !upper.isEmpty() && lower.toInt() > upper.toInt())
                return at(r, 4, QStringLiteral("下限年齢が上限年齢を超えています。"));
        }
    }
    return std::nullopt;
}

std::optional<RowsRefusal> allowanceRowsRefusal(const QSqlDatabase& db, AllowanceKind kind,
                                                const std::vector<AllowanceRow>& rows) {
    // The check without a database decides; this overload only extends the message for a required
    // choice that was left empty.
    std::optional<RowsRefusal> refusal = allowanceRowsRefusal(kind, rows);
    // A refusal of the table as a whole, such as one without rows, has row and column -1.
    // Returning here keeps those values from being used as indexes below.
    if (!refusal || refusal->row < 0 || refusal->column < 0) return refusal;
    const AllowanceColumn& column = allowanceColumns(kind)[refusal->column];
    const bool notChosen = column.type == CellType::Choice && rows[size_t(refusal->row)].value(refusal->column).isEmpty();
    const QString button = company::masterMenuButton(column.master);
    // The master is queried only when a choice is missing and a menu button exists for it, so
    // other refusals cost no database read.
    if (notChosen && !button.isEmpty())
        refusal->text = company::withEmptyMasterAdvice(refusal->text, {column.masterName, button},
                                                       company::masterIsEmpty(db, column.master));
    return refusal;
}

void saveAllowanceVersion(const QSqlDatabase& db, AllowanceKind kind, const QString& allowance, const QDate& day,
                          const std::vector<AllowanceRow>& rows) {
    const QVector<AllowanceColumn>& columns = allowanceColumns(kind);
    const QString table = allowanceTableOf(kind);
    const QVariantList key{allowance, dates::iso(day)};
    const QString ofTheDay = QStringLiteral(" WHERE 手当名称 = ? AND date(基準日) = ?");
    sql::Transaction t(db);
    // Saving replaces the day's version as a whole. The deletion and the inserts share one
    // transaction, so a failed insert does not commit a version without its rows.
    sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(table) + ofTheDay, key);

    QStringList targets{QStringLiteral("手当名称"), QStringLiteral("基準日")};
    // The order of targets must match the values built for each row below. A category has Code
    // among its own columns, so adding it here for that kind would name it twice.
    if (hasRuleNumber(kind)) targets << QStringLiteral("Code");
    for (const AllowanceColumn& c : columns) targets << c.name;
    sql::Prepared insert(db, sql::insertStatement(table, targets));
    for (int r = 0; r < int(rows.size()); ++r) {
        QVariantList values{allowance, dates::iso(day)};
        // Rules are renumbered from 1 by their position in rows, and orderOf reads them back in
        // that order. Deleting rule 2 of 3 makes the former rule 3 the new rule 2.
        if (hasRuleNumber(kind)) values << QString::number(r + 1);
        for (int c = 0; c < columns.size(); ++c) values << storedValue(columns[c], rows[r].value(c));
        insert.run(values);
    }

    if (kind == AllowanceKind::Matrix) {
        // Which conditions the version uses: a column that any row fills.
        const QString used = QStringLiteral("C手当マトリックスＹＮ");
        sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(used) + ofTheDay, key);
        QStringList conditions{QStringLiteral("手当名称"), QStringLiteral("基準日")};
        QVariantList values = key;
        // If the rows fill only 年齢 and 役職, those two get 1 and the other sixteen conditions 0. One
        // filled row is enough to set a flag. The amount is no condition and is skipped.
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].type == CellType::Amount) continue;
            bool any = false;
            for (const AllowanceRow& row : rows) any = any || !row.value(c).isEmpty();
            conditions << columns[c].name;
            values << (any ? 1 : 0);
        }
        sql::insertRow(db, used, conditions, values);
    }
    t.commit();
}

CodeList allowanceChoices(const QSqlDatabase& db, const AllowanceColumn& column, const QDate& date) {
    const QString order = QStringLiteral(" ORDER BY CAST(Code AS INTEGER), Code");
    // A dated master's own query marks each name with inForce. Filtering on it offers only the
    // codes valid on the date, and the query's bound values must go along with its text.
    if (column.datedMaster) {
        const company::NamesTable names = company::namesInForceTable(*column.datedMaster, date);
        return readCodeList(db, QStringLiteral("SELECT Code, nm FROM (") + names.statement + QStringLiteral(") WHERE inForce") + order,
                            names.binds);
    }
    const QString m = sql::ident(column.master);
    // Keeps the first stored row of each code, so a code that is repeated in the master is offered
    // once.
    return readCodeList(db, QStringLiteral("SELECT Code, ") + sql::ident(column.masterName) + QStringLiteral(" FROM ") + m +
                                QStringLiteral(" WHERE rowid IN (SELECT min(rowid) FROM ") + m + QStringLiteral(" GROUP BY Code)") +
                                order);
}

QHash<QString, QString> allowanceChoiceNames(const QSqlDatabase& db, const AllowanceColumn& column, const QDate& date) {
    if (column.datedMaster) return company::namesInForce(db, *column.datedMaster, date);
    QHash<QString, QString> names;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, ") + sql::ident(column.masterName) + QStringLiteral(" FROM ") +
                                    sql::ident(column.master) + QStringLiteral(" ORDER BY rowid"));
    while (q.next()) {
        const QString code = q.value(0).toString();
        // Rows come in rowid order and the first name of a code wins, the same row that
        // allowanceChoices offers, so list and print agree on the name.
        if (!names.contains(code)) names.insert(code, q.value(1).toString());
    }
    return names;
}

QStringList freeItemTitles(const QSqlDatabase& db) {
    // Starts with five empty titles, so the result has five entries even when the company table
    // has no row.
    QStringList titles(5, QString());
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 自由マスタ1, 自由マスタ2, 自由マスタ3, 自由マスタ4, 自由マスタ5 FROM 会社テーブル LIMIT 1"));
    if (q.next())
        for (int i = 0; i < 5; ++i) {
            const QString title = q.value(i).toString();
            // 未設定 marks a free item that is not in use; its title stays empty, and the matrix
            // print shows no heading for it.
            if (title != QStringLiteral("未設定")) titles[i] = title;
        }
    return titles;
}

}  // namespace wage::design
