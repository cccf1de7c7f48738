// A generated company for the benchmarks of the per-person wage list: employees with their
// snapshot, ten basic-pay items and ten allowances in use and their stored decisions, and the
// finished list of all employees in a table of its own ("finished").
#pragma once

#include "company/companyDb.h"
#include "company/schema.h"
#include "platform/db.h"
#include "wage/person/wageList.h"

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <string>

namespace bench {

// The reference date of the company's decisions.
inline const QDate kWageListDate(2024, 4, 1);

// A company with generated employees, their snapshot and their stored decisions, built once
// per size.
class WageListCompany {
public:
    // The order matters: both files exist before the connection opens them, and the generated rows
    // are committed before buildWageList reads them. The list is then built once here and copied
    // into "finished", so a later fetch reads the values the build produced.
    explicit WageListCompany(int employees) : name_(QStringLiteral("bench-%1").arg(employees)) {
        const QString wage = dir_.filePath(QStringLiteral("bench賃金db.db"));
        const QString personnel = dir_.filePath(QStringLiteral("bench基本db.db"));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, name_);
        sql::Transaction tx(db_);
        fill(employees);
        tx.commit();
        // The fetch's table: the finished list in its scratch layout, in the wage file.
        schema::Table layout = *schema::findScratch(QStringLiteral("CKojinbetsu"), QStringLiteral("wageList"));
        // The layout is a copy, so the new name does not change the shared scratch definition.
        layout.name = QStringLiteral("finished");
        schema::createTable(db_, layout);
        const wage::person::WageList list = wage::person::buildWageList(db_, kWageListDate, wage::person::WageListFilter::allEmployees());
        // One placeholder per column: names, marks and bind positions all follow
        // wageListColumns(), so a column added there needs no change here.
        QStringList marks;
        for (int i = 0; i < wage::person::wageListColumns().size(); ++i) marks << QStringLiteral("?");
        // A single transaction spans all the inserts, because SQLite would otherwise commit after
        // each row.
        sql::Transaction copy(db_);
        QSqlQuery insert(db_);
        insert.prepare(QStringLiteral("INSERT INTO finished (") + wage::person::wageListColumns().join(QLatin1Char(',')) +
                       QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QStringLiteral(")"));
        for (const wage::person::WageListRow& row : list.rows) {
            for (int c = 0; c < wage::person::wageListColumns().size(); ++c) insert.bindValue(c, row.value(c));
            insert.exec();
        }
        copy.commit();
    }
    ~WageListCompany() {
        // Qt expects no live handle when a connection is removed, so the member is emptied before
        // the close by name.
        db_ = QSqlDatabase();
        company::closeCompanyConnection(name_);
    }
    const QSqlDatabase& db() const { return db_; }

private:
    void exec(const std::string& statement, const QVariantList& binds = {}) {
        sql::exec(db_, QString::fromStdString(statement), binds);
    }

    // Set-based: one statement per table over a counter of the employees.
    void fill(int employees) {
        // Yields i = 1 up to the bound size, so each statement that starts with it must be passed
        // size for its one placeholder.
        const std::string counter = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
        // A parenthesised subquery with k = 1 to 10, usable directly after FROM.
        const std::string ten = "(WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 10) SELECT k FROM m)";
        const QVariantList size{employees};
        // Codes 1 to 9 cover the largest code the transfers below produce, 1 + i % 9.
        for (const char* master : {"社員区分", "所属大", "役職", "職種", "コース"})
            exec(std::string("WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 9) INSERT INTO ") +
                 master + "マスタ (Code, " + master + ") SELECT k, '" + master + "' || k FROM m");
        // Padded codes '01' to '10', the form in which the basic-pay decisions below store their
        // item.
        exec("INSERT INTO C基本給設定テーブル (Code, 基本給名称, 表種区分, 表利用の有無) SELECT printf('%02d', k), '基本' || k, '99', 1 FROM " + ten);
        exec("INSERT INTO C手当設定テーブル (Code, 手当名称, 表種区分, 表利用の有無) SELECT k, '手当' || k, '9', 1 FROM " + ten);
        exec("INSERT INTO C基本給組合せパターン名称 (Code, 基本給組合せパターン名称, 表示の有無) VALUES ('01', '標準', 1), ('02', '管理職', 1)");
        exec(counter + "INSERT INTO 履歴書テーブル (社員Code, 氏名, 性別, 生年月日, 入社日, 退職フラグ)"
                       " SELECT printf('%06d', i), '社員' || i, CAST(2 + i % 2 AS TEXT), '1980-04-01', '2005-04-01', 0 FROM n",
             size);
        // Two transfers per employee that differ only in date, both before kWageListDate. For i =
        // 42 the code is '000042', 所属大 is 1 + 6 = 7, 等級 3 and 号俸 43.
        exec(counter + "INSERT INTO 異動テーブル (異動日, 社員Code, 異動事由, 社員区分, 所属大, 所属小, 役職, 職種, コース, 等級, 号俸, 評語)"
                       " SELECT d, printf('%06d', i), '01', CAST(1 + i % 3 AS TEXT), CAST(1 + i % 9 AS TEXT), '1',"
                       " CAST(1 + i % 6 AS TEXT), CAST(1 + i % 7 AS TEXT), CAST(1 + i % 3 AS TEXT), CAST(1 + i % 10 AS TEXT),"
                       " CAST(1 + i % 60 AS TEXT), 'B' FROM n, (SELECT '2020-04-01' AS d UNION ALL SELECT '2023-04-01')",
             size);
        // Ages run from 20 to 64 and service from 0 to 39 years; i = 50 gives 25 and 10.
        exec(counter + "INSERT INTO IdoChuusyutsuNen (社員Code, 年齢, 勤続年数) SELECT printf('%06d', i), 20 + i % 45, i % 40 FROM n",
             size);
        // The CASE has no ELSE, so みなし年齢 is NULL except for each seventh employee. For i = 14 it
        // is '40', with pattern '01' and 調整給 4000.
        exec(counter + "INSERT INTO C修正基本給 (社員Code, 基準日, みなし年齢, 基本給パターンナンバー, 調整給)"
                       " SELECT printf('%06d', i), d, CASE WHEN i % 7 = 0 THEN '40' END, printf('%02d', 1 + i % 2), 1000 * (i % 5)"
                       " FROM n, (SELECT '2023-04-01' AS d UNION ALL SELECT '2024-04-01')",
             size);
        // Five different items per employee and date, shifted by i so that all ten come into use.
        // For i = 42 they are '04' to '08', with amounts 10042, 20042 and so on to 50042.
        exec(counter + "INSERT INTO C新賃金体系基本給 (社員Code, 基準日, 基本給, 個人別金額)"
                       " SELECT printf('%06d', i), d, printf('%02d', 1 + (i + k) % 10), 10000 * k + i % 1000"
                       " FROM n, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5),"
                       " (SELECT '2023-04-01' AS d UNION ALL SELECT '2024-04-01')",
             size);
        // All ten allowances for each employee, on the reference date only, from 500 to 5000.
        exec(counter + "INSERT INTO C新賃金体系手当 (社員Code, 基準日, 手当, 手当表示YN, 個人別金額)"
                       " SELECT printf('%06d', i), '2024-04-01', k, 1, 500 * k FROM n, " + ten,
             size);
    }

    // Declared first and so destroyed last: the folder is removed after the destructor body has
    // closed the connection to its files.
    QTemporaryDir dir_;
    QString name_;
    QSqlDatabase db_;
};

}  // namespace bench
