#pragma once
// Rows for the allowance tests: settings rows and rows of any table by column name, written
// into a fixtures::TempCompany, and a table's codes to compare.
#include "fixtures/rows.h"
#include "platform/db.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace allowancedata {

using fixtures::insert;

inline void allowance(const QSqlDatabase& db, const QString& code, const QString& name, const QString& kind,
                      bool inUse = true) {
    insert(db, "C手当設定テーブル", {{"Code", code}, {"手当名称", name}, {"表種区分", kind}, {"表利用の有無", inUse ? 1 : 0}});
}

// The values of one column of a table, in stored order.
inline QStringList column(const QSqlDatabase& db, const QString& table, const QString& name) {
    QStringList out;
    QSqlQuery q = sql::exec(db, "SELECT " + sql::ident(name) + " FROM " + sql::ident(table) + " ORDER BY rowid");
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace allowancedata
