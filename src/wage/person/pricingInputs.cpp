#include "wage/person/pricingInputs.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "wage/person/designTables.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace wage::person {
namespace {

using sql::text;

// The condition on the persons' 社員Code (its ends bound last) when `codes`; none to read
// everybody.
QString ofCodes(const CodeRange* codes, const QString& column) {
    return codes ? QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN ? AND ?") : QString();
}

QVariantList binds(const CodeRange* codes, QVariantList before = {}) {
    if (codes) before << codes->first << codes->last;
    return before;
}

// The snapshot row and the employee record of every person, in 社員Code order.
const QString kAttributes = QStringLiteral(
    "SELECT m.社員Code, m.社員区分, m.所属大, m.所属小, m.役職, m.職種, m.コース, m.年齢, m.勤続年数,"
    " m.等級, m.号俸, m.評語, r.最終学歴, r.世帯主区分, r.住宅区分, r.婚姻区分,"
    " r.自由1, r.自由2, r.自由3, r.自由4, r.自由5, r.氏名"
    " FROM IdoChuusyutsuMax2 m LEFT JOIN 履歴書テーブル r ON r.社員Code = m.社員Code WHERE 1 = 1");
const QString kInCodeOrder = QStringLiteral(" ORDER BY m.社員Code");

// A person from a row of kAttributes; the decided values start as the snapshot's (the text of
// the numbers the columns hold). The other columns hold text.
Person personOf(const sql::RowReader& q) {
    Person p;
    p.employeeCode = q.text(0);
    p.category = q.text(1);
    p.division = q.text(2);
    p.section = q.text(3);
    p.position = q.text(4);
    p.job = q.text(5);
    p.course = q.text(6);
    p.decidedAge = text(q.value(7));
    p.decidedService = text(q.value(8));
    p.grade = q.text(9);
    p.payStep = q.text(10);
    p.evaluation = q.text(11);
    p.education = q.text(12);
    p.householder = q.text(13);
    p.housing = q.text(14);
    p.marital = q.text(15);
    for (int i = 0; i < 5; ++i) p.free[std::size_t(i)] = q.text(16 + i);
    p.name = q.text(21);
    return p;
}

// The family members of the snapshot (Kazokunenrei).
const QString kFamily =
    QStringLiteral("SELECT 社員Code, 続柄グループ, 扶養, 同居, 障害, 生年月日, 家族年齢 FROM Kazokunenrei WHERE 1 = 1");

FamilyMember memberOf(const sql::RowReader& q) {
    FamilyMember m;
    m.group = q.text(1);
    m.dependant = q.text(2);
    m.together = q.text(3);
    m.disability = q.text(4);
    m.birth = dates::fromStored(q.value(5));
    m.age = q.value(6).isNull() ? -1 : q.value(6).toInt();
    return m;
}

QHash<QString, int> indexOf(const std::vector<Person>& persons) {
    QHash<QString, int> index;
    index.reserve(int(persons.size()));
    for (std::size_t i = 0; i < persons.size(); ++i) index.insert(persons[i].employeeCode, int(i));
    return index;
}

// The qualifications held (資格・免許テーブル).
void readQualifications(const QSqlDatabase& db, const CodeRange* codes, const QHash<QString, int>& index,
                        std::vector<Person>& persons) {
    sql::RowReader q(
        db,
        QStringLiteral("SELECT 社員Code, `資格・免許`, 業務必要性, 取得年月日 FROM `資格・免許テーブル` WHERE 1 = 1") +
            ofCodes(codes, QStringLiteral("社員Code")),
        binds(codes));
    while (q.next()) {
        const auto at = index.constFind(q.text(0));
        if (at == index.constEnd()) continue;
        persons[std::size_t(*at)].qualifications.push_back(
            {q.text(1), q.text(2), dates::fromStored(q.value(3))});
    }
}

// Rows of a dated per-person table on or before the date, in stored order: of each person (and
// item) the caller keeps the latest, the first stored of one date.
sql::RowReader datedRows(const QSqlDatabase& db, const QString& table, const QString& columns, const QDate& date,
                         const CodeRange* codes) {
    return sql::RowReader(db,
                          QStringLiteral("SELECT 社員Code, substr(基準日, 1, 10), ") + columns + QStringLiteral(" FROM ") +
                              sql::ident(table) + QStringLiteral(" WHERE substr(基準日, 1, 10) <= ?") +
                              ofCodes(codes, QStringLiteral("社員Code")) + QStringLiteral(" ORDER BY ID"),
                          binds(codes, {dates::iso(date)}));
}

// The deemed age and service of the adjustment row in force (C修正基本給) replace the snapshot's
// where they are not blank.
void readDeemedValues(const QSqlDatabase& db, const QDate& date, const CodeRange* codes,
                      const QHash<QString, int>& index, std::vector<Person>& persons) {
    struct Latest {
        QDate date;
        QString age, service;
    };
    QHash<int, Latest> latest;
    sql::RowReader q = datedRows(db, QStringLiteral("C修正基本給"), QStringLiteral("みなし年齢, みなし勤続年数"), date, codes);
    while (q.next()) {
        const auto at = index.constFind(q.text(0));
        if (at == index.constEnd()) continue;
        const QDate d = dates::fromStored(q.value(1));
        Latest& l = latest[*at];
        if (l.date.isValid() && d <= l.date) continue;
        l = {d, q.text(2).trimmed(), q.text(3).trimmed()};
    }
    for (auto it = latest.cbegin(); it != latest.cend(); ++it) {
        Person& p = persons[std::size_t(it.key())];
        if (!it->age.isEmpty()) p.decidedAge = it->age;
        if (!it->service.isEmpty()) p.decidedService = it->service;
    }
}

// In numeric order of the item code, then in its text order, rows of one code as they were. A
// person has a few rows: an insertion sort that reads each code's number once.
void sortByItem(std::vector<SavedRow>& rows) {
    std::vector<int> numbers;
    numbers.reserve(rows.size());
    for (const SavedRow& r : rows) numbers.push_back(r.item.toInt());
    const auto before = [&](std::size_t a, std::size_t b) {
        return numbers[a] != numbers[b] ? numbers[a] < numbers[b] : rows[a].item < rows[b].item;
    };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(j, j - 1); --j) {
            std::swap(rows[j], rows[j - 1]);
            std::swap(numbers[j], numbers[j - 1]);
        }
    }
}

