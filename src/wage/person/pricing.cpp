/*
 * Prices one pay item for one person from design tables held in memory. Pricer::price() finds the
 * item's setting, fills a Priced with its code, name and kind, and for a kind priced from a table
 * passes it to the function of that kind, which adds the version date and an amount, or an outcome
 * and its notice. Those functions look up r.item and build their texts from r.name, so both have
 * to be set first. An item without a setting throws Failure; a missing version, an uncovered key
 * or an unusable row is reported in the result instead.
 */
#include "wage/person/pricing.h"

#include "platform/errors.h"
#include "wage/person/designTables.h"

#include <algorithm>

namespace wage::person {
namespace {

using namespace design;

// --- outcomes ----------------------------------------------------------------------------------

void notDesigned(Priced& r) {
    r.outcome = Outcome::NotDesigned;
    r.notices.push_back({QStringLiteral("未設計の確認"), r.name + QStringLiteral("が未設計です。\nこの画面を終了して先に") +
                                                          r.name + QStringLiteral("の設計を行ってください。")});
}

void notSet(Priced& r) {
    r.outcome = Outcome::NotSet;
    r.notices.push_back(
        {QStringLiteral("未設定の確認"),
         QStringLiteral("新賃金体系が未設定です。\nこの画面を終了して先に新賃金体系の設定を行ってください。")});
}

// `what` follows the item's name: "は年齢40歳", "は等級3、号俸12".
void notCovered(Priced& r, const QString& what) {
    r.outcome = Outcome::NotCovered;
    r.notices.push_back(
        {QStringLiteral("該当ﾃﾞｰﾀなし"), r.name + what + QStringLiteral("をカバーしていません。\n金額を0円にします。")});
}

// Rows of the version without an amount, or with an age, service or bound that is no number,
// were left out.
void unusableRows(Priced& r) {
    // Adds a notice without touching the outcome, so an amount summed from the remaining rows
    // stands.
    r.notices.push_back({QStringLiteral("設計データの確認"),
                         r.name + QStringLiteral("の表に金額の空いた行、または条件が数字でない行があります。\n"
                                                 "その行を除いて計算します。")});
}

// --- the kinds ----------------------------------------------------------------------------------

void priceFlat(Priced& r, const ByItem<std::optional<Money>>& table) {
    const auto v = table.constFind(r.item);
    if (v == table.constEnd()) return notDesigned(r);
    r.versionDate = v->date;
    // Only the first stored row prices a flat item; front() needs a version with at least one row.
    if (const std::optional<Money>& amount = v->rows.front()) r.amount = *amount;
    else unusableRows(r);
}

// The amount of a keyed table's row for the key; 0 with a message when the version has none.
void priceByKey(Priced& r, const QHash<QString, KeyedVersion>& table, const QStringList& key, const QString& what) {
    const auto v = table.constFind(r.item);
    if (v == table.constEnd()) return notDesigned(r);
    r.versionDate = v->date;
    // The person's values pass through keyOf() like the table's, so an age "036" finds the row
    // "36". A key without a row is not covered, while a row without an amount only adds a notice.
    const auto row = v->amounts.constFind(keyOf(key));
    if (row == v->amounts.constEnd()) return notCovered(r, what);
    if (*row) r.amount = **row;
    else unusableRows(r);
}

void priceGrade(Priced& r, const QHash<QString, KeyedVersion>& table, const Person& p, bool withLetter) {
    const auto v = table.constFind(r.item);
    // Checked before the person's fields, so an undesigned table is reported even when grade or
    // pay step is empty.
    if (v == table.constEnd()) return notDesigned(r);
    QStringList empty;
    if (p.grade.isEmpty()) empty << QStringLiteral("等級");
    if (p.payStep.isEmpty()) empty << QStringLiteral("号俸");
    if (withLetter && p.evaluation.isEmpty()) empty << QStringLiteral("評価");
    if (!empty.isEmpty()) {
        r.versionDate = v->date;
        r.outcome = Outcome::NoKey;
        // Named as the per-person screen names its boxes, where alone they are entered (the
        // transfer history shows them read-only).
        const QString fields = empty.join(QChar(u'・'));
        // Goes into emptyKey, apart from r.notices. All empty fields share one text, such as 号俸・評価
        // when only the grade is entered and the letter is needed.
        r.emptyKey = Notice{QStringLiteral("未入力の確認"),
                            fields + QStringLiteral("が未入力のため、") + r.name + QStringLiteral("を0円としました。\n") +
                                QStringLiteral("個人別賃金決定メニューの「個人別処理」で社員を選び、個人別賃金の") + fields +
                                QStringLiteral("を入力してください。")};
        return;
    }
    QString what = QStringLiteral("は等級") + p.grade + QStringLiteral("、号俸") + p.payStep;
    // The parts must stand in the order in which the table's keys were formed: grade, pay step,
    // then the letter.
    QStringList key{p.grade, p.payStep};
    if (withLetter) {
        what += QStringLiteral("、評価") + p.evaluation;
        key << p.evaluation;
    }
    priceByKey(r, table, key, what);
}

void priceCategory(Priced& r, const ByItem<CategoryRow>& table, const Choice& choice) {
    const auto v = table.constFind(r.item);
    if (v == table.constEnd()) {
        // A saved row or a choice names a category of a table that is not designed; with
        // neither, the person's new wage system is not set up.
        if (choice.savedOn.isValid() || !choice.categoryCode.isEmpty()) return notDesigned(r);
        return notSet(r);
    }
    r.versionDate = v->date;
    // Nothing chosen: NoKey without any text, unlike the empty fields of priceGrade().
    if (choice.categoryCode.isEmpty()) {
        r.outcome = Outcome::NoKey;
        return;
    }
    // Set before the search, so the result keeps the chosen code even when no row has it.
    r.categoryCode = choice.categoryCode;
    for (const CategoryRow& row : v->rows) {
        // Codes are compared as text, so "01" does not find "1" as it would through keyOf(). The
        // first row of the code decides, even when its amount is empty.
        if (row.code != choice.categoryCode) continue;
        if (row.amount) r.amount = *row.amount;
        else unusableRows(r);
        return;
    }
    notCovered(r, QStringLiteral("は区分") + choice.categoryCode);
}

void priceMatrix(Priced& r, const ByItem<MatrixRow>& table, const Person& p) {
    const auto v = table.constFind(r.item);
    if (v == table.constEnd()) return notDesigned(r);
    r.versionDate = v->date;
    // The person's value of each condition column, in the order of matrixColumns().
    const QString values[] = {p.category, p.decidedAge, p.decidedService, p.education, p.division, p.section,
                              p.position, p.job,        p.course,         p.grade,     p.householder, p.housing,
                              p.marital,  p.free[0],    p.free[1],        p.free[2],   p.free[3],  p.free[4]};
    // An age or service that is no number stays nullopt and meets no condition on it; rows without
    // such a condition can still apply.
    const std::optional<double> age = numberOf(p.decidedAge), service = numberOf(p.decidedService);
    bool skipped = false;
    for (const MatrixRow& row : v->rows) {
        if (!row.usable) {
            skipped = true;
            continue;
        }
        // all_of() is true for an empty list, so a usable row without conditions applies to
        // everyone.
        const bool meets = std::all_of(row.conditions.begin(), row.conditions.end(), [&](const Condition& c) {
            if (c.column == kAgeCondition) return age && *age == c.number;
            if (c.column == kServiceCondition) return service && *service == c.number;
            return values[c.column] == c.text;
        });
        // The rows that apply add up: 3,000 and 5,000 give 8,000. When none applies the amount
        // stays as it was, with no notice.
        if (meets) r.amount += *row.amount;
    }
    if (skipped) unusableRows(r);
}

void priceFamily(Priced& r, const Tables& t, const Person& p) {
    const auto v = t.family.constFind(r.item);
    if (v == t.family.constEnd()) return notDesigned(r);
    r.versionDate = v->date;
    bool skipped = false;
    for (const FamilyRule& rule : v->rows) {
        if (!rule.usable) {
            skipped = true;
            continue;
        }
        // Rules are independent: two members under a rule of 5,000 give 10,000, and a member who
        // meets a second rule is paid for that too.
        for (const FamilyMember& m : p.family) {
            // Both age bounds are inclusive: from 0 to 18 takes a member aged 18, not 19. With
            // birth dates switched on, a member without a valid one, or born after the reference
            // date, is left out. The group is compared even when the rule's is empty.
            const bool meets = m.group == rule.group && (rule.dependant.isEmpty() || m.dependant == rule.dependant) &&
                               (rule.together.isEmpty() || m.together == rule.together) &&
                               (rule.disability.isEmpty() || m.disability == rule.disability) && m.age >= rule.lower &&
                               (!rule.upper || m.age <= *rule.upper) &&
                               (!t.familyBirthDates || (m.birth.isValid() && m.birth <= t.date));
            if (meets) r.amount += *rule.amount;  // once for every member
        }
    }
    if (skipped) unusableRows(r);
}

void priceQualification(Priced& r, const Tables& t, const Person& p) {
    const auto v = t.qualification.constFind(r.item);
    if (v == t.qualification.constEnd()) return notDesigned(r);
    r.versionDate = v->date;
    bool skipped = false;
    for (const QualificationRule& rule : v->rows) {
        if (!rule.amount) {
            skipped = true;
            continue;
        }
        // One holding has to meet the whole rule; the necessity of one and the date of another do
        // not combine. Two rules for the same qualification can both pay, for instance one with an
        // empty necessity and one naming it.
        const bool held = std::any_of(p.qualifications.begin(), p.qualifications.end(), [&](const Holding& h) {
            return h.qualification == rule.qualification && (rule.necessity.isEmpty() || h.necessity == rule.necessity) &&
                   (!t.qualificationDates || (h.obtained.isValid() && h.obtained <= t.date));
        });
        if (held) r.amount += *rule.amount;  // once, however many holdings meet the rule
    }
    if (skipped) unusableRows(r);
}

}  // namespace

Choice Choice::of(const SavedRow* saved) {
    // Without a saved row the choice is empty, which priceCategory() takes as nothing chosen.
    if (!saved) return {};
    return {saved->categoryCode, saved->amount, saved->date};
}

// The tables are read here once; later changes to the design show only in a new Pricer.
Pricer::Pricer(const QSqlDatabase& db, const QDate& referenceDate)
    : tables_(std::make_unique<const Tables>(design::read(db, referenceDate))) {}

// Defined where Tables is complete, as unique_ptr needs to delete it.
Pricer::~Pricer() = default;

Priced Pricer::price(PaySide side, const Person& person, const QString& item) const {
    return price(side, person, item, Choice::of(person.saved(side, item)));
}

Priced Pricer::price(PaySide side, const Person& person, const QString& item, const Choice& choice) const {
    const Tables& t = *tables_;
    const bool basic = side == PaySide::BasicPay;
    const SideTables& own = basic ? t.basic : t.allowance;
    const auto setting = own.settings.constFind(item);
    if (setting == own.settings.constEnd()) {
        const QString table = basic ? QStringLiteral("C基本給設定テーブル") : QStringLiteral("C手当設定テーブル");
        throw Failure((basic ? QStringLiteral("基本給「%1」の設定がありません。") : QStringLiteral("手当「%1」の設定がありません。"))
                          .arg(item),
                      QStringLiteral("%1 has no row with Code '%2'.").arg(table, item));
    }
    Priced r;
    r.item = item;
    r.name = setting->name;
    r.kind = setting->kind;
    // Flat, category and matrix tables belong to the side; the age, service, grade, family and
    // qualification tables are shared, so both sides look their items up in the same maps.
    switch (setting->kind) {
    case TableKind::Flat: priceFlat(r, own.flat); break;
    case TableKind::Category: priceCategory(r, own.category, choice); break;
    case TableKind::Matrix: priceMatrix(r, own.matrix, person); break;
    case TableKind::Age:
        priceByKey(r, t.age, {person.decidedAge}, QStringLiteral("は年齢") + person.decidedAge + QStringLiteral("歳"));
        break;
    case TableKind::Service:
        priceByKey(r, t.service, {person.decidedService},
                   QStringLiteral("は勤続年数") + person.decidedService + QStringLiteral("年"));
        break;
    case TableKind::GradeNoEvaluation: priceGrade(r, t.grade[0], person, false); break;
    case TableKind::GradeCumulativeEvaluation: priceGrade(r, t.grade[1], person, false); break;
    case TableKind::GradeEvaluationPitch: priceGrade(r, t.grade[2], person, true); break;
    case TableKind::PerPersonAmount:
        // No table is read: the amount comes from the choice, a default Money when it has none,
        // and the date is the choice's savedOn.
        r.amount = choice.amount.value_or(Money());
        r.versionDate = choice.savedOn;
        break;
    case TableKind::Family: priceFamily(r, t, person); break;
    case TableKind::Qualification: priceQualification(r, t, person); break;
    case TableKind::Unknown: r.outcome = Outcome::UnknownKind; break;
    }
    return r;
}

std::optional<TableKind> Pricer::kind(PaySide side, const QString& item) const {
    const auto& settings = side == PaySide::BasicPay ? tables_->basic.settings : tables_->allowance.settings;
    const auto setting = settings.constFind(item);
    // Here an item without a setting gives nullopt, where price() throws.
    if (setting == settings.constEnd()) return std::nullopt;
    return setting->kind;
}

std::vector<Category> Pricer::categories(PaySide side, const QString& item) const {
    std::vector<Category> out;
    const ByItem<CategoryRow>& table = side == PaySide::BasicPay ? tables_->basic.category : tables_->allowance.category;
    const auto v = table.constFind(item);
    // An item without a category table gives an empty list. Rows without an amount are listed too,
    // although priceCategory() answers them only with a notice.
    if (v != table.constEnd())
        for (const CategoryRow& r : v->rows) out.push_back({r.code, r.name, r.amount});
    return out;
}

}  // namespace wage::person
