#pragma once
// The one pricing engine of basic-pay items and allowances: for a person, an item and a
// reference date, the item's table kind (表種区分 of C基本給設定テーブル / C手当設定テーブル),
// the version of its design table in force (the latest 基準日 on or before the date; never an
// earlier one as a fallback) and the amount, with the outcome the screen tells the user about
// as data. The per-person screen and the recalculation both price through it.
//
//   Pricer pricer(db, referenceDate);           // reads settings and versions in force once
//   for (const Person& p : loadPersons(db, referenceDate))
//       for (const SavedRow& row : p.savedBasicPay)
//           Priced r = pricer.price(PaySide::BasicPay, p, row.item);
//
// The kinds and their stored codes are those of wage/design/tableKinds.h. The display switch of
// an allowance row (手当表示YN) is the caller's: a switched-off row is not priced.
#include "wage/person/pricingInputs.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace wage::person {

namespace design {
struct Tables;
}

// A message for the user: a box with the information icon and an OK button.
struct Notice {
    QString title;
    QString text;
    bool operator==(const Notice&) const = default;
};

enum class Outcome {
    Priced,       // the amount of the version in force, or the person's own amount
    NotDesigned,  // no version on or before the date: 0 and "未設計の確認"
    NotCovered,   // the version holds no row for the person's key (or chosen category): 0 and "該当ﾃﾞｰﾀなし"
    NotSet,       // a category item with neither a version nor a saved row or choice: 0 and "未設定の確認"
    NoKey,        // grade, pay step or evaluation letter empty, or no category chosen: 0, no message
                  // (for a grade table, emptyKey says which)
    UnknownKind,  // a 表種区分 outside the item side's kinds: 0, no message
};

// What pricing one item came to.
struct Priced {
    QString item;          // the item's Code
    QString name;          // 基本給名称 / 手当名称 of the settings
    TableKind kind = TableKind::Unknown;  // of 表種区分
    Outcome outcome = Outcome::Priced;
    Money amount;          // exact; shown and stored as whole yen ("##,##0")
    QDate versionDate;     // the version priced from; for the per-person kinds the saved row's date
    QString categoryCode;  // category kinds: the category priced, stored as 区分指定Code
    std::vector<Notice> notices;  // to show in this order
    // A grade-table item priced 0 because the grade, the pay step or (with letters) the
    // evaluation is empty: the message a run over every person gives at its end. It is not
    // among the notices: the per-person screen shows the empty input beside the 0 itself.
    std::optional<Notice> emptyKey;
};

// What the person's row holds for a category or per-person item: the category chosen (empty:
// none) or the amount entered (nullopt: none), and the date of the saved row they came from
// (invalid: not from a saved row).
struct Choice {
    QString categoryCode;
    std::optional<Money> amount;
    QDate savedOn;
    static Choice of(const SavedRow* saved);
};

// One category of a category item's version in force (the list the screen offers).
struct Category {
    QString code;    // Code
    QString name;    // 支給区分
    std::optional<Money> amount;
};

class Pricer {
public:
    // Reads the item settings, the input switches of 入力可・不可テーブル and the rows of the
    // versions in force at the date of every design table, each table once. Throws Failure.
    Pricer(const QSqlDatabase& db, const QDate& referenceDate);
    ~Pricer();
    Pricer(const Pricer&) = delete;
    Pricer& operator=(const Pricer&) = delete;

    // Prices an item for the person, a category or per-person item from the person's saved row
    // of it. Throws Failure when the settings have no row of the item.
    Priced price(PaySide side, const Person& person, const QString& item) const;
    // The same with the category or amount that the caller holds (the screen's choice).
    Priced price(PaySide side, const Person& person, const QString& item, const Choice& choice) const;

    // The kind of the item's settings row; nullopt when the settings hold no row of it.
    std::optional<TableKind> kind(PaySide side, const QString& item) const;

    // The categories of a category item's version in force, in stored order (empty when none).
    std::vector<Category> categories(PaySide side, const QString& item) const;

private:
    std::unique_ptr<const design::Tables> tables_;
};

}  // namespace wage::person