// Of every item, the person's latest saved row on or before the date, in numeric order of the
// item code.
void readSavedRows(const QSqlDatabase& db, PaySide side, const QDate& date, const CodeRange* codes,
                   const QHash<QString, int>& index, std::vector<Person>& persons) {
    const bool basic = side == PaySide::BasicPay;
    sql::RowReader q = datedRows(db, basic ? QStringLiteral("C新賃金体系基本給") : QStringLiteral("C新賃金体系手当"),
                                 basic ? QStringLiteral("基本給, 区分指定Code, 個人別金額, 基本給組合せパターン名称")
                                       : QStringLiteral("手当, 区分指定Code, 個人別金額, 手当表示YN"),
                                 date, codes);
    while (q.next()) {
        const auto at = index.constFind(q.text(0));
        if (at == index.constEnd()) continue;
        std::vector<SavedRow>& rows = basic ? persons[std::size_t(*at)].savedBasicPay : persons[std::size_t(*at)].savedAllowances;
        const QString item = q.text(2);
        const QDate d = dates::fromStored(q.value(1));
        auto same = std::find_if(rows.begin(), rows.end(), [&](const SavedRow& r) { return r.item == item; });
        if (same != rows.end() && d <= same->date) continue;
        SavedRow r;
        r.item = item;
        r.date = d;
        r.categoryCode = q.text(3);
        r.amount = design::storedAmount(q.value(4));
        if (basic) r.pattern = q.text(5);
        else r.shown = q.value(5).toLongLong() != 0;
        if (same != rows.end()) *same = std::move(r);
        else rows.push_back(std::move(r));
    }
    for (Person& p : persons) sortByItem(basic ? p.savedBasicPay : p.savedAllowances);
}

// What is read of the persons (in `index`) a range of codes at a time: their qualifications,
// their adjustment and saved rows.
void readRowsOfRange(const QSqlDatabase& db, const QDate& date, const CodeRange* codes, const QHash<QString, int>& index,
                     std::vector<Person>& persons) {
    readQualifications(db, codes, index, persons);
    readDeemedValues(db, date, codes, index, persons);
    readSavedRows(db, PaySide::BasicPay, date, codes, index, persons);
    readSavedRows(db, PaySide::Allowance, date, codes, index, persons);
}

