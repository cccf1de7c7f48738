#pragma once
// One employee's wage decision at a reference date, as the per-person wage screen holds it
// while the user edits: the employee header of the snapshot, the person inputs (grade, pay
// step, evaluation, deemed age and service, adjustment pay), the basic-pay pattern, five
// basic-pay rows and ten allowance rows priced by the pricing engine, and the three totals.
//
// Everything stays in memory: the edits re-price the rows that depend on them and nothing is
// written until the decision is saved (wage/person/wageDecisionStore.h). Each edit returns the
// notices of the rows it priced, for the screen to show in that order.
#include "platform/money.h"
#include "wage/person/pricing.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

namespace wage::person {

inline constexpr int kBasicPayRows = 5;
inline constexpr int kAllowanceRows = 10;

using Notices = std::vector<Notice>;

// An item in use (表利用の有無 on) of C基本給設定テーブル or C手当設定テーブル.
struct PayItem {
    QString code, name;
    TableKind kind = TableKind::Unknown;
};

// A basic-pay pattern of C基本給組合せパターン名称.
struct Pattern {
    QString code, name;
};

// The person's snapshot row with the names of its codes (a code without a master row shows an
// empty name).
struct EmployeeHeader {
    QString code, name, sex, marital, householder, education;
    QString age, service;  // 年齢, 勤続年数 of the snapshot
    QString category, division, position, job, course;
    QString grade, payStep, evaluation;  // 等級, 号俸, 評語 of the snapshot
};

// One basic-pay row. A row holds an item or none. An item that is not in use keeps its row,
// shows no name and is not saved, but is priced by its kind and counted like any other; an
// item without a settings row is priced 0 (the screen is told once which code lacks one).
struct BasicPayLine {
    QString item;     // the item's Code; empty: no item
    QString name;     // 基本給名称; empty when the item is not in use
    TableKind kind = TableKind::Unknown;
    bool inUse = false;
    bool known = false;  // the settings hold a row of the item
    QString categoryCode;              // the category chosen (Category kind)
    std::vector<Category> categories;  // the categories of the version in force (Category kind)
    QString amountText;                // the per-person amount box (PerPersonAmount kind)
    Money amount;
    QDate savedOn;  // the saved row the choice came from (invalid: none)

    bool counted() const { return !item.isEmpty() && known; }
    bool stored() const { return counted() && inUse; }
};

// One allowance row: priced and counted while it holds an allowance of the settings and is
// switched on, saved when that allowance is also in use (as the basic-pay rows).
struct AllowanceLine {
    QString item;  // the allowance's Code; empty: none chosen
    QString name;
    TableKind kind = TableKind::Unknown;
    bool inUse = false;
    bool known = false;
    bool shown = false;  // 表示: the row is switched on
    bool spare = false;  // 予備YN of the saved row (nothing uses it)
    QString categoryCode;
    std::vector<Category> categories;
    QString amountText;  // PerPersonAmount kind
    Money amount;        // 0 while switched off
    QDate savedOn;

    bool counted() const { return !item.isEmpty() && known && shown; }
    bool stored() const { return counted() && inUse; }
};

struct Totals {
    Money basicPay, allowances, wage;
};

// The values the decision had when it was opened: what the save compares with and the cancel
// puts back.
struct LoadedValues {
    QString grade, payStep, evaluation;  // the snapshot's
    QString deemedAge, deemedService;
    QString decidedAge, decidedService;
};

// What the adjustment row in force (C修正基本給) held when the decision was opened.
struct AdjustmentInForce {
    QDate date;  // invalid: the person has none on or before the reference date
    QVariant reserve, deemedAge, decidedAge, deemedService, decidedService, pattern, adjustmentPay;
};

class WageDecision {
public:
    // Reads the person's decision at the date: the snapshot row, the adjustment row in force,
    // the saved basic-pay and allowance rows of their own latest dates, the lists of items in
    // use, patterns and evaluation letters, and prices every row. Writes nothing. Throws
    // Failure (also when the snapshot has no row of the person).
    static WageDecision read(const QSqlDatabase& db, const QString& employeeCode, const QDate& referenceDate);

    WageDecision(WageDecision&&) noexcept;
    WageDecision& operator=(WageDecision&&) noexcept;
    ~WageDecision();

    const QString& employeeCode() const { return employeeCode_; }
    const QDate& referenceDate() const { return referenceDate_; }
    const EmployeeHeader& header() const { return header_; }
    const AdjustmentInForce& adjustmentInForce() const { return inForce_; }
    bool hadAdjustmentRow() const { return inForce_.date.isValid(); }
    const LoadedValues& loaded() const { return loaded_; }
    // The notices of the pricing done by read(), allowance rows first.
    const Notices& loadNotices() const { return loadNotices_; }

