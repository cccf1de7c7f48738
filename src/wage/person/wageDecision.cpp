/*
 * Builds one employee's wage decision from the database and keeps its amounts current while it is
 * edited. read() loads the header, the person, the adjustment row and the lists, then fills each
 * saved row with its item and prices it through the Pricer. Filling sets a row's item, kind and
 * starting choice; pricing turns that choice and the current person inputs into an amount, so a
 * row has to be filled before it is priced. The setters store a new input and re-price the kinds
 * of rows tied to it, while totals() adds up the rows on demand and stores nothing.
 */
#include "wage/person/wageDecision.h"

#include "company/organisation.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/errors.h"

#include <QSqlQuery>
#include <algorithm>

namespace wage::person {
namespace {

using sql::text;

// The name of a code in a master without dates (its first row), as a column of the header's
// query.
QString masterName(const QString& master, const QString& nameColumn, const QString& codeColumn) {
    // A scalar subquery gives NULL when no master row matches, so an unknown code does not drop
    // the employee from the result. codeColumn is pasted in as SQL and has to be a column
    // expression of the outer query, not a value.
    return QStringLiteral("(SELECT ") + sql::ident(nameColumn) + QStringLiteral(" FROM ") + sql::ident(master) +
           QStringLiteral(" WHERE Code = ") + codeColumn + QStringLiteral(" ORDER BY rowid LIMIT 1)");
}

Failure notInSnapshot(const QString& employeeCode) {
    return Failure(QStringLiteral("社員Code「%1」の社員は基準日の社員データにありません。").arg(employeeCode),
                   QStringLiteral("IdoChuusyutsuMax2 has no row with 社員Code '%1'.").arg(employeeCode));
}

// The employee's attributes, the organisation codes named as at the reference date.
EmployeeHeader readHeader(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate) {
    QString names, joins;
    QVariantList binds;
    for (const company::OrgMaster master : {company::OrgMaster::Category, company::OrgMaster::Division,
                                            company::OrgMaster::Position, company::OrgMaster::JobType,
                                            company::OrgMaster::Course}) {
        // The alias is built from the master's enum value, which gives each of the five joins its
        // own table name within the one statement.
        const company::NameJoin named =
            company::nameJoin(master, sql::ident(QStringLiteral("m"), company::orgMaster(master).codeColumn),
                              QStringLiteral("n") + QString::number(int(master)), referenceDate);
        names += QStringLiteral(", ") + named.name;
        joins += named.join;
        binds += named.binds;
    }
    // Placeholders are filled by position: those of the joins come before the one in WHERE, so the
    // employee code has to be added last.
    binds << employeeCode;
    // The résumé table is joined with LEFT JOIN, so an employee without a row there still gets a
    // header, with the fields taken from it empty.
    const QString statement =
        QStringLiteral("SELECT m.社員Code, r.氏名, ") + masterName("性別マスタ", "性別", "r.性別") + ", " +
        masterName("婚姻区分マスタ", "婚姻区分", "r.婚姻区分") + ", " +
        masterName("世帯主区分マスタ", "世帯主区分", "r.世帯主区分") + ", " +
        masterName("最終学歴マスタ", "最終学歴", "r.最終学歴") + ", m.年齢, m.勤続年数" + names +
        QStringLiteral(", m.等級, m.号俸, m.評語 FROM IdoChuusyutsuMax2 m"
                       " LEFT JOIN 履歴書テーブル r ON r.社員Code = m.社員Code") +
        joins + QStringLiteral(" WHERE m.社員Code = ?");
    QSqlQuery q = sql::exec(db, statement, binds);
    if (!q.next()) throw notInSnapshot(employeeCode);
    EmployeeHeader h;
    // The pointers stand in the order of the SELECT list: 0 to 7 are code to service, 8 to 12 the
    // organisation names in the order of the loop above, 13 to 15 grade, pay step and evaluation.
    // A column added to the query needs its pointer at the same position.
    QString* const columns[] = {&h.code,     &h.name,     &h.sex,      &h.marital, &h.householder, &h.education,
                                &h.age,      &h.service,  &h.category, &h.division, &h.position,   &h.job,
                                &h.course,   &h.grade,    &h.payStep,  &h.evaluation};
    for (int i = 0; i < int(std::size(columns)); ++i) *columns[i] = text(q.value(i));
    return h;
}

// The columns of an adjustment row as AdjustmentInForce holds them, after 社員Code.
const QString kAdjustmentColumns = QStringLiteral(
    "社員Code, substr(基準日, 1, 10), 予備金額, みなし年齢, 決定年齢, みなし勤続年数, 決定勤続年数,"
    " 基本給パターンナンバー, 調整給");

// Reads by position in kAdjustmentColumns. Value 0, the employee code, is skipped here because
// adjustmentRowsInForce uses it as the key.
AdjustmentInForce adjustmentOf(const QSqlQuery& q) {
    AdjustmentInForce a;
    a.date = dates::fromStored(q.value(1));
    a.reserve = q.value(2);
    a.deemedAge = q.value(3);
    a.decidedAge = q.value(4);
    a.deemedService = q.value(5);
    a.decidedService = q.value(6);
    a.pattern = q.value(7);
    a.adjustmentPay = q.value(8);
    return a;
}

// The date is cut to its first ten characters so that a stored time part does not affect the
// comparison. Of several rows at the same date the one with the highest ID wins. Without a row the
// result has an invalid date, which hadAdjustmentRow() reports as false.
AdjustmentInForce readAdjustmentInForce(const QSqlDatabase& db, const QString& employeeCode, const QDate& date) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + kAdjustmentColumns +
                                QStringLiteral(" FROM C修正基本給 WHERE 社員Code = ? AND substr(基準日, 1, 10) <= ?"
                                               " ORDER BY substr(基準日, 1, 10) DESC, ID DESC LIMIT 1"),
                            {employeeCode, dates::iso(date)});
    return q.next() ? adjustmentOf(q) : AdjustmentInForce();
}

