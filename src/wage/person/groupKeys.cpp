/*
 * Stores which organisation codes divide the employees at a date, counts the groups they form, and
 * turns one group into an SQL condition. The key row's flags become a KeyMask, countGroups()
 * builds its statement from the mask, and a resulting row together with the same mask gives the
 * GroupCondition for other lists. Select lists, bound values and result columns are matched by
 * position alone, so the functions walk the keys in the order of kGroupKeys.
 */
#include "wage/person/groupKeys.h"

#include "platform/db.h"

#include <QSqlQuery>

namespace wage::person {
namespace {

const QString kKeyTable = QStringLiteral("C新賃金体系グループＹＮ");

// The five flags of the key row in key order, as a select list.
QString flagColumns() {
    // A key's position in this list equals its enum value; maskOf() reads by that index, and
    // storeKeys() binds its values in the same order.
    QStringList columns;
    for (GroupKey key : kGroupKeys) columns << sql::ident(keyWord(key));
    return columns.join(QStringLiteral(", "));
}

KeyMask maskOf(const QSqlQuery& row) {
    KeyMask mask;
    // A flag nobody set (NULL) is off.
    for (GroupKey key : kGroupKeys) mask.set(key, row.value(int(key)).toInt() != 0);
    return mask;
}

}  // namespace

QString keyWord(GroupKey key) {
    // Indexed by the enum value, so the words must stand in the order of GroupKey. They also go
    // into the SQL as column names.
    static const std::array<QString, kGroupKeyCount> words{QStringLiteral("社員区分"), QStringLiteral("所属大"),
                                                           QStringLiteral("役職"), QStringLiteral("職種"),
                                                           QStringLiteral("コース")};
    return words[size_t(key)];
}

company::OrgMaster organisationMaster(GroupKey key) { return *company::orgMasterOf(keyWord(key)); }

std::vector<GroupKey> KeyMask::keys() const {
    std::vector<GroupKey> out;
    for (GroupKey key : kGroupKeys)
        if (has(key)) out.push_back(key);
    return out;
}

QString KeyMask::digits() const {
    QString out;
    for (GroupKey key : kGroupKeys) out += has(key) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

bool courseItemInUse(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT コース FROM 入力可・不可テーブル LIMIT 1"));
    // NULL and 0 both read as 0 and switch the item off.
    return !q.next() || q.value(0).toInt() != 0;
}

std::optional<KeyMask> storedKeys(const QSqlDatabase& db, const QDate& referenceDate) {
    // Only a row of exactly this date counts; an earlier date's keys are not carried forward. Of
    // several rows the one with the lowest rowid is read.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + flagColumns() + QStringLiteral(" FROM ") + sql::ident(kKeyTable) +
                                QStringLiteral(" WHERE 基準日 = ? ORDER BY rowid LIMIT 1"),
                            {sql::dateValue(referenceDate)});
    if (!q.next()) return std::nullopt;
    return maskOf(q);
}

void storeKeys(const QSqlDatabase& db, const QDate& referenceDate, KeyMask keys) {
    // The five flags in key order, with the date added last, fit the placeholders of both the
    // UPDATE and the INSERT.
    QVariantList values;
    QStringList sets;
    for (GroupKey key : kGroupKeys) {
        sets << sql::ident(keyWord(key)) + QStringLiteral(" = ?");
        values << (keys.has(key) ? 1 : 0);
    }
    sql::Transaction tx(db);
    const int changed = sql::execCount(db,
                                       QStringLiteral("UPDATE ") + sql::ident(kKeyTable) + QStringLiteral(" SET ") +
                                           sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE 基準日 = ?"),
                                       values + QVariantList{sql::dateValue(referenceDate)});
    if (changed == 0)
        sql::exec(db,
                  QStringLiteral("INSERT INTO ") + sql::ident(kKeyTable) + QStringLiteral(" (") + flagColumns() +
                      QStringLiteral(", 基準日) VALUES (?, ?, ?, ?, ?, ?)"),
                  values + QVariantList{sql::dateValue(referenceDate)});
    tx.commit();
}

KeyMask prepareKeyRow(const QSqlDatabase& db, const QDate& referenceDate) {
    // Reading and writing belong to one transaction. storeKeys() opens another inside it, so this
    // depends on sql::Transaction allowing nesting.
    sql::Transaction tx(db);
    KeyMask keys = storedKeys(db, referenceDate).value_or(KeyMask());
    // Also clears a course flag stored earlier, while the item was still in use.
    if (!courseItemInUse(db)) keys.set(GroupKey::Course, false);
    storeKeys(db, referenceDate, keys);
    tx.commit();
    return keys;
}

bool someoneWithoutCourse(const QSqlDatabase& db) {
    return sql::scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM IdoChuusyutsuMax2 WHERE コース IS NULL OR コース = '')"))
               .toInt() != 0;
}

