/*
 * Loads the pay design tables as they stand on a given date into one Tables value. read() is the
 * entry: it goes through readSide(), readVersions() and readKeyed(), which all take their rows
 * from versionsInForce(), so the choice of version is made in one place. Small row functions turn
 * each stored row into a rule by column position. Cells that cannot be read do not stop the load;
 * they leave an empty amount or a row marked as not usable.
 */
#include "wage/person/designTables.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>

#include <cmath>

namespace wage::person::design {
namespace {

using sql::text;

// The rows of the version in force of every item of a design table: those whose 基準日 is the
// item's latest on or before the date, compared by the day (a stored time of day counts on
// its day), in stored order. Columns: the item, the version's day, then `columns`.
QSqlQuery versionsInForce(const QSqlDatabase& db, const QString& table, const QString& itemColumn,
                          const QStringList& columns, const QDate& date) {
    const QString t = sql::ident(table), item = sql::ident(itemColumn);
    QString selected;
    for (const QString& c : columns) selected += QStringLiteral(", t.") + sql::ident(c);
    // With versions of 2020-04-01, 2021-04-01 and 2022-04-01 and the date 2021-10-01, the inner
    // query yields 2021-04-01 and the join brings back all rows of that day. An item whose
    // versions all start later yields no row. The text comparison works because ISO days sort in
    // date order.
    return sql::exec(db,
                     QStringLiteral("SELECT t.") + item + QStringLiteral(", v.day") + selected + QStringLiteral(" FROM ") +
                         t + QStringLiteral(" t JOIN (SELECT ") + item +
                         QStringLiteral(" AS item, max(substr(基準日, 1, 10)) AS day FROM ") + t +
                         QStringLiteral(" WHERE substr(基準日, 1, 10) <= ? GROUP BY ") + item + QStringLiteral(") v ON t.") +
                         item + QStringLiteral(" = v.item AND substr(t.基準日, 1, 10) = v.day ORDER BY t.ID"),
                     {dates::iso(date)});
}

// A design table's versions in force, one `Row` made of each stored row.
template <class Row, class Make>
ByItem<Row> readVersions(const QSqlDatabase& db, const QString& table, const QString& itemColumn,
                         const QStringList& columns, const QDate& date, Make make) {
    ByItem<Row> out;
    QSqlQuery q = versionsInForce(db, table, itemColumn, columns, date);
    while (q.next()) {
        // The first row of an item creates its entry and later ones add to it. All rows of an item
        // carry the same day, so setting the date again changes nothing.
        Version<Row>& v = out[text(q.value(0))];
        v.date = dates::fromStored(q.value(1));
        v.rows.push_back(make(q));
    }
    return out;
}

// Reads a table whose amount is looked up by one or more key columns. The keys start at column 2
// and the amount follows them: with 等級, 号俸 and 評価 it is column 5. If a key occurs twice, the row
// with the lower ID wins, even when its amount is empty.
QHash<QString, KeyedVersion> readKeyed(const QSqlDatabase& db, const QString& table, const QStringList& keyColumns,
                                       const QDate& date) {
    QHash<QString, KeyedVersion> out;
    QSqlQuery q = versionsInForce(db, table, QStringLiteral("基本給名称"), keyColumns + QStringList{"金額"}, date);
    while (q.next()) {
        KeyedVersion& v = out[text(q.value(0))];
        v.date = dates::fromStored(q.value(1));
        QStringList parts;
        for (int i = 0; i < keyColumns.size(); ++i) parts << text(q.value(2 + i));
        const QString key = keyOf(parts);
        if (!v.amounts.contains(key)) v.amounts.insert(key, storedAmount(q.value(2 + int(keyColumns.size()))));
    }
    return out;
}

// An empty cell sets no condition, so a row only holds the conditions it really states. Each
// condition keeps its index in matrixColumns(). The amount comes after the 18 condition columns,
// at 2 + 18 = 20.
MatrixRow matrixRow(const QSqlQuery& q) {
    MatrixRow r;
    for (int c = 0; c < matrixColumns().size(); ++c) {
        const QString cell = text(q.value(2 + c));
        if (cell.isEmpty()) continue;
        Condition condition{c, cell, 0};
        if (c == kAgeCondition || c == kServiceCondition) {
            // Age and service must be numbers. Text that is not one is entered as 0 and the row
            // marked not usable, so usable has to be checked before the number is relied on.
            const auto n = numberOf(cell);
            r.usable = r.usable && n.has_value();
            condition.number = n.value_or(0);
        }
        r.conditions.push_back(condition);
    }
    r.amount = storedAmount(q.value(2 + int(matrixColumns().size())));
    r.usable = r.usable && r.amount.has_value();
    return r;
}

// An empty limit is allowed and leaves the rule's default for that side, whereas a limit with
// unreadable text makes the rule unusable. An unreadable upper limit ends up as empty as a missing
// one, so only the usable flag tells the two apart.
FamilyRule familyRule(const QSqlQuery& q) {
    FamilyRule r;
    r.group = text(q.value(2));
    r.dependant = text(q.value(3));
    r.together = text(q.value(4));
    r.disability = text(q.value(5));
    const QString lower = text(q.value(6)), upper = text(q.value(7));
    if (!lower.isEmpty()) {
        const auto n = numberOf(lower);
        r.usable = n.has_value();
        r.lower = n.value_or(0);
    }
    if (!upper.isEmpty()) {
        r.upper = numberOf(upper);
        r.usable = r.usable && r.upper.has_value();
    }
    r.amount = storedAmount(q.value(8));
    r.usable = r.usable && r.amount.has_value();
    return r;
}

// This rule has no usable flag; an unreadable amount shows only as an empty one.
QualificationRule qualificationRule(const QSqlQuery& q) {
    return {text(q.value(2)), text(q.value(3)), storedAmount(q.value(4))};
}

QHash<QString, Setting> readSettings(const QSqlDatabase& db, ::wage::design::PaySide side, const QString& table,
                                     const QString& nameColumn) {
    QHash<QString, Setting> out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, ") + sql::ident(nameColumn) +
                                    QStringLiteral(", 表種区分 FROM ") + sql::ident(table) + QStringLiteral(" ORDER BY ID"));
    while (q.next()) {
        const QString code = text(q.value(0));
        // For a repeated Code the row with the lowest ID counts.
        if (!out.contains(code)) out.insert(code, {text(q.value(1)), ::wage::design::tableKindOf(side, text(q.value(2)))});
    }
    return out;
}

// Basic pay and allowances are kept in parallel tables with the same layout, so one function reads
// both, switching only the table names and the item column.
SideTables readSide(const QSqlDatabase& db, bool basic, const QDate& date) {
    const QString item = basic ? QStringLiteral("基本給名称") : QStringLiteral("手当名称");
    SideTables t;
    t.settings = readSettings(db, basic ? ::wage::design::PaySide::BasicPay : ::wage::design::PaySide::Allowance,
                              basic ? QStringLiteral("C基本給設定テーブル") : QStringLiteral("C手当設定テーブル"), item);
    t.flat = readVersions<std::optional<Money>>(db, basic ? QStringLiteral("C基本給一律金額") : QStringLiteral("C手当一律金額"),
                                                item, {"金額"}, date,
                                                [](const QSqlQuery& q) { return storedAmount(q.value(2)); });
    t.category = readVersions<CategoryRow>(
        db, basic ? QStringLiteral("C基本給区分指定") : QStringLiteral("C手当区分指定"), item, {"Code", "支給区分", "金額"},
        date, [](const QSqlQuery& q) { return CategoryRow{text(q.value(2)), text(q.value(3)), storedAmount(q.value(4))}; });
    t.matrix = readVersions<MatrixRow>(db, basic ? QStringLiteral("C基本給マトリックス") : QStringLiteral("C手当マトリックス"),
                                       item, matrixColumns() + QStringList{"金額"}, date, matrixRow);
    return t;
}

}  // namespace

