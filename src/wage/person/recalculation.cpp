#include "wage/person/recalculation.h"

#include "platform/db.h"
#include "platform/errors.h"
#include "wage/person/wageDecisionStore.h"

#include <QHash>
#include <QSet>
#include <array>

namespace wage::person {
namespace {

// The saved rows of the latest date among them: the rows the person's wage was last decided
// with (an item saved only at an earlier date is not part of it).
std::vector<const SavedRow*> rowsOfLatestDate(const std::vector<SavedRow>& saved) {
    QDate latest;
    for (const SavedRow& r : saved)
        if (!latest.isValid() || r.date > latest) latest = r.date;
    std::vector<const SavedRow*> out;
    for (const SavedRow& r : saved)
        if (r.date == latest) out.push_back(&r);
    return out;
}

// The choice a restored row is priced with, as the per-person screen restores it: the saved
// category, and the saved amount as the whole yen its amount box shows.
Choice restoredChoice(const SavedRow& saved) {
    Choice c = Choice::of(&saved);
    c.amount = Money::parse(saved.amount.value_or(Money()).format(QStringLiteral("0"))).value_or(Money());
    return c;
}

QSet<QString> codesOf(const std::vector<PayItem>& items) {
    QSet<QString> out;
    for (const PayItem& i : items) out.insert(i.code);
    return out;
}

Failure tooManyRows(const char* side, int rows) {
    return Failure(QStringLiteral("保存されている%1の行が%2行を超えています。").arg(QString::fromUtf8(side)).arg(rows));
}

class Run {
public:
    Run(const QSqlDatabase& db, const QDate& date)
        : pricer_(db, date),
          basicInUse_(codesOf(payItemsInUse(db, PaySide::BasicPay))),
          allowancesInUse_(codesOf(payItemsInUse(db, PaySide::Allowance))),
          writer_(db, date) {}

    // The adjustment rows in force of the persons about to be recalculated, read before any of
    // them is carried.
    void readAdjustments(const QSqlDatabase& db, const QDate& date, const CodeRange& codes) {
        adjustments_ = adjustmentRowsInForce(db, date, codes);
    }

    RecalculatedEmployee recalculate(const Person& p) {
        RecalculatedEmployee done;
        done.employeeCode = p.employeeCode;
        const AdjustmentInForce adjustment = adjustments_.value(p.employeeCode);
        writer_.carryAdjustmentRow(p.employeeCode, p.grade, adjustment);

        std::array<AllowanceLine, kAllowanceRows> allowances;
        const std::vector<const SavedRow*> savedAllowances = rowsOfLatestDate(p.savedAllowances);
        if (savedAllowances.size() > allowances.size()) throw tooManyRows("手当", kAllowanceRows);
        for (std::size_t i = 0; i < savedAllowances.size(); ++i) {
            const SavedRow& saved = *savedAllowances[i];
            if (!saved.shown) continue;  // switched off: neither priced nor written again
            AllowanceLine& line = allowances[i];
            fill(line, PaySide::Allowance, p, saved, allowancesInUse_);
            line.shown = true;
        }

        std::array<BasicPayLine, kBasicPayRows> basicPay;
        const std::vector<const SavedRow*> savedBasicPay = rowsOfLatestDate(p.savedBasicPay);
        if (savedBasicPay.size() > basicPay.size()) throw tooManyRows("基本給", kBasicPayRows);
        for (std::size_t i = 0; i < savedBasicPay.size(); ++i)
            fill(basicPay[i], PaySide::BasicPay, p, *savedBasicPay[i], basicInUse_);
        const QString pattern = savedBasicPay.empty() ? QString() : savedBasicPay.front()->pattern;

        writer_.replaceAllowanceRows(p.employeeCode, allowances);
        writer_.replaceBasicPayRows(p.employeeCode, pattern, basicPay);

        for (const AllowanceLine& l : allowances) {
            if (l.counted()) done.totals.allowances += l.amount;
            if (l.stored()) ++done.allowanceRows;
        }
        for (const BasicPayLine& l : basicPay) {
            if (l.counted()) done.totals.basicPay += l.amount;
            if (l.stored()) ++done.basicPayRows;
        }
        done.totals.wage = done.totals.basicPay + done.totals.allowances + Money::fromVariant(adjustment.adjustmentPay);
        return done;
    }

