/*
 * Reads and changes the retirement flag and date of employees. Retiring reads the state again and
 * writes inside one transaction; reinstating puts its check into the UPDATE itself. Either one
 * reaches the commit only when its check has passed. A null flag counts as not retired throughout.
 * The text functions supply the wording for messages and questions around these calls.
 */
#include "personnel/retirement.h"

#include "platform/dates.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace personnel::retirement {

EmployeeState load(const QSqlDatabase& db, const QString& code) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 社員Code, 氏名, IFNULL(退職フラグ, 0) <> 0, 退職日 FROM 履歴書テーブル"
                                           " WHERE 社員Code = ?"),
                            {code});
    if (!q.next())
        throw Refusal(QStringLiteral("社員Code %1 の社員は登録されていません。").arg(code), QStringLiteral("退職処理"));
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toBool(), dates::fromStored(q.value(3))};
}

QString alreadyRetiredText(const QString& name) { return name + QStringLiteral(" は退職処理済です。"); }

QString retireQuestion(const QString& name, const QString& dateText) {
    return name + QStringLiteral(" の退職日を") + dateText + QStringLiteral("で登録します。\nよろしいですか。");
}

void retire(const QSqlDatabase& db, const QString& code, const QDate& date) {
    if (!date.isValid())
        throw Refusal(QStringLiteral("日付の入力が正しくありません。"), QStringLiteral("入力エラー"));
    // Opened before the state is read, so that the check and the update belong to one transaction;
    // a refusal below leaves without the commit.
    sql::Transaction tx(db);
    const EmployeeState e = load(db, code);
    if (e.retired) throw Refusal(alreadyRetiredText(e.name), QStringLiteral("退職処理済データ"), ui::Icon::Information);
    // load has already refused an unknown code, so the changed rows are not counted here.
    sql::exec(db, QStringLiteral("UPDATE 履歴書テーブル SET 退職フラグ = 1, 退職日 = ? WHERE 社員Code = ?"),
              {sql::dateValue(date), code});
    tx.commit();
}

QVector<Candidate> searchRetirees(const QSqlDatabase& db, const std::optional<QDate>& firstDay,
                                  const QDate& lastDay) {
    // The upper limit is the day after the last one: for 2020-03-31 it is 2020-04-01, which still
    // takes in a time on the 31st. A null retirement date fails the comparison, so a flagged
    // employee without a date is not listed.
    QString statement = QStringLiteral("SELECT 社員Code, 氏名 FROM 履歴書テーブル WHERE IFNULL(退職フラグ, 0) <> 0"
                                       " AND 退職日 < ?");
    // The bound limits leave a stored time of day out of account.
    QVariantList binds{dates::iso(lastDay.addDays(1))};
    if (firstDay) {
        // The condition and its value are added together, keeping the binds in the order of the
        // question marks.
        statement += QStringLiteral(" AND 退職日 >= ?");
        binds << dates::iso(*firstDay);
    }
    statement += QStringLiteral(" ORDER BY CAST(社員Code AS INTEGER)");
    QSqlQuery q = sql::exec(db, statement, binds);
    QVector<Candidate> out;
    while (q.next()) out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::optional<QString> retiredName(const QSqlDatabase& db, const QString& code) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ? AND IFNULL(退職フラグ, 0) <> 0"),
                            {code});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

QString reinstateQuestion(const QString& name) { return name + QStringLiteral(" を復活させますか？"); }

void reinstate(const QSqlDatabase& db, const QString& code) {
    sql::Transaction tx(db);
    const int changed = sql::execCount(db,
                                       QStringLiteral("UPDATE 履歴書テーブル SET 退職日 = NULL, 退職フラグ = 0"
                                                      " WHERE 社員Code = ? AND IFNULL(退職フラグ, 0) <> 0"),
                                       {code});
    // No row matches when the code is unknown or the flag is already off; both end in the same
    // refusal.
    if (changed != 1)
        throw Refusal(QStringLiteral("復活処理済です。"), QStringLiteral("復活の確認"), ui::Icon::Information);
    tx.commit();
}

}  // namespace personnel::retirement