// Keeps "no amount" apart from an amount of 0: NULL, blank text and text that is no number give an
// empty result, while a stored 0 is a real amount. Text that Money::parse refuses but that still
// reads as a number goes on to Money::fromVariant, as do values not stored as text.
std::optional<Money> storedAmount(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty()) return std::nullopt;
        if (auto m = Money::parse(s)) return m;
        bool ok = false;
        s.toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return Money::fromVariant(v);
}

std::optional<double> numberOf(const QString& s) {
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Whole numbers are written in one form, so "3", "3.0" and " 03 " all give the key "3"; "3.5" and
// plain text stay as they are. The bound of 1e15 keeps to numbers a double holds exactly. The
// separator prevents "1", "23" from meeting "12", "3". A lookup must build its key here too, with
// the parts in the order of the key columns.
QString keyOf(const QStringList& parts) {
    QStringList key;
    for (const QString& part : parts) {
        const std::optional<double> n = numberOf(part);
        const bool whole = n && std::abs(*n) < 1e15 && *n == std::trunc(*n);
        key << (whole ? QString::number(qint64(*n)) : part);
    }
    return key.join(QChar(0x1f));
}

// The order is binding: a condition's index is its position here, and kAgeCondition and
// kServiceCondition are compared with it.
const QStringList& matrixColumns() {
    static const QStringList c{"社員区分", "年齢",       "勤続年数", "最終学歴", "所属大",   "所属小",
                               "役職",     "職種",       "コース",   "等級",     "世帯主区分", "住宅区分",
                               "婚姻区分", "自由1",      "自由2",    "自由3",    "自由4",     "自由5"};
    return c;
}

Tables read(const QSqlDatabase& db, const QDate& date) {
    Tables t;
    t.date = date;
    QSqlQuery switches = sql::exec(db, QStringLiteral("SELECT 生年月日, 取得年月日 FROM 入力可・不可テーブル LIMIT 1"));
    // Without a row in the table both switches keep their defaults. A NULL reads as 0 and turns
    // its switch off; any other whole number, -1 included, turns it on.
    if (switches.next()) {
        t.familyBirthDates = switches.value(0).toLongLong() != 0;
        t.qualificationDates = switches.value(1).toLongLong() != 0;
    }
    t.basic = readSide(db, true, date);
    t.allowance = readSide(db, false, date);
    t.age = readKeyed(db, QStringLiteral("C2014Nenrei"), {"年齢"}, date);
    t.service = readKeyed(db, QStringLiteral("C2014Kinzoku"), {"勤続年数"}, date);
    t.grade[0] = readKeyed(db, QStringLiteral("C2014Toukyuu1"), {"等級", "号俸"}, date);
    t.grade[1] = readKeyed(db, QStringLiteral("C2014Toukyuu2"), {"等級", "号俸"}, date);
    // Only the third grade table has 評価 in its key, so its lookups need three parts where the
    // other two need 等級 and 号俸.
    t.grade[2] = readKeyed(db, QStringLiteral("C2014Toukyuu3"), {"等級", "号俸", "評価"}, date);
    t.family = readVersions<FamilyRule>(db, QStringLiteral("C手当家族"), QStringLiteral("手当名称"),
                                        {"続柄グループ区分", "扶養区分", "同居区分", "障害区分", "下限", "上限", "金額"}, date,
                                        familyRule);
    t.qualification = readVersions<QualificationRule>(db, QStringLiteral("C手当資格"), QStringLiteral("手当名称"),
                                                      {"資格・免許", "業務必要性", "金額"}, date, qualificationRule);
    return t;
}

}  // namespace wage::person::design