    std::vector<RecalculationNotice> notices;

private:
    // Prices a restored row. An item no longer in use is priced and counted, as the per-person
    // screen counts it, but not written; a code missing from the settings stops the run.
    template <class Line>
    void fill(Line& line, PaySide side, const Person& p, const SavedRow& saved, const QSet<QString>& inUse) {
        const Choice choice = restoredChoice(saved);
        const Priced r = pricer_.price(side, p, saved.item, choice);
        line.item = saved.item;
        line.known = true;
        line.inUse = inUse.contains(saved.item);
        line.name = line.inUse ? r.name : QString();
        line.kind = r.kind;
        line.categoryCode = choice.categoryCode;
        line.amount = r.amount;
        line.savedOn = saved.date;
        for (const Notice& n : r.notices) note(n, p);
        if (r.emptyKey) note(*r.emptyKey, p);
    }

    void note(const Notice& n, const Person& p) {
        const QString key = n.title + QChar(u'\n') + n.text;
        auto at = noticeIndex_.constFind(key);
        if (at == noticeIndex_.constEnd()) {
            at = noticeIndex_.insert(key, int(notices.size()));
            notices.push_back({n, {}});
        }
        RecalculationNotice& told = notices[std::size_t(*at)];
        if (told.employees.isEmpty() || told.employees.last() != p.employeeCode) {
            told.employees << p.employeeCode;
            told.names << p.name;
        }
    }

    Pricer pricer_;
    QSet<QString> basicInUse_, allowancesInUse_;
    QHash<QString, AdjustmentInForce> adjustments_;
    DecisionWriter writer_;
    QHash<QString, int> noticeIndex_;
};

}  // namespace

RecalculationResult recalculateAll(const QSqlDatabase& db, const QDate& referenceDate, const RecalculationHooks& hooks,
                                   int personsPerRead) {
    RecalculationResult result;
    sql::Transaction tx(db);
    Run run(db, referenceDate);
    const int total = sql::scalar(db, QStringLiteral("SELECT count(社員Code) FROM IdoChuusyutsuMax2")).toInt();
    const auto goOn = [&](int done) { return !hooks.progress || hooks.progress(done, total); };
    if (!goOn(0)) {
        result.cancelled = true;
        return result;
    }
    {
        // A range's persons and adjustment rows are read before any of them is written, and no
        // write touches a person of another range.
        PersonReader reader(db, referenceDate, personsPerRead);
        for (std::vector<Person> persons = reader.next(); !persons.empty(); persons = reader.next()) {
            run.readAdjustments(db, referenceDate, reader.codes());
            for (const Person& p : persons) {
                RecalculatedEmployee done;
                try {
                    done = run.recalculate(p);
                } catch (const Error& e) {
                    // The company's files (read-only, a full disk, in use) are told as they are,
                    // not as this employee's data.
                    const auto* database = dynamic_cast<const sql::DatabaseFailure*>(&e);
                    if (database && sql::liesInTheFiles(database->cause())) throw;
                    throw Failure(
                        QStringLiteral("社員Code「%1」の再計算でエラーが発生しました。\n%2").arg(p.employeeCode, e.text()),
                        e.detail());
                }
                if (hooks.employeeDone) hooks.employeeDone(done);
                if (!goOn(++result.employees)) {
                    result.cancelled = true;
                    result.employees = 0;
                    return result;
                }
            }
        }
    }
    tx.commit();
    result.notices = std::move(run.notices);
    return result;
}

}  // namespace wage::person
