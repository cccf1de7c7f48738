/*
 * Serves thirteen code masters through one set of functions, steered by a table of per-master
 * settings. codeMasterSpec supplies table, columns and limits, while codeUses lists the places
 * where other tables hold a master's codes. Entries are addressed by rowid because several rows
 * may share one code. storeEntry repeats the field checks, carries a changed code into the listed
 * uses and writes the row in one transaction; deleteEntry relies on the same list to refuse a code
 * in use. The wage decision's transfer reason gets extra protection.
 */
#include "masters/codeMasters.h"

#include "company/choiceRefusals.h"
#include "company/masterCodes.h"
#include "company/transferReasons.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "platform/text.h"

#include <array>

namespace masters {
namespace {

using schema::Database;

const QString kEntryInputError = QStringLiteral("入力エラー");
// These two constants turn a Master value into an array index. They need the code masters to be
// consecutive in the enum, from Division to Birthplace.
constexpr int kFirst = int(Master::Division);
constexpr int kCount = int(Master::Birthplace) - kFirst + 1;

// Holds what masterTable and masterNameColumn do not supply; codeMasterSpec merges both into the
// public spec. Rows are matched to masters by position alone, so a new master needs its row at the
// same place as in the enum.
struct SpecRow {
    bool dated;
    int codeDigits;
    // Characters: a division's and a section's name fit the section list (16); the others the
    // columns the wage lists copy the names of positions, job types and courses into (20).
    int nameLength;
    ExtraField extra;
    // The column that stores the extra field, in UTF-8; empty when extra is None.
    const char* extraColumn;
    const char* formName;
};

// In the order of Master, from Division.
const SpecRow kSpecs[kCount] = {
    {true, 2, 16, ExtraField::None, "", "frmMastaSyozokuDai"},
    {true, 4, 16, ExtraField::Division, "所属大", "frmMastaSyozokuSyou"},
    {true, 2, 20, ExtraField::None, "", "frmMastaYakusyoku"},
    {true, 2, 20, ExtraField::None, "", "frmMastaSyokusyu"},
    {true, 2, 20, ExtraField::None, "", "frmMastaCourse"},
    {false, 2, 20, ExtraField::None, "", "frmMastaIdouJiyuu"},
    {false, 2, 20, ExtraField::None, "", "frmMastaJyuutaku"},
    {false, 2, 20, ExtraField::Age, "対応年齢", "frmMastaGakureki"},
    {false, 2, 20, ExtraField::None, "", "frmMastaSaiyou"},
    {false, 2, 20, ExtraField::None, "", "frmMastaSikaku"},
    {false, 2, 20, ExtraField::None, "", "frmMastaZokugaraGroup"},
    {false, 2, 20, ExtraField::RelationshipGroup, "続柄グループ", "frmMastaZokugara"},
    {false, 2, 20, ExtraField::None, "", "frmMastaSyussin"},
};

// Precondition: the master is one of the code masters. The result indexes fixed arrays directly,
// and Q_ASSERT tests it in debug builds only.
int indexOf(Master master) {
    Q_ASSERT(isCodeMaster(master));
    return int(master) - kFirst;
}

// --- where the codes are held ------------------------------------------------------------------

CodeUse use(Database database, const char* table, const QString& column, const char* usedBy) {
    // usedBy is shown to the user: inUseRefusal places it at the start of the sentence that
    // explains why a deletion is refused.
    return {{database, QString::fromUtf8(table), column}, QString::fromUtf8(usedBy)};
}

// The four matrices of basic pay and allowances (and their revision copies) name the code as a
// condition of a row.
QVector<CodeUse> matrices(const QString& column) {
    return {use(Database::Wage, "C基本給マトリックス", column, "基本給マトリックス"),
            use(Database::Wage, "C手当マトリックス", column, "手当マトリックス"),
            use(Database::Wage, "C改定ベア基本給マトリックス", column, "賃金改定の基本給マトリックス"),
            use(Database::Wage, "C改定ベア手当マトリックス", column, "賃金改定の手当マトリックス")};
}

// The organisation keys: the transfer rows, the snapshot, the matrices and (all but the section)
// the group settings of the wage design.
QVector<CodeUse> organisation(const char* key, bool grouped) {
    // The same column name serves the transfer rows, the snapshot and the matrices. The group
    // tables add "Code" to it, so 役職 becomes 役職Code there.
    const QString column = QString::fromUtf8(key);
    QVector<CodeUse> out{use(Database::Personnel, "異動テーブル", column, "異動データ"),
                         use(Database::Wage, "IdoChuusyutsuMax2", column, "取込データ")};
    out += matrices(column);
    if (grouped)
        for (const char* t : {"C新賃金体系Group", "C新賃金体系Group手当"})
            out << use(Database::Wage, t, column + QStringLiteral("Code"), "賃金設計のグループ設定");
    return out;
}

// This list serves two purposes: a changed code is carried into each column, and a deletion is
// refused while one of them holds the code. A column missing here would keep an old code after a
// rename. The order matters too, as the first use found is the one reported.
QVector<CodeUse> usesOf(Master master) {
    switch (master) {
    case Master::Division: {
        QVector<CodeUse> out = organisation("所属大", true);
        // Placed second, so a division used in both transfers and sections is reported as used by
        // the transfers, and one used only by sections is reported under 所属小マスタ before the
        // snapshot is looked at.
        out.insert(1, use(Database::Personnel, "所属小マスタ", QStringLiteral("所属大"), "所属小マスタ"));
        return out;
    }
    case Master::Section: return organisation("所属小", false);
    case Master::Position: return organisation("役職", true);
    case Master::JobType: return organisation("職種", true);
    case Master::Course: return organisation("コース", true);
    case Master::TransferReason: return {use(Database::Personnel, "異動テーブル", QStringLiteral("異動事由"), "異動データ")};
    case Master::Housing:
        return QVector<CodeUse>{use(Database::Personnel, "履歴書テーブル", QStringLiteral("住宅区分"), "履歴書")} +
               matrices(QStringLiteral("住宅区分"));
    case Master::Education:
        return QVector<CodeUse>{use(Database::Personnel, "履歴書テーブル", QStringLiteral("最終学歴"), "履歴書")} +
               matrices(QStringLiteral("最終学歴"));
    case Master::Hiring: return {use(Database::Personnel, "履歴書テーブル", QStringLiteral("採用区分"), "履歴書")};
    case Master::Qualification: {
        const QString column = QStringLiteral("資格・免許");
        return {use(Database::Personnel, "資格・免許テーブル", column, "資格・免許データ"),
                use(Database::Wage, "C手当資格", column, "資格手当表"),
                use(Database::Wage, "C改定ベア手当資格", column, "賃金改定の資格手当表")};
    }
    // The group code is stored under 続柄グループ in the relationship master and the snapshot, but under
    // 続柄グループ区分 in the two family allowance tables.
    case Master::RelationshipGroup: {
        const QString column = QStringLiteral("続柄グループ");
        return {use(Database::Personnel, "続柄マスタ", column, "続柄マスタ"),
                use(Database::Wage, "Kazokunenrei", column, "取込データ"),
                use(Database::Wage, "C手当家族", QStringLiteral("続柄グループ区分"), "家族手当表"),
                use(Database::Wage, "C改定ベア手当家族", QStringLiteral("続柄グループ区分"), "賃金改定の家族手当表")};
    }
    case Master::Relationship: {
        const QString column = QStringLiteral("続柄");
        return {use(Database::Personnel, "家族テーブル", column, "家族データ"),
                use(Database::Wage, "Kazokunenrei", column, "取込データ")};
    }
    case Master::Birthplace: return {use(Database::Personnel, "履歴書テーブル", QStringLiteral("出身地"), "履歴書")};
    default: break;
    }
    return {};
}

// --- rows ---------------------------------------------------------------------------------------

QString table(const CodeMasterSpec& s) { return sql::ident(s.table); }

// The stored code of a row; Failure when the row is gone.
QString storedCode(const QSqlDatabase& db, const CodeMasterSpec& s, const QVariant& row) {
    // Reads the code afresh from the row, because the caller knows only the rowid and the code
    // being typed may already differ from the stored one.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code FROM ") + table(s) + QStringLiteral(" WHERE rowid = ?"), {row});
    if (!q.next())
        throw Failure(QStringLiteral("%1の行が見つかりません。").arg(s.nameColumn),
                      QStringLiteral("No row %1 in %2.").arg(row.toString(), s.table));
    return q.value(0).toString();
}

// Compares the code as stored text. For a new entry the row is null, and rowid IS NOT NULL holds
// for every row, so the same statement then looks at the whole table; a plain <> would find
// nothing.
bool otherRowHolds(const QSqlDatabase& db, const CodeMasterSpec& s, const QString& code, const QVariant& row) {
    return sql::scalar(db,
                       QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + table(s) +
                           QStringLiteral(" WHERE Code = ? AND rowid IS NOT ?)"),
                       {code, row})
        .toBool();
}

// The master is tested as well as the code, since the same code in another master has no special
// meaning.
bool isWageDecisionReason(Master master, const QString& code) {
    return master == Master::TransferReason &&
           company::transferReasonOf(code) == company::TransferReason::WageDecision;
}

}  // namespace

bool isCodeMaster(Master master) { return int(master) >= kFirst && int(master) < kFirst + kCount; }

const CodeMasterSpec& codeMasterSpec(Master master) {
    // Filled once, on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const std::array<CodeMasterSpec, kCount> specs = [] {
        std::array<CodeMasterSpec, kCount> out;
        for (int i = 0; i < kCount; ++i) {
            const Master m = Master(kFirst + i);
            const SpecRow& r = kSpecs[i];
            // The last value follows the position in the enum: Division gets 3030, Section 3031
            // and Birthplace, the thirteenth, 3042. Reordering the masters would change these
            // numbers.
            out[size_t(i)] = {masterTable(m), masterNameColumn(m), r.dated, r.codeDigits, r.nameLength, r.extra,
                              QString::fromUtf8(r.extraColumn), QString::fromUtf8(r.formName), 3030 + i};
        }
        return out;
    }();
    return specs[size_t(indexOf(master))];
}

