#include "wage/person/pricingInputs.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "wage/person/designTables.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace wage::person {
namespace {

using sql::text;

// The condition on one person's 社員Code (bound last) when `one`; none to read everybody.
QString onePerson(bool one, const QString& column) {
    return one ? QStringLiteral(" AND ") + column + QStringLiteral(" = ?") : QString();
}

QVariantList binds(const QDate& date, const QString& employeeCode) {
    QVariantList b{dates::iso(date)};
    if (!employeeCode.isNull()) b << employeeCode;
    return b;
}

// The snapshot row and the employee record; the decided values start as the snapshot's.
void readAttributes(const QSqlDatabase& db, const QString& employeeCode, std::vector<Person>& persons) {
    const bool one = !employeeCode.isNull();
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "SELECT m.社員Code, m.社員区分, m.所属大, m.所属小, m.役職, m.職種, m.コース, m.年齢, m.勤続年数,"
            " m.等級, m.号俸, m.評語, r.最終学歴, r.世帯主区分, r.住宅区分, r.婚姻区分,"
            " r.自由1, r.自由2, r.自由3, r.自由4, r.自由5"
            " FROM IdoChuusyutsuMax2 m LEFT JOIN 履歴書テーブル r ON r.社員Code = m.社員Code WHERE 1 = 1") +
            onePerson(one, QStringLiteral("m.社員Code")) + QStringLiteral(" ORDER BY m.社員Code"),
        one ? QVariantList{employeeCode} : QVariantList{});
    while (q.next()) {
        Person p;
        p.employeeCode = text(q.value(0));
        p.category = text(q.value(1));
        p.division = text(q.value(2));
        p.section = text(q.value(3));
        p.position = text(q.value(4));
        p.job = text(q.value(5));
        p.course = text(q.value(6));
        p.decidedAge = text(q.value(7));
        p.decidedService = text(q.value(8));
        p.grade = text(q.value(9));
        p.payStep = text(q.value(10));
        p.evaluation = text(q.value(11));
        p.education = text(q.value(12));
        p.householder = text(q.value(13));
        p.housing = text(q.value(14));
        p.marital = text(q.value(15));
        for (int i = 0; i < 5; ++i) p.free[std::size_t(i)] = text(q.value(16 + i));
        persons.push_back(std::move(p));
    }
}

// The family members of the snapshot (Kazokunenrei).
void readFamily(const QSqlDatabase& db, const QString& employeeCode, const QHash<QString, int>& index,
                std::vector<Person>& persons) {
    const bool one = !employeeCode.isNull();
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT 社員Code, 続柄グループ, 扶養, 同居, 障害, 生年月日, 家族年齢 FROM Kazokunenrei WHERE 1 = 1") +
            onePerson(one, QStringLiteral("社員Code")),
        one ? QVariantList{employeeCode} : QVariantList{});
    while (q.next()) {
        const auto at = index.constFind(text(q.value(0)));
        if (at == index.constEnd()) continue;
        FamilyMember m;
        m.group = text(q.value(1));
        m.dependant = text(q.value(2));
        m.together = text(q.value(3));
        m.disability = text(q.value(4));
        m.birth = dates::fromStored(q.value(5));
        m.age = q.value(6).isNull() ? -1 : q.value(6).toInt();
        persons[std::size_t(*at)].family.push_back(std::move(m));
    }
}

// The qualifications held (資格・免許テーブル).
void readQualifications(const QSqlDatabase& db, const QString& employeeCode, const QHash<QString, int>& index,
                        std::vector<Person>& persons) {
    const bool one = !employeeCode.isNull();
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("SELECT 社員Code, `資格・免許`, 業務必要性, 取得年月日 FROM `資格・免許テーブル` WHERE 1 = 1") +
            onePerson(one, QStringLiteral("社員Code")),
        one ? QVariantList{employeeCode} : QVariantList{});
    while (q.next()) {
        const auto at = index.constFind(text(q.value(0)));
        if (at == index.constEnd()) continue;
        persons[std::size_t(*at)].qualifications.push_back(
            {text(q.value(1)), text(q.value(2)), dates::fromStored(q.value(3))});
    }
}

// Rows of a dated per-person table on or before the date, in stored order: of each person (and
// item) the caller keeps the latest, the first stored of one date.
QSqlQuery datedRows(const QSqlDatabase& db, const QString& table, const QString& columns, const QDate& date,
                    const QString& employeeCode) {
    return sql::exec(db,
                     QStringLiteral("SELECT 社員Code, substr(基準日, 1, 10), ") + columns + QStringLiteral(" FROM ") +
                         sql::ident(table) + QStringLiteral(" WHERE substr(基準日, 1, 10) <= ?") +
                         onePerson(!employeeCode.isNull(), QStringLiteral("社員Code")) + QStringLiteral(" ORDER BY ID"),
                     binds(date, employeeCode));
}

