/*
 * Keeps the registered reference dates of the work modes and takes in new ones. registryOf maps a
 * mode to its table, content column and rules, and the queries and the insert are built from that
 * description. A new date is meant to pass checkNewDate first; takeInNewDate then builds the
 * snapshot and registers the date in one transaction. Design and AddChange share a table and are
 * told apart by the content column.
 */
#include "wage/intake/registry.h"

#include "company/snapshot.h"
#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace wage::intake {
namespace {

const QString kDesignTable = QStringLiteral("Cデータ取込年月日設計");
const QString kDesignContent = QStringLiteral("賃金設計");

// readRows reads by position, so the order of these five columns must match the order it fills
// RegisteredDate in.
QString selectColumns(const Registry& r) {
    return QStringLiteral("SELECT 基準日, 年齢算出年月日, 勤続年数算出年月日, 家族年齢算出年月日, ") +
           sql::ident(r.contentColumn) + QStringLiteral(" FROM ") + sql::ident(r.table);
}

QVector<RegisteredDate> readRows(QSqlQuery& q) {
    QVector<RegisteredDate> out;
    while (q.next())
        out.push_back({dates::fromStored(q.value(0)), dates::fromStored(q.value(1)), dates::fromStored(q.value(2)),
                       dates::fromStored(q.value(3)), q.value(4).toString()});
    return out;
}

}  // namespace

// For a revision the cutoff leaves out the reference date itself; the other modes include it.
company::snapshot::Cutoff cutoffOf(WorkMode mode) {
    return mode == WorkMode::Revision ? company::snapshot::Cutoff::StrictlyBefore : company::snapshot::Cutoff::OnOrBefore;
}

// The entries are static, so the returned reference stays valid for the rest of the program. None
// has no registry and ends in the Refusal, which also stops the functions here that look up a
// registry.
const Registry& registryOf(WorkMode mode) {
    static const Registry diagnosis{QStringLiteral("Cデータ取込年月日診断"), QStringLiteral("診断の内容"), {}, false,
                                    false, false, QStringLiteral("賃金診断基準日: ")};
    static const Registry design{kDesignTable, QStringLiteral("設計の内容"), kDesignContent, true, false, true, {}};
    static const Registry addChange{kDesignTable, QStringLiteral("設計の内容"), QStringLiteral("追加変更"), true, true,
                                    true, QStringLiteral("追加変更基準日: ")};
    static const Registry perPerson{QStringLiteral("Cデータ取込年月日個人別"), QStringLiteral("個人別の内容"), {}, false,
                                    false, true, QStringLiteral("個人別賃金決定基準日: ")};
    static const Registry revision{QStringLiteral("Cデータ取込年月日改定"), QStringLiteral("改定の内容"),
                                   QStringLiteral("作業中"), false, true, true, {}};
    switch (mode) {
    case WorkMode::Diagnosis: return diagnosis;
    case WorkMode::Design: return design;
    case WorkMode::AddChange: return addChange;
    case WorkMode::PerPerson: return perPerson;
    case WorkMode::Revision: return revision;
    case WorkMode::None: break;
    }
    throw Refusal(QStringLiteral("作業の区分が選ばれていません。"));
}

// Matches a whole day as a half-open range, so a stored value with a time of day is still found.
// It adds two placeholders, to be bound with dayValues in that order.
QString onDay(const QString& column) {
    return QStringLiteral("(") + sql::ident(column) + QStringLiteral(" >= ? AND ") + sql::ident(column) +
           QStringLiteral(" < ?)");
}

// For 2024-04-30 the bounds are 30 April and 1 May; addDays carries over month and year ends.
QVariantList dayValues(const QDate& day) { return {dates::iso(day), dates::iso(day.addDays(1))}; }

QVector<RegisteredDate> offeredDates(const QSqlDatabase& db, WorkMode mode) {
    const Registry& r = registryOf(mode);
    QString statement = selectColumns(r);
    QVariantList binds;
    // Without this condition a mode that shares its table would also be offered the other mode's
    // dates.
    if (r.listByContent) {
        statement += QStringLiteral(" WHERE ") + sql::ident(r.contentColumn) + QStringLiteral(" = ?");
        binds << r.content;
    }
    statement += QStringLiteral(" ORDER BY 基準日");
    QSqlQuery q = sql::exec(db, statement, binds);
    return readRows(q);
}

QVector<RegisteredDate> rowsOn(const QSqlDatabase& db, WorkMode mode, const QDate& day) {
    const Registry& r = registryOf(mode);
    QSqlQuery q = sql::exec(db, selectColumns(r) + QStringLiteral(" WHERE ") + onDay(QStringLiteral("基準日")) +
                                    QStringLiteral(" ORDER BY 基準日"),
                            dayValues(day));
    return readRows(q);
}

// The content is not looked at, so a date registered for Design counts as registered for AddChange
// too, and the other way round.
bool isRegistered(const QSqlDatabase& db, WorkMode mode, const QDate& day) {
    const Registry& r = registryOf(mode);
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(r.table) + QStringLiteral(" WHERE ") +
                           onDay(QStringLiteral("基準日")) + QStringLiteral(")"),
                       dayValues(day))
        .toBool();
}

// Counts only rows whose content is 賃金設計 and whose date lies strictly before the day; an AddChange
// row or a design of the same day is not enough.
bool hasEarlierDesignDate(const QSqlDatabase& db, const QDate& day) {
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(kDesignTable) +
                           QStringLiteral(" WHERE 基準日 < ? AND 設計の内容 = ?)"),
                       {dates::iso(day), kDesignContent})
        .toBool();
}

// Writes the row without looking for an existing one and opens no transaction of its own;
// takeInNewDate supplies it.
void registerDate(const QSqlDatabase& db, WorkMode mode, const RegisteredDate& row) {
    const Registry& r = registryOf(mode);
    sql::insertRow(db, r.table,
                   {QStringLiteral("基準日"), QStringLiteral("年齢算出年月日"), QStringLiteral("勤続年数算出年月日"),
                    QStringLiteral("家族年齢算出年月日"), r.contentColumn},
                   {sql::dateValue(row.reference), sql::dateValue(row.age), sql::dateValue(row.service),
                    sql::dateValue(row.familyAge),
                    r.content.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.content)});
}

// Only answers and writes nothing. The duplicate test comes first, so a day that fails both tests
// is reported as AlreadyRegistered. Taken means that neither rule stands against the day.
NewDateCheck checkNewDate(const QSqlDatabase& db, WorkMode mode, const QDate& day) {
    if (isRegistered(db, mode, day)) return NewDateCheck::AlreadyRegistered;
    if (registryOf(mode).needsEarlierDesign && !hasEarlierDesignDate(db, day)) return NewDateCheck::NoEarlierDesign;
    return NewDateCheck::Taken;
}

int takeInNewDate(const QSqlDatabase& db, WorkMode mode, const RegisteredDate& row) {
    // The snapshot and the registration stand or fall together.
    sql::Transaction tx(db);
    // The build has to precede the count, which looks at the snapshot just made. The date is not
    // checked again here.
    company::snapshot::build(db, {row.reference, cutoffOf(mode), row.age, row.service, row.familyAge,
                                  company::snapshot::AllTables});
    const int found = company::snapshot::inForceCount(db);
    // With nobody in force the date is not registered, yet the commit still keeps the newly built
    // snapshot; the caller sees this case as a return value of 0.
    if (found > 0) registerDate(db, mode, row);
    tx.commit();
    return found;
}

}  // namespace wage::intake
