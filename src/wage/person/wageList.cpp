#include "wage/person/wageList.h"

#include "company/schema.h"
#include "company/snapshot.h"
#include "platform/db.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace wage::person {
namespace {

enum Column {
    AttributeCount = 16,
    FirstBasic = 16,
    FirstAllowance = 26,
    AdjustmentColumn = 36,
    BasicTotalColumn,
    AllowanceTotalColumn,
    WageTotalColumn,
    ColumnCount
};

Amount amountOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    const int type = v.typeId();
    const bool number = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    if (!number && v.toString().trimmed().isEmpty()) return std::nullopt;
    return Money::fromVariant(v);
}

QVariant variantOf(const Amount& a) { return a ? a->toVariant() : QVariant(); }

// The sum of the amounts; empty when one of them is.
Amount total(std::initializer_list<const Amount*> parts) {
    Money sum;
    for (const Amount* a : parts) {
        if (!*a) return std::nullopt;
        sum += **a;
    }
    return sum;
}

Amount total(const std::array<Amount, kItemSlots>& amounts) {
    Money sum;
    for (const Amount& a : amounts) {
        if (!a) return std::nullopt;
        sum += *a;
    }
    return sum;
}

std::array<ItemHead, kItemSlots> heads(const QSqlDatabase& db, const QString& table, const QString& nameColumn) {
    std::array<ItemHead, kItemSlots> out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, ") + sql::ident(nameColumn) + QStringLiteral(" FROM ") +
                                    sql::ident(table) +
                                    QStringLiteral(" WHERE 表利用の有無 <> 0 ORDER BY CAST(Code AS INTEGER), Code LIMIT ?"),
                            {kItemSlots});
    for (size_t slot = 0; q.next(); ++slot) out[slot] = {q.value(0).toString(), q.value(1).toString()};
    return out;
}

// The names of a master's codes, one row per Code: the first master row of that Code, so
// that a code held twice neither doubles a person nor is lost.
QString namesOf(const QString& master, const QString& nameColumn) {
    return QStringLiteral("(SELECT Code, ") + sql::ident(nameColumn) + QStringLiteral(" AS name, MIN(rowid) FROM ") +
           sql::ident(master) + QStringLiteral(" GROUP BY Code)");
}

// Each person's decision date: the latest header before the day after the reference date (so
// that a stored time of day does not matter), as columns c and d.
const QString kDecisionDates = QStringLiteral(
    "(SELECT 社員Code AS c, MAX(基準日) AS d FROM C修正基本給 WHERE 基準日 < ? GROUP BY 社員Code)");

// The listed employees with their attributes and decision header (bound: the day after the
// reference date, then the filter's values), in no order: the builder orders them, which
// spares the database a sort of whole rows.
QString personStatement(const WageListFilter& filter) {
    QStringList names, joins;
    for (GroupKey key : kGroupKeys) {
        const QString alias = QStringLiteral("o%1").arg(int(key));
        names << alias + QStringLiteral(".name");
        joins << QStringLiteral(" LEFT JOIN ") + namesOf(masterTable(key), keyWord(key)) + QLatin1Char(' ') + alias +
                     QStringLiteral(" ON ") + alias + QStringLiteral(".Code = s.") + sql::ident(keyWord(key));
    }
    QString statement =
        QStringLiteral("SELECT s.社員Code, r.氏名, x.name, s.年齢, s.勤続年数, s.等級, s.号俸, s.評語, ") +
        names.join(QStringLiteral(", ")) +
        QStringLiteral(", h.ID, h.みなし年齢, h.みなし勤続年数, p.name, h.調整給"
                       " FROM IdoChuusyutsuMax2 s JOIN 履歴書テーブル r ON r.社員Code = s.社員Code"
                       " LEFT JOIN ") +
        namesOf(QStringLiteral("性別マスタ"), QStringLiteral("性別")) +
        QStringLiteral(" x ON x.Code = r.性別") + joins.join(QString()) + QStringLiteral(" LEFT JOIN ") + kDecisionDates +
        QStringLiteral(" dd ON dd.c = s.社員Code"
                       " LEFT JOIN C修正基本給 h ON h.社員Code = dd.c AND h.基準日 = dd.d"
                       " LEFT JOIN ") +
        namesOf(QStringLiteral("C基本給組合せパターン名称"), QStringLiteral("基本給組合せパターン名称")) +
        QStringLiteral(" p ON p.Code = h.基本給パターンナンバー WHERE 1 = 1") + filter.group.sql(QStringLiteral("s"));
    if (filter.scope == WageListScope::PayPattern) statement += QStringLiteral(" AND h.基本給パターンナンバー = ?");
    return statement;
}

