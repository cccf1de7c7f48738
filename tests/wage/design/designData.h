#pragma once
// Rows of grade-table, age and service designs for the design tests, written into a
// fixtures::TempCompany, and a dump of a table's rows to compare before and after.
#include "platform/db.h"
#include "platform/money.h"
#include "wage/design/gradeDesign.h"
#include "wage/intake/wageState.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace designdata {

using wage::GradeTableType;

inline void addItem(const QSqlDatabase& db, const QString& code, const QString& name, const QString& kind,
                    bool inUse = true) {
    sql::exec(db, "INSERT INTO C基本給設定テーブル (Code, 基本給名称, 表種区分, 表利用の有無) VALUES (?, ?, ?, ?)",
              {code, name, kind, inUse ? 1 : 0});
}

inline void addSettings(const QSqlDatabase& db, const QString& date, const QString& unit, const QString& rule) {
    if (!unit.isNull()) sql::exec(db, "INSERT INTO C2014Tani (単位, 基準日) VALUES (?, ?)", {unit, date});
    if (!rule.isNull()) sql::exec(db, "INSERT INTO C2014Kagen (下限, 基準日) VALUES (?, ?)", {rule, date});
}

struct Header {
    QString item = QStringLiteral("02");
    QString date = QStringLiteral("2019-04-01");
    QString firstStep = QStringLiteral("1");
    int rule = 1;  // AddedStepRule: 1 FullPitch, 2 PercentOfPitch, other DecreasingPercent
    QVariant rate = 0;  // null: the box left empty
    int interval = 0;
    QVariant decrement = 0;
    int standardSteps = 0;  // type 2
    QString stageSet = {};        // type 2
    QString scale = {};           // type 3
    QString standardLetter = {};  // type 3
};

inline void addHeader(const QSqlDatabase& db, GradeTableType type, const Header& h) {
    const wage::design::GradeTables& t = wage::design::tablesOf(type);
    QStringList cols{"基本給名称", "基準日", "最低等級", "最高等級", "初号号俸", "追加ピッチ区分", "追加ピッチ率", "逓減号数", "逓減率"};
    QVariantList v{h.item, h.date, 1, 20, h.firstStep, h.rule, h.rate, h.interval, h.decrement};
    if (type == GradeTableType::PayStepsCumulativeEvaluation) {
        cols << "評価段階" << "設計上標準昇号";
        v << h.stageSet << h.standardSteps;
    }
    if (type == GradeTableType::EvaluationPitch) {
        cols << "評価段階" << "標準評語";
        v << h.scale << h.standardLetter;
    }
    sql::insertRow(db, t.header, cols, v);
}

struct Grade {
    QString item = QStringLiteral("02");
    QString date = QStringLiteral("2019-04-01");
    QString grade = QStringLiteral("1");
    QString years = QStringLiteral("4");
    qint64 promotion = 0;
    qint64 raise = 2000;
    QVariant first = 200000;  // 初号金額 (a number; a real for a fraction)
    QVariant lower = {};      // 号俸下限 (null: not set)
    QVariant upper = {};
    QVariant added = {};
    QVariant letterPitch = {};  // type 3
};

// Adds a grade row; returns its ID.
inline qint64 addGrade(const QSqlDatabase& db, GradeTableType type, const Grade& g) {
    const wage::design::GradeTables& t = wage::design::tablesOf(type);
    QStringList cols{"基本給名称", "基準日", "等級", "在級年数", "昇格昇給額", "級内昇給額", "初号金額", "号俸下限", "号俸上限", "号俸追加"};
    QVariantList v{g.item, g.date, g.grade, g.years, g.promotion, g.raise, g.first, g.lower, g.upper, g.added};
    if (type == GradeTableType::EvaluationPitch) {
        cols << "評価段階間ピッチ";
        v << g.letterPitch;
    }
    return sql::insertRow(db, t.grades, cols, v).toLongLong();
}

inline qint64 addStage(const QSqlDatabase& db, const QString& item, const QString& date, const QString& name,
                       const QVariant& increment) {
    return sql::exec(db, "INSERT INTO C基本給等級別2評価テーブル (基本給名称, 基準日, 評価段階名, 昇給号数) VALUES (?, ?, ?, ?)",
                     {item, date, name, increment})
        .lastInsertId()
        .toLongLong();
}

inline void addLetters(const QSqlDatabase& db, const QString& item, const QString& date, const QStringList& letters) {
    for (const QString& l : letters)
        sql::exec(db, "INSERT INTO C基本給等級別3評価テーブル (基本給名称, 基準日, 評価) VALUES (?, ?, ?)", {item, date, l});
}

// A row of a pay table in force, so that an item counts as designed at a date.
inline void addPayRow(const QSqlDatabase& db, GradeTableType type, const QString& item, const QString& date) {
    sql::exec(db, "INSERT INTO " + sql::ident(wage::design::tablesOf(type).payTable) +
                      " (基本給名称, 基準日, 等級, 号俸, 金額) VALUES (?, ?, '1', '1', 100000)",
              {item, date});
}

// Every row of a table but the counter, "|"-joined, in ID order (or the order given).
inline QStringList dump(const QSqlDatabase& db, const QString& table, const QString& where = {},
                        const QString& order = QStringLiteral("ID")) {
    QSqlQuery q = sql::exec(db, "SELECT * FROM " + sql::ident(table) + (where.isEmpty() ? QString() : " WHERE " + where) +
                                    " ORDER BY " + order);
    QStringList out;
    while (q.next()) {
        QStringList cells;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (r.fieldName(i) != QLatin1String("ID")) cells << (q.value(i).isNull() ? "null" : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

// The rows of the item at the date: column values joined by "|".
inline QStringList rowsOf(const QSqlDatabase& db, const QString& table, const QString& columns,
                          const QString& item = QStringLiteral("02"), const QString& date = QStringLiteral("2019-04-01"),
                          const QString& order = QStringLiteral("ID")) {
    QSqlQuery q = sql::exec(db, "SELECT " + columns + " FROM " + sql::ident(table) +
                                    " WHERE 基本給名称 = ? AND 基準日 = ? ORDER BY " + order,
                            {item, date});
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) cells << (q.value(i).isNull() ? "null" : q.value(i).toString());
        out << cells.join('|');
    }
    return out;
}

}  // namespace designdata
