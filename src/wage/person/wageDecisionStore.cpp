/*
 * Writes one person's wage decision at a reference date into the snapshot, transfer, adjustment,
 * basic-pay and allowance tables. Opening, saving and cancelling each hold their own transaction;
 * the row helpers and DecisionWriter run inside it and never commit. Rows of the adjustment and
 * pay tables are found by person and day through one shared condition, whose three values must be
 * bound last. The pay rows are replaced by a delete and a new insert, while the adjustment and
 * transfer rows are updated in place or added.
 */
#include "wage/person/wageDecisionStore.h"

#include "company/transferReasons.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/errors.h"

#include <QSqlQuery>

namespace wage::person {
namespace {

// A decided age or service as the 16-bit integer column holds it; a text that is no whole
// number is kept as it stands, an empty one as null.
QVariant decidedValue(const QString& text) {
    // Blanks around the number are dropped only for this test: " 35 " becomes the number 35, while
    // "35.5" fails toInt() and goes on below as the text it was.
    bool whole = false;
    const int n = text.trimmed().toInt(&whole);
    if (whole) return n;
    return sql::textOrNull(text);
}

// A text column that holds an empty text rather than null.
QVariant emptyText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// A person's rows at a date: 基準日 starts with the date's "yyyy-MM-dd" (a time of day may
// follow). A range rather than substr(), so that the index serves it and no function is called:
// with substr() in its condition a DELETE of several rows keeps a statement journal, which in a
// long transaction ends up in a file that every such statement after it writes. Bound with
// ofPersonAndDate().
const QString kOfPersonAndDate = QStringLiteral(" WHERE 社員Code = ? AND 基準日 >= ? AND 基準日 < ?");

// The values of kOfPersonAndDate: the code, the date and the least text after every text that
// starts with the date (its last character one higher).
QVariantList ofPersonAndDate(const QString& code, const QString& day) {
    // "2024-04-01" gives the end "2024-04-02", and "2024-04-09" gives "2024-04-0:", as ':' follows
    // '9' in character order; "2024-04-09 10:00" lies below it. An empty day is handled apart
    // because back() must not be called on an empty string.
    return {code, day, day.isEmpty() ? QString() : day.chopped(1) + QChar(day.back().unicode() + 1)};
}

// The snapshot row: grade and pay step, and the evaluation while the letters are offered.
void writeSnapshotRow(const QSqlDatabase& db, const WageDecision& d) {
    QString statement = QStringLiteral("UPDATE IdoChuusyutsuMax2 SET 等級 = ?, 号俸 = ?");
    QVariantList binds{sql::textOrNull(d.grade()), sql::textOrNull(d.payStep())};
    // While the letters are not offered the column stays out of the statement, so the stored
    // evaluation is kept. The employee code is bound after this step because its placeholder comes
    // last.
    if (d.evaluationShown()) {
        statement += QStringLiteral(", 評語 = ?");
        binds << sql::textOrNull(d.evaluation());
    }
    binds << d.employeeCode();
    sql::exec(db, statement + QStringLiteral(" WHERE 社員Code = ?"), binds);
}

// Compares with the values as loaded. An evaluation that is not offered is left out, so it cannot
// cause a transfer row by itself.
bool transferValuesChanged(const WageDecision& d) {
    return d.grade() != d.loaded().grade || d.payStep() != d.loaded().payStep ||
           (d.evaluationShown() && d.evaluation() != d.loaded().evaluation);
}

// The transfer row at the reference date: the row there gets the new grade, pay step and
// evaluation; otherwise one is added with the organisation of the latest row before it.
void writeTransferRow(const QSqlDatabase& db, const WageDecision& d) {
    const QString code = d.employeeCode(), day = dates::iso(d.referenceDate());
    // The first ten characters are the ISO date, whose text order is its date order, so max()
    // finds the latest day. A row on the reference date itself counts too.
    const QVariant latest = sql::scalar(db,
                                        QStringLiteral("SELECT max(substr(異動日, 1, 10)) FROM 異動テーブル"
                                                       " WHERE 社員Code = ? AND substr(異動日, 1, 10) <= ?"),
                                        {code, day});
    // max() over no rows still returns one row, holding NULL; that is how a person without an
    // earlier transfer shows up here. The throw leaves before the caller commits.
    if (latest.isNull())
        throw Failure(QStringLiteral("社員Code「%1」には基準日以前の異動データがないため、等級・号俸・評語の変更を"
                                     "異動データに記録できません。")
                          .arg(code),
                      QStringLiteral("異動テーブル has no row of 社員Code '%1' on or before %2.").arg(code, day));
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 社員区分, 所属大, 所属小, 役職, 職種, コース, 評語 FROM 異動テーブル"
                                           " WHERE 社員Code = ? AND substr(異動日, 1, 10) = ? ORDER BY ID LIMIT 1"),
                            {code, latest});
    // A row is there, since the day was just read from the same table for the same person. Of
    // several rows on that day the one with the lowest ID is taken.
    q.next();
    // While the letters are not offered, the evaluation of the latest row is carried on, so that
    // neither the update nor the insert below loses it.
    const QVariant evaluation = d.evaluationShown() ? sql::textOrNull(d.evaluation()) : q.value(6);
    if (latest.toString() == day) {
        sql::exec(db,
                  QStringLiteral("UPDATE 異動テーブル SET 等級 = ?, 号俸 = ?, 評語 = ? WHERE 社員Code = ?"
                                 " AND substr(異動日, 1, 10) = ?"),
                  {sql::textOrNull(d.grade()), sql::textOrNull(d.payStep()), evaluation, code, day});
        return;
    }
    // The latest row is older than the reference date and stays as it is, as history. Its
    // organisation columns are copied by their position in the SELECT above, so both column lists
    // must change together.
    sql::exec(db,
              QStringLiteral("INSERT INTO 異動テーブル (異動日, 社員Code, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種,"
                             " コース, 等級, 号俸, 評語, コメント) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {day, code, company::storedCode(company::TransferReason::WageDecision), q.value(0), q.value(1), sql::textOrNull(q.value(2)), q.value(3),
               q.value(4), sql::textOrNull(q.value(5)), sql::textOrNull(d.grade()), sql::textOrNull(d.payStep()),
               evaluation, kDecisionTransferComment});
}