// The person's saved rows of a table at their latest date on or before the reference date, in
// numeric order of the item: the item and, for allowances, 手当表示YN and 予備YN; for basic pay
// the pattern.
struct SavedLine {
    QString item;
    bool shown = true, spare = false;
    QString pattern;
};

// The subquery finds the latest date first, and the outer query takes the rows of that date alone.
// With rows at 2023-04-01 and 2024-04-01 and a reference date of 2024-03-31, those of 2023-04-01
// are returned and older ones are not mixed in. The employee code is bound twice, once for each
// query.
std::vector<SavedLine> savedLinesOfLatestDate(const QSqlDatabase& db, PaySide side, const QString& employeeCode,
                                              const QDate& date) {
    const bool basic = side == PaySide::BasicPay;
    const QString table = basic ? QStringLiteral("C新賃金体系基本給") : QStringLiteral("C新賃金体系手当");
    const QString item = basic ? QStringLiteral("基本給") : QStringLiteral("手当");
    // Basic pay has one extra column where allowances have two; the NULL keeps both statements at
    // three columns.
    const QString columns = basic ? QStringLiteral("基本給組合せパターン名称, NULL") : QStringLiteral("手当表示YN, 予備YN");
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + item + QStringLiteral(", ") + columns + QStringLiteral(" FROM ") +
                                table +
                                QStringLiteral(" WHERE 社員Code = ? AND substr(基準日, 1, 10) = (SELECT max(substr(基準日, 1, 10))"
                                               " FROM ") +
                                table + QStringLiteral(" WHERE 社員Code = ? AND substr(基準日, 1, 10) <= ?) ORDER BY CAST(") +
                                item + QStringLiteral(" AS INTEGER), ID"),
                            {employeeCode, employeeCode, dates::iso(date)});
    std::vector<SavedLine> out;
    while (q.next()) {
        SavedLine l;
        l.item = text(q.value(0));
        if (basic) l.pattern = text(q.value(1));
        else {
            l.shown = q.value(1).toLongLong() != 0;
            l.spare = q.value(2).toLongLong() != 0;
        }
        out.push_back(l);
    }
    // The callers use the index of a saved line as the index into a fixed array of five or ten
    // rows, so more lines than that have to stop here.
    const int rows = basic ? kBasicPayRows : kAllowanceRows;
    if (int(out.size()) > rows)
        throw Failure(QStringLiteral("保存されている%1の行が%2行を超えています。").arg(basic ? "基本給" : "手当").arg(rows),
                      QStringLiteral("%1 holds %2 rows of 社員Code '%3' at one date.").arg(table).arg(out.size()).arg(employeeCode));
    return out;
}

