#include "wage/person/wageList.h"

#include "company/schema.h"
#include "company/snapshot.h"
#include "platform/db.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace wage::person {
namespace {

std::array<ItemHead, kItemSlots> heads(const QSqlDatabase& db, const QString& table, const QString& nameColumn) {
    std::array<ItemHead, kItemSlots> out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, ") + sql::ident(nameColumn) + QStringLiteral(" FROM ") +
                                    sql::ident(table) +
                                    QStringLiteral(" WHERE 表利用の有無 <> 0 ORDER BY CAST(Code AS INTEGER), Code LIMIT ?"),
                            {kItemSlots});
    for (size_t slot = 0; q.next(); ++slot) out[slot] = {q.value(0).toString(), q.value(1).toString()};
    return out;
}

// A stored amount as the list reads it: empty for NULL and for a blank text.
Amount amountAt(const sql::RowReader& rows, int column) {
    switch (rows.type(column)) {
    case sql::RowReader::Type::Null:
        return std::nullopt;
    case sql::RowReader::Type::Integer:
        return Money::yen(rows.integer(column));
    case sql::RowReader::Type::Real:
        return Money::fromVariant(rows.real(column));
    default: {
        const QString text = rows.text(column);
        if (text.trimmed().isEmpty()) return std::nullopt;
        return Money::fromVariant(text);
    }
    }
}

// The names of a master's codes by their UTF-8 text, one per code, so that a code held twice
// neither doubles a person nor is lost: of a master without dates the first row's name.
class CodeNames {
public:
    CodeNames(const QSqlDatabase& db, const QString& master, const QString& nameColumn) {
        sql::RowReader rows(db, QStringLiteral("SELECT Code, ") + sql::ident(nameColumn) + QStringLiteral(" FROM ") +
                                    sql::ident(master) + QStringLiteral(" WHERE Code IS NOT NULL ORDER BY rowid"));
        while (rows.next()) {
            const QByteArray code = rows.utf8(0).toByteArray();
            if (!names_.contains(code)) names_.insert(code, rows.value(1));
        }
    }
    // Of an organisation master the names as at a date (company::namesInForce).
    explicit CodeNames(const QHash<QString, QString>& names) {
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            names_.insert(it.key().toUtf8(), it.value().isNull() ? kNull : QVariant(it.value()));
    }
    // The name of the code in the column as a left join gives it: a null value for NULL, for
    // a code the master lacks and for a master row without a name.
    QVariant valueOf(const sql::RowReader& rows, int column) const {
        if (rows.isNull(column)) return kNull;
        const QByteArrayView code = rows.utf8(column);
        return names_.value(QByteArray::fromRawData(code.data(), code.size()), kNull);
    }
    // The name as text (empty where valueOf() is null).
    QString of(const sql::RowReader& rows, int column) const { return valueOf(rows, column).toString(); }

private:
    inline static const QVariant kNull{QMetaType::fromType<QString>()};
    QHash<QByteArray, QVariant> names_;
};

// Each person's decision header: the latest before the day after the reference date (so
// that a stored time of day does not matter). As a table of columns c (社員Code), d (the
// decision date) and id (the header's ID), one row per person.
const QString kDecisionDates = QStringLiteral(
    "SELECT 社員Code AS c, MAX(基準日) AS d, ID AS id FROM C修正基本給 WHERE 基準日 < ? GROUP BY 社員Code");

// The columns of personStatement().
enum PersonField {
    PersonCode, PersonName, PersonSex, PersonAge, PersonService, PersonGrade, PersonStep, PersonEvaluation,
    PersonFirstOrganisation,  // the codes of the group keys, in the order of kGroupKeys
    HeaderId = PersonFirstOrganisation + kGroupKeyCount, HeaderDeemedAge, HeaderDeemedService, HeaderPattern,
    HeaderAdjustment
};

// The listed employees with their attributes as codes and their decision header (bound: the
// day after the reference date, then the filter's values), in no order: the builder orders
// them, which spares the database a sort of whole rows.
QString personStatement(const WageListFilter& filter) {
    QStringList codes;
    for (GroupKey key : kGroupKeys) codes << QStringLiteral("s.") + sql::ident(keyWord(key));
    QString statement =
        QStringLiteral("SELECT s.社員Code, r.氏名, r.性別, s.年齢, s.勤続年数, s.等級, s.号俸, s.評語, ") +
        codes.join(QStringLiteral(", ")) +
        QStringLiteral(", h.ID, h.みなし年齢, h.みなし勤続年数, h.基本給パターンナンバー, h.調整給"
                       " FROM IdoChuusyutsuMax2 s JOIN 履歴書テーブル r ON r.社員Code = s.社員Code"
                       " LEFT JOIN C修正基本給 h ON h.ID = (SELECT ID FROM C修正基本給"
                       " WHERE 社員Code = s.社員Code AND 基準日 < ? ORDER BY 基準日 DESC LIMIT 1)"
                       " WHERE 1 = 1") +
        filter.group.sql(QStringLiteral("s"));
    if (filter.scope == WageListScope::PayPattern) statement += QStringLiteral(" AND h.基本給パターンナンバー = ?");
    return statement;
}

