#pragma once
// Employees of the snapshot with their previous wages, for the distribution and allowance-ratio
// tables: one row of IdoChuusyutsuMax2 and one of C従前賃金 per person, named fields.
#include "fixtures/rows.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tabledata {

struct Person {
    QString code;
    QVariant category = QStringLiteral("1");  // 社員区分
    QVariant age = 30;                        // 年齢
    QVariant service = 5;                     // 勤続年数
    QVariant division = {}, position = {}, jobType = {}, course = {};
    // The previous wages; null leaves the person without a previous-wage row.
    QVariant basicPay = 200000;   // 基本計
    QVariant allowances = 50000;  // 手当計
    QVariant annualIncome = 3000000;  // 年収
    bool hasPreviousWages = true;
};

inline void addPerson(const QSqlDatabase& db, const Person& p) {
    fixtures::insert(db, QStringLiteral("IdoChuusyutsuMax2"),
                     {{QStringLiteral("社員Code"), p.code},
                      {QStringLiteral("社員区分"), p.category},
                      {QStringLiteral("年齢"), p.age},
                      {QStringLiteral("勤続年数"), p.service},
                      {QStringLiteral("所属大"), p.division},
                      {QStringLiteral("役職"), p.position},
                      {QStringLiteral("職種"), p.jobType},
                      {QStringLiteral("コース"), p.course}});
    if (!p.hasPreviousWages) return;
    const bool bothKnown = !p.basicPay.isNull() && !p.allowances.isNull();
    fixtures::insert(db, QStringLiteral("C従前賃金"),
                     {{QStringLiteral("社員Code"), p.code},
                      {QStringLiteral("基本計"), p.basicPay},
                      {QStringLiteral("手当計"), p.allowances},
                      {QStringLiteral("所定内賃金"),
                       bothKnown ? QVariant(p.basicPay.toLongLong() + p.allowances.toLongLong()) : p.basicPay},
                      {QStringLiteral("年収"), p.annualIncome}});
}

// A row of a master: Code, name and, for the dated masters, 設定年月日.
inline void addMaster(const QSqlDatabase& db, const QString& word, const QString& code, const QString& name,
                      const QVariant& since = {}) {
    QVariantMap row{{QStringLiteral("Code"), code}, {word, name}};
    if (!since.isNull()) row.insert(QStringLiteral("設定年月日"), since);
    fixtures::insert(db, word + QStringLiteral("マスタ"), row);
}

}  // namespace tabledata