const QVector<CodeUse>& codeUses(Master master) {
    static const std::array<QVector<CodeUse>, kCount> uses = [] {
        std::array<QVector<CodeUse>, kCount> out;
        for (int i = 0; i < kCount; ++i) out[size_t(i)] = usesOf(Master(kFirst + i));
        return out;
    }();
    return uses[size_t(indexOf(master))];
}

// Builds the query for a master's rows in one of two forms. Listed gives text for display, with
// slashed dates and names in place of parent codes; otherwise the columns come as stored. Both
// forms use the same column names and order, so readers can find a field the same way in either.
QString entriesStatement(Master master, EntryColumns shown) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    const bool listed = shown == EntryColumns::Listed;
    // Every column under its own name.
    const auto column = [](const QString& name) { return QStringLiteral("t.") + sql::ident(name) + QStringLiteral(" AS ") + sql::ident(name); };
    QStringList columns{QStringLiteral("t.rowid AS RowId"), column(QStringLiteral("Code")), column(s.nameColumn)};
    // For display, a stored "2024-04-01 00:00:00" is cut to its first ten characters and becomes
    // "2024/04/01".
    if (s.dated)
        columns << (listed ? QStringLiteral("replace(substr(t.設定年月日, 1, 10), '-', '/') AS 設定年月日") : column(QStringLiteral("設定年月日")));
    const QString extra = column(s.extraColumn);
    switch (s.extra) {
    case ExtraField::None: break;
    case ExtraField::Age: columns << extra; break;
    case ExtraField::Division:
        // A division can have several dated rows, so the name comes from the row with the latest
        // date, with the highest rowid breaking a tie. A subquery rather than a join keeps one
        // line per section, and a section whose division is missing still appears with an empty
        // name.
        columns << (listed ? QStringLiteral("(SELECT d.所属大 FROM 所属大マスタ d WHERE d.Code = t.所属大 "
                                            "ORDER BY d.設定年月日 DESC, d.rowid DESC LIMIT 1) AS 所属大")
                           : extra);
        break;
    case ExtraField::RelationshipGroup:
        // Relationship groups carry no date, so the first row stored for the code supplies the
        // name.
        columns << (listed ? QStringLiteral("(SELECT g.続柄グループ FROM 続柄グループマスタ g WHERE g.Code = t.続柄グループ "
                                            "ORDER BY g.rowid LIMIT 1) AS 続柄グループ")
                           : extra);
        break;
    }
    // Codes sort as numbers, which puts "2" before "10". Rows sharing a code follow by date where
    // the master has one, and rowid settles what remains so that the order is stable.
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table(s) +
           QStringLiteral(" t ORDER BY CAST(t.Code AS INTEGER), ") + (s.dated ? QStringLiteral("t.設定年月日, ") : QString()) +
           QStringLiteral("t.rowid");
}

