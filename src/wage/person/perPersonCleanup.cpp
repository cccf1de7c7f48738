#include "wage/person/perPersonCleanup.h"

#include "platform/db.h"

#include <QStringList>

namespace wage::person {
namespace {

// The employee-and-date pairs (columns c, d) of the basic-pay rows on or before the date
// (bound: the day after it) whose amounts add up to 0, summed exactly in 1/10000 yen.
const QString kZeroSumDates = QStringLiteral(
    "SELECT b.社員Code AS c, b.基準日 AS d FROM C新賃金体系基本給 b"
    " WHERE b.基準日 < ? AND b.社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2)"
    " GROUP BY b.社員Code, b.基準日"
    " HAVING SUM(CAST(round(b.個人別金額 * 10000) AS INTEGER)) = 0");

// The pairs of decision headers on or before the date that have no basic-pay row.
const QString kHeaderOnlyDates = QStringLiteral(
    "SELECT h.社員Code AS c, h.基準日 AS d FROM C修正基本給 h"
    " WHERE h.基準日 < ? AND h.社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2)"
    " AND NOT EXISTS (SELECT 1 FROM C新賃金体系基本給 b WHERE b.社員Code = h.社員Code AND b.基準日 = h.基準日)");

QString deleteFrom(const QString& table, const QString& pairs) {
    return QStringLiteral("DELETE FROM ") + sql::ident(table) +
           QStringLiteral(" WHERE (社員Code, 基準日) IN (") + pairs + QStringLiteral(")");
}

// The question of a clean-up: what はい does, then what the clean-up does and its warning.
QString cleanupQuestionAfter(const QString& whatYesDoes) {
    return QStringList{whatYesDoes, QStringLiteral("不要データが存在したら自動的に削除します。"),
                       QStringLiteral("データ量が多い場合は、処理に時間がかかります。"), QStringLiteral("　"),
                       QStringLiteral("★注意★現在賃金設計中のデータがある場合は「いいえ」を選択してください")}
        .join(QLatin1Char('\n'));
}

}  // namespace

QString cleanupQuestion() { return cleanupQuestionAfter(QStringLiteral("「はい」は不要データの有無を確認してから閉じます。")); }

QString cleanupTitle() { return QStringLiteral("不要データチェック自動削除"); }

QString deletionQuestion() {
    return cleanupQuestionAfter(QStringLiteral("「はい」は不要データの有無を確認してから、このメニューに戻ります。"));
}

QString deletionTitle() { return QStringLiteral("個人別不要データ削除"); }

QString deletionDoneText(int deletedPairs) {
    if (deletedPairs == 0) return QStringLiteral("不要データはありませんでした。");
    return QStringLiteral("不要データを削除しました。（%1件：社員ごとの基準日の数）").arg(deletedPairs);
}

int deleteUnneededRows(const QSqlDatabase& db, const QDate& referenceDate) {
    const QVariant nextDay = sql::dateValue(referenceDate.addDays(1));
    const QString unneeded = kZeroSumDates + QStringLiteral(" UNION ") + kHeaderOnlyDates;
    sql::Transaction tx(db);
    const int pairs = sql::scalar(db, QStringLiteral("SELECT count(*) FROM (") + unneeded + QStringLiteral(")"),
                                  {nextDay, nextDay})
                          .toInt();
    // The allowance, record and header rows go while the basic-pay rows that single out their
    // dates are still there; the basic-pay rows of a zero sum go last (a header-only date has
    // none).
    for (const char* table : {"C新賃金体系手当", "C新賃金体系", "C修正基本給"})
        sql::exec(db, deleteFrom(QString::fromUtf8(table), unneeded), {nextDay, nextDay});
    sql::exec(db, deleteFrom(QStringLiteral("C新賃金体系基本給"), kZeroSumDates), {nextDay});
    tx.commit();
    return pairs;
}

}  // namespace wage::person