std::vector<GroupRow> countGroups(const QSqlDatabase& db, KeyMask keys, const QDate& referenceDate) {
    std::vector<GroupRow> out;
    const std::vector<GroupKey> used = keys.keys();
    // With no keys the select list and GROUP BY built below would be empty, which is not valid
    // SQL.
    if (used.empty()) {
        GroupRow whole;
        whole.headCount = sql::scalar(db, QStringLiteral("SELECT count(*) FROM IdoChuusyutsuMax2")).toInt();
        out.push_back(whole);
        return out;
    }
    // Counted per combination of codes, a missing code counted as the empty one; each code
    // named as at the reference date, one name per code, so that a code held twice by its
    // master neither doubles a group nor hides it.
    QStringList inner, outer, order;
    QString names;
    QVariantList binds;
    for (size_t i = 0; i < used.size(); ++i) {
        // Numbered by place among the keys in use, not by enum value: with 所属大 and コース in use, k0
        // is 所属大 and k1 is コース.
        const QString k = QStringLiteral("k%1").arg(i);
        inner << QStringLiteral("COALESCE(s.") + sql::ident(keyWord(used[i])) + QStringLiteral(", '') AS ") + k;
        const company::NameJoin named = company::nameJoin(organisationMaster(used[i]), QStringLiteral("g.") + k,
                                                          QStringLiteral("m%1").arg(i), referenceDate);
        outer << QStringLiteral("g.") + k << named.name;
        names += named.join;
        binds += named.binds;
        // The comparison yields 0 for a code and 1 for the empty one, which puts the empty code
        // last. The cast sorts "2" before "10", and the text itself settles ties such as "2" and
        // "02".
        order << QStringLiteral("(g.") + k + QStringLiteral(" = '')") << QStringLiteral("CAST(g.") + k +
                                                                            QStringLiteral(" AS INTEGER)")
              << QStringLiteral("g.") + k;
    }
    QStringList groupBy;
    for (size_t i = 0; i < used.size(); ++i) groupBy << QStringLiteral("k%1").arg(i);
    const QString statement = QStringLiteral("SELECT g.n, ") + outer.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM (SELECT count(*) AS n, ") + inner.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM IdoChuusyutsuMax2 s GROUP BY ") +
                              groupBy.join(QStringLiteral(", ")) + QStringLiteral(") g") + names +
                              QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    QSqlQuery q = sql::exec(db, statement, binds);
    while (q.next()) {
        GroupRow row;
        row.headCount = q.value(0).toInt();
        for (size_t i = 0; i < used.size(); ++i) {
            // Column 0 is the count, then come code and name per key: the second key in use has
            // columns 3 and 4. The arrays are indexed by enum value, so keys not in use keep their
            // empty texts.
            row.codes[size_t(used[i])] = q.value(int(1 + 2 * i)).toString();
            row.names[size_t(used[i])] = q.value(int(2 + 2 * i)).toString();
        }
        out.push_back(row);
    }
    return out;
}

QStringList groupListColumns(KeyMask keys) {
    QStringList out{QStringLiteral("対象人数")};
    for (GroupKey key : keys.keys()) out << keyWord(key) + QStringLiteral("Code") << keyWord(key) + QStringLiteral("名称");
    return out;
}

QString groupCaption(const GroupRow& row, KeyMask keys) {
    QString out;
    for (GroupKey key : keys.keys()) out += (out.isEmpty() ? QStringLiteral("■") : QStringLiteral("　■")) + row.name(key);
    return out;
}

GroupCondition GroupCondition::of(KeyMask keys, const GroupRow& group) {
    GroupCondition c;
    // The mask must be the one the group was counted with: a further key would contribute its
    // empty code and restrict the list to employees without that code.
    for (GroupKey key : keys.keys()) c.terms_.push_back({key, group.code(key)});
    return c;
}

// Begins with AND, so the caller's statement needs a condition before it; each term adds one
// placeholder.
QString GroupCondition::sql(const QString& snapshotAlias) const {
    QString out;
    for (const Term& t : terms_)
        out += QStringLiteral(" AND COALESCE(") + sql::ident(snapshotAlias, keyWord(t.key)) + QStringLiteral(", '') = ?");
    return out;
}

QVariantList GroupCondition::binds() const {
    QVariantList out;
    for (const Term& t : terms_) out << t.code;
    return out;
}

}  // namespace wage::person
