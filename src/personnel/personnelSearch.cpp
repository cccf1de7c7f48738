#include "personnel/personnelSearch.h"

#include "personnel/employeeRecords.h"
#include "personnel/personnelSnapshot.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace personnel {

namespace {

// The snapshot build a search runs before its statement.
enum class SearchBuild {
    None,          // a code, or no condition at all: 履歴書テーブル alone
    Ages,          // conditions without organisation: ages and service at the date (SelectIntoY)
    Organisation,  // an organisation condition: ages and the transfer rows in force (SelectIntoX)
};

struct BoundStatement {
    QString statement;
    QVariantList binds;
};

}  // namespace

bool SearchConditions::hasOrganisation() const {
    for (const QString& c : org)
        if (!c.isEmpty()) return true;
    return false;
}

bool SearchConditions::hasConditions() const {
    return !reading.isEmpty() || !sex.isEmpty() || hasOrganisation() || ageFrom || ageTo || serviceFrom || serviceTo;
}

namespace {

SearchBuild searchBuild(const SearchConditions& c) {
    if (!c.code.isEmpty() || !c.hasConditions()) return SearchBuild::None;
    return c.hasOrganisation() ? SearchBuild::Organisation : SearchBuild::Ages;
}

BoundStatement searchStatement(const SearchConditions& c, const QDate& asOf) {
    const QString order = QStringLiteral(" ORDER BY CAST(r.社員Code AS INTEGER)");
    QStringList where{QStringLiteral("IFNULL(r.退職フラグ, 0) = 0")};
    QVariantList binds;
    if (!c.code.isEmpty()) {
        where << QStringLiteral("r.社員Code = ?");
        binds << padEmployeeCode(c.code);
        return {QStringLiteral("SELECT r.社員Code, r.氏名 FROM 履歴書テーブル r WHERE ") +
                    where.join(QStringLiteral(" AND ")) + order,
                binds};
    }
    // Joined on or before the date; the bound limit is exclusive so that a stored time of
    // day does not matter.
    where << QStringLiteral("r.入社日 < ?");
    binds << dates::iso(asOf.addDays(1));
    QString from = QStringLiteral("履歴書テーブル r");
    const SearchBuild build = searchBuild(c);
    // The snapshot row of the employee: ages and service, and the organisation codes of the
    // transfer row in force. An employee without one satisfies none of these conditions.
    const QString snapshot = QStringLiteral("s");
    if (build == SearchBuild::Organisation)
        from += QStringLiteral(" JOIN IdoChuusyutsuMax2 s ON s.社員Code = r.社員Code");
    else if (build == SearchBuild::Ages)
        from += QStringLiteral(" JOIN IdoChuusyutsuNen s ON s.社員Code = r.社員Code");
    if (!c.reading.isEmpty()) {
        where << sql::readingBeginsWith(QStringLiteral("r.フリガナ"));
        binds << sql::readingPrefix(c.reading);
    }
    if (!c.sex.isEmpty()) {
        where << QStringLiteral("r.性別 = ?");
        binds << c.sex;
    }
    for (int i = 0; i < company::kOrgMasterCount; ++i) {
        if (c.org[size_t(i)].isEmpty()) continue;
        where << sql::ident(snapshot, company::orgMaster(company::OrgMaster(i)).codeColumn) + QStringLiteral(" = ?");
        binds << c.org[size_t(i)];
    }
    const auto bound = [&](const char* column, const char* op, const std::optional<int>& value) {
        if (!value) return;
        where << sql::ident(snapshot, QString::fromUtf8(column)) + QString::fromUtf8(op) + QStringLiteral(" ?");
        binds << *value;
    };
    bound("年齢", " >=", c.ageFrom);
    bound("年齢", " <=", c.ageTo);
    bound("勤続年数", " >=", c.serviceFrom);
    bound("勤続年数", " <=", c.serviceTo);
    return {QStringLiteral("SELECT r.社員Code, r.氏名 FROM ") + from + QStringLiteral(" WHERE ") +
                where.join(QStringLiteral(" AND ")) + order,
            binds};
}

}  // namespace

QVector<Candidate> searchCandidates(const QSqlDatabase& db, const SearchConditions& conditions, const QDate& asOf) {
    const SearchBuild build = searchBuild(conditions);
    if (build == SearchBuild::Organisation) company::snapshot::build(db, snapshot::forOrganisationSearch(asOf));
    if (build == SearchBuild::Ages) company::snapshot::build(db, snapshot::forAgeSearch(asOf));
    const BoundStatement s = searchStatement(conditions, asOf);
    QSqlQuery q = sql::exec(db, s.statement, s.binds);
    QVector<Candidate> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QString countCaption(int count) { return QStringLiteral("対象者数： %1 人").arg(count); }

QStringList codesOf(const QVector<Candidate>& candidates) {
    QStringList out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) out << c.code;
    return out;
}

void replaceSelection(const QSqlDatabase& db, const QStringList& codes) {
    sql::Transaction tx(db);
    sql::exec(db, QStringLiteral("DELETE FROM 社員絞込"));
    // One statement for the whole list: the codes go in as one bound array, in their order.
    const QString list = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact));
    sql::exec(db, QStringLiteral("INSERT INTO 社員絞込 (社員Code) SELECT value FROM json_each(?) ORDER BY key"), {list});
    tx.commit();
}

}  // namespace personnel