// The amounts of a person: per column from FirstBasicColumn up to WageTotalColumn, the amount
// in 1/10000 yen and whether it is empty.
struct Amounts {
    std::array<std::int64_t, WageTotalColumn - FirstBasicColumn + 1> raw{};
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
    // Sets the three totals from the items and the adjustment pay.
    void addTotals() {
        const Amount basicTotal = total(FirstBasicColumn, kItemSlots);
        const Amount allowanceTotal = total(FirstAllowanceColumn, kItemSlots);
        const Amount adjustment = get(AdjustmentColumn);
        put(BasicTotalColumn, basicTotal);
        put(AllowanceTotalColumn, allowanceTotal);
        Amount wageTotal;
        if (adjustment && basicTotal && allowanceTotal) wageTotal = *adjustment + *basicTotal + *allowanceTotal;
        put(WageTotalColumn, wageTotal);
    }
};

// A listed person as read: the values of the columns before the amounts, and the amounts.
struct PersonRow {
    std::array<QVariant, FirstBasicColumn> values;
    Amounts amounts;
    bool hasDecision = false;
};

// The persons as read, in blocks: each keeps its place, and a block is small enough for the
// heap to hand it to the next list again (a list of a hundred thousand persons would
// otherwise take fresh memory from the system each time).
class Persons {
public:
    PersonRow& add() {
        if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<PersonRow[]>(kBlock));
        return (*this)[size_++];
    }
    PersonRow& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    const PersonRow& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
    size_t size() const { return size_; }

private:
    static constexpr size_t kBlock = 64;
    std::vector<std::unique_ptr<PersonRow[]>> blocks_;
    size_t size_ = 0;
};

// Texts that repeat from person to person (grades, steps, evaluations): each read once and
// shared, as the value the query gives.
class RepeatedTexts {
public:
    QVariant valueOf(const sql::RowReader& rows, int column) {
        if (rows.type(column) != sql::RowReader::Type::Text) return rows.value(column);
        const QByteArrayView text = rows.utf8(column);
        const auto it = values_.constFind(QByteArray::fromRawData(text.data(), text.size()));
        if (it != values_.constEnd()) return *it;
        return *values_.insert(text.toByteArray(), rows.value(column));
    }

private:
    QHash<QByteArray, QVariant> values_;
};

// The list's table of values: the persons as read, in the list's order; each amount becomes
// its value when it is read.
class WageListTable final : public report::RowSource {
public:
    Persons persons;
    std::vector<size_t> order;  // the list's rows by their person

    int size() const override { return int(order.size()); }
    QVariant value(int row, int column) const override {
        const PersonRow& p = persons[order[size_t(row)]];
        if (column < FirstBasicColumn) return p.values[size_t(column)];
        const Amount a = p.amounts.get(column);
        return a ? a->toVariant() : QVariant();
    }
    Number number(int row, int column) const override {
        if (column < FirstBasicColumn) return RowSource::number(row, column);
        const Amount a = persons[order[size_t(row)]].amounts.get(column);
        return a ? Number{false, a->raw()} : Number{true, {}};
    }
};

// The listed persons by the ID of their decision header.
class RowsOfHeaders {
public:
    void reserve(size_t n) { rows_.reserve(n); }
    void add(qint64 header, size_t row) { rows_.emplace_back(header, row); }
    // Once every person is added.
    void seal() { std::sort(rows_.begin(), rows_.end()); }
    // The row of the person with the header, or -1.
    std::ptrdiff_t find(qint64 header) const {
        const auto it = std::lower_bound(rows_.begin(), rows_.end(), std::pair<qint64, size_t>(header, 0));
        return it != rows_.end() && it->first == header ? std::ptrdiff_t(it->second) : -1;
    }

private:
    std::vector<std::pair<qint64, size_t>> rows_;
};

// One of the two tables of stored amounts, with the item slots of the list.
struct AmountTable {
    QString table;
    QString itemColumn;
    int firstColumn;  // the list's column of the first slot
    QList<QByteArray> codes;  // the slots' item codes in UTF-8 (empty for an empty slot)

