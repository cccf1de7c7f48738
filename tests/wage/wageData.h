/*
 * Inserts test rows through sql::exec() with bound values. Employee and Transfer carry a default
 * for nearly every column, so a test sets just the fields it is about and passes the struct to
 * addEmployee() or addTransfer(). The employee code ties the rows together: transfers and family
 * members repeat it, and count() tells how many rows a table holds.
 */
#pragma once
// Rows for the wage-side tests: employees, transfers, family members and the masters they
// name, written into a fixtures::TempCompany.
#include "platform/db.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace wagedata {

struct Employee {
    QString code;
    QString name = QStringLiteral("山田太郎");
    QString reading = QStringLiteral("ﾔﾏﾀﾞﾀﾛｳ");
    QString sex = QStringLiteral("2");
    // The dates are variants so that a test can store a null as well as ISO text.
    QVariant birth = QStringLiteral("1980-04-01");
    QVariant hire = QStringLiteral("2005-04-01");
    bool retired = false;
    QVariant retiredOn = {};  // ISO text or null
};

// The retired flag and the retirement date are stored independently; setting one does not set the
// other.
inline void addEmployee(const QSqlDatabase& db, const Employee& e) {
    sql::exec(db,
              "INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 性別, 生年月日, 入社日, 退職フラグ, 退職日)"
              " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {e.code, e.name, e.reading, e.sex, e.birth, e.hire, e.retired ? 1 : 0, e.retiredOn});
}

struct Transfer {
    QString code;
    QString date;  // ISO
    QString grade = QStringLiteral("1");
    QString reason = QStringLiteral("01");
    QString category = QStringLiteral("1");
    QString division = QStringLiteral("1");
    QString section = QStringLiteral("1");
    QString position = QStringLiteral("1");
    QString job = QStringLiteral("1");
    QString course = QStringLiteral("1");
    QString step = QStringLiteral("10");
    QString letter = QStringLiteral("B");
};

inline void addTransfer(const QSqlDatabase& db, const Transfer& t) {
    // The date leads the column list, ahead of the employee code, so the values follow the SQL and
    // not the order of the struct's fields.
    sql::exec(db,
              "INSERT INTO 異動テーブル (異動日, 社員Code, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級,"
              " 号俸, 評語) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {t.date, t.code, t.reason, t.category, t.division, t.section, t.position, t.job, t.course, t.grade,
               t.step, t.letter});
}

// The relationship masters: "1" 配偶者 in group "1", "2" 子 in group "2", "9" in a group
// that has no row of its own.
inline void addRelations(const QSqlDatabase& db) {
    sql::exec(db, "INSERT INTO 続柄グループマスタ (Code, 続柄グループ) VALUES ('1', '配偶者'), ('2', '子')");
    sql::exec(db, "INSERT INTO 続柄マスタ (Code, 続柄, 続柄グループ) VALUES ('1', '妻', '1'), ('2', '長男', '2'),"
                  " ('9', 'その他', '9')");
}

inline void addFamily(const QSqlDatabase& db, const QString& code, const QString& relation, const QVariant& birth) {
    sql::exec(db,
              "INSERT INTO 家族テーブル (社員Code, 氏名, 続柄, 性別, 生年月日, 扶養, 同居, 障害)"
              " VALUES (?, '家族', ?, '3', ?, '1', '1', '1')",
              {code, relation, birth});
}

inline int count(const QSqlDatabase& db, const QString& table) {
    // A table name cannot be a bound parameter, so it goes into the text, quoted by sql::ident().
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + sql::ident(table)).toInt();
}

}  // namespace wagedata
