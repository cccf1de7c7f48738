/*
 * Creates a company and fills its two databases with invented but consistent data, which the same
 * options reproduce. createSampleCompany makes the folder, fillCompany opens and closes the
 * connection, and fill runs a Generator inside one transaction. The Generator writes masters, pay
 * items and designed tables first and keeps the rounded amounts in memory; then it draws and
 * writes one employee at a time and prices each decision from those amounts. The reference dates
 * are registered last, when the employees are there. One random engine serves all employees in
 * turn, so adding, dropping or moving a draw changes everyone drawn after it.
 */
#include "sampleCompany.h"

#include "sampleNames.h"

#include "company/companyDb.h"
#include "company/companyFolders.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "company/schema.h"
#include "platform/db.h"
#include "company/companyState.h"
#include "wage/intake/registry.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <tuple>

namespace sample {
namespace {

// ---------------------------------------------------------------------------------------------
// Small tools

// Deterministic on every platform: the engine is fully specified and the draws below use
// only its raw output (the standard distributions differ between libraries).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : e_(seed) {}
    // A range of one value or less returns 0 without touching the engine, so such a call does not
    // shift the later draws. The remainder is taken in 64 bits before the cast, so the result lies
    // in 0 to n - 1.
    int below(int n) { return n <= 1 ? 0 : int(e_() % std::uint64_t(n)); }
    // Both ends are included: between(1, 10) is 1 + below(10), so 1 to 10.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // below(100) gives 0 to 99, so 0 percent never succeeds and 100 always does. A draw is used up
    // either way.
    bool chance(int percent) { return below(100) < percent; }
    // An index drawn with the given weights.
    int weighted(std::initializer_list<int> weights) {
        // The weights need not add up to 100. Example with {60, 25, 15}: a draw of 70 is not below
        // 60, so 10 is left; 10 is below 25, and index 1 is returned.
        int total = 0;
        for (int w : weights) total += w;
        int r = below(total);
        int i = 0;
        for (int w : weights) {
            if (r < w) return i;
            r -= w;
            ++i;
        }
        // With weights of zero or more this is reached just when they are all zero, and it then
        // gives the last index.
        return i - 1;
    }
    template <class T>
    const T& pick(const std::vector<T>& v) {
        // The vector must hold at least one element: below(0) returns 0, and there would be no
        // element 0 to refer to.
        return v[std::size_t(below(int(v.size())))];
    }

private:
    std::mt19937_64 e_;
};

QString s(const char* utf8) { return QString::fromUtf8(utf8); }
// Small numbers as text, made once (a large company writes millions of them).
QString n(int v) {
    // Built on the first call and kept. Handing out a cached QString copies a reference to shared
    // text and allocates nothing.
    static const std::vector<QString> cache = [] {
        std::vector<QString> c;
        for (int i = 0; i < 1000; ++i) c.push_back(QString::number(i));
        return c;
    }();
    // Negative numbers and those from 1000 up are outside the cache and are formatted on each
    // call.
    return v >= 0 && v < 1000 ? cache[std::size_t(v)] : QString::number(v);
}
// Pads one digit to two: 7 gives "07", 12 stays "12". Negative values pass through unpadded.
QString code2(int v) { return v >= 0 && v < 10 ? QLatin1Char('0') + n(v) : n(v); }
QVariant day(const QDate& d) { return dates::iso(d); }
QVariant yen(Money m) { return m.toVariant(); }
QVariant yen(std::int64_t y) { return Money::yen(y).toVariant(); }
// A null that still carries the text type, bound as SQL NULL where a column is to stay unset.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// Whole yen of a real amount, truncated toward zero (Fix).
Money fixYen(double x) { return Money::yen(std::int64_t(std::trunc(x))); }

// Appends rows to one table through one prepared statement.
class Inserter {
public:
    // The statement is prepared here, once, and each add() only binds new values to it. The column
    // order given here is the order in which add() expects its values.
    Inserter(const QSqlDatabase& db, const QString& table, const QStringList& columns)
        : insert_(db, sql::insertStatement(table, columns)), width_(int(columns.size())) {}
    void add(const QVariantList& values) {
        // The check is gone in builds without assertions, so a caller that adds a column must add
        // its value in the same place.
        Q_ASSERT(values.size() == width_);
        insert_.run(values);
        ++count_;
    }
    int count() const { return count_; }

private:
    sql::Prepared insert_;
    int width_ = 0;
    int count_ = 0;
};

// The name of a column at a position fixed by the layout (where its name is the layout's).
QString columnAt(const QString& table, int position) {
    // The position counts from 0, so 14 is the fifteenth column. An unknown table or a position
    // past its end throws and so stops the filling before a row goes into a wrong column.
    const schema::Table* t = schema::find(schema::Database::Wage, table);
    if (!t || position >= t->columns.size()) throw Failure(QStringLiteral("no column %1 in ").arg(position) + table);
    return t->columns[position].name;
}

// ---------------------------------------------------------------------------------------------
// Masters: those the company fills itself. The fixed masters and the other rows of the
// program's own codes come with every new company (the schema's starting rows); the sample
// adds to what a new company holds and never writes those tables.

struct Master {
    const char* table;
    const char* nameColumn;
    std::vector<const char*> names;  // codes 1, 2, ... in order
    // When set, the table also has a 設定年月日 column, which personnelMasters fills with one common
    // date.
    bool dated = false;
    bool twoDigits = false;  // codes "01", "02", ...
};

const std::vector<Master>& masters() {
    // The order within each list is part of the data: a code is the position plus one, and the
    // drawing code uses these codes as plain numbers. positionFor returns 1 to 6 for 役職, jobIn 1
    // to 5 for 職種, and personal sets 1 to 5 for 住宅区分. Insert new names at the end or adapt those
    // methods. 社員区分 alone has two-digit codes, which Employee::category holds as text.
    static const std::vector<Master> m = {
        {"社員区分マスタ", "社員区分", {"正社員", "契約社員", "嘱託", "パートタイマー"}, true, true},
        {"所属大マスタ", "所属大", {"総務部", "営業部", "製造部", "開発部"}, true},
        {"役職マスタ", "役職", {"一般", "主任", "係長", "課長", "次長", "部長"}, true},
        {"職種マスタ", "職種", {"事務職", "営業職", "技術職", "技能職", "研究職"}, true},
        {"コースマスタ", "コース", {"総合職", "一般職", "専門職"}, true},
        {"等級マスタ", "等級", {"1等級", "2等級", "3等級", "4等級", "5等級", "6等級", "7等級", "8等級"}},
        {"採用区分マスタ", "採用区分", {"新卒採用", "中途採用", "再雇用"}},
        {"住宅区分マスタ", "住宅区分", {"持家", "借家", "社宅", "寮", "実家"}},
        {"続柄グループマスタ", "続柄グループ", {"配偶者", "子", "父母", "祖父母", "その他"}},
        {"資格・免許マスタ", "資格・免許",
         {"普通自動車免許", "日商簿記2級", "基本情報技術者", "衛生管理者", "フォークリフト運転技能", "危険物取扱者乙種4類",
          "TOEIC730点以上", "中小企業診断士", "一級建築士", "社会保険労務士"}},
    };
    return m;
}

// Sections: division, name (codes 1, 2, ... across the company, so a name is found by Code).
const std::vector<std::pair<int, const char*>> kSections = {
    {1, "総務課"},     {1, "人事課"},     {1, "経理課"},     {2, "第一営業課"}, {2, "第二営業課"}, {2, "営業企画課"},
    {3, "製造一課"},   {3, "製造二課"},   {3, "品質管理課"}, {4, "設計課"},     {4, "研究課"},
};

// Relationships: name, group, sex of the member.
struct Relation {
    const char* name;
    int group;
    // 2 is male and 3 female, the same values as Employee::sex.
    int sex;
};
// The code of a relationship is its position plus one, and addMember and familyAllowance index
// this list with code - 1. The group numbers are the codes of 続柄グループマスタ.
const std::vector<Relation> kRelations = {
    {"夫", 1, 2},   {"妻", 1, 3},   {"長男", 2, 2}, {"次男", 2, 2}, {"三男", 2, 2}, {"長女", 2, 3}, {"次女", 2, 3},
    {"三女", 2, 3}, {"父", 3, 2},   {"母", 3, 3},   {"義父", 3, 2}, {"義母", 3, 3}, {"祖父", 4, 2}, {"祖母", 4, 3},
    {"その他", 5, 2},
};
// Positions in kRelations, counted from 1. The three sons hold codes 3 to 5 and the three
// daughters 6 to 8, so family() can add a running count to the first code.
enum RelationCode { kHusband = 1, kWife = 2, kFirstSon = 3, kFirstDaughter = 6, kFather = 9, kMother = 10 };

struct Education {
    const char* name;
    // The age at which this schooling ends. draw() derives the graduation year from it.
    int age;
};
// The code is the position plus one. draw() picks codes 2 to 6, and gradeTable names 2, 5 and 6 as
// the entry educations, so the order must hold.
const std::vector<Education> kEducations = {{"中学卒", 15}, {"高校卒", 18}, {"専門学校卒", 20},
                                            {"短大卒", 20}, {"大学卒", 22}, {"大学院卒", 24}};

// career() writes these codes as numbers: 1 for joining, 2 for promotion, 3 for the yearly raise
// and 4 for a move.
const std::vector<const char*> kReasons = {"入社", "昇格", "定期昇給", "人事異動", "役職任命", "役職解任", "出向",
                                           "復帰"};

// Free masters: title and values.
const std::vector<const char*> kWorkplaces = {"東京本社", "大阪支店", "名古屋営業所"};
// The position plus one is Employee::commute, which also indexes the commuting amounts in draw():
// 1 is the train and 4 on foot or by bicycle.
const std::vector<const char*> kCommutes = {"電車", "バス", "自家用車", "徒歩・自転車"};

// ---------------------------------------------------------------------------------------------
// Pay items

// Basic-pay items: code, name, kind.
struct Item {
    const char* code;
    const char* name;
    const char* kind;
    // False keeps the item in the settings table but marks it as not used. decide() writes no row
    // for such an allowance.
    bool inUse = true;
};
const std::vector<Item> kBasicItems = {
    {"01", "本人給", "10"},  {"02", "職能給", "20"},   {"03", "勤続給", "11"},   {"04", "役割給", "03"},
    {"05", "職務給", "02"},  {"06", "基礎給", "01"},   {"07", "成果給", "21"},   {"08", "専門職給", "23"},
    {"09", "特別給", "99"},
};
// The codes run from 01 without a gap, and decide() relies on it: the allowance at index i of its
// array is written under code i + 1.
const std::vector<Item> kAllowances = {
    {"01", "役職手当", "3"},   {"02", "家族手当", "4"}, {"03", "資格手当", "5"}, {"04", "住宅手当", "2"},
    {"05", "通勤手当", "9"},   {"06", "精皆勤手当", "1"}, {"07", "地域手当", "3"},
    {"08", "単身赴任手当", "1", false},
};

// Basic-pay patterns: code, name, items.
struct Pattern {
    int code;
    const char* name;
    std::vector<const char*> items;
};
// decide() finds a pattern at index code - 1, so the codes must stay 1, 2, 3, ... in list order.
const std::vector<Pattern> kPatterns = {
    {1, "一般職", {"01", "02", "03"}},
    {2, "管理職", {"01", "04", "07"}},
    {3, "専門職", {"08", "05"}},
    {4, "嘱託・パート", {"06", "09"}},
};

// Evaluation letters of the sample's type-3 scale "3" (five from S) with their multiples of
// the evaluation pitch, and the steps a year each stage gives in the type-2 table.
const std::vector<std::pair<const char*, int>> kLetters = {{"S", 2}, {"A", 1}, {"B", 0}, {"C", -1}, {"D", -2}};
// The letters match those of kLetters, because career() looks up the steps a year by the letter of
// the employee's last transfer.
const std::vector<std::pair<const char*, int>> kStages = {{"S", 8}, {"A", 6}, {"B", 4}, {"C", 2}, {"D", 0}};

// Stored in the settings by payItems and used by round(), so the unit the company declares is the
// one its amounts are rounded to.
const QString kUnit = rounding::storedCode(rounding::Unit::Yen100);
const QString kLowerRule = QStringLiteral("0");  // steps below the first step keep their numbers

// ---------------------------------------------------------------------------------------------
// Grade-table designs

struct GradeDesignRow {
    int grade;
    int years;          // 在級年数
    Money promotion;    // 昇格昇給額 of the design
    Money raise;        // 級内昇給額
    Money first;        // 初号金額
    // A grade's steps run from lower to upper at the normal pitch, then on through as many added
    // steps, up to upper + added.
    int lower, upper, added;
    Money letterPitch;  // type 3 only
};

struct GradeDesign {
    int type;           // 1, 2 or 3
    QString item;
    int firstStep = 1;  // 初号号俸
    // How added steps grow: 1 by the full pitch, 2 by rate percent of it, otherwise by a percent
    // that drops by decrement after every interval steps.
    int rule = 1;       // AddedStepRule
    int rate = 50;      // 追加ピッチ率
    int interval = 5;   // 逓減号数
    int decrement = 20; // 逓減率
    int stdSteps = 1;   // 設計上標準昇号 (type 2)
    QString stageSet;   // 評価段階 (type 2)
    QString scale;      // EvaluationScale (type 3)
    QString stdLetter;  // 標準評語 (type 3)
    std::vector<GradeDesignRow> rows;