// The pointer refers into the given vector and holds as long as that vector is not changed; null
// means the item is not in use.
const PayItem* findItem(const std::vector<PayItem>& items, const QString& code) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const PayItem& i) { return i.code == code; });
    return it == items.end() ? nullptr : &*it;
}

// What a row starts with for an item: the category or amount of the person's saved row.
template <class Line>
void startFromSavedRow(Line& line, const SavedRow* saved) {
    line.categoryCode = saved ? saved->categoryCode : QString();
    // Without a saved amount the box starts at "0" rather than empty.
    line.amountText = saved && saved->amount ? saved->amount->format(QStringLiteral("0")) : QStringLiteral("0");
    line.savedOn = saved ? saved->date : QDate();
    // Categories and amount of the row's previous item are dropped here; pricing fills them again
    // if the new item calls for it.
    line.categories.clear();
    line.amount = Money();
}

template <class Line>
Choice choiceOf(const Line& line) {
    Choice c;
    c.categoryCode = line.categoryCode;
    // Empty text and text that is not an amount both become 0, as in typedAmount, so a re-priced
    // row and a freshly typed one start from the same value.
    c.amount = line.amountText.isEmpty() ? Money() : Money::parse(line.amountText).value_or(Money());
    c.savedOn = line.savedOn;
    return c;
}

Money typedAmount(const QString& text) { return text.isEmpty() ? Money() : Money::parse(text).value_or(Money()); }

// A typed whole number as the number it is; any other text as typed.
QString asNumber(const QString& text) {
    // The setters compare the result with the value held, so typing "007" over "7" counts as no
    // change and prices nothing. A number with a fraction, such as "2.5", stays as typed.
    const std::optional<Money> n = Money::parse(text);
    return n && n->isWhole() ? QString::number(n->wholeYen()) : text;
}

// The basic-pay kinds whose amount depends on the grade or the pay step (a matrix may name a grade).
constexpr std::initializer_list<TableKind> kGradeKinds{TableKind::GradeEvaluationPitch, TableKind::GradeCumulativeEvaluation,
                                                       TableKind::GradeNoEvaluation, TableKind::Matrix};

}  // namespace

// Codes are text, so they are cast for sorting: "9" comes before "10". Equal numbers fall back to
// the ID order.
std::vector<PayItem> payItemsInUse(const QSqlDatabase& db, PaySide side) {
    const bool basic = side == PaySide::BasicPay;
    QSqlQuery q = sql::exec(db, basic ? QStringLiteral("SELECT Code, 基本給名称, 表種区分 FROM C基本給設定テーブル"
                                                       " WHERE 表利用の有無 <> 0 ORDER BY CAST(Code AS INTEGER), ID")
                                      : QStringLiteral("SELECT Code, 手当名称, 表種区分 FROM C手当設定テーブル"
                                                       " WHERE 表利用の有無 <> 0 ORDER BY CAST(Code AS INTEGER), ID"));
    std::vector<PayItem> out;
    while (q.next()) out.push_back({text(q.value(0)), text(q.value(1)), wage::design::tableKindOf(side, text(q.value(2)))});
    return out;
}

// Picks the same row per person as readAdjustmentInForce, but by sorting upwards: the latest date,
// and within it the highest ID, comes last and stays in the hash. Both ends of the code range are
// included. A person without a row has no entry.
QHash<QString, AdjustmentInForce> adjustmentRowsInForce(const QSqlDatabase& db, const QDate& referenceDate,
                                                        const CodeRange& codes) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT ") + kAdjustmentColumns +
                                QStringLiteral(" FROM C修正基本給 WHERE substr(基準日, 1, 10) <= ? AND 社員Code BETWEEN ? AND ?"
                                               " ORDER BY substr(基準日, 1, 10), ID"),
                            {dates::iso(referenceDate), codes.first, codes.last});
    QHash<QString, AdjustmentInForce> out;
    while (q.next()) out.insert(text(q.value(0)), adjustmentOf(q));  // the later row replaces the earlier
    return out;
}

QString shownAmount(Money amount) { return amount.format(QStringLiteral("##,##0")); }

WageDecision::WageDecision() = default;
// The Pricer is held by unique_ptr, so a decision can be moved but not copied. The moved-from
// object has no Pricer left and must not be edited or priced.
WageDecision::WageDecision(WageDecision&&) noexcept = default;
WageDecision& WageDecision::operator=(WageDecision&&) noexcept = default;
WageDecision::~WageDecision() = default;