QString extraChoicesStatement(Master master) {
    // Only masters whose extra field refers to another master have choices; for an age or no extra
    // field the result is an empty string, not a statement to run.
    switch (codeMasterSpec(master).extra) {
    case ExtraField::Division:
        // The inner query picks one rowid per code, the latest dated, so each division is offered
        // once under its newest name.
        return QStringLiteral("SELECT Code, 所属大 FROM 所属大マスタ d WHERE rowid = (SELECT rowid FROM 所属大マスタ "
                              "WHERE Code = d.Code ORDER BY 設定年月日 DESC, rowid DESC LIMIT 1) ORDER BY CAST(Code AS INTEGER)");
    case ExtraField::RelationshipGroup:
        return QStringLiteral("SELECT Code, 続柄グループ FROM 続柄グループマスタ ORDER BY CAST(Code AS INTEGER), rowid");
    default: break;
    }
    return {};
}

// Decides whether a typed code may be given to a new entry (row null) or to an existing one. The
// tests go from cheap to specific: range, unchanged code, duplicate, and then the limits on
// changing a code already in use. storeEntry calls it again before it writes.
std::optional<QString> entryCodeRefusal(const QSqlDatabase& db, Master master, const QString& typed, bool hasRows,
                                        const QVariant& row) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    if (typed.isEmpty() && !hasRows) return std::nullopt;
    // Later steps pad the code and convert it to a number, so the range is settled first.
    if (auto refusal = company::codeRangeRefusal(typed, s.codeDigits)) return refusal;
    const QString code = company::paddedTwoDigitCode(typed);
    // An unchanged code is accepted in either spelling: for a stored "07", both "07" and "7" count
    // as no change. For a stored "7", typing "07" is a real change and goes through the remaining
    // tests.
    const bool editing = !row.isNull();
    const QString before = editing ? storedCode(db, s, row) : QString();
    // A row keeping its code needs no test.
    if (editing && (typed == before || code == before)) return std::nullopt;
    // As a number: "7" and "07" are one code to every list and print.
    if (sql::scalar(db,
                    QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + table(s) +
                        QStringLiteral(" WHERE CAST(Code AS INTEGER) = ? AND rowid IS NOT ?)"),
                    {code.toInt(), row})
            .toBool())
        return QStringLiteral("Codeが重複しています。");
    // The remaining tests concern changing an existing code. A new transfer reason may therefore
    // take the wage decision's code when no row has it.
    if (!editing) return std::nullopt;
    // A rename moves each use of the old code, whichever row it was meant for. With a second row
    // still holding that code, the move would leave that row without its uses.
    if (otherRowHolds(db, s, before, row))
        return QStringLiteral("Code %1 の行が他にもあるため、Codeは変更できません。").arg(before);
    // Both directions are closed: the wage decision's reason cannot move to another code, and no
    // other reason can be changed to its code. transferReasonOf recognises the reason by code
    // alone, so either change would alter which transfer rows count as wage decisions.
    if (isWageDecisionReason(master, before))
        return QStringLiteral("Code %1 は個人別賃金決定の異動事由のため変更できません。").arg(before);
    if (isWageDecisionReason(master, code))
        return QStringLiteral("Code %1 は個人別賃金決定の異動事由のため、他の異動事由のCodeにはできません。").arg(code);
    return std::nullopt;
}

