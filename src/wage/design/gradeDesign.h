#pragma once
// The stored records of a grade by pay-step design, for one basic-pay item and one version
// date: the header, one row per grade and, for the cumulative-evaluation type, the evaluation
// stages; the evaluation-reset type has its letter rows. Read by column name; each table
// keeps its own versions, and the version in force at a date is, table by table, the rows of
// the latest 基準日 on or before it.
#include "platform/money.h"
#include "wage/design/stepGeneration.h"
#include "wage/design/tableKinds.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <optional>

namespace wage::design {

// The tables of one GradeTableType.
struct GradeTables {
    QString header;      // C基本給等級別N設計テーブル1
    QString grades;      // C基本給等級別N設計テーブル2
    QString steps;       // C基本給等級別N: unrounded step amounts
    QString payTable;    // C2014ToukyuuN: the rounded pay table in force
    QString payGrades;   // C2014ToukyuuN_table2: the grade rows in force
    QString extra;       // type 2: the stages C基本給等級別2評価テーブル; type 3: the letters
                         // C基本給等級別3評価テーブル; type 1: none
};
const GradeTables& tablesOf(GradeTableType type);
// The table kind of the basic-pay items of a type, and the type of a grade table kind (nullopt
// for the other kinds).
TableKind tableKindOf(GradeTableType type);
std::optional<GradeTableType> gradeTypeOf(TableKind kind);

struct GradeHeader {
    QString firstStepText;        // 初号号俸 as stored ("0" or "1")
    AddedStepRule rule;           // 追加ピッチ区分 with 追加ピッチ率, 逓減号数, 逓減率
    int standardStepsPerYear = 0; // type 2: 設計上標準昇号
    QString stageSet;             // type 2: 評価段階, the Code of the stage set
    QString scale;                // type 3: the EvaluationScale code "1" to "6" (position 14)
    QString standardLetter;       // type 3: 標準評語

    // The first step, 0 or 1; nullopt for anything else.
    std::optional<int> firstStep() const;
};

struct GradeRow {
    qint64 id = 0;
    QString grade;         // 等級
    QString yearsInGrade;  // 在級年数
    Money raise;           // 級内昇給額
    Money firstAmount;     // 初号金額
    QString lower;         // 号俸下限 (empty: not set yet)
    QString upper;         // 号俸上限
    QString added;         // 号俸追加
    Money letterPitch;     // type 3: 評価段階間ピッチ
    bool letterPitchStored = false;  // type 3: whether 評価段階間ピッチ holds a value
};

struct Stage {
    qint64 id = 0;
    QString name;       // 評価段階名
    QString increment;  // 昇給号数 as text (empty when none is stored)
};

// The header of the item at the date exactly; nullopt when there is none.
std::optional<GradeHeader> readHeader(const QSqlDatabase& db, GradeTableType type, const QString& item,
                                      const QDate& date);
// The grade rows of the item at the date, in numeric order of 等級.
QVector<GradeRow> readGradeRows(const QSqlDatabase& db, GradeTableType type, const QString& item, const QDate& date);
// The evaluation stages of a type-2 item at the date, in stored order.
QVector<Stage> readStages(const QSqlDatabase& db, const QString& item, const QDate& date);
// The stage sets offered (C基本給等級別2評語タイプ): Code and name, in numeric order of Code.
QVector<std::pair<QString, QString>> stageSets(const QSqlDatabase& db);
// The number of stages of a stage-set code "1" to "12"; 0 for any other code.
int stageCount(const QString& stageSetCode);

// The standard promotion step of a grade: first step + years in the grade, times the
// standard steps a year for type 2. nullopt when 在級年数 is no whole number.
std::optional<int> standardPromotionStep(GradeTableType type, int firstStep, const QString& yearsInGrade,
                                         int standardStepsPerYear);

// What the copy forward added, table by table (0: a version was there, or none before it).
struct CarriedForward {
    int header = 0;
    int grades = 0;
    int extra = 0;
};
// Gives the item a version at the date of every design table that has none there, copied
// from that table's latest earlier version; a table with no earlier version is left alone.
// All in one transaction.
CarriedForward carryDesignForward(const QSqlDatabase& db, GradeTableType type, const QString& item,
                                  const QDate& date);

// Whether the pay table in force of the type has rows of the item on or before the date, or
// exactly at it.
bool hasPayTableOnOrBefore(const QSqlDatabase& db, GradeTableType type, const QString& item, const QDate& date);
bool hasPayTableAt(const QSqlDatabase& db, GradeTableType type, const QString& item, const QDate& date);

}  // namespace wage::design