// The order of the steps matters: filling a row needs the Pricer, the person's saved rows and the
// lists of items in use, and pricing it also needs the grade, pay step, evaluation and deemed
// values. All of these are therefore set before the first row is touched.
WageDecision WageDecision::read(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate) {
    WageDecision d;
    d.employeeCode_ = employeeCode;
    d.referenceDate_ = referenceDate;
    d.header_ = readHeader(db, employeeCode, referenceDate);
    // The header and the person are loaded separately, so each lookup checks for a missing
    // employee itself and both report it with the same Failure.
    std::optional<Person> person = loadPerson(db, employeeCode, referenceDate);
    if (!person) throw notInSnapshot(employeeCode);
    d.person_ = std::move(*person);
    d.pricer_ = std::make_unique<const Pricer>(db, referenceDate);

    // The current inputs come from two places: grade, pay step and evaluation from the snapshot,
    // the deemed values and the adjustment pay from the adjustment row in force. A person without
    // such a row starts with null values there.
    d.inForce_ = readAdjustmentInForce(db, employeeCode, referenceDate);
    d.grade_ = d.header_.grade;
    d.payStep_ = d.header_.payStep;
    d.evaluation_ = d.header_.evaluation;
    d.deemedAge_ = text(d.inForce_.deemedAge);
    d.deemedService_ = text(d.inForce_.deemedService);
    d.adjustmentPay_ = Money::fromVariant(d.inForce_.adjustmentPay);

    d.basicPayItems_ = payItemsInUse(db, PaySide::BasicPay);
    d.allowanceItems_ = payItemsInUse(db, PaySide::Allowance);
    QSqlQuery patterns = sql::exec(db, QStringLiteral("SELECT Code, 基本給組合せパターン名称 FROM"
                                                      " C基本給組合せパターン名称 ORDER BY rowid"));
    while (patterns.next()) d.patterns_.push_back({text(patterns.value(0)), text(patterns.value(1))});
    QSqlQuery items = sql::exec(db, QStringLiteral("SELECT 基本給組合せパターン名称, 基本給名称 FROM"
                                                   " C基本給組合せパターンの設定 ORDER BY CAST(基本給名称 AS INTEGER), ID"));
    while (items.next()) d.patternItems_.emplace_back(text(items.value(0)), text(items.value(1)));
    // The version in force is determined per item, because the subquery is tied to the outer row's
    // item. If item 1 has versions of 2022 and 2024 and item 2 one of 2021, a reference date in
    // 2023 gives the 2022 letters for item 1 and the 2021 letters for item 2.
    QSqlQuery letters = sql::exec(
        db,
        QStringLiteral("SELECT t.基本給名称, t.評価 FROM C基本給等級別3評価テーブル t WHERE substr(t.基準日, 1, 10) ="
                       " (SELECT max(substr(u.基準日, 1, 10)) FROM C基本給等級別3評価テーブル u"
                       " WHERE u.基本給名称 = t.基本給名称 AND substr(u.基準日, 1, 10) <= ?) ORDER BY t.ID"),
        {dates::iso(referenceDate)});
    while (letters.next()) d.lettersByItem_[text(letters.value(0))] << text(letters.value(1));

    // The allowance rows, then the basic-pay rows, each from the saved rows of its own latest date.
    const std::vector<SavedLine> allowances = savedLinesOfLatestDate(db, PaySide::Allowance, employeeCode, referenceDate);
    for (int i = 0; i < int(allowances.size()); ++i) {
        AllowanceLine& line = d.allowances_[std::size_t(i)];
        d.fillAllowanceRow(i, allowances[std::size_t(i)].item);
        // The switch has to be set before pricing: a row that is off is not counted, and
        // priceAllowance would leave it at 0.
        line.shown = allowances[std::size_t(i)].shown;
        line.spare = allowances[std::size_t(i)].spare;
        d.priceAllowance(i, d.loadNotices_);
    }
    const std::vector<SavedLine> basicPay = savedLinesOfLatestDate(db, PaySide::BasicPay, employeeCode, referenceDate);
    // The pattern comes from the saved basic-pay rows; without them no pattern is chosen.
    if (!basicPay.empty()) d.patternCode_ = basicPay.front().pattern;
    for (int i = 0; i < int(basicPay.size()); ++i) {
        d.fillBasicPayRow(i, basicPay[std::size_t(i)].item);
        d.priceBasicPay(i, d.loadNotices_);
    }
    // Both calls look at all filled rows, so they come after the two loops; the notice on missing
    // settings thus follows the notices of pricing.
    d.refreshEvaluationLetters();
    d.noticeMissingSettings(d.loadNotices_, true);

    // Taken last, once the deemed values are known, because decidedAge() and decidedService() are
    // derived from them and the header.
    d.loaded_ = {d.grade_,     d.payStep_,      d.header_.evaluation, d.deemedAge_,
                 d.deemedService_, d.decidedAge(), d.decidedService()};
    return d;
}