bool hasAdjustmentRowAtDate(const QSqlDatabase& db, const QString& code, const QString& day) {
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM C修正基本給") + kOfPersonAndDate, ofPersonAndDate(code, day))
               .toInt() > 0;
}

void writeAdjustmentRow(const QSqlDatabase& db, const WageDecision& d) {
    const QString code = d.employeeCode(), day = dates::iso(d.referenceDate());
    // The seven values serve both statements below, which name these columns in the same order.
    // The UPDATE adds the three values of the person-and-date condition, the INSERT only the code
    // and the day.
    const QVariantList values{sql::textOrNull(d.grade()),          emptyText(d.deemedAge()),
                              decidedValue(d.decidedAge()),        emptyText(d.deemedService()),
                              decidedValue(d.decidedService()),    sql::textOrNull(d.patternCode()),
                              d.adjustmentPay().toVariant()};
    if (hasAdjustmentRowAtDate(db, code, day)) {
        sql::exec(db,
                  QStringLiteral("UPDATE C修正基本給 SET 仮等級 = ?, みなし年齢 = ?, 決定年齢 = ?, みなし勤続年数 = ?,"
                                 " 決定勤続年数 = ?, 基本給パターンナンバー = ?, 調整給 = ?") +
                      kOfPersonAndDate,
                  values + ofPersonAndDate(code, day));
        return;
    }
    sql::exec(db,
              QStringLiteral("INSERT INTO C修正基本給 (仮等級, みなし年齢, 決定年齢, みなし勤続年数, 決定勤続年数,"
                             " 基本給パターンナンバー, 調整給, 社員Code, 基準日) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              values + QVariantList{code, day});
}

}  // namespace

// The two INSERT statements are given as a head and the placeholders of one row, so that one run
// can write several rows. An allowance row binds five values for its six columns, because 手当表示YN
// is the fixed 1.
DecisionWriter::DecisionWriter(const QSqlDatabase& db, const QDate& referenceDate)
    : day_(dates::iso(referenceDate)),
      copyAdjustment_(db, QStringLiteral("INSERT INTO C修正基本給 (社員Code, 基準日, 仮等級, 予備金額, みなし年齢, 決定年齢,"
                                         " みなし勤続年数, 決定勤続年数, 基本給パターンナンバー, 調整給)"
                                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      setProvisionalGrade_(db, QStringLiteral("UPDATE C修正基本給 SET 仮等級 = ?") + kOfPersonAndDate),
      deleteBasicPay_(db, QStringLiteral("DELETE FROM C新賃金体系基本給") + kOfPersonAndDate),
      deleteAllowances_(db, QStringLiteral("DELETE FROM C新賃金体系手当") + kOfPersonAndDate),
      insertBasicPay_(db,
                      QStringLiteral("INSERT INTO C新賃金体系基本給 (社員Code, 基準日, 基本給組合せパターン名称, 基本給,"
                                     " 区分指定Code, 個人別金額) VALUES "),
                      QStringLiteral("(?, ?, ?, ?, ?, ?)")),
      insertAllowances_(db,
                        QStringLiteral("INSERT INTO C新賃金体系手当 (社員Code, 基準日, 手当, 手当表示YN, 区分指定Code,"
                                       " 個人別金額) VALUES "),
                        QStringLiteral("(?, ?, ?, 1, ?, ?)")) {}

void DecisionWriter::carryAdjustmentRow(const QString& employeeCode, const QString& grade, const AdjustmentInForce& a) {
    // An invalid date means that no adjustment row is in force.
    if (!a.date.isValid()) return;
    const QVariant provisional = sql::textOrNull(grade);
    // Both sides are ISO texts, so the text comparison is a date comparison: a row of "2023-04-01"
    // is copied to "2024-04-01", while one already at the date only has its grade set.
    if (dates::iso(a.date) < day_)
        copyAdjustment_.run({employeeCode, day_, provisional, a.reserve, a.deemedAge, a.decidedAge, a.deemedService,
                             a.decidedService, a.pattern, a.adjustmentPay});
    else
        setProvisionalGrade_.run(QVariantList{provisional} + ofPersonAndDate(employeeCode, day_));
}

void DecisionWriter::replaceBasicPayRows(const QString& employeeCode, const QString& patternCode,
                                         std::span<const BasicPayLine> lines) {
    // Deleting first removes the rows of lines that no longer count and keeps a repeated save from
    // doubling the others.
    deleteBasicPay_.run(ofPersonAndDate(employeeCode, day_));
    QVariantList values;
    int rows = 0;
    for (const BasicPayLine& l : lines) {
        if (!l.stored()) continue;
        // Each stored line adds exactly six values in the column order of the INSERT; the row
        // count passed to run() relies on that.
        values << employeeCode << day_ << sql::textOrNull(patternCode) << l.item
               << (l.kind == TableKind::Category ? QVariant(emptyText(l.categoryCode)) : QVariant()) << l.amount.toVariant();
        ++rows;
    }
    // Without a stored line only the delete takes effect, as an INSERT needs at least one row of
    // values.
    if (rows) insertBasicPay_.run(rows, values);
}

void DecisionWriter::replaceAllowanceRows(const QString& employeeCode, std::span<const AllowanceLine> lines) {
    deleteAllowances_.run(ofPersonAndDate(employeeCode, day_));
    QVariantList values;
    int rows = 0;
    for (const AllowanceLine& l : lines) {
        if (!l.stored()) continue;
        // Five values per line here, with no pattern code, matching the placeholders of the
        // allowance INSERT.
        values << employeeCode << day_ << l.item
               << (l.kind == TableKind::Category ? QVariant(emptyText(l.categoryCode)) : QVariant()) << l.amount.toVariant();
        ++rows;
    }
    if (rows) insertAllowances_.run(rows, values);
}

WageDecision openDecision(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate) {
    // Read before the carry, so the returned decision still holds the adjustment row as it was
    // before its grade was overwritten.
    WageDecision d = WageDecision::read(db, employeeCode, referenceDate);
    if (!d.hadAdjustmentRow()) return d;
    sql::Transaction t(db);
    DecisionWriter(db, referenceDate).carryAdjustmentRow(employeeCode, d.header().grade, d.adjustmentInForce());
    t.commit();
    return d;
}

void saveDecision(const QSqlDatabase& db, const WageDecision& d) {
    // Checked before the transaction starts, so a refusal leaves the tables untouched.
    if (d.totals().basicPay == Money())
        throw Refusal(QStringLiteral("基本給計が 0 円は更新できません。"), QStringLiteral("更新取消"), ui::Icon::Critical);
    sql::Transaction t(db);
    writeSnapshotRow(db, d);
    // Decided by the values in d as loaded, not by the snapshot row, which already holds the new
    // ones at this point.
    if (transferValuesChanged(d)) writeTransferRow(db, d);
    writeAdjustmentRow(db, d);
    DecisionWriter rows(db, d.referenceDate());
    rows.replaceAllowanceRows(d.employeeCode(), d.allowances());
    rows.replaceBasicPayRows(d.employeeCode(), d.patternCode(), d.basicPay());
    t.commit();
}

void cancelDecision(const QSqlDatabase& db, const WageDecision& d) {
    const QString code = d.employeeCode(), day = dates::iso(d.referenceDate());
    sql::Transaction t(db);
    // Basic-pay rows at the date show that pay is already stored there, so its adjustment row must
    // stay and only gets its opened values back.
    const bool decided =
        sql::scalar(db, QStringLiteral("SELECT count(*) FROM C新賃金体系基本給") + kOfPersonAndDate, ofPersonAndDate(code, day))
            .toInt() > 0;
    if (decided) {
        const LoadedValues& l = d.loaded();
        const AdjustmentInForce& a = d.adjustmentInForce();
        // Pattern and adjustment pay are not named here and keep what the row holds. The deemed
        // values go back as they were read, the decided ones in the form that saving uses.
        sql::exec(db,
                  QStringLiteral("UPDATE C修正基本給 SET 仮等級 = ?, みなし年齢 = ?, 決定年齢 = ?, みなし勤続年数 = ?,"
                                 " 決定勤続年数 = ?") +
                      kOfPersonAndDate,
                  QVariantList{sql::textOrNull(l.grade), a.deemedAge, decidedValue(l.decidedAge), a.deemedService,
                               decidedValue(l.decidedService)} +
                      ofPersonAndDate(code, day));
    } else {
        // This also removes the copy that openDecision() made; the older row it was copied from
        // lies before the day's range and remains in force.
        sql::exec(db, QStringLiteral("DELETE FROM C修正基本給") + kOfPersonAndDate, ofPersonAndDate(code, day));
    }
    t.commit();
}

}  // namespace wage::person