// The amounts stored at each person's decision date, first stored row first.
void readAmounts(const QSqlDatabase& db, const QString& table, const QString& itemColumn, const QVariant& nextDay,
                 const std::array<ItemHead, kItemSlots>& itemHeads, const QHash<QString, size_t>& rowOf,
                 std::vector<WageListRow>& rows, std::array<Amount, kItemSlots> WageListRow::*amounts) {
    QHash<QString, int> slotOf;
    for (int i = 0; i < kItemSlots; ++i)
        if (!itemHeads[size_t(i)].isEmpty() && !slotOf.contains(itemHeads[size_t(i)].code)) slotOf.insert(itemHeads[size_t(i)].code, i);
    if (slotOf.isEmpty()) return;
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT b.社員Code, b.") + sql::ident(itemColumn) + QStringLiteral(", b.個人別金額 FROM ") +
            sql::ident(table) +
            QStringLiteral(" b JOIN ") + kDecisionDates +
            QStringLiteral(" h ON h.c = b.社員Code AND h.d = b.基準日 ORDER BY b.ID"),
        {nextDay});
    // A slot set once keeps its first row; the placeholder below marks what was set.
    std::vector<std::array<bool, kItemSlots>> set(rows.size());
    while (q.next()) {
        const auto row = rowOf.constFind(q.value(0).toString());
        if (row == rowOf.constEnd()) continue;
        const auto slot = slotOf.constFind(q.value(1).toString());
        if (slot == slotOf.constEnd()) continue;
        bool& done = set[*row][size_t(*slot)];
        if (done) continue;
        done = true;
        (rows[*row].*amounts)[size_t(*slot)] = amountOf(q.value(2));
    }
}

}  // namespace

const QStringList& wageListColumns() {
    static const QStringList columns = [] {
        QStringList names = schema::findScratch(QStringLiteral("CKojinbetsu"), QStringLiteral("wageList"))->columnNames();
        names.removeLast();  // ID
        return names;
    }();
    return columns;
}

QVariant WageListRow::value(int column) const {
    switch (column) {
    case 0: return code;
    case 1: return name;
    case 2: return sex;
    case 3: return age;
    case 4: return service;
    case 5: return deemedAge;
    case 6: return deemedService;
    case 7: return grade;
    case 8: return payStep;
    case 9: return evaluation;
    case 10: case 11: case 12: case 13: case 14: return organisation[size_t(column - 10)];
    case 15: return patternName;
    case AdjustmentColumn: return variantOf(adjustment);
    case BasicTotalColumn: return variantOf(basicTotal);
    case AllowanceTotalColumn: return variantOf(allowanceTotal);
    case WageTotalColumn: return variantOf(wageTotal);
    default: break;
    }
    if (column >= FirstBasic && column < FirstAllowance) return variantOf(basic[size_t(column - FirstBasic)]);
    if (column >= FirstAllowance && column < AdjustmentColumn) return variantOf(allowances[size_t(column - FirstAllowance)]);
    return {};
}

std::array<ItemHead, kItemSlots> basicPayHeads(const QSqlDatabase& db) {
    return heads(db, QStringLiteral("C基本給設定テーブル"), QStringLiteral("基本給名称"));
}

std::array<ItemHead, kItemSlots> allowanceHeads(const QSqlDatabase& db) {
    return heads(db, QStringLiteral("C手当設定テーブル"), QStringLiteral("手当名称"));
}