// A deemed age of blanks counts as none. With a snapshot age of 35, a deemed age of "40" gives 40
// and an empty one gives 35.
QString WageDecision::decidedAge() const { return deemedAge_.trimmed().isEmpty() ? header_.age : deemedAge_; }

QString WageDecision::decidedService() const {
    return deemedService_.trimmed().isEmpty() ? header_.service : deemedService_;
}

bool WageDecision::evaluationShown() const {
    return std::any_of(basicPay_.begin(), basicPay_.end(),
                       [](const BasicPayLine& l) { return l.counted() && l.kind == TableKind::GradeEvaluationPitch; });
}

// Each matching row overwrites the letters of the one before, so the last one decides. Without a
// matching row the old letters stay in the list, and evaluationShown() is what tells the screen
// not to offer them.
void WageDecision::refreshEvaluationLetters() {
    for (const BasicPayLine& l : basicPay_)
        if (l.counted() && l.kind == TableKind::GradeEvaluationPitch) evaluationLetters_ = lettersByItem_.value(l.item);
}

// Counted rows include items that are not in use, so the totals can contain amounts that are not
// saved. Basic pay of 200,000 and 10,000, an allowance of 5,000 and an adjustment of 3,000 give a
// wage of 218,000.
Totals WageDecision::totals() const {
    Totals t;
    for (const BasicPayLine& l : basicPay_)
        if (l.counted()) t.basicPay += l.amount;
    for (const AllowanceLine& l : allowances_)
        if (l.counted()) t.allowances += l.amount;
    t.wage = t.basicPay + t.allowances + adjustmentPay_;
    return t;
}

// Works on a copy, so person_ keeps the values it was loaded with while the price follows the
// current inputs. The decided age and service are worked out anew on each call and cannot lag
// behind an edit.
Person WageDecision::pricedPerson() const {
    Person p = person_;
    p.grade = grade_;
    p.payStep = payStep_;
    p.evaluation = evaluation_;
    p.decidedAge = decidedAge();
    p.decidedService = decidedService();
    return p;
}

// Rows without an item are skipped, and all missing codes are gathered into a single notice. When
// nothing is missing, nothing is added.
void WageDecision::noticeMissingSettings(Notices& notices, bool allowances) const {
    QStringList missing;
    for (const BasicPayLine& l : basicPay_)
        if (!l.item.isEmpty() && !l.known) missing << QStringLiteral("基本給「%1」").arg(l.item);
    for (const AllowanceLine& l : allowances_)
        if (allowances && !l.item.isEmpty() && !l.known) missing << QStringLiteral("手当「%1」").arg(l.item);
    if (missing.isEmpty()) return;
    notices.push_back({QStringLiteral("設定データの確認"),
                       missing.join(QStringLiteral("、")) + QStringLiteral("の設定がありません。\n金額を0円にします。")});
}

// The name comes from the list of items in use but the kind from the Pricer, which is how an item
// out of use can lose its name and still be priced. The choice restarts from the person's saved
// row for this item, so whatever was typed on the row before is lost. The amount is 0 until
// priceBasicPay runs.
void WageDecision::fillBasicPayRow(int row, const QString& item) {
    BasicPayLine& line = basicPay_[std::size_t(row)];
    line.item = item;
    const PayItem* inUse = findItem(basicPayItems_, item);
    const std::optional<TableKind> kind = pricer_->kind(PaySide::BasicPay, item);
    line.inUse = inUse != nullptr;
    line.known = kind.has_value();
    line.name = inUse ? inUse->name : QString();
    line.kind = kind.value_or(TableKind::Unknown);
    startFromSavedRow(line, item.isEmpty() ? nullptr : person_.saved(PaySide::BasicPay, item));
}

