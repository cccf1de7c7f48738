/*
 * Checks, stores and deletes employee categories and keeps the rows that name their codes in step.
 * Two column lists drive this: pay settings, whose rows are deleted along with a category, and
 * held data, which blocks the deletion. A rename covers both lists. Storing and deleting repeat
 * their checks inside a transaction before they write, so callers may use the refusal functions
 * for early messages without being relied on for the rules.
 */
#include "masters/categoryMaster.h"

#include "masters/codeMasters.h"
#include "company/masterCodes.h"
#include "platform/db.h"
#include "platform/text.h"

namespace masters {
namespace {

const QString kTable = QStringLiteral("社員区分マスタ");
const QString kInputError = QStringLiteral("入力エラー");

// The columns of the wage, evaluation and bonus files; a deletion removes their rows.
const QVector<company::CodeColumn>& payCategoryColumns() {
    using schema::Database;
    static const QVector<company::CodeColumn> columns{
        {Database::Wage, QStringLiteral("C基本給マトリックス"), QStringLiteral("社員区分")},
        {Database::Wage, QStringLiteral("C手当マトリックス"), QStringLiteral("社員区分")},
        {Database::Wage, QStringLiteral("C改定ベア基本給マトリックス"), QStringLiteral("社員区分")},
        {Database::Wage, QStringLiteral("C改定ベア手当マトリックス"), QStringLiteral("社員区分")},
        {Database::Wage, QStringLiteral("C新賃金体系Group"), QStringLiteral("社員区分Code")},
        {Database::Wage, QStringLiteral("C新賃金体系Group手当"), QStringLiteral("社員区分Code")},
        {Database::Evaluation, QStringLiteral("H評価シート対応グループ"), QStringLiteral("社員区分Code")},
        {Database::Evaluation, QStringLiteral("H評価者ウエイトグループ"), QStringLiteral("社員区分Code")},
        {Database::Bonus, QStringLiteral("S係数社員区分"), QStringLiteral("社員区分")},
    };
    return columns;
}

// The columns whose rows keep the category in use: the transfer history and the snapshot of
// the reference-date intake taken from it; a deletion is refused while one holds the code.
const QVector<CodeUse>& heldCategoryColumns() {
    // The second text of each entry is the label that inUseRefusal puts at the start of its
    // message. The list order decides which use is reported when both exist.
    static const QVector<CodeUse> columns{
        {{schema::Database::Personnel, QStringLiteral("異動テーブル"), QStringLiteral("社員区分")}, QStringLiteral("異動データ")},
        {{schema::Database::Wage, QStringLiteral("IdoChuusyutsuMax2"), QStringLiteral("社員区分")}, QStringLiteral("取込データ")},
    };
    return columns;
}

}  // namespace

QString categoryStatement() {
    return QStringLiteral("SELECT Code, 社員区分, 設定年月日 FROM 社員区分マスタ ORDER BY CAST(Code AS INTEGER)");
}

std::optional<QString> categoryCodeRefusal(const QSqlDatabase& db, const QString& typed, bool hasRows, bool checkDuplicate) {
    // Lets a user leave the code box of an empty master without entering anything. storeCategory
    // does not go through this function, so an empty code is not let through there.
    if (typed.isEmpty() && !hasRows) return std::nullopt;
    return company::twoDigitCodeRefusal(db, kTable, typed, checkDuplicate);
}

std::optional<QString> categoryNameRefusal(const QString& name) {
    return text::freeTextRefusal(name, 16, false, QStringLiteral("･･･社員区分"));
}

const QVector<company::CodeColumn>& categoryCodeColumns() {
    // Built once, on first use, from the two lists above, so a column added to either is followed
    // by renames as well.
    static const QVector<company::CodeColumn> columns = [] {
        QVector<company::CodeColumn> out = payCategoryColumns();
        for (const CodeUse& held : heldCategoryColumns()) out.push_back(held.column);
        return out;
    }();
    return columns;
}

void storeCategory(const company::CodeCarrier& carrier, const QSqlDatabase& db, const Category& category,
                   const QString& codeBefore) {
    sql::Transaction t(db);
    const bool adding = codeBefore.isEmpty();
    // The duplicate test is left out when the code is unchanged, because the category's own row
    // would count as the duplicate.
    if (const auto refusal = company::twoDigitCodeRefusal(db, kTable, category.code, adding || category.code != codeBefore))
        throw Refusal(*refusal, kInputError);
    // The code must arrive already padded: "7" is refused here while "07" passes. Other tables
    // hold the code as text, so both spellings in use would not match each other.
    if (category.code != company::paddedTwoDigitCode(category.code))
        throw Refusal(QStringLiteral("1～99を入力してください。･･･Code"), kInputError);
    if (const auto refusal = categoryNameRefusal(category.name)) throw Refusal(*refusal, QStringLiteral("入力のエラー"));
    if (!category.since.isValid()) throw Refusal(QStringLiteral("日付の入力が正しくありません。･･･設定年月日"), kInputError);
    const QVariantList values{category.code, category.name, sql::dateValue(category.since)};
    if (adding) {
        sql::exec(db, QStringLiteral("INSERT INTO 社員区分マスタ (Code, 社員区分, 設定年月日) VALUES (?, ?, ?)"), values);
    } else {
        // The dependent rows are moved while codeBefore is still known to the master, then the
        // master row itself follows. If that row turns out to be gone, the Failure below is thrown
        // before the commit.
        if (category.code != codeBefore) carrier.rename(categoryCodeColumns(), codeBefore, category.code);
        const int n = sql::execCount(db, QStringLiteral("UPDATE 社員区分マスタ SET Code = ?, 社員区分 = ?, 設定年月日 = ? WHERE Code = ?"),
                                     values + QVariantList{codeBefore});
        if (n != 1) throw Failure(QStringLiteral("社員区分 %1 が見つかりません。").arg(codeBefore));
    }
    t.commit();
}

std::optional<Refusal> categoryDeleteRefusal(const QSqlDatabase& db, const QString& code) {
    return inUseRefusal(db, heldCategoryColumns(), code);
}

void deleteCategory(const company::CodeCarrier& carrier, const QSqlDatabase& db, const QString& code) {
    sql::Transaction t(db);
    if (auto refusal = categoryDeleteRefusal(db, code)) throw *refusal;
    // Only the pay columns are cleared. The held columns need nothing, as the check just above
    // found no row with this code in them.
    carrier.remove(payCategoryColumns(), code);
    const int n = sql::execCount(db, QStringLiteral("DELETE FROM 社員区分マスタ WHERE Code = ?"), {code});
    if (n != 1) throw Failure(QStringLiteral("社員区分 %1 が見つかりません。").arg(code));
    t.commit();
}

}  // namespace masters