void refreshSnapshot(const QSqlDatabase& db, const QDate& referenceDate) {
    company::snapshot::Request request;
    request.referenceDate = referenceDate;
    request.tables = company::snapshot::LatestTransfer | company::snapshot::InForce;
    company::snapshot::build(db, request);
}

WageList buildWageList(const QSqlDatabase& db, const QDate& referenceDate, const WageListFilter& filter) {
    refreshSnapshot(db, referenceDate);
    WageList list;
    list.basicHeads = basicPayHeads(db);
    list.allowanceHeads = allowanceHeads(db);

    // A header in force is the latest before the day after the date, so that a stored time of
    // day does not matter.
    const QVariant nextDay = sql::dateValue(referenceDate.addDays(1));
    QVariantList binds{nextDay};
    binds += filter.group.binds();
    if (filter.scope == WageListScope::PayPattern) binds << filter.patternCode;
    list.rows.reserve(size_t(company::snapshot::inForceCount(db)));
    QSqlQuery q = sql::exec(db, personStatement(filter), binds);
    while (q.next()) {
        WageListRow row;
        row.code = q.value(0).toString();
        row.name = q.value(1).toString();
        row.sex = q.value(2).toString();
        row.age = q.value(3);
        row.service = q.value(4);
        row.grade = q.value(5);
        row.payStep = q.value(6);
        row.evaluation = q.value(7);
        for (int k = 0; k < kGroupKeyCount; ++k) row.organisation[size_t(k)] = q.value(8 + k).toString();
        row.hasDecision = !q.value(13).isNull();
        if (row.hasDecision) {
            row.deemedAge = q.value(14);
            row.deemedService = q.value(15);
            row.patternName = q.value(16);
            row.adjustment = amountOf(q.value(17));
        } else {
            row.deemedAge = row.deemedService = row.patternName = QString();
            row.adjustment = Money();
        }
        row.basic.fill(Money());
        row.allowances.fill(Money());
        list.rows.push_back(std::move(row));
    }
    // Numeric order of 社員Code, then text order among codes of the same number.
    // Each code's number read once; the rows are moved into their places within the list.
    std::vector<std::pair<qlonglong, size_t>> order;
    order.reserve(list.rows.size());
    for (size_t i = 0; i < list.rows.size(); ++i) order.emplace_back(list.rows[i].code.toLongLong(), i);
    std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const int byText = list.rows[a.second].code.compare(list.rows[b.second].code);
        return byText != 0 ? byText < 0 : a.second < b.second;
    });
    std::vector<size_t> from(order.size());  // the place each place takes its row from; itself once filled
    for (size_t i = 0; i < order.size(); ++i) from[i] = order[i].second;
    for (size_t i = 0; i < from.size(); ++i) {
        if (from[i] == i) continue;
        WageListRow held = std::move(list.rows[i]);
        size_t j = i;
        for (; from[j] != i; j = std::exchange(from[j], j)) list.rows[j] = std::move(list.rows[from[j]]);
        list.rows[j] = std::move(held);
        from[j] = j;
    }
    QHash<QString, size_t> rowOf;
    rowOf.reserve(qsizetype(list.rows.size()));
    for (size_t i = 0; i < list.rows.size(); ++i) rowOf.insert(list.rows[i].code, i);

    readAmounts(db, QStringLiteral("C新賃金体系基本給"), QStringLiteral("基本給"), nextDay, list.basicHeads, rowOf, list.rows,
                &WageListRow::basic);
    readAmounts(db, QStringLiteral("C新賃金体系手当"), QStringLiteral("手当"), nextDay, list.allowanceHeads, rowOf,
                list.rows, &WageListRow::allowances);
    for (WageListRow& row : list.rows) {
        row.basicTotal = total(row.basic);
        row.allowanceTotal = total(row.allowances);
        row.wageTotal = total({&row.adjustment, &row.basicTotal, &row.allowanceTotal});
    }
    return list;
}

}  // namespace wage::person