QString entryNameLabel(Master master) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    // Masters without a date have a colon after the name label, and the refusal text repeats the
    // label in the same form.
    return s.dated ? s.nameColumn : s.nameColumn + QStringLiteral(":");
}

std::optional<QString> entryNameRefusal(Master master, const QString& name) {
    // The length is counted in characters here, so a limit of 16 allows 16 Japanese characters.
    return text::freeTextRefusal(name, codeMasterSpec(master).nameLength, false, QStringLiteral("･･･") + entryNameLabel(master),
                                 text::Count::Characters);
}

// Works on the typed text, which lets an empty box and an unreadable date get different messages.
// storeEntry receives a QDate and can test only whether it is valid.
std::optional<QString> sinceDateRefusal(const QString& typed) {
    if (typed.isEmpty()) return QStringLiteral("未入力は許されません。･･･設定年月日");
    if (!dates::parse(typed)) return QStringLiteral("日付の入力が正しくありません。･･･設定年月日");
    return std::nullopt;
}

std::optional<Refusal> extraRefusal(const QSqlDatabase& db, Master master, const QString& value) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    switch (s.extra) {
    case ExtraField::None: return std::nullopt;
    case ExtraField::Age: {
        const QString label = QStringLiteral("･･･") + s.extraColumn;
        if (value.isEmpty()) return Refusal(QStringLiteral("未入力は許されません。") + label, kEntryInputError);
        // Accepts one or two ASCII digits, so "5" and "05" pass while "100", "-1" and full-width
        // digits are refused. The later toInt() then gives a value from 0 to 99.
        bool years = value.size() <= 2;
        for (QChar c : value) years = years && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!years) return Refusal(QStringLiteral("0～99を入力してください。") + label, kEntryInputError);
        return std::nullopt;
    }
    case ExtraField::Division:
    case ExtraField::RelationshipGroup: {
        const QString parent = s.extra == ExtraField::Division ? QStringLiteral("所属大マスタ") : QStringLiteral("続柄グループマスタ");
        // The parent code must match a stored code exactly as text, with no padding applied: "1"
        // is not found when the master holds "01". An empty value skips the query and counts as no
        // choice made.
        const bool exists = !value.isEmpty() && sql::scalar(db,
                                                            QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(parent) +
                                                                QStringLiteral(" WHERE Code = ?)"),
                                                            {value})
                                                    .toBool();
        if (exists) return std::nullopt;
        // With no division or group registered yet the list has nothing to choose: the refusal
        // says where to register one.
        const company::ListedItem item{s.extraColumn, company::masterMenuButton(parent)};
        // The text differs depending on whether the parent master has rows, as choosing an entry
        // is only possible once one is registered.
        return Refusal(company::choiceRefusalText(item, company::masterIsEmpty(db, parent)),
                       s.extraColumn + QStringLiteral("の選択"));
    }
    }
    return std::nullopt;
}

