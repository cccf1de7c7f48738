/*
 * Reads the design of a grade-based pay table (header, grade rows, evaluation stages) and carries
 * it forward to a new date. tablesOf chooses the tables by type, and the readers fill the
 * type-specific fields only for the type that has them. The readers look at exactly the given date
 * and do not fall back to an earlier version, so carryDesignForward has to run first when the date
 * has no design of its own. The date checks at the end look at the pay table rather than at the
 * design.
 */
#include "wage/design/gradeDesign.h"

#include "company/schema.h"
#include "platform/db.h"
#include "wage/design/designVersions.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace wage::design {
namespace {

// Null becomes an empty text and outer blanks are dropped, so later comparisons with exact codes
// such as "0" or "1" are not upset by padding.
QString text(const QSqlQuery& q, const char* column) {
    const QVariant v = q.value(QString::fromUtf8(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// Null or non-numeric content gives 0, and a fraction is rounded: 2.5 becomes 3. Use
// optionalNumber where an empty column must stay distinct from 0.
int number(const QSqlQuery& q, const char* column) { return qRound(q.value(QString::fromUtf8(column)).toDouble()); }

// A number column that may be empty: nullopt for null, a blank text or no number.
std::optional<double> optionalNumber(const QSqlQuery& q, const char* column) {
    bool ok = false;
    const double d = text(q, column).toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

const QString kVersionCondition = QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ?");
// Grades are compared as numbers, so 10 follows 9; rows of the same grade keep their ID order.
const QString kGradeOrder = QStringLiteral(" ORDER BY CAST(等級 AS INTEGER), ID");

}  // namespace

// The tables are static, so the returned reference stays valid for the whole run.
const GradeTables& tablesOf(GradeTableType type) {
    static const GradeTables t1{"C基本給等級別1設計テーブル1", "C基本給等級別1設計テーブル2", "C基本給等級別1",
                                "C2014Toukyuu1", "C2014Toukyuu1_table2", {}};
    static const GradeTables t2{"C基本給等級別2設計テーブル1", "C基本給等級別2設計テーブル2", "C基本給等級別2",
                                "C2014Toukyuu2", "C2014Toukyuu2_table2", "C基本給等級別2評価テーブル"};
    static const GradeTables t3{"C基本給等級別3設計テーブル1", "C基本給等級別3設計テーブル2", "C基本給等級別3",
                                "C2014Toukyuu3", "C2014Toukyuu3_table2", "C基本給等級別3評価テーブル"};
    switch (type) {
    case GradeTableType::PayStepsNoEvaluation: return t1;
    case GradeTableType::PayStepsCumulativeEvaluation: return t2;
    // EvaluationPitch takes this path to the third set, and so would a type added to the enum
    // without a case of its own.
    default: break;
    }
    return t3;
}

TableKind tableKindOf(GradeTableType type) {
    switch (type) {
    case GradeTableType::PayStepsNoEvaluation: return TableKind::GradeNoEvaluation;
    case GradeTableType::PayStepsCumulativeEvaluation: return TableKind::GradeCumulativeEvaluation;
    default: break;
    }
    return TableKind::GradeEvaluationPitch;
}

// The inverse of tableKindOf for the three grade types; other kinds give nullopt, which lets a
// caller tell grade tables from the rest.
std::optional<GradeTableType> gradeTypeOf(TableKind kind) {
    switch (kind) {
    case TableKind::GradeNoEvaluation: return GradeTableType::PayStepsNoEvaluation;
    case TableKind::GradeCumulativeEvaluation: return GradeTableType::PayStepsCumulativeEvaluation;
    case TableKind::GradeEvaluationPitch: return GradeTableType::EvaluationPitch;
    default: break;
    }
    return std::nullopt;
}

// Only the exact texts "0" and "1" count. An empty text or "01" gives nullopt, so the caller must
// handle a header without a usable first step.
std::optional<int> GradeHeader::firstStep() const {
    if (firstStepText == QLatin1String("0")) return 0;
    if (firstStepText == QLatin1String("1")) return 1;
    return std::nullopt;
}

std::optional<GradeHeader> readHeader(const QSqlDatabase& db, GradeTableType type, const QString& item,
                                      const QDate& date) {
    // Should the date hold several header rows, the one with the lowest ID counts.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT * FROM ") + sql::ident(tablesOf(type).header) + kVersionCondition +
                                QStringLiteral(" ORDER BY ID LIMIT 1"),
                            {item, sql::dateValue(date)});
    if (!q.next()) return std::nullopt;
    GradeHeader h;
    h.firstStepText = text(q, "初号号俸");
    // The two rates stay optional, so the rule can tell an empty rate from a rate of 0, while the
    // pitch code and the step count read as 0 when empty.
    h.rule = AddedStepRule::fromCode(number(q, "追加ピッチ区分"), optionalNumber(q, "追加ピッチ率"), number(q, "逓減号数"),
                                     optionalNumber(q, "逓減率"));
    // The column 評価段階 holds a different code for each type: the stage set here, the evaluation
    // scale below. Fields of the other type keep their defaults.
    if (type == GradeTableType::PayStepsCumulativeEvaluation) {
        h.standardStepsPerYear = number(q, "設計上標準昇号");
        h.stageSet = text(q, "評価段階");
    }
    if (type == GradeTableType::EvaluationPitch) {
        h.scale = text(q, "評価段階");  // position 14: the EvaluationScale code
        h.standardLetter = text(q, "標準評語");
    }
    return h;
}

// Steps and years are kept as text, so an empty or non-numeric entry reaches the caller as it is;
// only the amounts are converted.
QVector<GradeRow> readGradeRows(const QSqlDatabase& db, GradeTableType type, const QString& item, const QDate& date) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident(tablesOf(type).grades) + kVersionCondition + kGradeOrder,
                            {item, sql::dateValue(date)});
    QVector<GradeRow> rows;
    while (q.next()) {
        GradeRow r;
        r.id = q.value(QStringLiteral("ID")).toLongLong();
        r.grade = text(q, "等級");
        r.yearsInGrade = text(q, "在級年数");
        r.raise = Money::fromVariant(q.value(QStringLiteral("級内昇給額")));
        r.firstAmount = Money::fromVariant(q.value(QStringLiteral("初号金額")));
        r.lower = text(q, "号俸下限");
        r.upper = text(q, "号俸上限");
        r.added = text(q, "号俸追加");
        if (type == GradeTableType::EvaluationPitch) {
            const QVariant p = q.value(QStringLiteral("評価段階間ピッチ"));
            // Remembers whether the column held anything, because the converted amount alone need
            // not show the difference between an empty pitch and one of 0.
            r.letterPitchStored = !p.isNull() && !p.toString().isEmpty();
            r.letterPitch = Money::fromVariant(p);
        }
        rows << r;
    }
    return rows;
}

// The order by ID gives the stages their sequence. Names are passed on untrimmed, unlike the texts
// of the other readers.
QVector<Stage> readStages(const QSqlDatabase& db, const QString& item, const QDate& date) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ID, 評価段階名, 昇給号数 FROM C基本給等級別2評価テーブル") + kVersionCondition +
                                    QStringLiteral(" ORDER BY ID"),
                            {item, sql::dateValue(date)});
    QVector<Stage> out;
    while (q.next())
        out << Stage{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).isNull() ? QString() : q.value(2).toString()};
    return out;
}