// Sets everything about the item but leaves shown and spare alone: they belong to the row, and
// read() sets them from the saved line.
void WageDecision::fillAllowanceRow(int row, const QString& item) {
    AllowanceLine& line = allowances_[std::size_t(row)];
    line.item = item;
    const PayItem* inUse = findItem(allowanceItems_, item);
    const std::optional<TableKind> kind = pricer_->kind(PaySide::Allowance, item);
    line.inUse = inUse != nullptr;
    line.known = kind.has_value();
    line.name = inUse ? inUse->name : QString();
    line.kind = kind.value_or(TableKind::Unknown);
    startFromSavedRow(line, item.isEmpty() ? nullptr : person_.saved(PaySide::Allowance, item));
}

void WageDecision::priceBasicPay(int row, Notices& notices) {
    BasicPayLine& line = basicPay_[std::size_t(row)];
    // Reset first, so a row that is no longer counted ends at 0 instead of keeping its former
    // amount.
    line.amount = Money();
    if (!line.counted()) return;
    const Priced r = pricer_->price(PaySide::BasicPay, pricedPerson(), line.item, choiceOf(line));
    line.amount = r.amount;
    // The category list is fetched again with each pricing; for other kinds it is emptied so that
    // no stale choices remain.
    line.categories = line.kind == TableKind::Category ? pricer_->categories(PaySide::BasicPay, line.item)
                                                      : std::vector<Category>{};
    notices.insert(notices.end(), r.notices.begin(), r.notices.end());
}

void WageDecision::priceAllowance(int row, Notices& notices) {
    AllowanceLine& line = allowances_[std::size_t(row)];
    line.amount = Money();
    // A row switched off stops here with the amount 0, while its item, category and amount text
    // stay for when it is switched on again.
    if (!line.counted()) return;
    const Priced r = pricer_->price(PaySide::Allowance, pricedPerson(), line.item, choiceOf(line));
    line.amount = r.amount;
    line.categories = line.kind == TableKind::Category ? pricer_->categories(PaySide::Allowance, line.item)
                                                      : std::vector<Category>{};
    notices.insert(notices.end(), r.notices.begin(), r.notices.end());
}

// Selects rows by kind alone; rows that are empty or switched off are sorted out by the pricing
// methods, which set them to 0. Basic-pay notices come before allowance notices, each in row
// order.
Notices WageDecision::reprice(std::initializer_list<TableKind> basicKinds, std::initializer_list<TableKind> allowanceKinds) {
    const auto among = [](std::initializer_list<TableKind> kinds, TableKind kind) {
        return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
    };
    Notices notices;
    for (int i = 0; i < kBasicPayRows; ++i)
        if (among(basicKinds, basicPay_[std::size_t(i)].kind)) priceBasicPay(i, notices);
    for (int i = 0; i < kAllowanceRows; ++i)
        if (among(allowanceKinds, allowances_[std::size_t(i)].kind)) priceAllowance(i, notices);
    return notices;
}

// The new grade is stored before re-pricing because pricedPerson() reads the member. Matrix
// allowances are priced again as well, unlike after a change of pay step.
Notices WageDecision::setGrade(const QString& typed) {
    const QString grade = asNumber(typed);
    if (grade == grade_) return {};
    grade_ = grade;
    return reprice(kGradeKinds, {TableKind::Matrix});
}

Notices WageDecision::setPayStep(const QString& typed) {
    const QString payStep = asNumber(typed);
    if (payStep == payStep_) return {};
    payStep_ = payStep;
    return reprice(kGradeKinds, {});
}

// Age rows and matrix rows of both sides are priced with the decided age, so the new deemed value
// has to be in place before reprice().
Notices WageDecision::setDeemedAge(const QString& typed) {
    const QString deemedAge = asNumber(typed);
    if (deemedAge == deemedAge_) return {};
    deemedAge_ = deemedAge;
    return reprice({TableKind::Age, TableKind::Matrix}, {TableKind::Matrix});
}

// Works like setDeemedAge, with the Service kind in place of Age.
Notices WageDecision::setDeemedService(const QString& typed) {
    const QString deemedService = asNumber(typed);
    if (deemedService == deemedService_) return {};
    deemedService_ = deemedService;
    return reprice({TableKind::Service, TableKind::Matrix}, {TableKind::Matrix});
}

// No row depends on this amount; it enters the wage in totals(), so nothing needs pricing.
void WageDecision::setAdjustmentPay(Money amount) { adjustmentPay_ = amount; }

