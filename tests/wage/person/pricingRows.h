/*
 * The helpers write test rows straight into a company database, and the pay side picks between the
 * basic-pay and the allowance tables. An item begins with its setting, which names its table kind;
 * design rows then refer to it by item code and carry a reference date, so repeated calls with
 * other dates give several versions. Persons get an employee record and a snapshot row, to which
 * family, qualifications, adjustments and saved amounts attach by employee code. The helpers share
 * no state but the database, so the caller has to keep the codes and dates consistent.
 */
#pragma once
// Rows for the pricing tests: item settings, design-table versions, snapshot persons with their
// family and qualifications, adjustment rows and saved per-person rows, written into a
// fixtures::TempCompany.
#include "fixtures/rows.h"
#include "platform/db.h"
#include "wage/person/pricingInputs.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace pricingrows {

using wage::person::PaySide;

using fixtures::insert;

// The tables of the two sides name their item column differently, and the helpers below use this
// result as a key in their column maps.
inline QString itemColumn(PaySide side) { return side == PaySide::BasicPay ? "基本給名称" : "手当名称"; }

// In the settings table this item column holds the display name and Code holds the item code. In
// the design tables the same column holds the item code: setting "01" 職能給 is matched by design
// rows with "01" in 基本給名称.
inline void setting(const QSqlDatabase& db, PaySide side, const QString& code, const QString& name, const QString& kind) {
    const bool basic = side == PaySide::BasicPay;
    insert(db, basic ? "C基本給設定テーブル" : "C手当設定テーブル",
           {{"Code", code}, {itemColumn(side), name}, {"表種区分", kind}, {"表利用の有無", 1}});
}

inline void flat(const QSqlDatabase& db, PaySide side, const QString& item, const QString& date, const QVariant& amount) {
    insert(db, side == PaySide::BasicPay ? "C基本給一律金額" : "C手当一律金額",
           {{itemColumn(side), item}, {"金額", amount}, {"基準日", date}});
}

// Code is here the code of the category within the item, such as "A", and not the item code as in
// the settings table.
inline void category(const QSqlDatabase& db, PaySide side, const QString& item, const QString& date, const QString& code,
                     const QString& name, const QVariant& amount) {
    insert(db, side == PaySide::BasicPay ? "C基本給区分指定" : "C手当区分指定",
           {{itemColumn(side), item}, {"Code", code}, {"支給区分", name}, {"金額", amount}, {"基準日", date}});
}

// A matrix row: its conditions by column name (社員区分, 年齢, 等級, ...).
inline void matrix(const QSqlDatabase& db, PaySide side, const QString& item, const QString& date,
                   QVariantMap conditions, const QVariant& amount) {
    // The map is taken by value, so these additions do not reach the caller. They also overwrite
    // conditions of the same name, and condition columns not passed are left out of the insert.
    conditions.insert(itemColumn(side), item);
    conditions.insert("金額", amount);
    conditions.insert("基準日", date);
    insert(db, side == PaySide::BasicPay ? "C基本給マトリックス" : "C手当マトリックス", conditions);
}

// A row of C2014Nenrei (by 年齢) or C2014Kinzoku (by 勤続年数).
inline void yearsRow(const QSqlDatabase& db, const QString& table, const QString& item, const QString& date,
                     const QString& key, const QVariant& amount) {
    // Any table name other than C2014Nenrei gets the key in 勤続年数, so a mistyped name is not caught
    // here.
    insert(db, table,
           {{"基本給名称", item}, {"基準日", date}, {table == "C2014Nenrei" ? "年齢" : "勤続年数", key}, {"金額", amount}});
}

// A row of C2014Toukyuu1 / 2 / 3 (the letter only for 3).
inline void gradeRow(const QSqlDatabase& db, int type, const QString& item, const QString& date, const QString& grade,
                     const QString& step, const QString& letter, const QVariant& amount) {
    QVariantMap row{{"基本給名称", item}, {"基準日", date}, {"等級", grade}, {"号俸", step}, {"金額", amount}};
    // For types 1 and 2 the letter passed in is ignored and the column left out.
    if (type == 3) row.insert("評価", letter);
    insert(db, QStringLiteral("C2014Toukyuu%1").arg(type), row);
}

// A family rule: 続柄グループ区分 and the optional columns by name (扶養区分, 下限, 上限, ...).
inline void familyRule(const QSqlDatabase& db, const QString& item, const QString& date, const QString& group,
                       QVariantMap optional, const QVariant& amount) {
    optional.insert("手当名称", item);
    optional.insert("続柄グループ区分", group);
    optional.insert("金額", amount);
    optional.insert("基準日", date);
    insert(db, "C手当家族", optional);
}