QVector<std::pair<QString, QString>> stageSets(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, 標語タイプ FROM C基本給等級別2評語タイプ ORDER BY CAST(Code AS INTEGER)"));
    QVector<std::pair<QString, QString>> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// Gives the number of stages of a stage set, with 0 for a code that is none: "3" gives 7, while
// "13" and an empty text give 0.
int stageCount(const QString& stageSetCode) {
    static const int counts[] = {9, 8, 7, 6, 5, 4, 7, 6, 5, 4, 3, 2};
    bool ok = false;
    const int code = stageSetCode.toInt(&ok);
    // The comparison with the number written back refuses other spellings of a valid code, such as
    // "03" or "+3".
    if (!ok || stageSetCode != QString::number(code) || code < 1 || code > 12) return 0;
    return counts[code - 1];
}

// With first step 1, 4 years in grade and 5 standard steps per year, cumulative evaluation gives 1
// + 4 × 5 = 21; the other types count one step per year and give 5. Years that are empty or no
// whole number give nullopt.
std::optional<int> standardPromotionStep(GradeTableType type, int firstStep, const QString& yearsInGrade,
                                         int standardStepsPerYear) {
    bool ok = false;
    const int years = yearsInGrade.toInt(&ok);
    if (!ok) return std::nullopt;
    return firstStep + (type == GradeTableType::PayStepsCumulativeEvaluation ? years * standardStepsPerYear : years);
}

// Each table is judged by itself: one that already has rows at the date is left alone and counts
// 0, while the others are still filled. The single commit makes the copies take effect together.
CarriedForward carryDesignForward(const QSqlDatabase& db, GradeTableType type, const QString& item,
                                  const QDate& date) {
    const GradeTables& t = tablesOf(type);
    sql::Transaction tx(db);
    CarriedForward out;
    out.header = carryVersionForward(db, t.header, item, date);
    // Copied in the order readGradeRows uses, so the new rows are inserted grade by grade even if
    // the earlier ones were stored in another order.
    out.grades = carryVersionForward(db, t.grades, item, date, {QStringLiteral("CAST(等級 AS INTEGER), ID")});
    // A type without this table has an empty name, which must not reach carryVersionForward, as it
    // would be put into the SQL.
    if (!t.extra.isEmpty()) out.extra = carryVersionForward(db, t.extra, item, date);
    tx.commit();
    return out;
}

// A design carried forward does not make this or hasPayTableAt true, since carryDesignForward
// leaves the pay table alone.
bool hasPayTableOnOrBefore(const QSqlDatabase& db, GradeTableType type, const QString& item, const QDate& date) {
    return hasVersionOnOrBefore(db, tablesOf(type).payTable, item, date);
}

bool hasPayTableAt(const QSqlDatabase& db, GradeTableType type, const QString& item, const QDate& date) {
    return hasVersionAt(db, tablesOf(type).payTable, item, date);
}

}  // namespace wage::design