// Writes a new entry when row is null and otherwise updates that row; the result is the rowid in
// both cases. Column names and values are gathered in two parallel lists, which the insert and the
// update share. Any exception before the commit leaves the master and the carried codes unwritten.
QVariant storeEntry(const company::CodeCarrier& carrier, const QSqlDatabase& db, Master master, const MasterEntry& entry,
                    const QVariant& row) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    sql::Transaction t(db);
    // Passing true for hasRows turns off the exception for an empty box, so even the first entry
    // of a master needs a code.
    if (const auto refusal = entryCodeRefusal(db, master, entry.code, true, row)) throw Refusal(*refusal, kEntryInputError);
    if (const auto refusal = entryNameRefusal(master, entry.name)) throw Refusal(*refusal, QStringLiteral("入力のエラー"));
    if (s.dated && !entry.since.isValid())
        throw Refusal(QStringLiteral("日付の入力が正しくありません。･･･設定年月日"), kEntryInputError);
    if (auto refusal = extraRefusal(db, master, entry.extra)) throw *refusal;

    // Read before the update, because the rename below needs the old code and the row will no
    // longer hold it afterwards.
    const QString before = row.isNull() ? QString() : storedCode(db, s, row);
    // A row keeping its code keeps it as stored; any other is stored with two digits at least.
    const QString code = entry.code == before ? before : company::paddedTwoDigitCode(entry.code);
    QStringList columns{QStringLiteral("Code"), s.nameColumn};
    QVariantList values{code, entry.name};
    if (s.dated) {
        columns << QStringLiteral("設定年月日");
        values << sql::dateValue(entry.since);
    }
    if (s.extra != ExtraField::None) {
        columns << s.extraColumn;
        // An age is stored as a number. A division or group stays text, so that a code such as
        // "01" keeps its leading zero and still matches its master.
        values << (s.extra == ExtraField::Age ? QVariant(entry.extra.toInt()) : QVariant(entry.extra));
    }
    QVariant stored = row;
    if (row.isNull()) {
        stored = sql::insertRow(db, s.table, columns, values);
    } else {
        // Changing only the spelling counts as well: a stored "7" entered as "07" is renamed in
        // each column of codeUses, since those columns are compared as text. entryCodeRefusal has
        // already made sure that no other row shares the old code.
        if (code != before) {
            QVector<company::CodeColumn> held;
            for (const CodeUse& u : codeUses(master)) held << u.column;
            carrier.rename(held, before, code);
        }
        // The placeholders follow the order of columns, which is also the order of values; the
        // rowid is bound last for the WHERE clause.
        QStringList sets;
        for (const QString& c : columns) sets << sql::ident(c) + QStringLiteral(" = ?");
        const int n = sql::execCount(db, QStringLiteral("UPDATE ") + table(s) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                                             QStringLiteral(" WHERE rowid = ?"),
                                     values + QVariantList{row});
        if (n != 1) throw Failure(QStringLiteral("%1の行が見つかりません。").arg(s.nameColumn));
    }
    t.commit();
    return stored;
}