// The deemed age and service of the adjustment row in force (C修正基本給) replace the snapshot's
// where they are not blank.
void readDeemedValues(const QSqlDatabase& db, const QDate& date, const QString& employeeCode,
                      const QHash<QString, int>& index, std::vector<Person>& persons) {
    struct Latest {
        QDate date;
        QString age, service;
    };
    QHash<int, Latest> latest;
    QSqlQuery q = datedRows(db, QStringLiteral("C修正基本給"), QStringLiteral("みなし年齢, みなし勤続年数"), date, employeeCode);
    while (q.next()) {
        const auto at = index.constFind(text(q.value(0)));
        if (at == index.constEnd()) continue;
        const QDate d = dates::fromStored(q.value(1));
        Latest& l = latest[*at];
        if (l.date.isValid() && d <= l.date) continue;
        l = {d, text(q.value(2)).trimmed(), text(q.value(3)).trimmed()};
    }
    for (auto it = latest.cbegin(); it != latest.cend(); ++it) {
        Person& p = persons[std::size_t(it.key())];
        if (!it->age.isEmpty()) p.decidedAge = it->age;
        if (!it->service.isEmpty()) p.decidedService = it->service;
    }
}

// Of every item, the person's latest saved row on or before the date, in numeric order of the
// item code.
void readSavedRows(const QSqlDatabase& db, PaySide side, const QDate& date, const QString& employeeCode,
                   const QHash<QString, int>& index, std::vector<Person>& persons) {
    const bool basic = side == PaySide::BasicPay;
    QSqlQuery q = datedRows(db, basic ? QStringLiteral("C新賃金体系基本給") : QStringLiteral("C新賃金体系手当"),
                            basic ? QStringLiteral("基本給, 区分指定Code, 個人別金額, 基本給組合せパターン名称")
                                  : QStringLiteral("手当, 区分指定Code, 個人別金額, 手当表示YN"),
                            date, employeeCode);
    while (q.next()) {
        const auto at = index.constFind(text(q.value(0)));
        if (at == index.constEnd()) continue;
        std::vector<SavedRow>& rows = basic ? persons[std::size_t(*at)].savedBasicPay : persons[std::size_t(*at)].savedAllowances;
        const QString item = text(q.value(2));
        const QDate d = dates::fromStored(q.value(1));
        auto same = std::find_if(rows.begin(), rows.end(), [&](const SavedRow& r) { return r.item == item; });
        if (same != rows.end() && d <= same->date) continue;
        SavedRow r;
        r.item = item;
        r.date = d;
        r.categoryCode = text(q.value(3));
        r.amount = design::storedAmount(q.value(4));
        if (basic) r.pattern = text(q.value(5));
        else r.shown = q.value(5).toLongLong() != 0;
        if (same != rows.end()) *same = std::move(r);
        else rows.push_back(std::move(r));
    }
    for (Person& p : persons) {
        std::vector<SavedRow>& rows = basic ? p.savedBasicPay : p.savedAllowances;
        std::stable_sort(rows.begin(), rows.end(), [](const SavedRow& a, const SavedRow& b) {
            const int x = a.item.toInt(), y = b.item.toInt();
            return x != y ? x < y : a.item < b.item;
        });
    }
}

std::vector<Person> load(const QSqlDatabase& db, const QDate& date, const QString& employeeCode) {
    std::vector<Person> persons;
    readAttributes(db, employeeCode, persons);
    if (persons.empty()) return persons;
    QHash<QString, int> index;
    index.reserve(int(persons.size()));
    for (std::size_t i = 0; i < persons.size(); ++i) index.insert(persons[i].employeeCode, int(i));
    readFamily(db, employeeCode, index, persons);
    readQualifications(db, employeeCode, index, persons);
    readDeemedValues(db, date, employeeCode, index, persons);
    readSavedRows(db, PaySide::BasicPay, date, employeeCode, index, persons);
    readSavedRows(db, PaySide::Allowance, date, employeeCode, index, persons);
    return persons;
}

}  // namespace

const SavedRow* Person::saved(PaySide side, const QString& item) const {
    for (const SavedRow& r : side == PaySide::BasicPay ? savedBasicPay : savedAllowances)
        if (r.item == item) return &r;
    return nullptr;
}

std::vector<Person> loadPersons(const QSqlDatabase& db, const QDate& referenceDate) {
    return load(db, referenceDate, QString());
}

std::optional<Person> loadPerson(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate) {
    std::vector<Person> persons = load(db, referenceDate, employeeCode.isNull() ? QStringLiteral("") : employeeCode);
    if (persons.empty()) return std::nullopt;
    return std::move(persons.front());
}

}  // namespace wage::person