    std::array<std::uint64_t, kItemSlots> packedCodes{};  // the codes of up to eight bytes, packed

    AmountTable(QString t, QString item, int first, const std::array<ItemHead, kItemSlots>& heads)
        : table(std::move(t)), itemColumn(std::move(item)), firstColumn(first) {
        for (const ItemHead& head : heads) codes << head.code.toUtf8();
        for (int slot = 0; slot < kItemSlots; ++slot)
            if (codes[slot].size() <= 8) packedCodes[size_t(slot)] = pack(codes[slot]);
    }
    static std::uint64_t pack(QByteArrayView bytes) {
        std::uint64_t packed = 0;
        if (!bytes.isEmpty()) std::memcpy(&packed, bytes.data(), size_t(bytes.size()));
        return packed;
    }
    bool hasItems() const {
        return std::any_of(codes.begin(), codes.end(), [](const QByteArray& code) { return !code.isEmpty(); });
    }
    // The slot of the item code in the column, or -1. Called for every stored amount: codes of
    // up to eight bytes are compared as numbers.
    int slotOf(const sql::RowReader& rows, int column) const {
        const QByteArrayView code = rows.utf8(column);
        if (code.size() <= 8) {
            const std::uint64_t packed = pack(code);
            for (int slot = 0; slot < kItemSlots; ++slot)
                if (packedCodes[size_t(slot)] == packed && codes[slot].size() == code.size() && !code.isEmpty())
                    return slot;
            return -1;
        }
        for (int slot = 0; slot < codes.size(); ++slot)
            if (code == codes[slot]) return slot;
        return -1;
    }
    // The stored rows at the decision dates of the table h (c, d, id): the header ID, the
    // list's column of the first slot, the item code and the amount. The builder keeps the rows
    // of the listed items (reading the others costs less than the database's test of each row).
    QString rowsAt(const QString& decisions) const {
        return QStringLiteral("SELECT h.id, ") + QString::number(firstColumn) + QStringLiteral(", b.") +
               sql::ident(itemColumn) + QStringLiteral(", b.個人別金額 FROM ") + decisions + QStringLiteral(" h JOIN ") +
               sql::ident(table) + QStringLiteral(" b ON b.社員Code = h.c AND b.基準日 = h.d");
    }
};

