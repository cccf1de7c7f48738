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

namespace tablesdata {

// A grade-table version of the item at the date (ISO): its design header with the grade range
// (and the type's standard steps or scale), and the pay table's amounts of grades first to
// last and steps low to high, grade g at step s paying g × 100,000 + s × 1,000 (each letter of
// an evaluation table 100 more than the one after it).
struct GradeDesignRows {
    int type = 1;
    QString item = "05";
    QString date = "2018-04-01";
    int first = 1, last = 1;
    int low = 1, high = 3;
    QVariant standardSteps = 4;  // type 2
    QString scale = "1";         // type 3
    QStringList letters{"S", "A", "B", "C", "D", "E", "F", "G", "H"};
};

inline long long gradeAmount(int grade, int step) { return grade * 100000LL + step * 1000LL; }

inline void gradeDesign(const QSqlDatabase& db, const GradeDesignRows& d) {
    QVariantMap header{{"最低等級", d.first}, {"最高等級", d.last}};
    if (d.type == 2) header.insert("設計上標準昇号", d.standardSteps);
    if (d.type == 3) header.insert("評価段階", d.scale);
    basicPayRow(db, QString("C基本給等級別%1設計テーブル1").arg(d.type), d.item, d.date, header);
    const QString payTable = QString("C2014Toukyuu%1").arg(d.type);
    for (int g = d.first; g <= d.last; ++g)
        for (int s = d.low; s <= d.high; ++s) {
            if (d.type != 3) {
                basicPayRow(db, payTable, d.item, d.date,
                            {{"等級", QString::number(g)}, {"号俸", QString::number(s)}, {"金額", gradeAmount(g, s)}});
                continue;
            }
            for (int l = 0; l < d.letters.size(); ++l)
                basicPayRow(db, payTable, d.item, d.date,
                            {{"等級", QString::number(g)}, {"号俸", QString::number(s)}, {"評価", d.letters[l]},
                             {"金額", gradeAmount(g, s) + 100 * (d.letters.size() - l)}});
        }
}

// The grade's promotion raise and in-grade raise (C2014ToukyuuN_table2).
inline void gradeParameters(const QSqlDatabase& db, int type, const QString& item, const QString& date, int grade,
                            const QVariant& promotion, const QVariant& inGrade) {
    basicPayRow(db, QString("C2014Toukyuu%1_table2").arg(type), item, date,
                {{"等級", QString::number(grade)}, {"昇格昇給額", promotion}, {"級内昇給額", inGrade}});
}

}  // namespace tablesdata
