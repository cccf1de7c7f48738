/*
 * Empties a work mode's tables of the rows of one day and then removes the mode's registry rows
 * for that day, all in one transaction. What belongs to a mode is held as lists of table, date
 * column and transfer restriction, so the deletion itself knows no table by name.
 * deleteReferenceDate picks the lists, checks the registry, runs deleteRows over each entry and
 * collects the counts for the caller to report.
 */
#include "wage/intake/dateDeletion.h"

#include "company/transferReasons.h"
#include "platform/db.h"
#include "wage/intake/registry.h"

namespace wage::intake {
namespace {

const QString kDate = QStringLiteral("基準日");

// A list of tables dated by 基準日, with the exceptions named by their own entries.
QVector<DatedTable> dated(std::initializer_list<const char*> names) {
    QVector<DatedTable> out;
    for (const char* n : names) out.push_back({QString::fromUtf8(n), kDate, false});
    return out;
}

// The sole entry with the restriction set: deleteRows then adds a condition on the transfer
// reason, so transfers of other reasons on the same day stay in the table.
const DatedTable kWageWorkTransfers{QStringLiteral("異動テーブル"), QStringLiteral("異動日"), true};
const DatedTable kLifeCycle{QStringLiteral("Cライフサイクルテーブル"), QStringLiteral("設定年月日"), false};

// Table and column names cannot be bound, so they are put into the text, while the day goes in as
// bound values. onDay and dayValues belong together: the values must fit the placeholders of the
// condition in number and order.
int deleteRows(const QSqlDatabase& db, const DatedTable& t, const QDate& day) {
    QString statement = QStringLiteral("DELETE FROM ") + sql::ident(t.table) + QStringLiteral(" WHERE ") + onDay(t.dateColumn);
    QVariantList binds = dayValues(day);
    if (t.wageWorkTransfersOnly) {
        // This placeholder follows those of the day condition, so its value must be appended after
        // the day's values; the other way round the reason would be compared with the date.
        statement += QStringLiteral(" AND 異動事由 = ?");
        binds << company::storedCode(company::TransferReason::WageDecision);
    }
    return sql::execCount(db, statement, binds);
}

}  // namespace

// The lists are built on the first call and live until the program ends, so the returned reference
// stays valid. They overlap: C修正基本給, for one, is in four of them, and rows are matched by day, not
// by mode.
const QVector<DatedTable>& datedTables(WorkMode mode) {
    // Dated by 診断年月日, so the entry is written out in full; dated() would give it 基準日.
    static const QVector<DatedTable> diagnosis{{QStringLiteral("C賃金診断回答"), QStringLiteral("診断年月日"), false}};
    static const QVector<DatedTable> perPerson =
        QVector<DatedTable>{kWageWorkTransfers} + dated({"C修正基本給", "C新賃金体系基本給", "C新賃金体系手当"});
    // Unlike the per-person, design and revision lists, this one has no transfer entry, so 異動テーブル
    // is left alone.
    static const QVector<DatedTable> addChange = dated({
        "C基本給勤続年数別", "C基本給勤続年数別設計テーブル1", "C基本給勤続年数別設計テーブル2", "C基本給等級別1",
        "C基本給等級別1設計テーブル1", "C基本給等級別1設計テーブル2", "C基本給等級別2", "C基本給等級別2設計テーブル1",
        "C基本給等級別2設計テーブル2", "C基本給等級別2評価テーブル", "C基本給等級別3", "C基本給等級別3設計テーブル1",
        "C基本給等級別3設計テーブル2", "C基本給等級別3評価テーブル", "C基本給年齢別", "C基本給年齢別設計テーブル1",
        "C基本給年齢別設計テーブル2", "C2014Kinzoku", "C2014Toukyuu1", "C2014Toukyuu1_table2", "C2014Toukyuu2",
        "C2014Toukyuu2_table2", "C2014Toukyuu3", "C2014Toukyuu3_table2", "C2014Nenrei", "C2014Kagen", "C2014Tani",
        "C手当マトリックス", "C手当マトリックスＹＮ", "C手当一律金額", "C手当家族", "C手当区分指定", "C手当資格",
        "C修正基本給", "C新賃金体系基本給", "C新賃金体系手当",
    });
    static const QVector<DatedTable> design =
        QVector<DatedTable>{kWageWorkTransfers} +
        dated({"Cモデル賃金基本給金額", "Cモデル賃金基本給等級", "Cモデル賃金手当", "Cモデル賃金手当金額",
               "Cモデル賃金年齢", "Cモデル賃金名称"}) +
        QVector<DatedTable>{kLifeCycle} +
        dated({
            "C基本給ピッチ配分額", "C基本給マトリックス", "C基本給マトリックスＹＮ", "C基本給一律金額",
            "C基本給勤続年数別", "C基本給勤続年数別設計テーブル1", "C基本給勤続年数別設計テーブル2", "C2014Kinzoku",
            "C基本給区分指定", "C基本給最年少配分額", "C基本給設計テーブル", "C基本給等級別1",
            "C基本給等級別1設計テーブル1", "C基本給等級別1設計テーブル2", "C2014Toukyuu1", "C2014Toukyuu1_table2",
            "C基本給等級別2", "C基本給等級別2設計テーブル1", "C基本給等級別2設計テーブル2", "C基本給等級別2評価テーブル",
            "C2014Toukyuu2", "C2014Toukyuu2_table2", "C基本給等級別3", "C基本給等級別3設計テーブル1",
            "C基本給等級別3設計テーブル2", "C基本給等級別3評価テーブル", "C2014Toukyuu3", "C2014Toukyuu3_table2",
            "C基本給年齢別", "C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2", "C2014Nenrei",
            "C手当マトリックス", "C手当マトリックスＹＮ", "C手当一律金額", "C手当家族", "C手当区分指定", "C手当資格",
            "C修正基本給", "C新賃金体系", "C新賃金体系All", "C新賃金体系All手当", "C新賃金体系Group",
            "C新賃金体系Group手当", "C新賃金体系グループＹＮ", "C新賃金体系基本給", "C新賃金体系手当",
            "C賃金設計メニューボタンカラー", "C2014Kagen", "C2014Tani",
        });
    static const QVector<DatedTable> revision =
        QVector<DatedTable>{kWageWorkTransfers} +
        dated({
            "C基本給マトリックス", "C基本給マトリックスＹＮ", "C基本給一律金額", "C基本給勤続年数別",
            "C基本給勤続年数別設計テーブル1", "C基本給勤続年数別設計テーブル2", "C2014Kinzoku", "C基本給区分指定",
            "C基本給等級別1", "C基本給等級別1設計テーブル1", "C基本給等級別1設計テーブル2", "C2014Toukyuu1",
            "C2014Toukyuu1_table2", "C基本給等級別2", "C基本給等級別2設計テーブル1", "C基本給等級別2設計テーブル2",
            "C基本給等級別2評価テーブル", "C2014Toukyuu2", "C2014Toukyuu2_table2", "C基本給等級別3",
            "C基本給等級別3設計テーブル1", "C基本給等級別3設計テーブル2", "C基本給等級別3評価テーブル", "C2014Toukyuu3",
            "C2014Toukyuu3_table2", "C基本給年齢別", "C基本給年齢別設計テーブル1", "C基本給年齢別設計テーブル2",
            "C2014Nenrei", "C手当マトリックス", "C手当マトリックスＹＮ", "C手当一律金額", "C手当家族", "C手当区分指定",
            "C手当資格", "C修正基本給", "C新賃金体系基本給", "C新賃金体系手当",
        });
    // The function returns a reference, so the empty answer for None needs a list that outlives
    // the call.
    static const QVector<DatedTable> none;
    switch (mode) {
    case WorkMode::Diagnosis: return diagnosis;
    case WorkMode::Design: return design;
    case WorkMode::AddChange: return addChange;
    case WorkMode::PerPerson: return perPerson;
    case WorkMode::Revision: return revision;
    case WorkMode::None: break;
    }
    return none;
}

// C2014Kagen and C2014Tani stand here and not in the revision list of datedTables, so they are
// emptied even when the transfer data is kept. The two lists share no table, so none is visited
// twice.
const QVector<DatedTable>& revisionWorkTables() {
    static const QVector<DatedTable> tables = dated({
        "C改定テーブル", "C改定昇給修正基本給", "C改定昇給新賃金体系基本給", "C改定昇給新賃金体系手当",
        "C改定シミュレーションテーブル", "C改定ベア基本給マトリックス", "C改定ベア基本給マトリックスＹＮ",
        "C改定ベア基本給一律金額", "C改定ベア基本給勤続年数別", "C改定ベア基本給勤続年数別設計テーブル1",
        "C改定ベア基本給勤続年数別設計テーブル2", "CKai2014Kinzoku", "C改定ベア基本給区分指定",
        "C改定ベア基本給等級別1", "C改定ベア基本給等級別1設計テーブル1", "C改定ベア基本給等級別1設計テーブル2",
        "CKai2014Toukyuu1", "CKai2014Toukyuu1_table2", "C改定ベア基本給等級別2", "C改定ベア基本給等級別2設計テーブル1",
        "C改定ベア基本給等級別2設計テーブル2", "CKai2014Toukyuu2", "CKai2014Toukyuu2_table2", "C改定ベア基本給等級別3",
        "C改定ベア基本給等級別3設計テーブル1", "C改定ベア基本給等級別3設計テーブル2", "CKai2014Toukyuu3",
        "CKai2014Toukyuu3_table2", "C改定ベア基本給年齢別", "C改定ベア基本給年齢別設計テーブル1",
        "C改定ベア基本給年齢別設計テーブル2", "CKai2014Nenrei", "C改定ベア手当マトリックス",
        "C改定ベア手当マトリックスＹＮ", "C改定ベア手当一律金額", "C改定ベア手当家族", "C改定ベア手当区分指定",
        "C改定ベア手当資格", "C改定ベア新賃金体系基本給", "C改定ベア新賃金体系手当", "C改定条件基本給", "C改定条件手当",
        "C改定定額定率", "C改定予定額", "C2014Kagen", "C2014Tani",
    });
    return tables;
}

// Counts the registry rows too: 1 registry row with tables of 3 and 2 rows gives 6. A refused
// deletion gives 0.
int DeletionResult::total() const {
    int n = registryRows;
    for (const DeletedRows& t : tables) n += t.rows;
    return n;
}

DeletionResult deleteReferenceDate(const QSqlDatabase& db, WorkMode mode, const QDate& day, bool transfersToo) {
    const Registry& registry = registryOf(mode);
    DeletionResult result;
    sql::Transaction tx(db);
    QVector<DatedTable> steps;
    // transfersToo matters to the revision work alone; for the other modes the first test already
    // lets the list in.
    if (mode != WorkMode::Revision || transfersToo) steps += datedTables(mode);
    if (mode == WorkMode::Revision) steps += revisionWorkTables();
    // Checked before the first DELETE, so the early return below leaves the data as it was.
    const int registered = int(rowsOn(db, mode, day).size());
    if (registered == 0) return result;
    result.registered = true;
    for (const DatedTable& t : steps) result.tables.push_back({t.table, deleteRows(db, t, day)});
    // Every registry row of the day goes: the data they stood for is gone.
    result.registryRows = deleteRows(db, {registry.table, kDate, false}, day);
    // Reached only when every DELETE went through; an exception on the way skips the commit and
    // with it the whole deletion.
    tx.commit();
    return result;
}

}  // namespace wage::intake
