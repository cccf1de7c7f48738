// A generated company for the benchmarks of the wage distribution and allowance-ratio tables:
// every employee in one category of the snapshot, with an employee record, organisation codes
// of nine divisions, three sexes and a previous-wage row.
#pragma once

#include "company/companyDb.h"
#include "company/companyOpen.h"
#include "company/companyState.h"
#include "company/schema.h"
#include "platform/db.h"
#include "platform/files.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <string>

namespace bench {

// The company is kept as the program keeps one: a folder in the Data folder of a program
// folder (a temporary one of its own), so that the program can open it.
class AnalysisCompany {
public:
    explicit AnalysisCompany(int employees) : folder_(QStringLiteral("bench-analysis-%1").arg(employees)) {
        files::setProgramFolder(dir_.path());
        QDir().mkpath(company::companyFolder(folder_));
        const QString wage = company::companyFile(folder_, QString::fromUtf8(company::kWageSuffix));
        const QString personnel = company::companyFile(folder_, QString::fromUtf8(company::kPersonnelSuffix));
        schema::createDatabaseFile(personnel, schema::Database::Personnel);
        schema::createDatabaseFile(wage, schema::Database::Wage);
        db_ = company::openCompanyConnection(wage, personnel, folder_);
        sql::Transaction tx(db_);
        fill(employees);
        tx.commit();
    }
    ~AnalysisCompany() {
        db_ = QSqlDatabase();
        company::closeCompanyConnection(folder_);
    }
    // Opens the company as the program does (company::openCompany): gWageConnection on its
    // files, the company recorded as open, for the screens that read company::connection().
    // Close it with company::close().
    company::OpenOutcome openAsTheProgramDoes() const {
        files::setProgramFolder(dir_.path());
        return company::openCompany(folder_);
    }
    const QSqlDatabase& db() const { return db_; }

private:
    void exec(const std::string& statement, const QVariantList& binds = {}) {
        sql::exec(db_, QString::fromStdString(statement), binds);
    }

    // Set-based: one statement per table over a counter of the employees.
    void fill(int employees) {
        const std::string counter = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ";
        const QVariantList size{employees};
        exec("INSERT INTO 社員区分マスタ (Code, 社員区分, 設定年月日) VALUES ('1', '正社員', '2000-01-01')");
        // Each division renamed once, the later name in force from a date after the reference date.
        exec("WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 9) INSERT INTO 所属大マスタ"
             " (Code, 所属大, 設定年月日) SELECT k, '部' || k, d FROM m, (SELECT '2000-01-01' AS d UNION ALL SELECT '2030-04-01')");
        exec(counter + "INSERT INTO 履歴書テーブル (社員Code, 氏名, 性別, 生年月日, 入社日, 退職フラグ)"
                       " SELECT printf('%06d', i), '社員' || i, CAST(1 + i % 3 AS TEXT), '1980-04-01', '2005-04-01', 0 FROM n",
             size);
        exec(counter + "INSERT INTO IdoChuusyutsuMax2 (社員Code, 社員区分, 所属大, 役職, 職種, コース, 年齢, 勤続年数)"
                       " SELECT printf('%06d', i), '1', CAST(1 + i % 10 AS TEXT), '1', '1', '1', 18 + i % 47, i % 42 FROM n",
             size);
        exec(counter + "INSERT INTO C従前賃金 (社員Code, 基本計, 手当計, 所定内賃金, 年収)"
                       " SELECT printf('%06d', i), 180000 + 37 * (i % 4000), 20000 + 11 * (i % 900),"
                       " 200000 + 37 * (i % 4000) + 11 * (i % 900), 12 * (200000 + 37 * (i % 4000)) FROM n",
             size);
    }

    QTemporaryDir dir_;
    QString folder_;
    QSqlDatabase db_;
};

}  // namespace bench