inline void qualificationRule(const QSqlDatabase& db, const QString& item, const QString& date, const QString& qualification,
                              const QVariant& necessity, const QVariant& amount) {
    insert(db, "C手当資格",
           {{"手当名称", item}, {"資格・免許", qualification}, {"業務必要性", necessity}, {"金額", amount}, {"基準日", date}});
}

// A person of the snapshot: the employee record and the snapshot row.
struct SnapshotPerson {
    // The defaults describe a complete person, so a test sets only what it is about. Age and
    // service are variants so that a test can also store them as NULL.
    QString code = QStringLiteral("000001");
    QString name = QStringLiteral("山田太郎");
    QString category = QStringLiteral("01");
    QString position = QStringLiteral("1");
    QVariant age = 35;
    QVariant service = 10;
    QString grade = QStringLiteral("3");
    QString step = QStringLiteral("12");
    QString letter = QStringLiteral("B");
    QVariant education = {};
    QVariant free1 = {};
};

inline void person(const QSqlDatabase& db, const SnapshotPerson& p) {
    // Birth and hire dates are fixed and match the default age 35 and service 10 at 2024-04-01.
    // Setting another age or service changes only the snapshot row, not these dates.
    fixtures::addEmployee(db, {.code = p.code, .name = p.name, .birth = "1989-01-01", .hire = "2014-04-01", .education = p.education,
                               .free1 = p.free1});
    insert(db, "IdoChuusyutsuMax2",
           {{"社員Code", p.code}, {"社員区分", p.category}, {"所属大", "1"}, {"所属小", "1"}, {"役職", p.position},
            {"職種", "1"}, {"コース", "1"}, {"年齢", p.age}, {"勤続年数", p.service}, {"等級", p.grade},
            {"号俸", p.step}, {"評語", p.letter}});
}

inline void adjustment(const QSqlDatabase& db, const QString& code, const QString& date, const QVariant& deemedAge,
                       const QVariant& deemedService) {
    // Only the deemed values are written; the pattern and the adjustment pay are not set by this
    // helper.
    insert(db, "C修正基本給",
           {{"社員Code", code}, {"基準日", date}, {"みなし年齢", deemedAge}, {"みなし勤続年数", deemedService}});
}

// A family member of the snapshot; `birth` null for a member without a birth date (age -1).
inline void member(const QSqlDatabase& db, const QString& code, const QString& group, const QVariant& birth, int age,
                   const QString& dependant = QStringLiteral("1")) {
    // The age is stored as given and not worked out from the birth date, so the caller must keep
    // the two in step.
    insert(db, "Kazokunenrei",
           {{"社員Code", code}, {"続柄グループ", group}, {"生年月日", birth}, {"家族年齢", age}, {"扶養", dependant},
            {"同居", "1"}, {"障害", "1"}});
}

inline void holding(const QSqlDatabase& db, const QString& code, const QString& qualification, const QString& necessity,
                    const QVariant& obtained) {
    fixtures::addQualification(db,
                               {.code = code, .qualification = qualification, .necessity = necessity, .acquired = obtained});
}

inline void saved(const QSqlDatabase& db, PaySide side, const QString& code, const QString& date, const QString& item,
                  const QVariant& categoryCode, const QVariant& amount) {
    const bool basic = side == PaySide::BasicPay;
    // The saved rows name their item column 基本給 or 手当, unlike the design tables, so itemColumn
    // does not fit here.
    QVariantMap row{{"社員Code", code}, {"基準日", date}, {basic ? "基本給" : "手当", item}, {"区分指定Code", categoryCode},
                    {"個人別金額", amount}};
    // Only the allowance rows carry this display switch; 1 marks the allowance as shown.
    if (!basic) row.insert("手当表示YN", 1);
    insert(db, basic ? "C新賃金体系基本給" : "C新賃金体系手当", row);
}

// The two input switches the family and qualification allowances read.
inline void switches(const QSqlDatabase& db, bool birthDates, bool obtainedDates) {
    // Both switches are set on every call, so a test has to state the one it does not care about
    // as well. An update adds no row, so the switch row must already exist.
    sql::exec(db, "UPDATE 入力可・不可テーブル SET 生年月日 = ?, 取得年月日 = ?", {birthDates ? 1 : 0, obtainedDates ? 1 : 0});
}

}  // namespace pricingrows
