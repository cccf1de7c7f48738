#pragma once
// Internal to the schema module: the short constructors the layout lists are written with,
// and the lists themselves (one source file per database).
#include "company/schema.h"

namespace schema::layout {

// Text(n) as the original declared it: the database refuses a longer value. Without a size
// the column is unbounded (the program checks its limits in code, counted in bytes).
inline Column text(const QString& name, int size = 0) { return {name, Type::Text, size, size > 0, {}}; }
inline Column memo(const QString& name) { return {name, Type::Memo, 0, false, {}}; }
inline Column integer(const QString& name) { return {name, Type::Integer, 0, false, {}}; }
inline Column shortInt(const QString& name) { return {name, Type::Short, 0, false, {}}; }
inline Column counter(const QString& name = QStringLiteral("ID")) { return {name, Type::Counter, 0, false, {}}; }
inline Column currency(const QString& name, const QVariant& defaultValue = {}) {
    return {name, Type::Currency, 0, false, defaultValue};
}
inline Column singleReal(const QString& name) { return {name, Type::Single, 0, false, {}}; }
inline Column doubleReal(const QString& name) { return {name, Type::Double, 0, false, {}}; }
inline Column dateTime(const QString& name) { return {name, Type::DateTime, 0, false, {}}; }
inline Column bit(const QString& name) { return {name, Type::Bit, 0, false, {}}; }

inline Table table(const QString& name, QVector<Column> columns, Kind kind = Kind::Persistent) {
    Table t;
    t.name = name;
    t.columns = std::move(columns);
    t.kind = kind;
    return t;
}

// A copy of a layout under another name (the revision twins keep the layouts of the tables
// they continue).
inline Table renamed(Table t, const QString& name) {
    t.name = name;
    t.rows.clear();
    t.createdBy.clear();
    return t;
}

QVector<Table> personnelTables();
QVector<Table> wageTables();
QVector<Table> evaluationTables();
QVector<Table> bonusTables();
QVector<Table> scratchTableList();

// Layouts shared between the wage tables and the scratch tables of the age and service
// carry-forward.
Table ageDesignHeader(const QString& name);   // ID, 基本給名称, 基準日, 最低金額, 最高年齢
Table ageDesignBands(const QString& name);    // ID, 基本給名称, 基準日, 年齢下限, 年齢上限, 金額
Table amountsBy(const QString& name, const QString& third);  // ID, 基本給名称, 基準日, third, 金額, ピッチ

}  // namespace schema::layout
