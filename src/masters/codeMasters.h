#pragma once
// The thirteen masters of the master menu that one editor keeps (所属大, 所属小, 役職, 職種,
// コース, 異動事由, 住宅区分, 最終学歴, 採用区分, 資格・免許, 続柄グループ, 続柄, 出身地),
// described as data: their rules, the columns of the company's files that hold their codes,
// and storing and deleting an entry with its code carried into those columns.
//
// A row is told apart by its rowid, never by its code: stored data may hold two rows of one code
// (a division renamed from a date on, the two rows dated apart), and only the row the editor
// shows is ever changed or deleted. A code held by more than one row stays as it is: such a
// row's code is not changed, and deleting one of the rows leaves the code to the others.
#include "company/codeCarryOver.h"
#include "masters/masterLists.h"
#include "platform/errors.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace masters {

// Whether the master is one of the thirteen (Master::Division to Master::Birthplace).
bool isCodeMaster(Master master);

// What an entry holds beside its code, its name and (dated masters) its date.
enum class ExtraField {
    None,
    Division,           // 所属小マスタ.所属大: the Code of an existing division, chosen from a list
    RelationshipGroup,  // 続柄マスタ.続柄グループ: the Code of an existing group, chosen from a list
    Age,                // 最終学歴マスタ.対応年齢: whole years, 0 to 99
};

struct CodeMasterSpec {
    QString table;        // 所属大マスタ
    QString nameColumn;   // 所属大: also the name box's caption and the messages' label
    bool dated = false;   // 設定年月日, the date from which a row is offered
    int codeDigits = 2;   // 1 to 99; the sections 1 to 9999
    int nameLength = 20;  // characters: the divisions and sections 16, the width of the section list
    ExtraField extra = ExtraField::None;
    QString extraColumn;  // 所属大, 続柄グループ, 対応年齢
    QString formName;     // the editor's object name (frmMastaSyozokuDai)
    int helpTopic = 0;
};
const CodeMasterSpec& codeMasterSpec(Master master);

// A column that holds codes of a master, and what the users call the rows it lies in (the
// delete refusal names it).
struct CodeUse {
    company::CodeColumn column;
    QString usedBy;  // 異動データ
};
// Every column of the company's files that holds a code of the master, in the order a changed
// code is carried and a deletion looks for a use: the personnel rows (and the sections of a
// division, the relationships of a group), the snapshot of the reference-date intake, the wage
// tables keyed by it. The evaluation and bonus files hold none of these codes.
const QVector<CodeUse>& codeUses(Master master);

// The refusal of deleting a code that a column of `uses` holds ("異動データに使用中のデータがあるため
// 削除できません。", title "削除制限", naming the first use found), or nullopt.
std::optional<Refusal> inUseRefusal(const QSqlDatabase& db, const QVector<CodeUse>& uses, const QString& code);

// The rows of the master: RowId (the row's rowid), Code, the name column, 設定年月日 and the
// extra column where it has them; by the numeric order of the code, rows of one code by date.
// Listed: the same rows in the same order as a list shows them, 設定年月日 as "2000/04/01" and
// the extra column of a section or relationship as the name of its division or group.
enum class EntryColumns { Stored, Listed };
QString entriesStatement(Master master, EntryColumns columns = EntryColumns::Stored);
// What the extra column of a section or relationship chooses from: Code and name of each
// division (the name of its latest row) or group, in the numeric order of the code.
QString extraChoicesStatement(Master master);

// The refusal of a typed code (title "入力エラー") or nullopt. `row` is the rowid of the row being
// edited, null while adding; an empty code passes while the master has no rows (hasRows false).
// A new or changed code must be a number of 1 to 99 (9999), held by no other row as a number,
// and a changed row's code must be its own (no other row holds it); the code of the transfer
// reason that the per-person wage decision writes (20) is neither changed nor given to another
// reason.
std::optional<QString> entryCodeRefusal(const QSqlDatabase& db, Master master, const QString& typed, bool hasRows,
                                        const QVariant& row);
// What the name's messages end with after "･･･": the name column for a dated master (as the
// employee-category master's messages), the name box's caption (the column and ":") for the
// others (as the free masters').
QString entryNameLabel(Master master);
// The refusal of a name (title "入力のエラー") or nullopt: not empty, no quotes, within its characters.
std::optional<QString> entryNameRefusal(Master master, const QString& name);
// The refusal of a 設定年月日 box (title "入力エラー") or nullopt: not empty, a date.
std::optional<QString> sinceDateRefusal(const QString& typed);
// The refusal of the extra column's value, with its title, or nullopt. A division or group
// not chosen ("所属大を選択してください。") is told, while its master has no row, where to
// register one (company::choiceRefusalText).
std::optional<Refusal> extraRefusal(const QSqlDatabase& db, Master master, const QString& value);

// One entry as the editor stores it.
struct MasterEntry {
    QString code;   // a one-digit code is stored with a "0" in front
    QString name;
    QDate since = {};    // dated masters
    QString extra = {};  // the division's or group's Code, or the age
};

// Stores an entry: new (row null) or the row `row` (its rowid). Every rule is checked again (a
// Refusal names the broken one) and a changed code is carried into every column of
// codeUses(), all in one transaction. Returns the row's rowid. Throws Refusal or Failure with
// nothing written.
QVariant storeEntry(const company::CodeCarrier& carrier, const QSqlDatabase& db, Master master, const MasterEntry& entry,
                    const QVariant& row);
// Whether another row of the master holds the code of the row.
bool codeHasOtherRows(const QSqlDatabase& db, Master master, const QVariant& row);
// The refusal of deleting the row ("…に使用中のデータがあるため削除できません。", title
// "削除制限", naming the first use found), or nullopt: a code that no other row keeps must not be
// held by any column of codeUses(), and must not be the transfer reason of the per-person wage
// decision (20), which is refused whether used or not.
std::optional<Refusal> entryDeleteRefusal(const QSqlDatabase& db, Master master, const QVariant& row);
// Deletes the row, and nothing else (a code in use is refused, so no other row names it), in one
// transaction. Throws Refusal or Failure with nothing deleted.
void deleteEntry(const QSqlDatabase& db, Master master, const QVariant& row);

}  // namespace masters