// The letter is compared and stored as given, without the number conversion the typed inputs go
// through.
Notices WageDecision::chooseEvaluation(const QString& letter) {
    if (letter == evaluation_) return {};
    evaluation_ = letter;
    return reprice(kGradeKinds, {});
}

Notices WageDecision::choosePattern(const QString& patternCode) {
    if (patternCode == patternCode_) return {};
    QStringList items;
    for (const auto& [pattern, item] : patternItems_)
        if (pattern == patternCode) items << item;
    // Checked before any member changes, so a refused pattern leaves the previous pattern, rows
    // and amounts as they were.
    if (items.size() > kBasicPayRows) {
        const auto p = std::find_if(patterns_.begin(), patterns_.end(), [&](const Pattern& x) { return x.code == patternCode; });
        throw Refusal(QStringLiteral("基本給パターン「%1」には基本給が%2件あります。\n1人に設定できる基本給は%3件までです。")
                          .arg(p == patterns_.end() ? patternCode : p->name)
                          .arg(items.size())
                          .arg(kBasicPayRows),
                      QStringLiteral("基本給パターンの確認"));
    }
    patternCode_ = patternCode;
    Notices notices;
    // All five rows are rewritten: a pattern with three items fills rows 0 to 2 and empties rows 3
    // and 4. Stopping at the last item would leave rows of the previous pattern in the totals.
    for (int i = 0; i < kBasicPayRows; ++i) {
        fillBasicPayRow(i, i < items.size() ? items[i] : QString());
        priceBasicPay(i, notices);
    }
    refreshEvaluationLetters();
    // Allowance rows are left out because a change of pattern does not touch them, and their
    // missing settings were already reported by read().
    noticeMissingSettings(notices, false);
    return notices;
}

Notices WageDecision::chooseBasicPayCategory(int row, const QString& categoryCode) {
    BasicPayLine& line = basicPay_[std::size_t(row)];
    line.categoryCode = categoryCode;
    Notices notices;
    // Without a category there is nothing to look up, so the amount is set to 0 directly and no
    // notice arises.
    if (categoryCode.isEmpty()) line.amount = Money();
    else priceBasicPay(row, notices);
    return notices;
}

void WageDecision::setBasicPayAmount(int row, const QString& text) {
    BasicPayLine& line = basicPay_[std::size_t(row)];
    // The text is kept even if the row is not counted. It is also what choiceOf() hands to the
    // Pricer, so the typed amount is still there when the row is priced again.
    line.amountText = text;
    if (line.counted()) line.amount = typedAmount(text);
}

bool WageDecision::isChosenElsewhere(int row, const QString& allowance) const {
    // Several rows may be without an allowance at once, so empty does not count as a duplicate.
    if (allowance.isEmpty()) return false;
    for (int i = 0; i < kAllowanceRows; ++i)
        if (i != row && allowances_[std::size_t(i)].item == allowance) return true;
    return false;
}

Notices WageDecision::chooseAllowance(int row, const QString& allowance) {
    // Choosing the same allowance again must not refill the row, since that would replace an
    // edited category or amount with the saved one.
    if (allowance == allowances_[std::size_t(row)].item) return {};
    fillAllowanceRow(row, allowance);
    Notices notices;
    priceAllowance(row, notices);
    return notices;
}

// Pricing handles both directions: switched off, the row is not counted and gets 0; switched on,
// it is priced with the category or amount it still holds.
Notices WageDecision::setAllowanceShown(int row, bool shown) {
    AllowanceLine& line = allowances_[std::size_t(row)];
    if (shown == line.shown) return {};
    line.shown = shown;
    Notices notices;
    priceAllowance(row, notices);
    return notices;
}

// On a row that is switched off the category is stored but the amount stays 0; it takes effect
// once setAllowanceShown() prices the row.
Notices WageDecision::chooseAllowanceCategory(int row, const QString& categoryCode) {
    AllowanceLine& line = allowances_[std::size_t(row)];
    line.categoryCode = categoryCode;
    Notices notices;
    if (categoryCode.isEmpty()) line.amount = Money();
    else priceAllowance(row, notices);
    return notices;
}

void WageDecision::setAllowanceAmount(int row, const QString& text) {
    AllowanceLine& line = allowances_[std::size_t(row)];
    line.amountText = text;
    // The amount is set directly without the Pricer. On a row that is switched off the text waits
    // in amountText and the amount remains 0.
    if (line.counted()) line.amount = typedAmount(text);
}

}  // namespace wage::person
