#pragma once
// The rows the chart tests read: employee categories, snapshot rows, previous wages and
// statistics, written with the few values each test is about.
#include "fixtures/rows.h"
#include "wage/analysis/statistics.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace chartfixture {

// A snapshot employee (IdoChuusyutsuMax2) of a category, with the organisation codes and grade.
struct SnapshotEmployee {
    QString code;
    QString category = QStringLiteral("01");
    int age = 30;
    QVariant grade = QStringLiteral("3");
    QVariant division = QStringLiteral("01");
    QVariant position = QStringLiteral("01");
};
inline void addSnapshotEmployee(const QSqlDatabase& db, const SnapshotEmployee& e) {
    fixtures::insert(db, QStringLiteral("IdoChuusyutsuMax2"),
                     {{"社員Code", e.code}, {"社員区分", e.category}, {"年齢", e.age}, {"等級", e.grade},
                      {"所属大", e.division}, {"役職", e.position}});
}

// Previous wages (C従前賃金): the scheduled monthly wage, the other kinds derived from it so that
// a test can tell them apart (basic pay 80 %, with overtime + 30,000, yearly 12 and 14 times).
inline void addPreviousWage(const QSqlDatabase& db, const QString& code, const QVariant& scheduled) {
    const qint64 s = scheduled.toLongLong();
    const bool none = scheduled.isNull();
    fixtures::insert(db, QStringLiteral("C従前賃金"),
                     {{"社員Code", code},
                      {"所定内賃金", scheduled},
                      {"基本計", none ? QVariant() : QVariant(s * 8 / 10)},
                      {"合計", none ? QVariant() : QVariant(s + 30000)},
                      {"残業無年収", none ? QVariant() : QVariant(s * 12)},
                      {"年収", none ? QVariant() : QVariant(s * 14)}});
}

// An employee of the snapshot with previous wages in one call.
inline void addChartedEmployee(const QSqlDatabase& db, const SnapshotEmployee& e, const QVariant& scheduled) {
    addSnapshotEmployee(db, e);
    addPreviousWage(db, e.code, scheduled);
}

inline void addCategory(const QSqlDatabase& db, const QString& code, const QString& name,
                        const QString& from = QStringLiteral("2000-01-01")) {
    fixtures::insert(db, QStringLiteral("社員区分マスタ"), {{"Code", code}, {"社員区分", name}, {"設定年月日", from}});
}

inline void addStatistic(const QSqlDatabase& db, const QString& code, const QString& title,
                         const QVector<wage::analysis::StatisticRow>& rows) {
    wage::analysis::storeStatisticTitle(db, {code, title});
    wage::analysis::replaceStatisticRows(db, code, rows);
}

}  // namespace chartfixture