// Tells a caller whether the code would survive the removal of this row, which is the same test
// that lets entryDeleteRefusal pass early.
bool codeHasOtherRows(const QSqlDatabase& db, Master master, const QVariant& row) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    return otherRowHolds(db, s, storedCode(db, s, row), row);
}

// Takes the list of uses as an argument, so the category master can share it with its own list.
// The search stops at the first column that holds the code, and the message names that one only.
std::optional<Refusal> inUseRefusal(const QSqlDatabase& db, const QVector<CodeUse>& uses, const QString& code) {
    for (const CodeUse& u : uses) {
        // The table is named without its database, so the connection must be able to reach the
        // wage file's tables as well as the personnel ones. EXISTS stops at the first matching
        // row, which matters for large transfer tables.
        const bool used = sql::scalar(db,
                                      QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(u.column.table) +
                                          QStringLiteral(" WHERE ") + sql::ident(u.column.column) + QStringLiteral(" = ?)"),
                                      {code})
                              .toBool();
        if (used) return Refusal(u.usedBy + QStringLiteral("に使用中のデータがあるため削除できません。"), QStringLiteral("削除制限"));
    }
    return std::nullopt;
}

// The order of the tests matters. A duplicate row may go even when its code is in use or belongs
// to the wage decision, because the code itself remains; only the last row of a code reaches the
// stricter tests.
std::optional<Refusal> entryDeleteRefusal(const QSqlDatabase& db, Master master, const QVariant& row) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    const QString code = storedCode(db, s, row);
    // Another row keeps the code: nothing that names it loses its name.
    if (otherRowHolds(db, s, code, row)) return std::nullopt;
    // The reason the per-person wage decision writes stays, used or not: another reason given its
    // code would have its transfer rows removed with a date's per-person data.
    if (isWageDecisionReason(master, code))
        return Refusal(QStringLiteral("Code %1 は個人別賃金決定の異動事由のため削除できません。").arg(code), QStringLiteral("削除制限"));
    return inUseRefusal(db, codeUses(master), code);
}

// Needs no CodeCarrier: once the refusal test has passed, either another row still holds the code
// or none of the listed columns uses it, so there is nothing to clear elsewhere.
void deleteEntry(const QSqlDatabase& db, Master master, const QVariant& row) {
    const CodeMasterSpec& s = codeMasterSpec(master);
    sql::Transaction t(db);
    // Asked again inside the transaction, so the decision rests on the data at the time of
    // deletion and not on an earlier answer given to the user.
    if (auto refusal = entryDeleteRefusal(db, master, row)) throw *refusal;
    if (sql::execCount(db, QStringLiteral("DELETE FROM ") + table(s) + QStringLiteral(" WHERE rowid = ?"), {row}) != 1)
        throw Failure(QStringLiteral("%1の行が見つかりません。").arg(s.nameColumn));
    t.commit();
}

}  // namespace masters
