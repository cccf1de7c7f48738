/*
 * Checks the typed codes, titles, ages and amounts of the statistics wages and stores them in two
 * tables. The refusal functions return the message text, or nullopt when the input is acceptable,
 * and leave showing it to the caller; the number checks rest on wholeNumber. The storing functions
 * keep the title table and the age table in step: each opens a transaction, makes its changes and
 * commits as its last step, so an exception on the way leaves the stored data as it was.
 */
#include "wage/analysis/statistics.h"

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/money.h"
#include "platform/text.h"

#include <QLocale>
#include <QSet>

namespace wage::analysis {
namespace {

const QString kInputError = QStringLiteral("入力エラー");

// The digits of a box as a whole number; nullopt for anything else (a pasted letter, say).
// More digits than any amount holds read as a number beyond every range.
std::optional<qint64> wholeNumber(QString typed) {
    // Commas are dropped wherever they stand, so "1,2" reads as 12. Callers that must not accept a
    // comma test for it first.
    typed.remove(QLatin1Char(','));
    if (typed.isEmpty()) return std::nullopt;
    // Just the ASCII digits pass; a sign, a decimal point, a space or a full-width digit makes the
    // text no number.
    for (QChar c : typed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return Money::parseForRange(typed)->wholeYen();
}

}  // namespace

QString statisticTitlesStatement() {
    return QStringLiteral("SELECT Code, 統計賃金タイトル FROM C統計賃金マスタ ORDER BY CAST(Code AS INTEGER)");
}

QVector<StatisticTitle> statisticTitlesAsStored(const QSqlDatabase& db) {
    QVector<StatisticTitle> out;
    // rowid is SQLite's own row number. A title that is edited is updated in place and so keeps
    // its position.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, 統計賃金タイトル FROM C統計賃金マスタ ORDER BY rowid"));
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

// "12" lacks two characters and becomes "0012". Nothing is judged here: "a" becomes "000a" and
// "12345" stays as it is, and statisticCodeRefusal turns both down.
QString paddedStatisticCode(const QString& typed) {
    if (typed.isEmpty() || typed.size() >= 4) return typed;
    return QString(4 - typed.size(), QLatin1Char('0')) + typed;
}

std::optional<QString> statisticCodeRefusal(const QSqlDatabase& db, const QString& padded, bool checkDuplicate) {
    if (padded.isEmpty()) {
        if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM C統計賃金マスタ")).toInt() == 0) return std::nullopt;
        return QStringLiteral("未入力は許されません。･･･Code");
    }
    // Without the comma test "1,23" would pass, since it has four characters and reads as 123.
    const std::optional<qint64> value = padded.contains(QLatin1Char(',')) ? std::nullopt : wholeNumber(padded);
    // The length is tested besides the value because "00012" has the value 12 but is not a
    // four-character code.
    if (!value || *value < 1 || *value > 9999 || padded.size() != 4) return QStringLiteral("1～9999を入力してください。･･･Code");
    if (checkDuplicate &&
        sql::scalar(db, QStringLiteral("SELECT count(*) FROM C統計賃金マスタ WHERE Code = ?"), {padded}).toInt() > 0)
        return QStringLiteral("Codeが重複しています。");
    return std::nullopt;
}

std::optional<QString> statisticTitleRefusal(const QString& title) {
    return text::freeTextRefusal(title, kStatisticTitleBytes, false, QStringLiteral("･･･統計賃金タイトル"));
}

void storeStatisticTitle(const QSqlDatabase& db, const StatisticTitle& title, const QString& codeBeforeEdit) {
    sql::Transaction t(db);
    if (codeBeforeEdit.isEmpty()) {
        sql::exec(db, QStringLiteral("INSERT INTO C統計賃金マスタ (Code, 統計賃金タイトル) VALUES (?, ?)"),
                  {title.code, title.title});
    } else {
        // codehenkou1: the age rows follow their title to its new code.
        if (title.code != codeBeforeEdit)
            sql::exec(db, QStringLiteral("UPDATE C統計賃金テーブル SET 統計賃金 = ? WHERE 統計賃金 = ?"),
                      {title.code, codeBeforeEdit});
        // Exactly one title must match. If it is gone, the exception leaves before the commit, and
        // the move of the age rows above is not kept either.
        if (sql::execCount(db, QStringLiteral("UPDATE C統計賃金マスタ SET Code = ?, 統計賃金タイトル = ? WHERE Code = ?"),
                           {title.code, title.title, codeBeforeEdit}) != 1)
            throw Failure(QStringLiteral("統計賃金タイトルを更新できませんでした。"),
                          QStringLiteral("No title stored under the code %1.").arg(codeBeforeEdit));
    }
    t.commit();
}

void deleteStatisticTitle(const QSqlDatabase& db, const QString& code) {
    sql::Transaction t(db);
    // codesakujo1: the age rows go first.
    sql::exec(db, QStringLiteral("DELETE FROM C統計賃金テーブル WHERE 統計賃金 = ?"), {code});
    sql::exec(db, QStringLiteral("DELETE FROM C統計賃金マスタ WHERE Code = ?"), {code});
    t.commit();
}

QVector<StatisticRow> statisticRows(const QSqlDatabase& db, const QString& code) {
    QVector<StatisticRow> out;
    // The cast orders by number, as "10" would come before "9" in text order; ID settles the order
    // of rows with the same age.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT 年齢, 金額 FROM C統計賃金テーブル WHERE 統計賃金 = ? "
                                               "ORDER BY CAST(年齢 AS INTEGER), ID"),
                            {code});
    while (q.next()) out.push_back({q.value(0).toInt(), q.value(1).toLongLong()});
    return out;
}

// Ages are compared by value, so "07" and "7" count as duplicates. Other boxes that are empty or
// hold no number are passed over.
std::optional<QString> ageRefusal(const QString& typed, const QStringList& otherAges) {
    if (typed.isEmpty()) return std::nullopt;
    const std::optional<qint64> age = typed.contains(QLatin1Char(',')) ? std::nullopt : wholeNumber(typed);
    if (!age || *age < 1 || *age > 99) return QStringLiteral("1～99を入力してください。");
    for (const QString& other : otherAges)
        if (const std::optional<qint64> o = wholeNumber(other); o && *o == *age)
            return QStringLiteral("年齢が重複しています。");
    return std::nullopt;
}

// Unlike an age, an amount may contain commas. "0" passes the digit test and is refused by the
// range.
std::optional<QString> amountRefusal(const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    const std::optional<qint64> amount = wholeNumber(typed);
    if (!amount) return QStringLiteral("数字以外は許されません。 ");
    if (*amount < 1 || *amount > 99999999) return QStringLiteral("1～99999999を入力してください。");
    return std::nullopt;
}

// Text that is no number comes back unchanged, so the user's input is not lost. The grouped result
// can be read again by statisticValue, which drops the commas.
QString formattedStatisticValue(const QString& typed) {
    const std::optional<qint64> value = wholeNumber(typed);
    if (!value) return typed;
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(*value);
}

// An empty or unreadable box gives 0, which lies outside the accepted ranges of both ages and
// amounts and so cannot be mistaken for an accepted value.
qint64 statisticValue(const QString& shown) { return wholeNumber(shown).value_or(0); }

// Both refusals come before the transaction, so refused input never touches the table. The old
// rows are deleted before the new ones go in, and an empty list therefore leaves the statistic
// without rows.
void replaceStatisticRows(const QSqlDatabase& db, const QString& code, const QVector<StatisticRow>& rows) {
    QSet<int> ages;
    for (const StatisticRow& r : rows) {
        if (ages.contains(r.age)) throw Refusal(QStringLiteral("年齢が重複しています。"), kInputError);
        ages.insert(r.age);
    }
    if (rows.size() > kStatisticRowLimit)
        throw Refusal(QStringLiteral("統計賃金は%1行までです。").arg(kStatisticRowLimit), kInputError);
    sql::Transaction t(db);
    sql::exec(db, QStringLiteral("DELETE FROM C統計賃金テーブル WHERE 統計賃金 = ?"), {code});
    for (const StatisticRow& r : rows)
        sql::exec(db, QStringLiteral("INSERT INTO C統計賃金テーブル (統計賃金, 年齢, 金額) VALUES (?, ?, ?)"),
                  {code, r.age, r.amount});
    t.commit();
}

}  // namespace wage::analysis