// Steps a reader of one pass to its next row; false once it has no more, and from then on
// without stepping it again (a finished statement would start over).
bool step(sql::RowReader& rows, bool& done) {
    if (!done) done = !rows.next();
    return !done;
}

std::vector<Person> load(const QSqlDatabase& db, const QDate& date, const CodeRange* codes) {
    std::vector<Person> persons;
    sql::RowReader attributes(db, kAttributes + ofCodes(codes, QStringLiteral("m.社員Code")) + kInCodeOrder, binds(codes));
    while (attributes.next()) persons.push_back(personOf(attributes));
    if (persons.empty()) return persons;
    const QHash<QString, int> index = indexOf(persons);
    sql::RowReader family(db, kFamily + ofCodes(codes, QStringLiteral("社員Code")), binds(codes));
    while (family.next()) {
        const auto at = index.constFind(family.text(0));
        if (at != index.constEnd()) persons[std::size_t(*at)].family.push_back(memberOf(family));
    }
    readRowsOfRange(db, date, codes, index, persons);
    return persons;
}

}  // namespace

const SavedRow* Person::saved(PaySide side, const QString& item) const {
    for (const SavedRow& r : side == PaySide::BasicPay ? savedBasicPay : savedAllowances)
        if (r.item == item) return &r;
    return nullptr;
}

std::vector<Person> loadPersons(const QSqlDatabase& db, const QDate& referenceDate) {
    return load(db, referenceDate, nullptr);
}

std::optional<Person> loadPerson(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate) {
    const CodeRange one{employeeCode, employeeCode};
    std::vector<Person> persons = load(db, referenceDate, &one);
    if (persons.empty()) return std::nullopt;
    return std::move(persons.front());
}

// The snapshot with the employee records, and the family members of snapshot persons, both in
// the order of the codes; a row of a code beyond the range last read waits for the next range.
struct PersonReader::Passes {
    explicit Passes(const QSqlDatabase& db)
        : attributes(db, kAttributes + QStringLiteral(" AND m.社員Code IS NOT NULL") + kInCodeOrder),
          family(db, kFamily + QStringLiteral(" AND 社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2)"
                                              " ORDER BY 社員Code, rowid")) {}
    sql::RowReader attributes, family;
    bool attributesDone = false, familyDone = false;
    std::optional<Person> waitingPerson;
    bool familyWaiting = false;
};

PersonReader::PersonReader(const QSqlDatabase& db, const QDate& referenceDate, int personsPerRange)
    : db_(db), date_(referenceDate), perRange_(std::max(personsPerRange, 1)), passes_(std::make_unique<Passes>(db)) {}

PersonReader::~PersonReader() = default;

std::vector<Person> PersonReader::next() {
    Passes& p = *passes_;
    std::vector<Person> persons;
    int codes = 0;
    while (p.waitingPerson || step(p.attributes, p.attributesDone)) {
        Person person = p.waitingPerson ? *std::exchange(p.waitingPerson, std::nullopt) : personOf(p.attributes);
        const bool newCode = persons.empty() || person.employeeCode != persons.back().employeeCode;
        if (newCode && codes == perRange_) {
            p.waitingPerson = std::move(person);
            break;
        }
        codes += newCode ? 1 : 0;
        persons.push_back(std::move(person));
    }
    if (persons.empty()) return persons;
    codes_ = {persons.front().employeeCode, persons.back().employeeCode};
    const QHash<QString, int> index = indexOf(persons);
    // Every family row is of a snapshot person, and the rows come in the order of the
    // snapshot's codes: this range's rows are those before the first of a code outside it.
    while (p.familyWaiting || step(p.family, p.familyDone)) {
        const auto at = index.constFind(p.family.text(0));
        p.familyWaiting = at == index.constEnd();
        if (p.familyWaiting) break;
        persons[std::size_t(*at)].family.push_back(memberOf(p.family));
    }
    readRowsOfRange(db_, date_, &codes_, index, persons);
    return persons;
}

}  // namespace wage::person