    // The step at which someone with standard progress is promoted. With firstStep 1 and 3 years
    // it is step 4; in a type-2 design with 4 steps a year it is 1 + 3 * 4 = 13.
    int standardStep(const GradeDesignRow& r) const {
        return firstStep + r.years * (type == 2 ? stdSteps : 1);
    }
    // Grades count from 1 and the rows must be complete and in grade order, as gradeRows builds
    // them.
    const GradeDesignRow& row(int grade) const { return rows[std::size_t(grade - 1)]; }
    // The highest step that has an amount. career() clamps to it so that the later price lookup
    // finds an entry.
    int lastStep(int grade) const { return row(grade).upper + row(grade).added; }
};

// Builds the grade rows: the first-step amount of each grade continues from the standard
// promotion step of the grade below plus the promotion raise.
std::vector<GradeDesignRow> gradeRows(const GradeDesign& d, Money firstAmount,
                                      const std::vector<std::tuple<int, int, int, int>>& perGrade, int headroom,
                                      int added) {
    // perGrade: years, raise, promotion raise, evaluation pitch
    std::vector<GradeDesignRow> out;
    Money first = firstAmount;
    for (std::size_t i = 0; i < perGrade.size(); ++i) {
        const auto [years, raise, promotion, letterPitch] = perGrade[i];
        GradeDesignRow r;
        r.grade = int(i) + 1;
        r.years = years;
        r.raise = Money::yen(raise);
        r.promotion = Money::yen(promotion);
        r.letterPitch = Money::yen(letterPitch);
        // With firstStep 1 the lowest grade starts at -1 and so gains the steps 0 and -1; every
        // other grade starts at its first step.
        r.lower = d.firstStep - (i == 0 ? 2 : 0);  // the lowest grade has steps below the first
        const int stdStep = d.firstStep + years * (d.type == 2 ? d.stdSteps : 1);
        // Headroom keeps steps open for people who stay past the standard years. Type 1, grade 1:
        // standard step 1 + 2 = 3, upper step 3 + 6 = 9, and with 10 added steps the last is 19.
        r.upper = stdStep + headroom;
        r.added = added;
        if (i > 0) {
            const GradeDesignRow& below = out.back();
            const int belowStd = d.firstStep + below.years * (d.type == 2 ? d.stdSteps : 1);
            // In type 2 the raise is a year's amount spread over stdSteps steps: 5000 / 4 gives
            // 1250 a step. Adding 0.5 before cutting rounds half up. paySteps must use the same
            // pitch, or the grades would no longer join at the amounts it writes.
            Money perStep = d.type == 2 ? fixYen(below.raise.toDouble() / d.stdSteps + 0.5) : below.raise;
            // Type 1, grade 2: 82000 + 1500 * 2 steps + 3000 promotion = 88000. Type 2, grade 2:
            // 60000 + 1250 * 8 steps + 3000 = 73000.
            first = below.first + perStep * (belowStd - d.firstStep) + r.promotion;
        }
        r.first = first;
        out.push_back(r);
    }
    return out;
}

// The three grade-table designs, by type.
std::map<int, GradeDesign> gradeDesigns() {
    // Type 1: 職能給, eight grades, added steps with a decreasing percent.
    GradeDesign t1;
    // Type, first step and standard steps must be set before gradeRows is called, since it reads
    // them from the design it is given.
    t1.type = 1;
    t1.item = QStringLiteral("02");
    // Takes the decreasing branch of paySteps with the default interval 5 and decrement 20: the
    // first five added steps grow by 80 percent of the pitch, the next five by 60.
    t1.rule = 3;
    t1.rows = gradeRows(t1, Money::yen(82000),
                        {{2, 1500, 0, 0}, {3, 2000, 3000, 0}, {3, 2500, 4000, 0}, {4, 3000, 5000, 0},
                         {4, 3500, 6000, 0}, {5, 4000, 8000, 0}, {5, 5000, 10000, 0}, {6, 6000, 12000, 0}},
                        6, 10);
    // Type 2: 成果給, steps a year by evaluation, added steps at half the pitch.
    GradeDesign t2;
    t2.type = 2;
    t2.item = QStringLiteral("07");
    t2.rule = 2;
    // Four steps a year is the standard, which is what the stage B gives in kStages.
    t2.stdSteps = 4;
    t2.stageSet = QStringLiteral("5");
    t2.rows = gradeRows(t2, Money::yen(60000),
                        {{2, 5000, 0, 0}, {3, 6000, 3000, 0}, {3, 7000, 4000, 0}, {4, 8000, 5000, 0},
                         {4, 9000, 6000, 0}, {5, 10000, 8000, 0}, {5, 11000, 10000, 0}, {6, 12000, 12000, 0}},
                        8, 8);
    // Type 3: 専門職給, five evaluation letters around each step.
    GradeDesign t3;
    t3.type = 3;
    t3.item = QStringLiteral("08");
    // Added steps keep growing by the full raise, so rate, interval and decrement have no effect
    // on the amounts of this design.
    t3.rule = 1;
    t3.scale = QStringLiteral("3");
    t3.stdLetter = QStringLiteral("B");
    t3.rows = gradeRows(t3, Money::yen(170000),
                        {{2, 2000, 0, 1000}, {3, 2500, 5000, 1500}, {3, 3000, 6000, 2000}, {4, 3500, 8000, 2500},
                         {4, 4000, 10000, 3000}, {5, 4500, 12000, 3500}, {5, 5000, 15000, 4000},
                         {6, 6000, 20000, 5000}},
                        4, 5);
    return {{1, t1}, {2, t2}, {3, t3}};
}

struct StepAmount {
    int grade;
    int step;
    // Empty for types 1 and 2. It is part of the lookup key, so readers must pass an empty letter
    // for those types.
    QString letter;
    Money amount;
};

// The unrounded step amounts of a type-1 or type-2 design, in the order the grade-table
// update writes them.
std::vector<StepAmount> paySteps(const GradeDesign& d) {
    std::vector<StepAmount> out;
    for (const GradeDesignRow& r : d.rows) {
        const int F = d.firstStep, L = r.lower, U = r.upper, A = r.added;
        Money P = r.raise;
        // The price of one step: the raise itself in type 1, and the raise divided by the steps of
        // a standard year in type 2, for example 6000 / 4 = 1500.
        if (d.type == 2) P = r.raise == Money() ? Money() : fixYen(r.raise.toDouble() / d.stdSteps + 0.5);
        if (L < F) {
            const Money base = d.type == 2 ? Money::yen(std::int64_t(std::floor(r.first.toDouble()))) : r.first;
            // Runs downwards from the step under the first one. Type 1, grade 1: step 0 is 82000 -
            // 1500 = 80500 and step -1 is 79000.
            for (int k = 1; k <= F - L; ++k) out.push_back({r.grade, F - k, {}, base - P * k});
        }
        Money a = r.first;
        // c counts the added steps computed so far and q is the percent of the pitch they get.
        // Both start afresh for each grade.
        int c = 0, q = 100;
        // At the top of each round a is the amount of this step; the rest of the body works out
        // the amount of the next one. That is why the tests below look at step + 1.
        for (int step = F; step <= U + A; ++step) {
            out.push_back({r.grade, step, {}, a});
            if (step == U + A) break;
            if (step + 1 <= U || d.rule == 1) {
                a += P;
            } else if (d.rule == 2) {
                // Type 2, grade 1: step 17 is the upper step at 80000, the pitch is 1250 and the
                // rate 50, so step 18 becomes 80000 + 625 = 80625.
                a = fixYen(a.toDouble() + P.toDouble() * d.rate / 100.0 + 0.5);
            } else {
                // c is 0 at the first added step, so the percent falls before that step is priced.
                // Type 1, grade 1: step 9 is 94000 and step 10 is 94000 + 80 percent of 1500 =
                // 95200; from step 15 on the percent is 60.
                if (c % d.interval == 0) q -= d.decrement;
                // With enough added steps the percent would pass below zero. The amount then stays
                // where it is and does not fall.
                if (q >= 0) a = fixYen(a.toDouble() + (P * q).toDouble() / 100.0 + 0.5);
            }
            // Raised after use, and just for added steps, so the normal steps do not use up the
            // first interval.
            if (step + 1 > U) ++c;
        }
    }
    return out;
}

// The unrounded amounts of a type-3 design: every step once per letter of the scale.
std::vector<StepAmount> letterSteps(const GradeDesign& d) {
    std::vector<StepAmount> out;
    auto writeLetters = [&](const GradeDesignRow& r, int step, Money amount) {
        // The letter moves the amount around that of B, whose multiple is 0. With 170000 and a
        // pitch of 1000, S gets 172000, A 171000, B 170000, C 169000 and D 168000.
        for (const auto& [letter, multiple] : kLetters)
            out.push_back({r.grade, step, s(letter), amount + r.letterPitch * multiple});
    };
    for (const GradeDesignRow& r : d.rows) {
        const int F = d.firstStep;
        // Steps below the first are numbered from 0 down, or from -1 when the first step is itself
        // 0. With the first step 1 used here they are 0 and -1, the same numbers paySteps gives.
        int stepNo = F == 0 ? -1 : 0;
        Money running = r.first;
        for (int k = 1; k <= F - r.lower; ++k) {
            // The amount is lowered for the call and running follows after it, so the first row
            // under 170000 with a raise of 2000 is 168000 and the next 166000.
            writeLetters(r, stepNo, running - r.raise);
            --stepNo;
            running -= r.raise;
        }
        Money a = r.first;
        // The same counting of added steps and percent as in paySteps, but on the whole raise:
        // type 3 has no division by steps a year.
        int c = 0, p = 100;
        // The last round also computes an amount for a step past the end, which is not written.
        for (int step = F; step <= r.upper + r.added; ++step) {
            writeLetters(r, step, a);
            const int t = step + 1;
            if (t <= r.upper || d.rule == 1) {
                a += r.raise;
            } else if (d.rule == 2) {
                a = fixYen(d.rate * r.raise.toDouble() / 100.0 + a.toDouble() + 0.5);
            } else {
                if (c % d.interval == 0) p -= d.decrement;
                if (p >= 0) a = fixYen(a.toDouble() + (r.raise * p).toDouble() / 100.0 + 0.5);
            }
            if (t > r.upper) ++c;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// People

struct FamilyMember {
    int relation;  // code of 続柄マスタ
    QString name, kana;
    int sex;
    QDate birth;  // may be invalid (not known)
    // Each is 2 for yes and 3 for no. The family rules compare with 2 and use 0 for a condition
    // they ignore.
    int dependant, together, disability;
};

struct Qualification {
    int code;
    // The drawing code sets 2 where the job needs the qualification and 3 where it does not. Some
    // allowance rules pay for 2 alone.
    int need;  // 業務必要性 1-3
    QDate obtained;
};

// One row holds the whole position after the change, not just what changed, so the last row alone
// describes the employee.
struct Transfer {
    QDate date;
    int reason;
    QString category;
    int division, section, position, job, course, grade, step;
    QString letter, comment;
};

struct Employee {
    QString code, name, kana, surnameKana;
    QString surname;
    // 2 is male, 3 female.
    int sex = 2;
    QDate birth, join;
    int education = 5;
    int hire = 1;
    QString category = QStringLiteral("01");
    // marital is 2 for married and 3 for not; householder is 2 for yes and 3 for no. The other
    // fields are codes of their masters, and workplace and commute are stored with two digits.
    int marital = 3, householder = 3, housing = 2, origin = 13, workplace = 1, commute = 1;
    QString zip, address1, address2, phone;
    bool retired = false;
    QDate retireDate;
    // A code of kPatterns, set by career(). It decides which pay items decide() prices and whether
    // overtime is drawn.
    int pattern = 1;
    // Drawn for the decision of one in service at the reference date: the adjustment pay, the
    // commuting allowance, last month's overtime.
    Money adjustmentPay, commuting, overtime;
    // In date order, the joining first.
    std::vector<Transfer> transfers;
    std::vector<FamilyMember> family;
    std::vector<Qualification> qualifications;
    // Needs career() to have run: before it the list is empty and has no last element.
    const Transfer& current() const { return transfers.back(); }
};

// ---------------------------------------------------------------------------------------------

class Generator {
public:
    Generator(const QSqlDatabase& db, const Options& o)
        : db_(db), o_(o), rng_(o.seed), D_(o.referenceDate), refDay_(day(o.referenceDate)) {}

    Summary run() {
        // The order matters. designs() fills the amounts that decide() reads for every employee,
        // so it must come before the loop. None of the steps ahead of the loop draws a random
        // number, which lets people() reach the same employees without them.
        company();
        personnelMasters();
        payItems();
        designs();
        statistics();
        // Drawing and writing alternate, so one employee at a time is held in memory however large
        // the company is. write() makes no draws.
        for (int i = 1; i <= o_.employees; ++i) write(draw(i));
        // Registering a date takes a snapshot of the company, so the employees must have been
        // written by now.
        history();
        return summary_;
    }

    // The employees run() writes, drawn alike and not written.
    std::vector<Person> people() {
        // Agrees with run() when called on a fresh Generator with the same options. On one that
        // has already drawn, the engine would go on from where it stopped and give other people.
        std::vector<Person> out;
        for (int i = 1; i <= o_.employees; ++i) {
            const Employee e = draw(i);
            out.push_back({e.code, e.join, e.retired, e.retireDate});
        }
        return out;
    }

private:
    // --- company and masters ----------------------------------------------------------------

    void company() {
        const QVariantList values{s("株式会社サンプル商事"), s("100-0005"), s("東京都千代田区丸の内一丁目1番1号"),
                                  s("サンプルビル10階"), s("03-1234-5678"), s("03-1234-5679"), s("代表取締役　山田太郎"),
                                  s("勤務地"), s("通勤手段"), s("未設定"), s("未設定"), s("未設定")};
        const QStringList cols{"会社名", "郵便番号", "所在地１", "所在地２", "tel", "fax", "代表者名",
                               "自由マスタ1", "自由マスタ2", "自由マスタ3", "自由マスタ4", "自由マスタ5"};
        // The assignments are built from cols, so values must keep the same order as cols.
        QStringList sets;
        for (const QString& c : cols) sets << sql::ident(c) + QStringLiteral(" = ?");
        const QString update = QStringLiteral("UPDATE ") + sql::ident(QStringLiteral("会社テーブル")) +
                               QStringLiteral(" SET ") + sets.join(QLatin1Char(','));
        // The table holds one row of company data. If it is there already it is updated, and a row
        // is inserted only when the update met none, so no second row appears.
        if (sql::execCount(db_, update, values) == 0) Inserter(db_, QStringLiteral("会社テーブル"), cols).add(values);
    }

    void personnelMasters() {
        // The same day as founded in draw(), which bounds the joining dates there, so the masters
        // are already valid when the first people join.
        const QDate since(1985, 4, 1);
        for (const Master& m : masters()) {
            const QString table = s(m.table);
            QStringList cols{QStringLiteral("Code"), s(m.nameColumn)};
            if (m.dated) cols << QStringLiteral("設定年月日");
            Inserter ins(db_, table, cols);
            int code = 0;
            for (const char* name : m.names) {
                ++code;
                QVariantList row{m.twoDigits ? code2(code) : n(code), s(name)};
                if (m.dated) row << day(since);
                ins.add(row);
            }
        }
        {
            Inserter ins(db_, QStringLiteral("所属小マスタ"), {"所属大", "Code", "所属小", "設定年月日"});
            int code = 0;
            // The code goes on counting across divisions and does not restart at 1. sectionIn
            // returns the position in kSections plus one and depends on this.
            for (const auto& [division, name] : kSections) ins.add({n(division), n(++code), s(name), day(since)});
        }
        {
            Inserter ins(db_, QStringLiteral("異動事由マスタ"), {"Code", "異動事由"});
            int code = 0;
            for (const char* name : kReasons) ins.add({n(++code), s(name)});
        }
        {
            Inserter ins(db_, QStringLiteral("最終学歴マスタ"), {"Code", "最終学歴", "対応年齢"});
            int code = 0;
            for (const Education& e : kEducations) ins.add({n(++code), s(e.name), e.age});
        }
        {
            Inserter ins(db_, QStringLiteral("出身地マスタ"), {"Code", "出身地"});
            int code = 0;
            for (const char* p : names::kPrefectures) ins.add({n(++code), s(p)});
        }
        {
            Inserter ins(db_, QStringLiteral("続柄マスタ"), {"Code", "続柄", "続柄グループ"});
            int code = 0;
            for (const Relation& r : kRelations) ins.add({n(++code), s(r.name), n(r.group)});
        }
        // The index chooses the table: workplaces go to 自由マスタ1 and commuting means to 自由マスタ2,
        // matching the titles written by company() and the columns 自由1 and 自由2 of the employee.
        const std::vector<const char*>* free[] = {&kWorkplaces, &kCommutes};
        for (int i = 0; i < 2; ++i) {
            const QString table = QStringLiteral("自由マスタ%1").arg(i + 1);
            Inserter ins(db_, table, {QStringLiteral("Code"), QStringLiteral("自由%1").arg(i + 1)});
            int code = 0;
            // Two-digit codes, because write() stores the employee's workplace and commute through
            // code2 as well.
            for (const char* v : *free[i]) ins.add({code2(++code), s(v)});
        }
    }

    // --- pay items ------------------------------------------------------------------------------

    void payItems() {
        {
            Inserter ins(db_, QStringLiteral("C基本給設定テーブル"), {"Code", "基本給名称", "表種区分", "表利用の有無"});
            for (const Item& i : kBasicItems) ins.add({s(i.code), s(i.name), s(i.kind), i.inUse ? 1 : 0});
        }
        {
            Inserter ins(db_, QStringLiteral("C手当設定テーブル"), {"Code", "手当名称", "表種区分", "表利用の有無"});
            for (const Item& i : kAllowances) ins.add({s(i.code), s(i.name), s(i.kind), i.inUse ? 1 : 0});
        }
        // A pattern takes one row in the first table and one row per item in the second, linked by
        // the pattern's code.
        Inserter pn(db_, QStringLiteral("C基本給組合せパターン名称"), {"Code", "基本給組合せパターン名称", "表示の有無"});
        Inserter ps(db_, QStringLiteral("C基本給組合せパターンの設定"), {"基本給組合せパターン名称", "基本給名称"});
        for (const Pattern& p : kPatterns) {
            pn.add({n(p.code), s(p.name), 1});
            for (const char* item : p.items) ps.add({n(p.code), s(item)});
        }

        Inserter tani(db_, QStringLiteral("C2014Tani"), {"単位", "基準日"});
        tani.add({kUnit, refDay_});
        Inserter kagen(db_, QStringLiteral("C2014Kagen"), {"下限", "基準日"});
        kagen.add({kLowerRule, refDay_});
    }

    // --- designed tables ------------------------------------------------------------------------

    Money round(Money m) const { return rounding::roundToUnit(m, kUnit); }

    void designs() {
        // The flag picks between the two sets of bands, tables and lookup maps inside: true for
        // age, false for years of service.
        ageAndService(QStringLiteral("01"), true);
        ageAndService(QStringLiteral("03"), false);
        gradeTables();
        flatCategoryMatrix();
        allowanceTables();
        previousWageNames();
    }

    // Age (item 01) and service (item 03) tables: design header and bands, unrounded amounts,
    // and the rounded table in force with the pitch to the next listed age or year.
    void ageAndService(const QString& item, bool age) {
        const QString years = age ? QStringLiteral("年齢") : QStringLiteral("勤続年数");
        struct Band {
            // Both ends belong to the band, and perYear is the amount each year in it adds.
            int from, to, perYear;
        };
        // The bands must follow each other without gap or overlap, since the loop below makes one
        // row per year: ages 18 to 70, service 0 to 50. A missing year would have no amount in
        // decide().
        const std::vector<Band> bands = age ? std::vector<Band>{{18, 29, 2500}, {30, 39, 1500}, {40, 49, 800},
                                                                {50, 55, 300}, {56, 70, 0}}
                                            : std::vector<Band>{{0, 10, 1000}, {11, 20, 600}, {21, 30, 300},
                                                                {31, 50, 0}};
        const Money lowest = Money::yen(age ? 110000 : 0);
        const int top = bands.back().to;
        const QString design = age ? QStringLiteral("C基本給年齢別") : QStringLiteral("C基本給勤続年数別");
        Inserter header(db_, design + QStringLiteral("設計テーブル1"), {"基本給名称", "基準日", "最低金額", "最高年齢"});
        header.add({item, refDay_, yen(lowest), n(top)});
        Inserter bandRows(db_, design + QStringLiteral("設計テーブル2"),
                          {"基本給名称", "基準日", "年齢下限", "年齢上限", "金額"});
        for (const Band& b : bands) bandRows.add({item, refDay_, n(b.from), n(b.to), yen(b.perYear)});

        // Unrounded amounts: the lowest amount at the first age, each year adding its band's
        // amount; the service item adds 50 yen of odd change every year so that rounding shows.
        std::vector<std::pair<int, Money>> amounts;
        Money a = lowest;
        for (const Band& b : bands)
            for (int y = b.from; y <= b.to; ++y) {
                // The first year listed keeps the lowest amount. Age: 18 is 110000, 19 is 112500,
                // 29 is 137500 and 30 is 139000. Service years divisible by three get 50 yen on
                // top: 2 years is 2000 and 3 years 3050.
                if (!amounts.empty()) a += Money::yen(b.perYear + (age ? 0 : (y % 3 == 0 ? 50 : 0)));
                amounts.push_back({y, a});
            }
        Inserter unrounded(db_, design, {"基本給名称", "基準日", years, "金額", "ピッチ"});
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            const bool last = i + 1 == amounts.size();
            // The pitch belongs to the step from this year to the next one, so the last row has
            // none and stays null.
            const QVariant pitch = last ? kNull : QVariant((amounts[i + 1].second - amounts[i].second).format("0"));
            unrounded.add({item, refDay_, n(amounts[i].first), yen(amounts[i].second), pitch});
        }
        // In force: rounded, with the pitch recomputed from the rounded amounts (highest first;
        // the highest listed year has no pitch).
        Inserter inForce(db_, age ? QStringLiteral("C2014Nenrei") : QStringLiteral("C2014Kinzoku"),
                         {"基本給名称", "基準日", years, "金額", "ピッチ"});
        // The map this call fills. decide() later reads basic pay from it, so pay agrees with the
        // table in force and not with the unrounded design.
        QHash<int, Money>& table = age ? ageAmounts_ : serviceAmounts_;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            const bool last = i + 1 == amounts.size();
            const Money own = round(amounts[i].second);
            // Both amounts are rounded before the subtraction, so a row's amount plus its pitch is
            // exactly the next row's amount. Rounding the pitch by itself would not ensure that.
            const QVariant pitch = last ? kNull : QVariant((round(amounts[i + 1].second) - own).format("0"));
            inForce.add({item, refDay_, n(amounts[i].first), yen(own), pitch});
            table.insert(amounts[i].first, own);
        }
    }

    void gradeTables() {
        for (const auto& [type, design] : grades_) gradeTable(design);
    }

    void gradeTable(const GradeDesign& d) {
        const QString N = n(d.type);
        const QString headerTable = QStringLiteral("C基本給等級別%1設計テーブル1").arg(d.type);
        // Column names and values are kept in two lists that must grow together, also in the type
        // branches below.
        QStringList hcols{"基本給名称", "基準日", "最低等級", "最高等級", "初号号俸", "追加ピッチ区分", "追加ピッチ率",
                          "逓減号数", "逓減率"};
        QVariantList hvals{d.item, refDay_, 1, int(d.rows.size()), n(d.firstStep), d.rule, d.rate, d.interval, d.decrement};
        if (d.type == 2) {
            hcols << QStringLiteral("評価段階") << QStringLiteral("設計上標準昇号");
            hvals << d.stageSet << d.stdSteps;
        }
        if (d.type == 3) {
            // This column's name is read from the schema by its position, so a change to the
            // layout of the header table has to be followed here.
            hcols << columnAt(headerTable, 14) << QStringLiteral("標準評語");
            hvals << d.scale << d.stdLetter;
        }
        Inserter(db_, headerTable, hcols).add(hvals);

        QStringList gcols{"基本給名称", "基準日", "等級", "初号学歴", "初号年齢", "在級年数", "昇格昇給額",
                          "級内昇給額", "初号金額", "号俸下限", "号俸上限", "号俸追加"};
        if (d.type == 3) gcols << QStringLiteral("評価段階間ピッチ");
        // Used for the design table and for its twin in force. The two rows differ in the
        // promotion raise alone, hence the parameter.
        auto gradeValues = [&](const GradeDesignRow& r, Money promotion) {
            // The first three grades are the entry grades of high school, university and
            // graduate school.
            static const int eduCode[] = {2, 5, 6};
            // Runs parallel to eduCode and is indexed by grade - 1. career() starts people on the
            // same grades: 1 by default, 2 after university and 3 after graduate school.
            static const int eduAge[] = {18, 22, 24};
            // Also guards the two arrays, which have three entries: higher grades take the empty
            // text and do not index them.
            const bool entry = r.grade <= 3;
            QVariantList v{d.item, refDay_, n(r.grade), entry ? n(eduCode[r.grade - 1]) : QString(),
                           entry ? n(eduAge[r.grade - 1]) : QString(), n(r.years), yen(promotion), yen(r.raise),
                           yen(r.first), n(r.lower), n(r.upper), n(r.added)};
            if (d.type == 3) v << yen(r.letterPitch);
            return v;
        };
        Inserter design(db_, QStringLiteral("C基本給等級別%1設計テーブル2").arg(d.type), gcols);
        for (const GradeDesignRow& r : d.rows) design.add(gradeValues(r, r.promotion));

        if (d.type == 2) {
            Inserter stages(db_, QStringLiteral("C基本給等級別2評価テーブル"), {"基本給名称", "基準日", "評価段階名", "昇給号数"});
            for (const auto& [name, steps] : kStages) stages.add({d.item, refDay_, s(name), steps});
        }
        if (d.type == 3) {
            Inserter letters(db_, QStringLiteral("C基本給等級別3評価テーブル"), {"基本給名称", "基準日", "評価"});
            for (const auto& [letter, multiple] : kLetters) letters.add({d.item, refDay_, s(letter)});
        }

        // Unrounded amounts and the rounded table in force.
        const std::vector<StepAmount> steps = d.type == 3 ? letterSteps(d) : paySteps(d);
        QStringList acols{"基本給名称", "基準日", "等級", "号俸"};
        if (d.type == 3) acols << QStringLiteral("評価");
        acols << QStringLiteral("金額");
        Inserter unrounded(db_, QStringLiteral("C基本給等級別") + N, acols);
        Inserter inForce(db_, QStringLiteral("C2014Toukyuu") + N, acols);
        // Creates the map of this type on first use. Later lookups go through payTable_ with the
        // same type number.
        auto& amounts = payTable_[d.type];
        for (const StepAmount& a : steps) {
            QVariantList v{d.item, refDay_, n(a.grade), n(a.step)};
            if (d.type == 3) v << a.letter;
            unrounded.add(v + QVariantList{yen(a.amount)});
            inForce.add(v + QVariantList{yen(round(a.amount))});
            // Keeps the rounded amount, the one written to the table in force. Without a type-3
            // letter the key holds an empty one.
            amounts[{a.grade, a.step, a.letter}] = round(a.amount);
        }
        // Per-grade rows in force: the design rows, the promotion raise recomputed from the
        // rounded amounts (the first step of the grade against the standard promotion step of
        // the grade below, at the standard letter for type 3).
        Inserter twin(db_, QStringLiteral("C2014Toukyuu%1_table2").arg(d.type), gcols);
        // Type 3 has five amounts per step, so grades are compared at the standard letter; the
        // other types use the empty letter of their keys.
        const QString letter = d.type == 3 ? d.stdLetter : QString();
        for (const GradeDesignRow& r : d.rows) {
            Money promotion = r.promotion;
            // The lowest grade has nothing below it to compare with and keeps the promotion raise
            // of the design.
            if (r.grade > 1) {
                const GradeDesignRow& below = d.row(r.grade - 1);
                // Type 1, grade 2: step 1 at 88000 less step 3 of grade 1 at 85000 gives 3000.
                // at() throws when a step is missing; the standard step is always present because
                // upper lies above it by the headroom.
                promotion = amounts.at({r.grade, d.firstStep, letter}) - amounts.at({below.grade, d.standardStep(below), letter});
            }
            twin.add(gradeValues(r, promotion));
        }
    }

    void flatCategoryMatrix() {
        // 基礎給 (flat), 職務給 (categories), 役割給 (matrix by category and position). These
        // kinds of basic pay are tables of the initial design, which the addition and change
        // leaves as they are: they are dated at the design date and in force from it on.
        const QVariant designDay = day(designDate());
        Inserter flat(db_, QStringLiteral("C基本給一律金額"), {"基本給名称", "金額", "基準日"});
        // decide() repeats the 150000 as a literal for item 06, so the two must be changed
        // together.
        flat.add({s("06"), yen(150000), designDay});
        Inserter cat(db_, QStringLiteral("C基本給区分指定"), {"基本給名称", "Code", "支給区分", "金額", "基準日"});
        const std::vector<std::pair<const char*, int>> jobs = {
            {"職務Ⅰ", 10000}, {"職務Ⅱ", 20000}, {"職務Ⅲ", 30000}, {"職務Ⅳ", 40000}, {"職務Ⅴ", 50000}};
        int code = 0;
        for (const auto& [name, amount] : jobs) {
            cat.add({s("05"), n(++code), s(name), yen(amount), designDay});
            // code was raised in the line above, so the map key is the code just written. decide()
            // looks the amount up by that text.
            jobAmounts_.insert(n(code), Money::yen(amount));
        }
        Inserter matrix(db_, QStringLiteral("C基本給マトリックス"), {"基本給名称", "Code", "社員区分", "役職", "金額", "基準日"});
        // Pairs of position and amount: a position 5 gets 80000. The rows hold for 社員区分 01, and
        // decide() gives the other categories nothing for this item.
        const std::vector<std::pair<int, int>> roles = {{4, 60000}, {5, 80000}, {6, 100000}};
        code = 0;
        for (const auto& [position, amount] : roles) {
            matrix.add({s("04"), n(++code), s("01"), n(position), yen(amount), designDay});
            roleAmounts_.insert(position, Money::yen(amount));
        }
        usedConditions(QStringLiteral("C基本給マトリックスＹＮ"), QStringLiteral("基本給名称"), s("04"),
                       {QStringLiteral("社員区分"), QStringLiteral("役職")}, designDay);
    }

    void usedConditions(const QString& table, const QString& itemColumn, const QString& item, const QStringList& used,
                        const QVariant& date) {
        // Every condition a matrix can have. The row gets a column for each, 1 where the matrix
        // uses it and 0 where not, so the used names must be spelt as they are here.
        static const QStringList conditions{"社員区分", "年齢", "勤続年数", "最終学歴", "所属大", "所属小",
                                            "役職", "職種", "コース", "等級", "世帯主区分", "住宅区分",
                                            "婚姻区分", "自由1", "自由2", "自由3", "自由4", "自由5"};
        QStringList cols{itemColumn};
        QVariantList vals{item};
        for (const QString& c : conditions) {
            cols << c;
            vals << (used.contains(c) ? 1 : 0);
        }
        cols << QStringLiteral("基準日");
        vals << date;
        Inserter(db_, table, cols).add(vals);
    }

    void allowanceTables() {
        Inserter matrix(db_, QStringLiteral("C手当マトリックス"), {"手当名称", "Code", "役職", "自由1", "金額", "基準日"});
        // Position 1 has no row. The lookup in decide() then gives a default amount, so ordinary
        // staff get no position allowance.
        const std::vector<std::pair<int, int>> positions = {{2, 5000}, {3, 15000}, {4, 40000}, {5, 50000}, {6, 70000}};
        int code = 0;
        for (const auto& [position, amount] : positions) {
            matrix.add({s("01"), n(++code), n(position), kNull, yen(amount), refDay_});
            positionAllowance_.insert(position, Money::yen(amount));
        }
        const std::vector<int> regional = {20000, 10000, 8000};
        // Codes start again at 1 because they number the rows within one allowance.
        code = 0;
        for (std::size_t i = 0; i < regional.size(); ++i) {
            // The two allowances share one matrix table, and each leaves the other's condition
            // null. The map is keyed by workplace as a number while the row stores it with two
            // digits: 1 is written as "01" and pays 20000.
            matrix.add({s("07"), n(++code), kNull, code2(int(i) + 1), yen(regional[i]), refDay_});
            regionalAllowance_.insert(int(i) + 1, Money::yen(regional[i]));
        }
        usedConditions(QStringLiteral("C手当マトリックスＹＮ"), QStringLiteral("手当名称"), s("01"), {QStringLiteral("役職")}, refDay_);
        usedConditions(QStringLiteral("C手当マトリックスＹＮ"), QStringLiteral("手当名称"), s("07"), {QStringLiteral("自由1")}, refDay_);

        Inserter family(db_, QStringLiteral("C手当家族"),
                        {"手当名称", "Code", "続柄グループ区分", "扶養区分", "同居区分", "障害区分", "下限", "上限", "金額", "基準日"});
        for (const FamilyRule& r : familyRules()) {
            // In a rule 0 means that the condition is ignored, and it is stored as null. For the
            // age limits 0 is a real age, so there a negative value stands for no limit.
            family.add({s("02"), n(r.code), n(r.group), r.dependant ? QVariant(n(r.dependant)) : kNull,
                        r.together ? QVariant(n(r.together)) : kNull, r.disability ? QVariant(n(r.disability)) : kNull,
                        r.from >= 0 ? QVariant(n(r.from)) : kNull, r.to >= 0 ? QVariant(n(r.to)) : kNull,
                        yen(r.amount), refDay_});
        }
        Inserter quals(db_, QStringLiteral("C手当資格"), {"手当名称", "Code", "資格・免許", "業務必要性", "金額", "基準日"});
        for (const QualificationRule& r : qualificationRules())
            quals.add({s("03"), n(r.code), n(r.qualification), r.need ? QVariant(n(r.need)) : kNull, yen(r.amount), refDay_});

        Inserter housing(db_, QStringLiteral("C手当区分指定"), {"手当名称", "Code", "支給区分", "金額", "基準日"});
        // The order gives the codes 1 to 4 that decide() chooses from the housing and householder
        // fields.
        const std::vector<std::pair<const char*, int>> kinds = {
            {"世帯主・借家", 20000}, {"世帯主・持家", 10000}, {"非世帯主", 5000}, {"社宅・寮", 0}};
        code = 0;
        for (const auto& [name, amount] : kinds) {
            housing.add({s("04"), n(++code), s(name), yen(amount), refDay_});
            housingAmounts_.insert(n(code), Money::yen(amount));
        }
        Inserter flat(db_, QStringLiteral("C手当一律金額"), {"手当名称", "金額", "基準日"});
        // decide() has the 5000 of item 06 as a literal and has to follow a change here. Item 08
        // gets an amount although it is not in use, and no decision contains it.
        flat.add({s("06"), yen(5000), refDay_});
        flat.add({s("08"), yen(30000), refDay_});
    }

    struct FamilyRule {
        // dependant, together and disability are 0 for ignored or the value a member must have.
        // from and to are ages, both included, with -1 for no limit.
        int code, group, dependant, together, disability, from, to, amount;
    };
    static const std::vector<FamilyRule>& familyRules() {
        // allowanceTables writes these rules and familyAllowance applies them, so the stored table
        // and the amounts paid cannot drift apart.
        static const std::vector<FamilyRule> r = {
            {1, 1, 2, 0, 0, -1, -1, 10000},  // spouse, dependant
            {2, 2, 2, 0, 0, 0, 21, 5000},    // child up to 21, dependant
            {3, 3, 2, 2, 0, -1, -1, 3000},   // parent, dependant, living together
            {4, 2, 0, 0, 2, -1, -1, 5000},   // child with a disability, any age
        };
        return r;
    }
    struct QualificationRule {
        int code, qualification, need, amount;
    };
    static const std::vector<QualificationRule>& qualificationRules() {
        // The fields are rule code, qualification, needed value and amount. A need of 0 pays
        // whatever the member's value is; {2, 3, 2, 5000} pays 5000 for qualification 3 when its
        // need is 2.
        static const std::vector<QualificationRule> r = {
            {1, 2, 0, 3000}, {2, 3, 2, 5000}, {3, 4, 0, 5000}, {4, 5, 2, 2000},
            {5, 6, 2, 3000}, {6, 8, 0, 20000}, {7, 9, 0, 30000}, {8, 10, 0, 20000},
        };
        return r;
    }

    // The reference dates, registered as the company's own work registered them, in the order
    // it worked: the initial design three months before the designs apply (its date is what
    // an addition and change or a revision needs before its own), the addition and change at
    // which the designed tables above are stored, and the per-person decisions written with
    // each employee. Each date passes the intake's check and is taken in by the intake itself
    // (snapshot and registration); one the intake would refuse, or at which nobody is in
    // service, stays unregistered as it would in the program. The work tables keep the
    // snapshot of the last date taken in.
    void history() {
        const struct {
            wage::WorkMode mode;
            QDate day;
        } work[] = {{wage::WorkMode::Design, designDate()}, {wage::WorkMode::AddChange, D_}, {wage::WorkMode::PerPerson, D_}};
        for (const auto& w : work) {
            // A refused date is passed over and the loop goes on, so a company without employees
            // is still completed.
            if (wage::intake::checkNewDate(db_, w.mode, w.day) != wage::intake::NewDateCheck::Taken) continue;
            wage::intake::takeInNewDate(db_, w.mode, {w.day, w.day, w.day, w.day, {}});
        }
    }
    // Where the month is shorter the day moves to its end: three months before May 31 is the last
    // day of February.
    QDate designDate() const { return D_.addMonths(-3); }

    void previousWageNames() {
        // These columns are also the first wage columns decide() writes for the previous month, so
        // the titles must stay in the order of its amounts.
        const QStringList cols{"基本１", "手当１", "手当２", "手当３", "手当４", "手当５", "手当６", "手当７"};
        const QVariantList vals{s("基本給"),   s("役職手当"),   s("家族手当"), s("資格手当"),
                                s("住宅手当"), s("通勤手当"),   s("精皆勤手当"), s("地域手当")};
        QStringList sets;
        for (const QString& c : cols) sets << sql::ident(c) + QStringLiteral(" = ?");
        const QString update = QStringLiteral("UPDATE ") + sql::ident(QStringLiteral("C従前賃金項目名")) +
                               QStringLiteral(" SET ") + sets.join(QLatin1Char(','));
        // The same update-or-insert as in company(), which avoids a second row of titles.
        if (sql::execCount(db_, update, vals) == 0) Inserter(db_, QStringLiteral("C従前賃金項目名"), cols).add(vals);
    }

    void statistics() {
        Inserter titles(db_, QStringLiteral("C統計賃金マスタ"), {"Code", "統計賃金タイトル"});
        Inserter rows(db_, QStringLiteral("C統計賃金テーブル"), {"統計賃金", "年齢", "金額"});
        struct Stat {
            const char* title;
            int base, perYear, peakAge;
        };
        const std::vector<Stat> stats = {{"賃金構造基本統計調査（男女計・学歴計）", 190000, 5200, 54},
                                         {"賃金構造基本統計調査（男性・大学卒）", 225000, 7800, 54},
                                         {"同業他社平均（地域別・サンプル）", 200000, 5000, 52}};
        int code = 0;
        for (const Stat& st : stats) {
            // Four digits with leading zeros, so the first code is "0001".
            const QString c = QStringLiteral("%1").arg(++code, 4, 10, QLatin1Char('0'));
            titles.add({c, s(st.title)});
            // Every third age from 20 on; the last one is 62, since 65 lies past the limit.
            for (int age = 20; age <= 64; age += 3) {
                // Pay rises up to the peak age and then falls by 9000 a year. First table at 56:
                // 34 years of 5200 make 176800, 2 years past the peak take 18000, and 190000 +
                // 176800 - 18000 = 348800.
                const int years = std::min(age, st.peakAge) - 20;
                const int after = std::max(0, age - st.peakAge);
                rows.add({c, age, yen(st.base + years * st.perYear - after * 9000)});
            }
        }
    }

    // --- employees ------------------------------------------------------------------------------

    int ageOn(const QDate& birth, const QDate& date) const { return dates::wholeYears(birth, date); }

    // The April 1 on or after a date.
    static QDate aprilFrom(const QDate& d) {
        // March 31 gives the next day, April 1 gives itself, and April 2 gives April 1 of the
        // following year.
        QDate a(d.year(), 4, 1);
        return a < d ? a.addYears(1) : a;
    }

    // Everything random about one person is drawn here and in the methods it calls. number goes
    // into the code alone; the person depends on the state of the engine and on the reference
    // date. write() and people() share this method, which keeps their results equal.
    Employee draw(int number) {
        Employee e;
        e.code = QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
        e.sex = rng_.chance(62) ? 2 : 3;
        const names::Name& surname = rng_.pick(names::kSurnames);
        const names::Name& given = rng_.pick(e.sex == 2 ? names::kMaleNames : names::kFemaleNames);
        e.surname = s(surname.kanji);
        e.surnameKana = s(surname.kana);
        e.name = e.surname + QStringLiteral("　") + s(given.kanji);
        e.kana = e.surnameKana + QLatin1Char(' ') + s(given.kana);

        // The weights add up to 100 and so read as percents. The chosen value is the start of a
        // five-year band and 0 to 4 is added, which gives ages from 20 to 69.
        const int age = std::vector<int>{20, 25, 30, 35, 40, 45, 50, 55, 60, 65}[std::size_t(
                            rng_.weighted({8, 13, 13, 13, 12, 12, 11, 9, 6, 3}))] +
                        rng_.below(5);
        // Going back at most 364 more days leaves the person at exactly this age in whole years on
        // the reference date.
        e.birth = D_.addYears(-age).addDays(-rng_.below(365));
        // Education: high school, vocational school, junior college, university, graduate school.
        e.education = std::vector<int>{2, 3, 4, 5, 6}[std::size_t(rng_.weighted({25, 10, 5, 50, 10}))];
        // Someone too young to have finished the drawn schooling a year ago becomes a high-school
        // graduate: at 22, university needs 22 + 1, so 5 turns into 2. The youngest drawn age is
        // 20, so high school fits everyone.
        if (age < kEducations[std::size_t(e.education - 1)].age + 1) e.education = 2;
        const int schoolAge = kEducations[std::size_t(e.education - 1)].age;

        // Joining: as a graduate in April, or later from another company.
        const QDate graduation(e.birth.year() + schoolAge + (e.birth >= QDate(e.birth.year(), 4, 2) ? 1 : 0), 4, 1);
        const QDate founded(1985, 4, 1);
        // The chance is drawn only when the graduation is not before the founding. Swapping the
        // two tests would use up a draw in other cases and change the people after it.
        if (graduation >= founded && rng_.chance(72)) {
            e.hire = 1;
            e.join = graduation;
        } else {
            e.hire = 2;
            QDate earliest = std::max(graduation.addYears(2), founded);
            // earliest can lie on or after the reference date for young people. The range is then
            // one day, nothing is drawn, and the next step brings the joining back to the
            // reference date.
            e.join = earliest.addDays(rng_.below(std::max(1, int(earliest.daysTo(D_)))));
        }
        if (e.join > D_) e.join = D_;

        // Category: re-employed at 60, part-timers and contract staff, the rest regular.
        if (age >= 60) {
            e.category = QStringLiteral("03");
            e.hire = 3;
            // Replaces the joining drawn above. If the first April from the 60th birthday is still
            // ahead of the reference date, April 1 of the year before is taken, which puts the
            // person in service at that date.
            e.join = aprilFrom(e.birth.addYears(60));
            if (e.join > D_) e.join = QDate(D_.year(), 4, 1).addYears(-1);
        } else if (rng_.chance(e.sex == 3 ? 9 : 3)) {
            // The tests form a chain: those of 60 and over make no draw here, women become
            // part-timers in 9 percent of cases and men in 3, and 7 percent of the rest are
            // contract staff.
            e.category = QStringLiteral("04");
        } else if (rng_.chance(7)) {
            e.category = QStringLiteral("02");
        }

        // The calls depend on each other. family() reads the marital status set by personal(), and
        // qualifications() reads the job from the last transfer made by career().
        career(e);
        personal(e, age);
        family(e, age);
        qualifications(e);
        if (age >= 25 && e.category != QStringLiteral("03") && rng_.chance(3)) {
            // At least a year of service, and no leaving more than two years before the reference
            // date.
            const QDate earliest = std::max(e.join.addYears(1), D_.addYears(-2));
            // Only who has left before the reference date is retired: one still there on it
            // is in service at it and has his decision. (No draw is made for one who has not
            // served a year by then, so the rest of the company stays as it was.)
            if (earliest < D_) {
                e.retired = true;
                // Adds at most one day less than the distance, so the leaving day is always before
                // the reference date. Transfers later than it are then dropped, except the
                // joining, which current() needs.
                e.retireDate = earliest.addDays(rng_.below(int(earliest.daysTo(D_))));
                // Nothing happens after leaving.
                while (e.transfers.size() > 1 && e.transfers.back().date > e.retireDate) e.transfers.pop_back();
            }
        }
        // Amounts are drawn just for people who get a decision; the others use up no draws for
        // them.
        if (decided(e)) {
            e.adjustmentPay = rng_.chance(8) ? Money::yen(rng_.between(1, 10) * 1000) : Money();
            // Indexed by the commuting code, so entry 0 is not used. The train costs 15000 plus 0
            // to 10000 in steps of 1000; walking or cycling costs nothing.
            static const int commuteYen[] = {0, 15000, 8000, 12000, 0};
            e.commuting = Money::yen(commuteYen[e.commute] + (e.commute == 1 ? rng_.between(0, 10) * 1000 : 0));
            // Pattern 2, the managers, gets no overtime and makes no draw for it.
            e.overtime = e.pattern == 2 ? Money() : Money::yen(rng_.between(0, 40) * 1000);
        }
        return e;
    }
    // Who has his decision at the reference date: everyone in service at it.
    bool decided(const Employee& e) const { return !e.retired && e.join <= D_; }

    // The employee's transfer history from joining to the reference date.
    void career(Employee& e) {
        Transfer t;
        t.date = e.join;
        t.reason = 1;
        t.category = e.category;
        t.division = 1 + rng_.weighted({15, 35, 30, 20});
        t.section = sectionIn(t.division);
        t.job = jobIn(t.division);
        // Codes 5 and 6, university and graduate school.
        const bool university = e.education >= 5;
        // In technical and research jobs half of the graduates take course 3, which later leads to
        // pay pattern 3. In other jobs a graduate takes course 1 in 75 percent of cases. Without a
        // degree the course is 2, and no chance is drawn.
        if (t.job == 3 || t.job == 5)
            t.course = university && rng_.chance(50) ? 3 : (university ? 1 : 2);
        else
            t.course = university && rng_.chance(75) ? 1 : 2;
        // The entry grades that gradeTable stores with the design, so new graduates start where
        // the design expects them.
        t.grade = e.education == 6 ? 3 : (e.education == 5 ? 2 : 1);
        // Mid-career entrants start one grade higher for each full five years past 24, up to grade
        // 6. A university graduate joining at 37 gets 2 + 13 / 5 = 4.
        if (e.hire == 2) t.grade = std::min(6, t.grade + std::max(0, ageOn(e.birth, e.join) - 24) / 5);
        // Contract staff stay at grade 3 or below; part-timers and the re-employed start at 1. The
        // loop below promotes category 01 alone, so the others keep this grade.
        if (e.category != QStringLiteral("01")) t.grade = e.category == QStringLiteral("02") ? std::min(t.grade, 3) : 1;
        t.position = positionFor(t.grade);
        t.step = 1;
        t.letter = letter();
        t.comment = e.hire == 1 ? s("新卒入社") : (e.hire == 2 ? s("中途入社") : s("定年後再雇用"));
        e.transfers.push_back(t);

        // Regular staff climb a grade after the standard years in it, less often higher up.
        QDate april = aprilFrom(e.join.addDays(1));
        // Counts the Aprils since the joining or the last promotion. The joining day itself is not
        // counted, so someone who joins on April 1 reaches 1 a year later.
        int yearsInGrade = 0;
        bool moved = false;
        while (april <= D_) {
            ++yearsInGrade;
            // A copy of the latest row, so whatever is not changed below carries over to the new
            // one.
            Transfer next = e.transfers.back();
            // The years come from the type-1 design for every pay pattern. The pattern is not
            // known until the loop has ended, and the three designs list the same years.
            const int years = grades_.at(1).row(next.grade).years;
            const int chance = next.grade < 4 ? 60 : (next.grade == 4 ? 35 : (next.grade == 5 ? 15 : 10));
            // Grade 8 is the last row of the designs. The chance comes last in the test, so it is
            // drawn only in years when a promotion is possible; a failed one is tried again the
            // next April.
            if (e.category == QStringLiteral("01") && next.grade < 8 && yearsInGrade >= years && rng_.chance(chance)) {
                next.date = april;
                next.reason = 2;
                ++next.grade;
                // positionFor has a random part and could return less than the person has, so the
                // higher of the two is kept: a promotion never lowers the position.
                next.position = std::max(next.position, positionFor(next.grade));
                next.step = 1;
                next.letter = letter();
                next.comment = next.position > e.transfers.back().position ? s("昇格・役職任命") : s("昇格");
                e.transfers.push_back(next);
                yearsInGrade = 0;
            } else if (!moved && e.category == QStringLiteral("01") && april.year() - e.join.year() >= 3 &&
                       rng_.chance(4)) {
                // One move at most in a career, from the third year on and not in an April with a
                // promotion. Grade, position and course stay, and the years in the grade go on
                // counting.
                moved = true;
                next.date = april;
                next.reason = 4;
                next.division = 1 + rng_.weighted({15, 35, 30, 20});
                next.section = sectionIn(next.division);
                next.job = jobIn(next.division);
                next.comment = s("人事異動");
                e.transfers.push_back(next);
            }
            april = april.addYears(1);
        }

        // The pay pattern, and the pay step reached in the grade by the reference date.
        Transfer& last = e.transfers.back();
        // The order of the tests decides. Category comes before course and course before grade, so
        // someone of grade 6 in the expert course gets pattern 3 and not the managers' pattern 2.
        if (e.category == QStringLiteral("03") || e.category == QStringLiteral("04"))
            e.pattern = 4;
        else if (last.course == 3)
            e.pattern = 3;
        else if (last.grade >= 6)
            e.pattern = 2;
        else
            e.pattern = 1;
        // Pattern 4 has no grade-table item. It falls to type 1 here, and its step is left alone
        // further down.
        const int type = e.pattern == 2 ? 2 : (e.pattern == 3 ? 3 : 1);
        const GradeDesign& g = grades_.at(type);
        int perYear = 1;
        // In type 2 the steps a year depend on the letter: three years in the grade with an A give
        // step 1 + 3 * 6 = 19, while a D stays at step 1.
        if (type == 2) {
            for (const auto& [name, steps] : kStages)
                if (s(name) == last.letter) perYear = steps;
        }
        // The other types give one step a year. The clamp keeps long stays inside the steps that
        // have an amount, which decide() needs for its lookup.
        const int step = std::clamp(g.firstStep + yearsInGrade * perYear, g.row(last.grade).lower, g.lastStep(last.grade));
        if (e.pattern != 4 && step != last.step) {
            // The latest April 1 that is not after the reference date: February 2025 gives
            // 2024-04-01.
            const QDate raiseDay(D_.month() >= 4 ? D_.year() : D_.year() - 1, 4, 1);
            // A row for the raise is added only if it falls after the last transfer, which keeps
            // the dates in order. Otherwise the reached step is put into that last row.
            if (raiseDay > last.date) {
                // A copy, because push_back may move the rows and leave the reference last
                // dangling. Nothing reads last after that call.
                Transfer raise = last;
                raise.date = raiseDay;
                raise.reason = 3;
                raise.step = step;
                // The step was computed with the previous letter. The new one is stored with the
                // raise, and under pattern 3 it also selects the amount in decide().
                raise.letter = letter();
                raise.comment = s("定期昇給");
                e.transfers.push_back(raise);
            } else {
                last.step = step;
            }
        }
    }

    int sectionIn(int division) {
        std::vector<int> codes;
        // Collects the sections of the division by their company-wide codes. Each division needs
        // at least one, since pick() cannot take an empty list.
        for (std::size_t i = 0; i < kSections.size(); ++i)
            if (kSections[i].first == division) codes.push_back(int(i) + 1);
        return rng_.pick(codes);
    }
    int jobIn(int division) {
        // Division 1 has a single job and makes no draw. The default branch is division 4, split
        // between technical and research staff.
        switch (division) {
        case 1: return 1;
        case 2: return rng_.chance(85) ? 2 : 1;
        case 3: return rng_.chance(70) ? 4 : 3;
        default: return rng_.chance(70) ? 3 : 5;
        }
    }
    int positionFor(int grade) {
        // Grades 1 to 3 have no title and get 1. The grades 4, 5 and 7 are mixed and use up a
        // draw; 6 and 8 are fixed.
        switch (grade) {
        case 4: return rng_.chance(60) ? 2 : 1;
        case 5: return rng_.chance(70) ? 3 : 2;
        case 6: return 4;
        case 7: return rng_.chance(50) ? 5 : 4;
        case 8: return 6;
        default: return 1;
        }
    }
    // One weight for each entry of kLetters, from S to D: half of the letters are a B.
    QString letter() { return s(kLetters[std::size_t(rng_.weighted({5, 20, 50, 20, 5}))].first); }

    void personal(Employee& e, int age) {
        e.workplace = 1 + rng_.weighted({60, 25, 15});
        // The address is taken from the region of the workplace, so people live near where they
        // work and the regional allowance fits.
        const std::vector<names::Place>& places =
            e.workplace == 1 ? names::kTokyoPlaces : (e.workplace == 2 ? names::kOsakaPlaces : names::kNagoyaPlaces);
        const names::Place& place = rng_.pick(places);
        e.zip = QStringLiteral("%1-%2").arg(s(place.zip)).arg(rng_.below(10000), 4, 10, QLatin1Char('0'));
        e.address1 = s(names::kPrefectures[std::size_t(place.prefecture - 1)]) + s(place.city) + s(rng_.pick(names::kTowns)) +
                     QStringLiteral("%1-%2-%3").arg(rng_.between(1, 5)).arg(rng_.between(1, 30)).arg(rng_.between(1, 20));
        // Where no building is drawn address2 stays empty, and write() stores it as null.
        if (rng_.chance(30))
            e.address2 = s(rng_.pick(names::kBuildings)) + QStringLiteral("%1号室").arg(rng_.between(1, 5) * 100 + rng_.between(1, 9));
        e.phone = QStringLiteral("090-%1-%2").arg(rng_.below(10000), 4, 10, QLatin1Char('0')).arg(rng_.below(10000), 4, 10, QLatin1Char('0'));
        // Half come from the prefecture they live in; the others get a code from 1 to 47.
        e.origin = rng_.chance(50) ? place.prefecture : 1 + rng_.below(47);
        e.commute = 1 + rng_.weighted({55, 10, 25, 10});
        const int marriedChance = age < 25 ? 8 : (age < 30 ? 35 : (age < 40 ? 65 : 80));
        e.marital = rng_.chance(marriedChance) ? 2 : 3;
        // A married man is always the householder and a married woman in 20 percent of cases. For
        // the unmarried it depends on age.
        if (e.marital == 2)
            e.householder = e.sex == 2 ? 2 : (rng_.chance(20) ? 2 : 3);
        else
            e.householder = rng_.chance(age < 25 ? 40 : 70) ? 2 : 3;
        // People who are not householders live with their parents or in the dormitory.
        // Householders of 35 and over own their home in 60 percent of cases; the rest mostly rent,
        // and 15 percent of them have company housing.
        if (e.householder == 3)
            e.housing = rng_.chance(60) ? 5 : 4;  // with the parents, or in the dormitory
        else
            e.housing = age >= 35 && rng_.chance(60) ? 1 : (rng_.chance(15) ? 3 : 2);
    }

    QString givenFor(int sex, QString* kana) {
        const names::Name& g = rng_.pick(sex == 2 ? names::kMaleNames : names::kFemaleNames);
        *kana = s(g.kana);
        return s(g.kanji);
    }

    void addMember(Employee& e, int relation, const QDate& birth, int dependant, int together) {
        FamilyMember m;
        m.relation = relation;
        // The sex follows from the relationship and then picks the list of given names, so a son
        // cannot get a daughter's name. relation must be a code from 1 to the size of kRelations.
        m.sex = kRelations[std::size_t(relation - 1)].sex;
        QString kana;
        const QString given = givenFor(m.sex, &kana);
        // Every member takes the employee's surname, parents-in-law and the like included if they
        // were ever added.
        m.name = e.surname + QStringLiteral("　") + given;
        m.kana = e.surnameKana + QLatin1Char(' ') + kana;
        m.birth = birth;
        m.dependant = dependant;
        m.together = together;
        m.disability = rng_.chance(1) ? 2 : 3;
        e.family.push_back(m);
    }

    void family(Employee& e, int age) {
        if (e.marital == 2) {
            // From five years older to three years younger than the employee.
            const QDate birth = e.birth.addDays(rng_.between(-5 * 365, 3 * 365));
            // Only the wife of a male employee can be a dependant. For a female employee the test
            // stops before the draw.
            const int dependant = e.sex == 2 && rng_.chance(45) ? 2 : 3;
            addMember(e, e.sex == 2 ? kWife : kHusband, birth, dependant, 2);
            if (age >= 27) {
                const int children = rng_.weighted({20, 35, 35, 10});
                int sons = 0, daughters = 0;
                for (int c = 0; c < children; ++c) {
                    // Born when the employee was 26 to 40. Dates after the reference date are
                    // dropped in the next line, so young parents often end up with fewer children
                    // than drawn.
                    const QDate born = e.birth.addYears(rng_.between(26, 40)).addDays(rng_.below(365));
                    if (born > D_) continue;
                    const bool son = rng_.chance(50);
                    // There are three codes each for sons and daughters. A fourth son would get
                    // code 6, the first daughter's, and a fourth daughter code 9, the father's.
                    if ((son && sons == 3) || (!son && daughters == 3)) continue;
                    const int relation = son ? kFirstSon + sons++ : kFirstDaughter + daughters++;
                    const int childAge = ageOn(born, D_);
                    // Under 22 a child is a dependant and lives at home, which fits the family
                    // rule that pays up to 21. Older children live at home in 30 percent of cases.
                    addMember(e, relation, born, childAge < 22 ? 2 : 3, childAge < 22 || rng_.chance(30) ? 2 : 3);
                }
            }
        }
        if (age >= 40 && rng_.chance(12)) {
            const bool father = rng_.chance(40);
            // The parent is born 24 to 35 years before the employee, shifted later by less than a
            // year.
            addMember(e, father ? kFather : kMother, e.birth.addYears(-rng_.between(24, 35)).addDays(rng_.below(365)),
                      rng_.chance(60) ? 2 : 3, rng_.chance(70) ? 2 : 3);
        }
    }

    void qualifications(Employee& e) {
        auto add = [&](int code, bool needed) {
            // One entry per qualification. A repeated code returns before the date is drawn.
            for (const Qualification& q : e.qualifications)
                if (q.code == code) return;
            // Nothing is obtained before the age of 18 or before 1980.
            const QDate from = std::max(e.birth.addYears(18), QDate(1980, 1, 1));
            QDate when = from.addDays(rng_.below(std::max(1, int(from.daysTo(D_)))));
            e.qualifications.push_back({code, needed ? 2 : 3, when});
        };
        if (rng_.chance(70)) add(1, e.current().job == 2);
        // The job is that of the last transfer. The second argument of add() decides the need, and
        // with it whether rules that ask for 2 pay: qualification 3 is drawn as needed in
        // technical and research jobs and so earns its 5000.
        switch (e.current().job) {
        case 1:
            if (rng_.chance(35)) add(2, true);
            if (rng_.chance(8)) add(4, e.current().division == 1);
            if (rng_.chance(3)) add(10, true);
            break;
        case 2:
            if (rng_.chance(20)) add(2, false);
            if (rng_.chance(4)) add(8, true);
            if (rng_.chance(15)) add(7, false);
            break;
        case 3:
        case 5:
            if (rng_.chance(45)) add(3, true);
            if (rng_.chance(4)) add(9, true);
            if (rng_.chance(15)) add(7, false);
            break;
        // Job 4, the skilled workers of the production division.
        default:
            if (rng_.chance(50)) add(5, true);
            if (rng_.chance(30)) add(6, true);
            if (rng_.chance(10)) add(4, false);
            break;
        }
    }

    // --- writing one employee -------------------------------------------------------------------

    void write(const Employee& e) {
        // The statements are prepared with the first employee and reused for all others. A
        // Generator that only lists people never gets here and needs no open database.
        if (!record_) {
            record_ = std::make_unique<Inserter>(
                db_, QStringLiteral("履歴書テーブル"),
                QStringList{"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日", "入社日",
                            "最終学歴", "郵便番号", "住所1", "住所2", "電話番号", "fax番号", "出身地", "住宅区分",
                            "採用区分", "自由1", "自由2", "自由3", "自由4", "自由5", "退職フラグ", "退職日"});
            transfer_ = std::make_unique<Inserter>(
                db_, QStringLiteral("異動テーブル"),
                QStringList{"異動日", "社員Code", "異動事由", "社員区分", "所属大", "所属小", "役職", "職種", "コース",
                            "等級", "号俸", "評語", "コメント"});
            member_ = std::make_unique<Inserter>(
                db_, QStringLiteral("家族テーブル"),
                QStringList{"社員Code", "氏名", "フリガナ", "続柄", "性別", "生年月日", "扶養", "同居", "障害"});
            qualification_ = std::make_unique<Inserter>(db_, QStringLiteral("資格・免許テーブル"),
                                                        QStringList{"社員Code", "資格・免許", "業務必要性", "取得年月日"});
        }
        // The values follow the column list of record_ above. Of the free fields the first two
        // hold workplace and commuting means and the rest are null; the leaving date is null
        // unless the person has left.
        record_->add({e.code, e.name, e.kana, n(e.sex), n(e.marital), n(e.householder), day(e.birth), day(e.join),
                      n(e.education), e.zip, e.address1, e.address2.isEmpty() ? kNull : QVariant(e.address2), e.phone,
                      kNull, n(e.origin), n(e.housing), n(e.hire), code2(e.workplace), code2(e.commute), kNull, kNull,
                      kNull, e.retired ? 1 : 0, e.retired ? day(e.retireDate) : kNull});
        for (const Transfer& t : e.transfers)
            transfer_->add({day(t.date), e.code, n(t.reason), t.category, n(t.division), n(t.section), n(t.position),
                            n(t.job), n(t.course), n(t.grade), n(t.step), t.letter, t.comment});
        for (const FamilyMember& m : e.family)
            member_->add({e.code, m.name, m.kana, n(m.relation), n(m.sex), m.birth.isValid() ? day(m.birth) : kNull,
                          n(m.dependant), n(m.together), n(m.disability)});
        for (const Qualification& q : e.qualifications)
            qualification_->add({e.code, n(q.code), n(q.need), day(q.obtained)});

        // Counted after the rows have been written. The decisions are counted in decide(), as
        // people who have left get none.
        ++summary_.employees;
        summary_.retired += e.retired ? 1 : 0;
        summary_.transfers += int(e.transfers.size());
        summary_.familyMembers += int(e.family.size());
        summary_.qualifications += int(e.qualifications.size());
        if (decided(e)) decide(e);
    }

    // The per-person decision at the reference date, priced from the tables in force, and the
    // previous month's wages a little below it.
    void decide(const Employee& e) {
        // A second group of statements, prepared when the first person in service comes up.
        if (!adjustment_) {
            adjustment_ = std::make_unique<Inserter>(
                db_, QStringLiteral("C修正基本給"),
                QStringList{"社員Code", "基準日", "仮等級", "予備金額", "みなし年齢", "決定年齢", "みなし勤続年数",
                            "決定勤続年数", "基本給パターンナンバー", "調整給"});
            basic_ = std::make_unique<Inserter>(db_, QStringLiteral("C新賃金体系基本給"),
                                                QStringList{"社員Code", "基準日", "基本給組合せパターン名称", "基本給",
                                                            "区分指定Code", "個人別金額"});
            allowance_ = std::make_unique<Inserter>(
                db_, QStringLiteral("C新賃金体系手当"),
                QStringList{"社員Code", "基準日", "手当", "手当表示YN", "予備YN", "区分指定Code", "個人別金額"});
            previous_ = std::make_unique<Inserter>(
                db_, QStringLiteral("C従前賃金"),
                QStringList{"社員Code", "基本１", "手当１", "手当２", "手当３", "手当４", "手当５", "手当６", "手当７",
                            "時間外手当", "基本計", "手当計", "所定内賃金", "合計", "賞与１", "賞与２", "賞与計",
                            "残業無年収", "年収"});
        }
        // The last transfer gives grade, step, position and letter as they stand at the reference
        // date.
        const Transfer& t = e.current();
        const int age = ageOn(e.birth, D_);
        const int service = ageOn(e.join, D_);
        // The actual age and years of service go into the 決定 columns, and the みなし columns are left
        // empty.
        adjustment_->add({e.code, refDay_, n(t.grade), yen(0), QString(), age, QString(), service, n(e.pattern),
                          yen(e.adjustmentPay)});

        // The adjustment pay counts as basic pay but has no item row of its own, so it enters the
        // total here.
        Money basicTotal = e.adjustmentPay;
        const Pattern& pattern = kPatterns[std::size_t(e.pattern - 1)];
        for (const char* itemCode : pattern.items) {
            const QString item = s(itemCode);
            // Filled for item 05 alone; the other items store null as their category.
            QVariant category = kNull;
            Money amount;
            // value() gives a default amount for an age or year without a row, and the [] lookups
            // below do the same for a missing step. The ranges of the bands and the clamp in
            // career() are what keeps real keys present.
            if (item == QLatin1String("01")) amount = ageAmounts_.value(age);
            else if (item == QLatin1String("02")) amount = payTable_[1][{t.grade, t.step, {}}];
            else if (item == QLatin1String("03")) amount = serviceAmounts_.value(service);
            else if (item == QLatin1String("04")) amount = t.category == QLatin1String("01") ? roleAmounts_.value(t.position) : Money();
            else if (item == QLatin1String("05")) {
                // Two grades share a category at first: grades 1 and 2 give 1, grade 4 gives 5 / 2
                // = 2 and grade 6 gives 3. From grade 7 one is added, so 7 gives 8 / 2 + 1 = 5.
                const QString c = n(std::min(5, (t.grade + 1) / 2 + (t.grade >= 7 ? 1 : 0)));
                category = c;
                amount = jobAmounts_.value(c);
            } else if (item == QLatin1String("06")) amount = Money::yen(150000);
            else if (item == QLatin1String("07")) amount = payTable_[2][{t.grade, t.step, {}}];
            else if (item == QLatin1String("08")) amount = payTable_[3][{t.grade, t.step, t.letter}];
            else if (item == QLatin1String("09")) amount = Money::yen(e.category == QLatin1String("03") ? 30000 : 0);
            basic_->add({e.code, refDay_, n(e.pattern), item, category, yen(amount)});
            basicTotal += amount;
        }

        // Allowances in use, in code order.
        Money allowances[7];
        // Index i belongs to allowance code i + 1, and the same order is used for the seven
        // columns of the previous wages.
        allowances[0] = positionAllowance_.value(t.position);
        allowances[1] = familyAllowance(e);
        allowances[2] = qualificationAllowance(e);
        // Company housing and the dormitory come first, whoever the householder is, and pay 0.
        // Then come non-householders with 5000, owners with 10000 and tenants with 20000.
        const QString housing = e.housing == 3 || e.housing == 4 ? QStringLiteral("4")
                                : e.householder != 2           ? QStringLiteral("3")
                                : e.housing == 1               ? QStringLiteral("2")
                                                               : QStringLiteral("1");
        allowances[3] = housingAmounts_.value(housing);
        allowances[4] = e.commuting;
        allowances[5] = Money::yen(5000);
        allowances[6] = regionalAllowance_.value(e.workplace);
        Money allowanceTotal;
        for (int i = 0; i < 7; ++i) {
            // Only the housing allowance is chosen by category, so the other rows have a null
            // code.
            allowance_->add({e.code, refDay_, code2(i + 1), 1, 0, i == 3 ? QVariant(housing) : kNull, yen(allowances[i])});
            allowanceTotal += allowances[i];
        }
        ++summary_.decisions;

        // Previous month: the basic pay of last year (about 2% lower, to the 100 yen), the
        // same allowances, overtime for staff below the managers, two bonuses.
        const Money previousBasic = Money::yen((basicTotal.wholeYen() * 98 / 100) / 100 * 100);
        // previousBasic is cut to the 100 yen by whole-number division: 234500 * 98 / 100 is
        // 229810, and / 100 * 100 makes it 229800. The scheduled wage adds the allowances, and the
        // monthly wage below adds overtime.
        const Money scheduled = previousBasic + allowanceTotal;
        const Money monthly = scheduled + e.overtime;
        // Two months in summer and 2.3 in winter, based on basic pay alone: 229800 gives 459600
        // and 528540. Multiplying before dividing keeps the tenths.
        const Money summer = Money::yen(previousBasic.wholeYen() * 2), winter = Money::yen(previousBasic.wholeYen() * 23 / 10);
        const Money bonus = summer + winter;
        QVariantList row{e.code, yen(previousBasic)};
        for (Money a : allowances) row << yen(a);
        // The order is that of the columns of previous_. The last two are the yearly incomes,
        // first without and then with overtime, each with twelve months and both bonuses.
        row << yen(e.overtime) << yen(previousBasic) << yen(allowanceTotal) << yen(scheduled) << yen(monthly)
            << yen(summer) << yen(winter) << yen(bonus) << yen(scheduled * 12 + bonus) << yen(monthly * 12 + bonus);
        previous_->add(row);
    }

    Money familyAllowance(const Employee& e) const {
        Money total;
        // Every rule is tried on every member and the matches add up. A dependent child of 10 with
        // a disability meets rules 2 and 4 and brings 5000 + 5000.
        for (const FamilyRule& r : familyRules())
            for (const FamilyMember& m : e.family) {
                // A member whose birth is unknown or after the reference date has no age to test
                // and is left out, even for rules without an age limit.
                if (!m.birth.isValid() || m.birth > D_) continue;
                const int familyAge = ageOn(m.birth, D_);
                if (kRelations[std::size_t(m.relation - 1)].group != r.group) continue;
                if ((r.dependant && m.dependant != r.dependant) || (r.together && m.together != r.together) ||
                    (r.disability && m.disability != r.disability))
                    continue;
                // Both limits are included: with 0 to 21 a child still counts at 21 and no longer
                // at 22. A missing lower limit of -1 is read as 0.
                if (familyAge < std::max(0, r.from) || (r.to >= 0 && familyAge > r.to)) continue;
                total += Money::yen(r.amount);
            }
        return total;
    }

    Money qualificationAllowance(const Employee& e) const {
        Money total;
        // Each qualification held is paid by the rule with its code, if the need fits and it was
        // obtained by the reference date. Several qualifications add up.
        for (const QualificationRule& r : qualificationRules())
            for (const Qualification& q : e.qualifications)
                if (q.code == r.qualification && (!r.need || q.need == r.need) && q.obtained <= D_)
                    total += Money::yen(r.amount);
        return total;
    }

    QSqlDatabase db_;
    Options o_;
    // The single source of chance. Its state carries over from one employee to the next.
    Rng rng_;
    QDate D_;
    QVariant refDay_;  // the reference date as stored
    Summary summary_;
    // Built with the object, because career() needs the years and step ranges even when no table
    // is written.
    std::map<int, GradeDesign> grades_ = gradeDesigns();
    // By design type, then by grade, step and letter: the rounded amounts of the tables in force,
    // filled by gradeTable and read by decide().
    std::map<int, std::map<std::tuple<int, int, QString>, Money>> payTable_;
    QHash<int, Money> ageAmounts_, serviceAmounts_;
    // Keyed by the category code as text, as it is stored. The maps below are keyed by position or
    // workplace as a number.
    QHash<QString, Money> jobAmounts_, housingAmounts_;
    QHash<int, Money> roleAmounts_, positionAllowance_, regionalAllowance_;
    // Null until the first employee who needs them.
    std::unique_ptr<Inserter> record_, transfer_, member_, qualification_, adjustment_, basic_, allowance_, previous_;
};

}  // namespace

Summary fill(const QSqlDatabase& db, const Options& options) {
    sql::Transaction transaction(db);
    // The Generator is a temporary, so its prepared statements are gone at the end of this line,
    // before the commit. If run() throws, the commit is not reached.
    const Summary summary = Generator(db, options).run();
    transaction.commit();
    return summary;
}

// An empty database handle is enough, because drawing neither reads nor writes the database.
std::vector<Person> people(const Options& options) { return Generator({}, options).people(); }

Summary fillCompany(const QString& wagePath, const QString& personnelPath, const Options& options) {
    const QString connection = QStringLiteral("samplecompany");
    Summary summary;
    try {
        // The handle returned by the open call is a temporary too. It ends with this statement, or
        // while an exception unwinds, so it no longer exists when the connection is closed by
        // name.
        summary = fill(company::openCompanyConnection(wagePath, personnelPath, connection), options);
    } catch (...) {
        company::closeCompanyConnection(connection);
        throw;
    }
    company::closeCompanyConnection(connection);
    return summary;
}

Summary createSampleCompany(const QString& dataDir, const Options& options) {
    // Kept outside the try block on purpose of the cleanup below: if the creation itself throws,
    // nothing is removed, and a company that stood there before is not deleted.
    company::createCompany(dataDir, options.folderName);
    const QDir folder(QDir(dataDir).filePath(options.folderName));
    const QString personnel = folder.filePath(options.folderName + QString::fromUtf8(company::kPersonnelSuffix) + QStringLiteral(".db"));
    const QString wage = folder.filePath(options.folderName + QString::fromUtf8(company::kWageSuffix) + QStringLiteral(".db"));
    try {
        return fillCompany(wage, personnel, options);
    } catch (...) {
        // Removes the half-filled company, so a failed run leaves no folder that looks finished.
        // fillCompany has closed the connection by now, so it does not hold the files open.
        company::removeCompany(dataDir, options.folderName);
        throw;
    }
}

}  // namespace sample
