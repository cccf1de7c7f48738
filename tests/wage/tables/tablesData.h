#pragma once
// Rows for the catalogue tests: pay items of either side and versions of their tables,
// written into a fixtures::TempCompany.
#include "fixtures/rows.h"

#include <QSqlDatabase>
#include <QString>

namespace tablesdata {

using fixtures::insert;

inline void basicPayItem(const QSqlDatabase& db, const QString& code, const QString& name, const QString& kind,
                         bool inUse = true) {
    insert(db, "C基本給設定テーブル", {{"Code", code}, {"基本給名称", name}, {"表種区分", kind}, {"表利用の有無", inUse ? 1 : 0}});
}

inline void allowanceItem(const QSqlDatabase& db, const QString& code, const QString& name, const QString& kind,
                          bool inUse = true) {
    insert(db, "C手当設定テーブル", {{"Code", code}, {"手当名称", name}, {"表種区分", kind}, {"表利用の有無", inUse ? 1 : 0}});
}

// A row of a basic-pay table of the item at the date (ISO), with more columns as given.
inline void basicPayRow(const QSqlDatabase& db, const QString& table, const QString& item, const QString& date,
                        QVariantMap more = {}) {
    more.insert("基本給名称", item);
    more.insert("基準日", date);
    insert(db, table, more);
}

inline void allowanceRow(const QSqlDatabase& db, const QString& table, const QString& item, const QString& date,
                         QVariantMap more = {}) {
    more.insert("手当名称", item);
    more.insert("基準日", date);
    insert(db, table, more);
}

// The number of rows of a table for the item at the date.
inline int rowsAt(const QSqlDatabase& db, const QString& table, const QString& itemColumn, const QString& item,
                  const QString& date) {
    return fixtures::rowsOf(db,
                            "SELECT 1 FROM `" + table + "` WHERE `" + itemColumn + "` = ? AND date(基準日) = ?",
                            {item, date})
        .size();
}

}  // namespace tablesdata
