#include "wage/person/wageList.h"

#include "company/schema.h"
#include "company/snapshot.h"
#include "platform/db.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace wage::person {
namespace {

Amount amountOf(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    const int type = v.typeId();
    const bool number = type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
    if (!number && v.toString().trimmed().isEmpty()) return std::nullopt;
    return Money::fromVariant(v);
}

QVariant variantOf(const Amount& a) { return a ? a->toVariant() : QVariant(); }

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
// that a stored time of day does not matter), as columns c and d, with the ID of that header
// (one row per person and date) as id.
const QString kDecisionDates = QStringLiteral(
    "(SELECT 社員Code AS c, MAX(基準日) AS d, ID AS id FROM C修正基本給 WHERE 基準日 < ? GROUP BY 社員Code)");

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

// The amounts of a person as read, before they become the row's values: per column from
// FirstBasicColumn up to AdjustmentColumn, the amount in 1/10000 yen and whether it is empty.
struct Amounts {
    std::array<std::int64_t, AdjustmentColumn - FirstBasicColumn + 1> raw{};
    std::uint32_t empty = 0;  // a bit per column, counted from FirstBasicColumn
    std::uint32_t set = 0;    // the item slots filled from a stored row

    static constexpr int bit(int column) { return column - FirstBasicColumn; }
    void put(int column, const Amount& a) {
        raw[size_t(bit(column))] = a ? a->raw() : 0;
        if (a) empty &= ~(1u << bit(column));
        else empty |= 1u << bit(column);
    }
    Amount get(int column) const {
        if (empty & (1u << bit(column))) return std::nullopt;
        return Money::fromRaw(raw[size_t(bit(column))]);
    }
    // The sum of the columns; empty when one of them is.
    Amount total(int first, int count) const {
        Money sum;
        for (int c = first; c < first + count; ++c) {
            const Amount a = get(c);
            if (!a) return std::nullopt;
            sum += *a;
        }
        return sum;
    }
};

// The amounts stored at each person's decision date into the listed persons' Amounts, found by
// the ID of the person's decision header. One pass over the rows at the decision dates (in no
// order), each read as three numbers where it can: the header ID, the slot and the amount; of
// an item stored twice for a person the first stored row counts, settled after the pass.
void readAmounts(const QSqlDatabase& db, const QString& table, const QString& itemColumn, const QVariant& nextDay,
                 const std::array<ItemHead, kItemSlots>& itemHeads, int firstColumn,
                 const QHash<qint64, size_t>& rowOfHeader, std::vector<Amounts>& amounts) {
    QStringList whens;
    QVariantList codes;
    for (int i = 0; i < kItemSlots; ++i) {
        const ItemHead& head = itemHeads[size_t(i)];
        if (head.isEmpty()) continue;
        whens << QStringLiteral(" WHEN ? THEN %1").arg(i);
        codes << head.code;
    }
    if (whens.isEmpty()) return;
    const QString item = QStringLiteral("b.") + sql::ident(itemColumn);
    const QString slot = QStringLiteral("CASE ") + item + whens.join(QString()) + QStringLiteral(" END");
    const QString stored = QStringLiteral(" FROM ") + kDecisionDates + QStringLiteral(" h JOIN ") + sql::ident(table) +
                           QStringLiteral(" b ON b.社員Code = h.c AND b.基準日 = h.d");
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT h.id, ") + slot + QStringLiteral(", b.個人別金額") + stored +
                                    QStringLiteral(" WHERE ") + slot + QStringLiteral(" IS NOT NULL"),
                            codes + QVariantList{nextDay} + codes);
    std::vector<std::pair<qint64, int>> twice;  // (header, slot) of an item stored more than once
    while (q.next()) {
        const qint64 header = q.value(0).toLongLong();
        const auto row = rowOfHeader.constFind(header);
        if (row == rowOfHeader.constEnd()) continue;
        const int slotNumber = q.value(1).toInt();
        Amounts& a = amounts[*row];
        const std::uint32_t mask = 1u << (Amounts::bit(firstColumn) + slotNumber);
        if (a.set & mask) twice.emplace_back(header, slotNumber);
        a.set |= mask;
        a.put(firstColumn + slotNumber, amountOf(q.value(2)));
    }
    std::sort(twice.begin(), twice.end());
    twice.erase(std::unique(twice.begin(), twice.end()), twice.end());
    for (const auto& [header, slotNumber] : twice) {
        QSqlQuery first = sql::exec(db,
                                    QStringLiteral("SELECT b.個人別金額") + stored + QStringLiteral(" WHERE h.id = ? AND ") +
                                        item + QStringLiteral(" = ? ORDER BY b.ID LIMIT 1"),
                                    {nextDay, header, itemHeads[size_t(slotNumber)].code});
        if (first.next()) amounts[rowOfHeader.value(header)].put(firstColumn + slotNumber, amountOf(first.value(0)));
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

Amount WageListRow::amount(int column) const {
    const QVariant v = value(column);
    if (v.isNull()) return std::nullopt;
    return Money::fromVariant(v);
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
    const size_t expected = size_t(company::snapshot::inForceCount(db));
    std::vector<WageListRow> rows;
    std::vector<Amounts> amounts;
    QHash<qint64, size_t> rowOfHeader;  // by the ID of the decision header
    rows.reserve(expected);
    amounts.reserve(expected);
    rowOfHeader.reserve(qsizetype(expected));
    QSqlQuery q = sql::exec(db, personStatement(filter), binds);
    while (q.next()) {
        WageListRow row;
        row.values.resize(WageListColumnCount);
        QVariant* v = row.values.data();
        v[CodeColumn] = q.value(0).toString();
        v[NameColumn] = q.value(1).toString();
        v[SexColumn] = q.value(2).toString();
        v[AgeColumn] = q.value(3);
        v[ServiceColumn] = q.value(4);
        v[GradeColumn] = q.value(5);
        v[PayStepColumn] = q.value(6);
        v[EvaluationColumn] = q.value(7);
        for (int k = 0; k < kGroupKeyCount; ++k) v[FirstOrganisationColumn + k] = q.value(8 + k).toString();
        const QVariant header = q.value(13);
        row.hasDecision = !header.isNull();
        Amounts a;
        if (row.hasDecision) {
            v[DeemedAgeColumn] = q.value(14);
            v[DeemedServiceColumn] = q.value(15);
            v[PatternNameColumn] = q.value(16);
            a.put(AdjustmentColumn, amountOf(q.value(17)));
            rowOfHeader.insert(header.toLongLong(), rows.size());
        } else {
            v[DeemedAgeColumn] = v[DeemedServiceColumn] = v[PatternNameColumn] = QString();
        }
        rows.push_back(std::move(row));
        amounts.push_back(a);
    }
    readAmounts(db, QStringLiteral("C新賃金体系基本給"), QStringLiteral("基本給"), nextDay, list.basicHeads,
                FirstBasicColumn, rowOfHeader, amounts);
    readAmounts(db, QStringLiteral("C新賃金体系手当"), QStringLiteral("手当"), nextDay, list.allowanceHeads,
                FirstAllowanceColumn, rowOfHeader, amounts);

    // Numeric order of 社員Code, then text order among codes of the same number; each code's
    // number read once.
    std::vector<std::pair<qlonglong, size_t>> order;
    order.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) order.emplace_back(rows[i].values[CodeColumn].toString().toLongLong(), i);
    std::sort(order.begin(), order.end(), [&](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        const int byText = rows[x.second].values[CodeColumn].toString().compare(rows[y.second].values[CodeColumn].toString());
        return byText != 0 ? byText < 0 : x.second < y.second;
    });
    list.rows.reserve(rows.size());
    for (const auto& placed : order) {
        const size_t i = placed.second;
        WageListRow& row = rows[i];
        const Amounts& a = amounts[i];
        QVariant* v = row.values.data();
        for (int c = FirstBasicColumn; c <= AdjustmentColumn; ++c) v[c] = variantOf(a.get(c));
        const Amount basicTotal = a.total(FirstBasicColumn, kItemSlots);
        const Amount allowanceTotal = a.total(FirstAllowanceColumn, kItemSlots);
        const Amount adjustment = a.get(AdjustmentColumn);
        v[BasicTotalColumn] = variantOf(basicTotal);
        v[AllowanceTotalColumn] = variantOf(allowanceTotal);
        Amount wageTotal;
        if (adjustment && basicTotal && allowanceTotal) wageTotal = *adjustment + *basicTotal + *allowanceTotal;
        v[WageTotalColumn] = variantOf(wageTotal);
        list.rows.push_back(std::move(row));
    }
    return list;
}

}  // namespace wage::person