    const std::vector<PayItem>& basicPayItems() const { return basicPayItems_; }
    const std::vector<PayItem>& allowanceItems() const { return allowanceItems_; }
    const std::vector<Pattern>& patterns() const { return patterns_; }

    const QString& grade() const { return grade_; }
    const QString& payStep() const { return payStep_; }
    const QString& deemedAge() const { return deemedAge_; }
    const QString& deemedService() const { return deemedService_; }
    // The deemed value when one is given, else the snapshot's.
    QString decidedAge() const;
    QString decidedService() const;
    Money adjustmentPay() const { return adjustmentPay_; }
    const QString& patternCode() const { return patternCode_; }
    // The evaluation letters are offered while a basic-pay row in use has the GradeEvaluationPitch kind: those of
    // the last such row's item in the version in force.
    bool evaluationShown() const;
    const QStringList& evaluationLetters() const { return evaluationLetters_; }
    const QString& evaluation() const { return evaluation_; }

    const std::array<BasicPayLine, kBasicPayRows>& basicPay() const { return basicPay_; }
    const std::array<AllowanceLine, kAllowanceRows>& allowances() const { return allowances_; }
    // Labelkeisan: the rows counted, and the adjustment pay.
    Totals totals() const;

    // The person inputs. A value equal to the current one changes nothing; another one is
    // taken and the rows that depend on it are priced again. A whole number is held (and
    // saved) as the number it is: "007" is 7, "-0" is 0, " 36" is 36.
    Notices setGrade(const QString& grade);
    Notices setPayStep(const QString& payStep);
    Notices setDeemedAge(const QString& deemedAge);
    Notices setDeemedService(const QString& deemedService);
    void setAdjustmentPay(Money amount);
    Notices chooseEvaluation(const QString& letter);

    // Puts the items of the pattern on the basic-pay rows and prices them; the same pattern
    // again changes nothing.
    Notices choosePattern(const QString& patternCode);
    Notices chooseBasicPayCategory(int row, const QString& categoryCode);
    // A typed per-person amount (already checked); empty is 0.
    void setBasicPayAmount(int row, const QString& text);

    // Whether another allowance row holds the allowance (the rows switched off too).
    bool isChosenElsewhere(int row, const QString& allowance) const;
    // Puts the allowance on the row (empty: none) and prices it when it is another one than the
    // row had; a row without an allowance counts nothing.
    Notices chooseAllowance(int row, const QString& allowance);
    // Switches the row on (priced with its choice) or off (0).
    Notices setAllowanceShown(int row, bool shown);
    Notices chooseAllowanceCategory(int row, const QString& categoryCode);
    void setAllowanceAmount(int row, const QString& text);

private:
    WageDecision();
    Person pricedPerson() const;
    void priceBasicPay(int row, Notices& notices);
    void priceAllowance(int row, Notices& notices);
    // Prices the basic-pay rows of the kinds, and the allowance rows of the allowance kinds.
    Notices reprice(std::initializer_list<TableKind> basicKinds, std::initializer_list<TableKind> allowanceKinds);
    void fillBasicPayRow(int row, const QString& item);
    void fillAllowanceRow(int row, const QString& item);
    // The letters of the last basic-pay row in use of the GradeEvaluationPitch kind.
    void refreshEvaluationLetters();
    // One notice naming the item codes of the rows that have no settings row, if any: of the
    // basic-pay rows, and of the allowance rows too when asked.
    void noticeMissingSettings(Notices& notices, bool allowances) const;

    std::unique_ptr<const Pricer> pricer_;
    Person person_;
    QString employeeCode_;
    QDate referenceDate_;
    EmployeeHeader header_;
    AdjustmentInForce inForce_;
    LoadedValues loaded_;
    Notices loadNotices_;

    std::vector<PayItem> basicPayItems_, allowanceItems_;
    std::vector<Pattern> patterns_;
    std::vector<std::pair<QString, QString>> patternItems_;  // pattern Code, item Code
    QHash<QString, QStringList> lettersByItem_;              // the letters in force of each item

    QString grade_, payStep_, deemedAge_, deemedService_;
    Money adjustmentPay_;
    QString patternCode_;
    QStringList evaluationLetters_;
    QString evaluation_;
    std::array<BasicPayLine, kBasicPayRows> basicPay_;
    std::array<AllowanceLine, kAllowanceRows> allowances_;
};

// The items in use of a side, in numeric order of their Code. Throws Failure.
std::vector<PayItem> payItemsInUse(const QSqlDatabase& db, PaySide side);

// Of every person whose 社員Code lies in the range, the adjustment row in force at the date (the
// latest one on or before it), by 社員Code; the recalculation reads them a range at a time.
// Throws Failure.
QHash<QString, AdjustmentInForce> adjustmentRowsInForce(const QSqlDatabase& db, const QDate& referenceDate,
                                                        const CodeRange& codes);

// The amount a row shows and the totals: "##,##0".
QString shownAmount(Money amount);

}  // namespace wage::person
