#pragma once
// What the pricing of pay items reads about one person at a reference date: the attributes of
// the employee snapshot and the employee record, the grade, pay step and evaluation letter, the
// decided age and service, the family members, the qualifications held, and the person's saved
// per-person rows. The per-person screen loads one person and overrides what its inputs hold;
// the recalculation reads the persons of the snapshot a range of codes at a time.
#include "platform/money.h"
#include "wage/design/designItems.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace wage::person {

using ::wage::design::PaySide;
using ::wage::design::TableKind;

// A family member of the snapshot (Kazokunenrei).
struct FamilyMember {
    QString group;       // 続柄グループ
    QString dependant;   // 扶養
    QString together;    // 同居
    QString disability;  // 障害
    QDate birth;         // invalid when not entered
    int age = -1;        // 家族年齢 at the family-age date; -1 without a birth date
};

// A qualification the person holds (資格・免許テーブル).
struct Holding {
    QString qualification;  // 資格・免許
    QString necessity;      // 業務必要性
    QDate obtained;         // 取得年月日; invalid when not entered
};

// A saved per-person row of one item (C新賃金体系基本給 / C新賃金体系手当).
struct SavedRow {
    QString item;                 // 基本給 / 手当
    QDate date;                   // 基準日
    QString categoryCode;         // 区分指定Code
    std::optional<Money> amount;  // 個人別金額; nullopt when empty
    bool shown = true;            // 手当表示YN (allowances)
    QString pattern;              // 基本給組合せパターン名称 (basic pay)
};

struct Person {
    QString employeeCode;
    // The snapshot row (IdoChuusyutsuMax2).
    QString category, division, section, position, job, course;
    // The employee record (履歴書テーブル).
    QString name;  // 氏名
    QString education, householder, housing, marital;
    std::array<QString, 5> free;
    // The keys of the grade tables, and the grade a matrix 等級 condition compares with: the
    // snapshot's 等級, 号俸 and 評語 as loaded; the per-person screen puts its inputs here.
    QString grade, payStep, evaluation;
    // The decided age and service as text: the deemed value (みなし年齢 / みなし勤続年数) of the
    // person's adjustment row in force when it is not blank, else the snapshot's 年齢 / 勤続年数.
    // The age and service tables and the matrix conditions both use them.
    QString decidedAge, decidedService;
    std::vector<FamilyMember> family;
    std::vector<Holding> qualifications;
    // Of every item the person has saved rows of, the latest one on or before the reference
    // date, in numeric order of the item code.
    std::vector<SavedRow> savedBasicPay, savedAllowances;

    // The saved row of an item, or nullptr.
    const SavedRow* saved(PaySide side, const QString& item) const;
};

// Every person of the snapshot (IdoChuusyutsuMax2), in 社員Code order, as of the reference date:
// the adjustment row (C修正基本給) and the saved rows are the latest ones on or before it. Reads
// each table once. Throws Failure.
std::vector<Person> loadPersons(const QSqlDatabase& db, const QDate& referenceDate);

// One person of the snapshot; nullopt when the snapshot has no row of that 社員Code. Throws
// Failure.
std::optional<Person> loadPerson(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate);

// A range of 社員Code, both ends included, in the database's order of text.
struct CodeRange {
    QString first, last;
};

// The persons of loadPersons a range of codes at a time, for a run over a large company that
// holds one range at a time. The snapshot with the employee records and the family members are
// each read in one pass over the run: the caller writes none of them while the reader is open.
// The other tables are read for each range when it is read, so that what the caller wrote for
// the persons of the ranges before is seen. Snapshot rows without a 社員Code are no persons.
//
//   PersonReader reader(db, referenceDate, 1000);
//   for (std::vector<Person> persons = reader.next(); !persons.empty(); persons = reader.next())
//       ...  // the persons of reader.codes()
//
// The reader ends before the transaction it reads in. Every call throws Failure.
class PersonReader {
public:
    PersonReader(const QSqlDatabase& db, const QDate& referenceDate, int personsPerRange);
    ~PersonReader();
    PersonReader(const PersonReader&) = delete;
    PersonReader& operator=(const PersonReader&) = delete;

    // The persons of the next range of at most personsPerRange codes (the rows of one code are
    // never split), in code order; empty after the last.
    std::vector<Person> next();
    // The range of the persons next() returned last.
    const CodeRange& codes() const { return codes_; }

private:
    struct Passes;
    QSqlDatabase db_;
    QDate date_;
    int perRange_;
    std::unique_ptr<Passes> passes_;
    CodeRange codes_;
};

}  // namespace wage::person
