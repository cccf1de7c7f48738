#pragma once
// The data of the wage charts, read in memory from the employee snapshot (IdoChuusyutsuMax2),
// the previous wages (C従前賃金), the employee records and the statistics wages: one series of
// (age, amount) points per statistic, per employee category or per item of a classification,
// and the footer the charts print under them.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

namespace wage::analysis::charts {

// The wage that a chart shows, one column of C従前賃金.
enum class WageKind { BasicPay, ScheduledPay, PayWithOvertime, AnnualWithoutOvertime, AnnualPay };
inline constexpr std::array<WageKind, 5> kWageKinds{WageKind::BasicPay, WageKind::ScheduledPay, WageKind::PayWithOvertime,
                                                    WageKind::AnnualWithoutOvertime, WageKind::AnnualPay};
// The caption of its option and of the footer ("残業込賃金").
QString wageKindCaption(WageKind kind);
// Its column of C従前賃金 ("合計").
QString wageKindColumn(WageKind kind);

// What the employees of a chart are grouped by: a column of the employee record (sex, final
// education, hiring category), of the snapshot's transfer row (division, position, job type,
// course) or the grade.
enum class Classification { Sex, FinalEducation, HiringCategory, Division, Position, JobType, Course, Grade };
inline constexpr std::array<Classification, 8> kClassifications{
    Classification::Sex,      Classification::FinalEducation, Classification::HiringCategory, Classification::Division,
    Classification::Position, Classification::JobType,        Classification::Course,         Classification::Grade};
// The word the chooser lists, which is also the column that holds it ("所属大").
QString classificationWord(Classification c);
std::optional<Classification> classificationOfWord(const QString& word);

// One item of a classification, offered as a tick box.
struct ClassificationItem {
    QString code;  // the master's Code, or the grade ("3")
    QString name;  // the master's name, or the grade: the series' name
    QString caption;  // of its box: "Code name", or the grade alone
    bool operator==(const ClassificationItem&) const = default;
};

inline constexpr int kItemSlots = 20;

// The items a classification offers. The masters' rows in numeric code order (of the dated
// masters each code with a row in force on the reference date, once, under its name at that
// date: company::namesInForce); the grades from the lowest to the highest
// grade 1 to 20 of the whole snapshot, grade g in slot g - 1.
struct ItemOffer {
    enum class Outcome {
        Items,    // the items (possibly none, for an empty plain master)
        NoData,   // a dated master with no row in force, or no grade 1 to 20 in the snapshot
        TooMany,  // more items than the twenty slots
    };
    Outcome outcome = Outcome::Items;
    QVector<ClassificationItem> items;
    int firstSlot = 0;  // the slot of items[0]
};
// Throws Failure.
ItemOffer classificationItems(const QSqlDatabase& db, Classification c, const QDate& referenceDate);

struct AgeAmount {
    int age = 0;
    double amount = 0;  // yen
    bool operator==(const AgeAmount&) const = default;
};

struct WageSeries {
    QString name;
    QVector<AgeAmount> points;
    // Employees of the series without an amount of the chosen wage (or without an age): no point.
    int withoutAmount = 0;
};

// The statistic's amounts by age, in ascending age, as the series "統計賃金". Throws Failure.
WageSeries statisticSeries(const QSqlDatabase& db, const QString& statisticCode);

// The employees of the snapshot of one category who have previous wages, as the series
// "自社賃金", in employee code order. Throws Failure.
WageSeries categoryWageSeries(const QSqlDatabase& db, const QString& categoryCode, WageKind kind);

// The employees of one category by item of a classification: one series per item given, in the
// order given, each employee in the series of the item that holds the employee's code (the first
// one, should two items share a code). For the record's classifications only employees in
// service on the reference date. Throws Failure.
struct ItemWageQuery {
    QString categoryCode;
    Classification classification = Classification::Sex;
    WageKind wageKind = WageKind::ScheduledPay;
    QDate referenceDate;
    QVector<ClassificationItem> items;
};
QVector<WageSeries> itemWageSeries(const QSqlDatabase& db, const ItemWageQuery& query);

// The footer of a chart: "対象者数 : n 人 / 年齢算出年月日 : 2019年4月1日", a line break, and the
// choices joined by " / ".
QString chartFooter(int persons, const QDate& ageDate, const QStringList& choices);

}  // namespace wage::analysis::charts
