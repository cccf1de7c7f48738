/*
 * Takes the step limits typed for each grade, stores them in the design and rebuilds the pay table
 * from them. plan() reads the stored design, matches it to the entries, checks them and generates
 * every step amount in memory. updateGradeTable() then tests the ceiling, and only afterwards
 * opens the transaction that writes design rows, step amounts and grade rows. That order matters,
 * because the grade rows in force are copied from the design rows that were updated just before.
 * Unrounded amounts and design step numbers are the working values throughout; rounding and
 * renumbering are applied on the way into the pay table.
 */
#include "wage/design/gradeTableUpdate.h"

#include "company/schema.h"
#include "platform/db.h"
#include "wage/design/designSettings.h"
#include "wage/design/gradeChecks.h"

#include <QHash>
#include <map>
#include <tuple>

namespace wage::design {
namespace {

// The placeholders are bound in the order item, date. The leading blank lets the text follow a
// table name directly.
const QString kVersion = QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ?");

QString versionText(const QString& table, const QString& item, const QDate& date) {
    return table + QStringLiteral(" 基本給名称 ") + item + QStringLiteral(" 基準日 ") + sql::dateValue(date).toString();
}

// A step amount looked up for the promotion raises: grade, step, letter.
using StepKey = std::tuple<QString, int, QString>;

// The result of all reading and checking, before any write. inputs, entries and standardSteps run
// in parallel: index i is the same grade row in each, and the promotion raises rely on that
// pairing.
struct Plan {
    int firstStep = 0;
    QVector<GradeInput> inputs;       // per grade row, in grade order, limits as entered
    QVector<GradeEntry> entries;      // per grade row, normalised texts
    QVector<int> standardSteps;       // per grade row: the standard promotion step
    QVector<StageEntry> stages;       // type 2
    std::vector<StepAmount> amounts;  // the unrounded step amounts, in writing order
    QString standardLetter;           // type 3: the letter of the promotion raises
};

// For typed values the user can correct; stored data that does not fit raises a Failure instead.
// The callers dereference the parsed values right after the checks, which is valid only because
// this never returns.
[[noreturn]] void refuseEntry(const QString& message) {
    throw Refusal(message, kInputErrorTitle, ui::Icon::Critical);
}

// Reads and checks only. Throws at the first problem, so when it returns, every grade row has
// exactly one accepted entry and the amounts of all grades have been generated.
Plan plan(const QSqlDatabase& db, const GradeUpdate& u) {
    const GradeTables& t = tablesOf(u.type);
    const auto header = readHeader(db, u.type, u.item, u.date);
    if (!header) throw Failure(QStringLiteral("設計データがありません。"), versionText(t.header, u.item, u.date));
    const auto firstStep = header->firstStep();
    if (!firstStep)
        throw Failure(QStringLiteral("初号号俸が正しくありません。"),
                      versionText(t.header, u.item, u.date) + QStringLiteral(" 初号号俸 ") + header->firstStepText);
    const QVector<GradeRow> rows = readGradeRows(db, u.type, u.item, u.date);
    // The pointers refer into u.grades, which the caller keeps alive for the whole call.
    QHash<qint64, const GradeEntry*> byId;
    for (const GradeEntry& e : u.grades) byId.insert(e.rowId, &e);
    // Comparing both counts also catches an ID entered twice: two entries with the same ID leave
    // one key in byId, which differs from the two stored rows. Together with the lookup per row
    // below, this makes the match one to one.
    if (byId.size() != rows.size() || u.grades.size() != rows.size())
        throw Failure(QStringLiteral("画面の等級が設計データと一致しません。"), versionText(t.grades, u.item, u.date));

    Plan p;
    p.firstStep = *firstStep;
    p.standardLetter = header->standardLetter;
    const bool letters = u.type == GradeTableType::EvaluationPitch;
    // Rows arrive lowest grade first, and the vectors of the plan keep that order; the raises are
    // later computed from one grade to the next.
    for (const GradeRow& row : rows) {
        const GradeEntry* entry = byId.value(row.id);
        // Equal counts do not prove equal IDs: stored rows 1 and 2 against entries 1 and 3 pass
        // the count test and stop here.
        if (!entry)
            throw Failure(QStringLiteral("画面の等級が設計データと一致しません。"),
                          versionText(t.grades, u.item, u.date) + QStringLiteral(" ID ") + QString::number(row.id));
        // Needed before the upper limit is checked, and kept for the raises. For example, first
        // step 1 and 5 years in a grade without evaluation give step 6.
        const auto standard =
            standardPromotionStep(u.type, p.firstStep, row.yearsInGrade, header->standardStepsPerYear);
        if (!standard)
            throw Failure(QStringLiteral("在級年数が正しくありません。"),
                          versionText(t.grades, u.item, u.date) + QStringLiteral(" 等級 ") + row.grade +
                              QStringLiteral(" 在級年数 ") + row.yearsInGrade);
        // Every row is checked again here: a box left through help or close went unchecked.
        if (auto m = checkLowerStep(entry->lower, p.firstStep)) refuseEntry(*m);
        if (auto m = checkUpperStep(entry->upper, *standard)) refuseEntry(*m);
        if (auto m = checkAddedSteps(entry->added, entry->upper)) refuseEntry(*m);
        if (letters)
            if (auto m = checkLetterPitch(entry->letterPitch)) refuseEntry(*m);

        GradeInput in;
        in.grade = row.grade;
        in.firstStep = p.firstStep;
        // These dereferences count on the checks above having refused any text that is no whole
        // number, so the checks must stay ahead of them.
        in.lowerLimit = *wholeNumber(entry->lower);
        in.upperLimit = *wholeNumber(entry->upper);
        in.addedSteps = *wholeNumber(entry->added);
        in.firstAmount = row.firstAmount;
        in.pitch = stepPitch(u.type, row.raise, header->standardStepsPerYear);
        in.belowBase = belowFirstBase(u.type, row.firstAmount);
        if (letters) in.letterPitch = *letterPitchValue(normalizedPitch(entry->letterPitch));
        p.inputs << in;
        p.standardSteps << *standard;
        // Rebuilt from the parsed numbers, so the design receives their plain decimal form and not
        // the text as it was typed.
        p.entries << GradeEntry{row.id, QString::number(in.lowerLimit), QString::number(in.upperLimit),
                                QString::number(in.addedSteps), letters ? normalizedPitch(entry->letterPitch) : QString()};
    }
    if (u.type == GradeTableType::PayStepsCumulativeEvaluation) {
        QHash<qint64, QString> stored;
        for (const Stage& s : readStages(db, u.item, u.date)) stored.insert(s.id, s.name);
        // Each entry must name a stage stored for this version. The counts are not compared as
        // they are for grades: a stored stage without an entry simply keeps its increment.
        for (const StageEntry& s : u.stages) {
            if (!stored.contains(s.stageId))
                throw Failure(QStringLiteral("画面の評価段階が設計データと一致しません。"),
                              versionText(tablesOf(u.type).extra, u.item, u.date));
            if (auto m = checkStageIncrement(s.increment)) refuseEntry(*m);
            p.stages << StageEntry{s.stageId, QString::number(*wholeNumber(s.increment))};
        }
    }
    // Stays null for the types without letters.
    const std::vector<ScaleLetter>* scale = letters ? &scaleLetters(header->scale) : nullptr;
    // Each call appends to the same vector, so the amounts lie grade after grade, in the order in
    // which they are later inserted.
    for (const GradeInput& in : p.inputs) appendGradeSteps(in, header->rule, scale, p.amounts);
    return p;
}

// Under RenumberFromLowerLimit a grade's lowest step takes the first step's number and every
// step keeps its distance from it; the new numbers must fit the three characters of 号俸.
int renumbered(int step, const GradeInput& in) {
    // With lower limit 5 and first step 1, step 5 becomes 1 and step 12 becomes 8. Step 1003
    // becomes 999 and still fits, while step 1004 would become 1000 and is refused.
    const int n = step - in.lowerLimit + in.firstStep;
    if (n > 999)
        throw Failure(QStringLiteral("振り直した号俸が3桁を超えます。"),
                      QStringLiteral("等級 %1 の号俸 %2 は %3 になります。").arg(in.grade).arg(step).arg(n));
    return n;
}

// Takes the column names from the schema and leaves out the counter column, so that the database
// numbers copied rows itself. The table must be one the schema knows, since the lookup result is
// used directly.
QStringList writtenColumns(const QString& table) {
    QStringList out;
    for (const schema::Column& c : schema::find(schema::Database::Wage, table)->columns)
        if (c.type != schema::Type::Counter) out << c.name;
    return out;
}

// The rounding unit and the lower-step rule of the date.
struct UpdateSettings {
    QString unit;
    bool renumber = false;  // LowerStepRule::RenumberFromLowerLimit
};

// Called before the plan is made, so a date without settings stops the update before the entries
// are looked at. An empty rule text means that none is stored for the date.
UpdateSettings updateSettings(const QSqlDatabase& db, const QDate& date) {
    const QString unit = roundingUnitFor(db, date);
    const QString rule = settingsAt(db, date).lowerRule;
    if (rule.isEmpty())
        throw Failure(QStringLiteral("基準日の初号未満の設定がありません。"),
                      QStringLiteral("C2014Kagen 基準日 ") + sql::dateValue(date).toString());
    return {unit, lowerStepRuleOf(rule) == LowerStepRule::RenumberFromLowerLimit};
}

}  // namespace

GradeUpdateResult updateGradeTable(const QSqlDatabase& db, const GradeUpdate& u) {
    const GradeTables& t = tablesOf(u.type);
    const UpdateSettings settings = updateSettings(db, u.date);
    const Plan p = plan(db, u);
    const bool letters = u.type == GradeTableType::EvaluationPitch;

    // The rounded largest amount within the unit's ceiling, before anything is written.
    Money largest;
    for (const StepAmount& a : p.amounts) largest = std::max(largest, a.amount);
    // Without any amounts largest is still at its starting value, so there is nothing to compare.
    if (!p.amounts.empty() && !rounding::withinCeiling(largest, settings.unit))
        throw Refusal(rounding::ceilingText(settings.unit), QStringLiteral("上限超過"), ui::Icon::Critical);

    // The new step numbers of the pay table, per grade row.
    QHash<QString, const GradeInput*> inputOf;
    // The pointers stay valid because the plan is const from here on. payStep dereferences the
    // lookup unchecked and so counts on every amount carrying the grade of one of these inputs.
    for (const GradeInput& in : p.inputs) inputOf.insert(in.grade, &in);
    auto payStep = [&](const StepAmount& a) {
        return settings.renumber ? renumbered(a.step, *inputOf.value(a.grade)) : a.step;
    };
    // The amounts the promotion raises read: each grade's first step and standard promotion
    // step, at the standard letter (type 3), rounded.
    std::map<StepKey, std::optional<Money>> needed;
    const QString letter = letters ? p.standardLetter : QString();
    for (int i = 0; i < p.inputs.size(); ++i) {
        // The bare subscript inserts the key with an empty optional, which marks the amount as
        // wanted; the loop below fills it in. If the standard promotion step equals the first
        // step, both lines name the same key.
        needed[{p.inputs[i].grade, p.firstStep, letter}];
        needed[{p.inputs[i].grade, p.standardSteps[i], letter}];
    }
    for (const StepAmount& a : p.amounts) {
        // The keys use the design's step numbers, not the renumbered ones. The first amount found
        // for a key is kept.
        auto it = needed.find({a.grade, a.step, a.letter});
        if (it != needed.end() && !it->second) it->second = rounding::roundToUnit(a.amount, settings.unit);
    }
    auto rounded = [&](const QString& grade, int step) {
        const auto& v = needed.at({grade, step, letter});
        // A wanted step that was never generated ends the update here. The lambda is called while
        // the transaction is open, so the exception has to leave before commit.
        if (!v)
            throw Failure(QStringLiteral("昇格昇給額を求める号俸がありません。"),
                          QStringLiteral("等級 %1 号俸 %2 評価 %3").arg(grade).arg(step).arg(letter));
        return *v;
    };

    sql::Transaction tx(db);
    // The entries into the design rows.
    for (const GradeEntry& e : p.entries) {
        if (letters)
            sql::exec(db,
                      QStringLiteral("UPDATE ") + sql::ident(t.grades) +
                          QStringLiteral(" SET 号俸下限 = ?, 号俸上限 = ?, 号俸追加 = ?, 評価段階間ピッチ = ? WHERE ID = ?"),
                      {e.lower, e.upper, e.added, letterPitchValue(e.letterPitch)->toVariant(), e.rowId});
        else
            sql::exec(db,
                      QStringLiteral("UPDATE ") + sql::ident(t.grades) +
                          QStringLiteral(" SET 号俸下限 = ?, 号俸上限 = ?, 号俸追加 = ? WHERE ID = ?"),
                      {e.lower, e.upper, e.added, e.rowId});
    }
    // Empty for the types other than 2, which is why the table name can be fixed. plan() has
    // already turned the increment into plain digits, so toInt() can read it.
    for (const StageEntry& s : p.stages)
        sql::exec(db, QStringLiteral("UPDATE C基本給等級別2評価テーブル SET 昇給号数 = ? WHERE ID = ?"),
                  {s.increment.toInt(), s.stageId});

    // The unrounded step amounts and the pay table in force.
    const QVariantList version{u.item, sql::dateValue(u.date)};
    // Only this item's version at this date is removed; its versions at other dates stay. Without
    // the deletes a second update of the same date would add its rows to the earlier ones.
    sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(t.steps) + kVersion, version);
    sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(t.payTable) + kVersion, version);
    // The values below follow this order, with 号俸 at index 3, where the pay table's number is put
    // in. A column inserted before it would shift that index.
    QStringList columns{QStringLiteral("基本給名称"), QStringLiteral("基準日"), QStringLiteral("等級"), QStringLiteral("号俸")};
    if (letters) columns << QStringLiteral("評価");
    columns << QStringLiteral("金額");
    // The many rows of a regenerated table go through one preparation each.
    sql::Prepared steps(db, sql::insertStatement(t.steps, columns));
    sql::Prepared pay(db, sql::insertStatement(t.payTable, columns));
    const QVariant date = sql::dateValue(u.date);
    for (const StepAmount& a : p.amounts) {
        QVariantList v{u.item, date, a.grade, QString::number(a.step)};
        if (letters) v << a.letter;
        steps.run(v + QVariantList{a.amount.toVariant()});
        // The unrounded row has already been run with the design's number; only the pay table gets
        // the renumbered one. v itself still lacks the amount, because + builds a new list.
        v[3] = QString::number(payStep(a));
        pay.run(v + QVariantList{rounding::roundToUnit(a.amount, settings.unit).toVariant()});
    }

    // The grade rows in force: the design rows, the promotion raises recomputed from the rounded
    // amounts (the lowest grade keeps its own), the limits renumbered under rule "1".
    sql::exec(db, QStringLiteral("DELETE FROM ") + sql::ident(t.payGrades) + kVersion, version);
    QStringList names;
    for (const QString& c : writtenColumns(t.payGrades)) names << sql::ident(c);
    // One name list serves both the insert and the select, so the design table must have every
    // written column of the grade rows under the same name. The cast puts grade 10 after 9 and not
    // after 1.
    sql::exec(db,
              QStringLiteral("INSERT INTO ") + sql::ident(t.payGrades) + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + sql::ident(t.grades) + kVersion +
                  QStringLiteral(" ORDER BY CAST(等級 AS INTEGER), ID"),
              version);
    const QString byGrade = QStringLiteral(" WHERE 基本給名称 = ? AND 基準日 = ? AND 等級 = ?");
    Money below;  // the standard promotion amount of the grade below
    for (int i = 0; i < p.inputs.size(); ++i) {
        const GradeInput& in = p.inputs[i];
        // The raise is this grade's first step less the standard promotion amount of the grade
        // below: 195,000 less 180,000 gives 15,000. At index 0 there is no grade below, so the
        // copied value stands.
        if (i > 0)
            sql::exec(db, QStringLiteral("UPDATE ") + sql::ident(t.payGrades) + QStringLiteral(" SET 昇格昇給額 = ?") + byGrade,
                      {(rounded(in.grade, p.firstStep) - below).toVariant(), u.item, date, in.grade});
        // Set after the raise, so that the next grade sees this one's amount. It is looked up for
        // the highest grade too, so a missing standard step there also fails the update.
        below = rounded(in.grade, p.standardSteps[i]);
        // The copied limits are still the design's. Limits 5 to 12 with first step 1 become 1 to
        // 8, matching the numbers in the pay table; otherwise the copied limits stand.
        if (settings.renumber)
            sql::exec(db,
                      QStringLiteral("UPDATE ") + sql::ident(t.payGrades) + QStringLiteral(" SET 号俸下限 = ?, 号俸上限 = ?") +
                          byGrade,
                      {QString::number(p.firstStep), QString::number(renumbered(in.upperLimit, in)), u.item, date,
                       in.grade});
    }
    // Reached only when every statement and lookup above has succeeded.
    tx.commit();
    return {int(p.amounts.size()), int(p.inputs.size())};
}

}  // namespace wage::design