// The amounts stored at each person's decision date into the listed persons' amounts, found by
// the ID of the person's decision header: one pass over the rows of both tables at the
// decision dates (in no order), each read as the header ID, the table, the item and the
// amount; of an item stored twice for a person the first stored row counts, settled after the
// pass.
void readAmounts(const QSqlDatabase& db, const QVariant& nextDay, const std::array<AmountTable, 2>& tables,
                 const RowsOfHeaders& rowOfHeader, Persons& persons) {
    QStringList parts;
    for (const AmountTable& t : tables)
        if (t.hasItems()) parts << t.rowsAt(QStringLiteral("decisions"));
    if (parts.isEmpty()) return;
    sql::RowReader rows(db,
                        QStringLiteral("WITH decisions AS MATERIALIZED (") + kDecisionDates + QStringLiteral(") ") +
                            parts.join(QStringLiteral(" UNION ALL ")),
                        {nextDay});
    struct Twice {
        qint64 header;
        int table, slot;
        auto operator<=>(const Twice&) const = default;
    };
    std::vector<Twice> twice;  // an item stored more than once for a person
    // The rows come grouped by header: the person of the last header is kept at hand.
    std::optional<qint64> lastHeader;
    Amounts* person = nullptr;
    while (rows.next()) {
        const qint64 header = rows.integer(0);
        if (header != lastHeader) {
            const std::ptrdiff_t row = rowOfHeader.find(header);
            lastHeader = header;
            person = row < 0 ? nullptr : &persons[size_t(row)].amounts;
        }
        if (!person) continue;
        const int table = rows.integer(1) == tables[0].firstColumn ? 0 : 1;
        const int slot = tables[size_t(table)].slotOf(rows, 2);
        if (slot < 0) continue;
        const int column = tables[size_t(table)].firstColumn + slot;
        Amounts& a = *person;
        const std::uint32_t mask = 1u << Amounts::bit(column);
        if (a.set & mask) twice.push_back({header, table, slot});
        a.set |= mask;
        a.put(column, amountAt(rows, 3));
    }
    std::sort(twice.begin(), twice.end());
    twice.erase(std::unique(twice.begin(), twice.end()), twice.end());
    for (const Twice& t : twice) {
        const AmountTable& table = tables[size_t(t.table)];
        sql::RowReader first(db,
                             QStringLiteral("SELECT b.個人別金額 FROM C修正基本給 h JOIN ") + sql::ident(table.table) +
                                 QStringLiteral(" b ON b.社員Code = h.社員Code AND b.基準日 = h.基準日 WHERE h.ID = ? AND b.") +
                                 sql::ident(table.itemColumn) + QStringLiteral(" = ? ORDER BY b.ID LIMIT 1"),
                             {t.header, QString::fromUtf8(table.codes[t.slot])});
        if (first.next())
            persons[size_t(rowOfHeader.find(t.header))].amounts.put(table.firstColumn + t.slot, amountAt(first, 0));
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
    const CodeNames sexNames(db, QStringLiteral("性別マスタ"), QStringLiteral("性別"));
    std::vector<CodeNames> organisationNames;
    for (GroupKey key : kGroupKeys)
        organisationNames.emplace_back(company::namesInForce(db, organisationMaster(key), referenceDate));
    const CodeNames patternNames(db, QStringLiteral("C基本給組合せパターン名称"), QStringLiteral("基本給組合せパターン名称"));

    // A header in force is the latest before the day after the date, so that a stored time of
    // day does not matter.
    const QVariant nextDay = sql::dateValue(referenceDate.addDays(1));
    QVariantList binds{nextDay};
    binds += filter.group.binds();
    if (filter.scope == WageListScope::PayPattern) binds << filter.patternCode;
    const size_t expected = size_t(company::snapshot::inForceCount(db));
    const auto table = std::make_shared<WageListTable>();
    Persons& persons = table->persons;
    RowsOfHeaders rowOfHeader;
    rowOfHeader.reserve(expected);
    RepeatedTexts repeated;
    sql::RowReader person(db, personStatement(filter), binds);
    while (person.next()) {
        PersonRow& p = persons.add();
        QVariant* v = p.values.data();
        v[CodeColumn] = person.text(PersonCode);
        v[NameColumn] = person.text(PersonName);
        v[SexColumn] = sexNames.of(person, PersonSex);
        v[AgeColumn] = person.value(PersonAge);
        v[ServiceColumn] = person.value(PersonService);
        v[GradeColumn] = repeated.valueOf(person, PersonGrade);
        v[PayStepColumn] = repeated.valueOf(person, PersonStep);
        v[EvaluationColumn] = repeated.valueOf(person, PersonEvaluation);
        for (int k = 0; k < kGroupKeyCount; ++k)
            v[FirstOrganisationColumn + k] = organisationNames[size_t(k)].of(person, PersonFirstOrganisation + k);
        p.hasDecision = !person.isNull(HeaderId);
        if (p.hasDecision) {
            v[DeemedAgeColumn] = person.value(HeaderDeemedAge);
            v[DeemedServiceColumn] = person.value(HeaderDeemedService);
            v[PatternNameColumn] = patternNames.valueOf(person, HeaderPattern);
            p.amounts.put(AdjustmentColumn, amountAt(person, HeaderAdjustment));
            rowOfHeader.add(person.integer(HeaderId), persons.size() - 1);
        } else {
            v[DeemedAgeColumn] = v[DeemedServiceColumn] = v[PatternNameColumn] = QString();
        }
    }
    rowOfHeader.seal();
    readAmounts(db, nextDay,
                {AmountTable(QStringLiteral("C新賃金体系基本給"), QStringLiteral("基本給"), FirstBasicColumn, list.basicHeads),
                 AmountTable(QStringLiteral("C新賃金体系手当"), QStringLiteral("手当"), FirstAllowanceColumn,
                             list.allowanceHeads)},
                rowOfHeader, persons);
    for (size_t i = 0; i < persons.size(); ++i) persons[i].amounts.addTotals();

    // Numeric order of 社員Code, then text order among codes of the same number; each code's
    // number read once.
    std::vector<std::pair<qlonglong, size_t>> byCode;
    byCode.reserve(persons.size());
    const auto codeOf = [&](size_t i) { return static_cast<const QString*>(persons[i].values[CodeColumn].constData()); };
    for (size_t i = 0; i < persons.size(); ++i) byCode.emplace_back(codeOf(i)->toLongLong(), i);
    std::sort(byCode.begin(), byCode.end(), [&](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        const int byText = codeOf(x.second)->compare(*codeOf(y.second));
        return byText != 0 ? byText < 0 : x.second < y.second;
    });
    table->order.reserve(byCode.size());
    for (const auto& placed : byCode) table->order.push_back(placed.second);

    list.table = table;
    list.rows.reserve(table->order.size());
    for (size_t i = 0; i < table->order.size(); ++i)
        list.rows.push_back({list.table, int(i), persons[table->order[i]].hasDecision});
    return list;
}

}  // namespace wage::person
