/*
 * Loads and stores the one row of 会社テーブル on the connection the caller passes in, and tells whether
 * a free master table holds rows. The list from companyColumns sets the order of both the SELECT
 * and the bound values, so slot i of CompanyInfo::values is column i in each statement.
 */
#include "company/companyInfo.h"

#include "platform/db.h"

namespace company {

// Must stay in the order of CompanyField: CompanyName (0) pairs with 会社名, FreeMaster5Title (11)
// with 自由マスタ5.
const QStringList& companyColumns() {
    static const QStringList columns = {
        QStringLiteral("会社名"),      QStringLiteral("郵便番号"),    QStringLiteral("所在地１"),
        QStringLiteral("所在地２"),    QStringLiteral("tel"),         QStringLiteral("fax"),
        QStringLiteral("代表者名"),    QStringLiteral("自由マスタ1"), QStringLiteral("自由マスタ2"),
        QStringLiteral("自由マスタ3"), QStringLiteral("自由マスタ4"), QStringLiteral("自由マスタ5"),
    };
    return columns;
}

CompanyInfo readCompanyInfo(const QSqlDatabase& db) {
    QStringList quoted;
    for (const QString& c : companyColumns()) quoted << sql::ident(c);
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
                                    QStringLiteral(" FROM 会社テーブル LIMIT 1"));
    CompanyInfo info;
    if (q.next())
        for (int i = 0; i < kCompanyFieldCount; ++i) info.values[i] = q.value(i).toString();
    return info;
}

void writeCompanyInfo(const QSqlDatabase& db, const CompanyInfo& info) {
    QVariantList values;
    for (const QString& v : info.values) values << v;
    const int rows = sql::scalar(db, QStringLiteral("SELECT count(*) FROM 会社テーブル")).toInt();
    if (rows == 0) {
        sql::insertRow(db, QStringLiteral("会社テーブル"), companyColumns(), values);
        return;
    }
    QStringList sets;
    for (const QString& c : companyColumns()) sets << sql::ident(c) + QStringLiteral(" = ?");
    // There is no WHERE, so the values go into every row; this relies on the table holding one
    // row.
    sql::exec(db, QStringLiteral("UPDATE 会社テーブル SET ") + sets.join(QLatin1Char(',')), values);
}

bool freeMasterInUse(const QSqlDatabase& db, int n) {
    const QString table = QStringLiteral("自由マスタ%1").arg(n);
    return sql::scalar(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + sql::ident(table) + QStringLiteral(")"))
        .toBool();
}

}  // namespace company
