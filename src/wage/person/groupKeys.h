#pragma once
// The group keys of the per-person work: which of the five organisation codes of the snapshot
// divide the employees at a reference date (C新賃金体系グループＹＮ), the groups they form with
// their head counts, and the condition that restricts a list to one group.
//
// The five keys are always taken in this order: 社員区分, 所属大, 役職, 職種, コース. A set of
// keys is a KeyMask whose five binary digits, read from 社員区分 to コース, are the flags of
// the key row (KeyMask::digits() "10001": 社員区分 and コース).
#include "company/organisation.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

namespace wage::person {

enum class GroupKey { EmployeeClass, Division, Position, JobType, Course };
inline constexpr int kGroupKeyCount = 5;
inline constexpr std::array<GroupKey, kGroupKeyCount> kGroupKeys{GroupKey::EmployeeClass, GroupKey::Division,
                                                                 GroupKey::Position, GroupKey::JobType,
                                                                 GroupKey::Course};

// The key's word: its column in the snapshot and in the key row, and the name column of its
// master ("社員区分").
QString keyWord(GroupKey key);
// The key's master (社員区分マスタ for 社員区分).
company::OrgMaster organisationMaster(GroupKey key);

// A set of group keys.
class KeyMask {
public:
    constexpr KeyMask() = default;
    // The five digits as bits, 社員区分 the highest: 0b10001 is 社員区分 and コース.
    static constexpr KeyMask fromBits(unsigned bits) { return KeyMask(bits & 0x1Fu); }

    bool has(GroupKey key) const { return bits_ & bit(key); }
    void set(GroupKey key, bool on) { bits_ = on ? (bits_ | bit(key)) : (bits_ & ~bit(key)); }
    bool empty() const { return bits_ == 0; }
    unsigned bits() const { return bits_; }
    // The keys in use, in key order.
    std::vector<GroupKey> keys() const;
    // "10001" (the original's member names Group00000 .. Group11111).
    QString digits() const;
    bool operator==(const KeyMask&) const = default;

private:
    constexpr explicit KeyMask(unsigned bits) : bits_(bits) {}
    static unsigned bit(GroupKey key) { return 1u << (kGroupKeyCount - 1 - int(key)); }
    unsigned bits_ = 0;
};

// --- The key row of a reference date ---------------------------------------------------------

// Whether the company uses the course item (入力可・不可テーブル.コース; true when the table
// has no row). Throws Failure.
bool courseItemInUse(const QSqlDatabase& db);

// The keys stored for the date; nullopt when the date has no key row. Throws Failure.
std::optional<KeyMask> storedKeys(const QSqlDatabase& db, const QDate& referenceDate);

// The key row as the group-key dialog opens it: a date without a row gets one with every key
// off; without the course item the course key is stored off. Returns the keys then stored.
// Throws Failure.
KeyMask prepareKeyRow(const QSqlDatabase& db, const QDate& referenceDate);

// Stores the keys as the row of the date. Throws Failure.
void storeKeys(const QSqlDatabase& db, const QDate& referenceDate, KeyMask keys);

// Whether an employee of the snapshot (IdoChuusyutsuMax2) has no course. Throws Failure.
bool someoneWithoutCourse(const QSqlDatabase& db);

// --- Groups and their head counts --------------------------------------------------------------

// One group: its head count and, for each key in use, its code and the code's name (both empty
// for a key not in use; the name empty when the master has no row of the code).
struct GroupRow {
    int headCount = 0;
    std::array<QString, kGroupKeyCount> codes;
    std::array<QString, kGroupKeyCount> names;

    const QString& code(GroupKey key) const { return codes[size_t(key)]; }
    const QString& name(GroupKey key) const { return names[size_t(key)]; }
};

// The groups that the snapshot (IdoChuusyutsuMax2) forms under the keys, ordered by the codes
// as whole numbers key by key. Employees without a code for a key in use (none or an empty
// text) form one group with an empty code, listed after the groups with codes. A code is
// named as at the reference date (company::namesInForce). Without keys: one row, the whole
// snapshot's head count (0 when it is empty). Throws Failure.
std::vector<GroupRow> countGroups(const QSqlDatabase& db, KeyMask keys, const QDate& referenceDate);

// The grid's columns for the keys: "対象人数", then each key's code and name column
// ("社員区分Code", "社員区分名称", ...).
QStringList groupListColumns(KeyMask keys);

// The caption of a group: "■" and the first key's name, then "　■" and the name of each
// further key in use; empty without keys.
QString groupCaption(const GroupRow& row, KeyMask keys);

// --- One group as a condition ------------------------------------------------------------------

// The restriction of a list to one group: for each key of the group, the snapshot's code must
// equal the group's code (an employee without a code matches the empty code). It holds the
// columns and values; the statement binds the values.
class GroupCondition {
public:
    struct Term {
        GroupKey key;
        QString code;
        bool operator==(const Term&) const = default;
    };

    GroupCondition() = default;  // no restriction: every employee
    // The condition of a group row under the keys it was counted with.
    static GroupCondition of(KeyMask keys, const GroupRow& group);

    const std::vector<Term>& terms() const { return terms_; }
    bool empty() const { return terms_.empty(); }
    // " AND COALESCE(a.`社員区分`, '') = ?" for each term, for a statement whose snapshot
    // (IdoChuusyutsuMax2) has the alias; binds() gives the values in the same order.
    QString sql(const QString& snapshotAlias) const;
    QVariantList binds() const;
    bool operator==(const GroupCondition&) const = default;

private:
    std::vector<Term> terms_;
};

}  // namespace wage::person
