#pragma once
// The design tables as the pricing engine holds them: of every item, the rows of the version in
// force at one reference date (the latest 基準日 on or before it), read once per table. Internal
// to the pricing engine (wage/person/pricing.h).
#include "platform/money.h"
#include "wage/design/tableKinds.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace wage::person::design {

// A stored amount; nullopt when empty or not a number.
std::optional<Money> storedAmount(const QVariant& v);
// A condition, a bound or a decided value as a number ("035" is 35); nullopt when it is none.
std::optional<double> numberOf(const QString& text);

template <class Row>
struct Version {
    QDate date;
    std::vector<Row> rows;  // in stored order
};

template <class Row>
using ByItem = QHash<QString, Version<Row>>;  // item Code -> its version in force

// A table priced by a key (age, years of service; grade, pay step and letter): the amount of
// the first stored row of each key; nullopt when that row's amount is empty.
struct KeyedVersion {
    QDate date;
    QHash<QString, std::optional<Money>> amounts;
};
// The key of a keyed table's row or of a person's values: a part that is a whole number counts
// as that number ("036", " 36" and "36" are one key).
QString keyOf(const QStringList& parts);

struct CategoryRow {
    QString code, name;  // Code, 支給区分
    std::optional<Money> amount;
};

// The 18 condition columns of a matrix, in their stored order.
const QStringList& matrixColumns();
constexpr int kAgeCondition = 1, kServiceCondition = 2;  // compared as numbers

struct Condition {
    int column;      // index into matrixColumns()
    QString text;    // the cell as stored
    double number;   // the age and service conditions
};

// A matrix row: its non-empty cells. A row without an amount, or whose age or service cell is
// no number, cannot be priced.
struct MatrixRow {
    std::vector<Condition> conditions;
    std::optional<Money> amount;
    bool usable = true;
};

// A rule of C手当家族: empty codes and bounds set no condition; the lower bound is 0 then.
struct FamilyRule {
    QString group, dependant, together, disability;
    double lower = 0;
    std::optional<double> upper;
    std::optional<Money> amount;
    bool usable = true;  // an amount, and bounds that are numbers
};

// A rule of C手当資格: an empty necessity sets no condition.
struct QualificationRule {
    QString qualification, necessity;
    std::optional<Money> amount;
};

struct Setting {
    QString name;  // 基本給名称 / 手当名称
    ::wage::design::TableKind kind = ::wage::design::TableKind::Unknown;  // of 表種区分
};

// The tables one side (basic pay or allowances) has of its own.
struct SideTables {
    QHash<QString, Setting> settings;
    ByItem<std::optional<Money>> flat;
    ByItem<CategoryRow> category;
    ByItem<MatrixRow> matrix;
};

struct Tables {
    QDate date;
    bool familyBirthDates = true;    // 入力可・不可テーブル.生年月日
    bool qualificationDates = true;  // 入力可・不可テーブル.取得年月日
    SideTables basic, allowance;
    QHash<QString, KeyedVersion> age, service;
    std::array<QHash<QString, KeyedVersion>, 3> grade;  // C2014Toukyuu1, 2, 3
    ByItem<FamilyRule> family;
    ByItem<QualificationRule> qualification;
};

// Reads every table at the date. The input switches as the personnel records read them: on
// when 入力可・不可テーブル has no row. Throws Failure.
Tables read(const QSqlDatabase& db, const QDate& date);

}  // namespace wage::person::design
