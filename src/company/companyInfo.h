#pragma once
// Company information: the one row of 会社テーブル (name, address, representative and the
// titles of the five free masters).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>

namespace company {

// The values of the company row, in the order of the company information form's boxes.
enum CompanyField : int {
    CompanyName,
    PostalCode,
    Address1,
    Address2,
    Tel,
    Fax,
    Representative,
    FreeMaster1Title,
    FreeMaster2Title,
    FreeMaster3Title,
    FreeMaster4Title,
    FreeMaster5Title,
    kCompanyFieldCount
};

struct CompanyInfo {
    std::array<QString, kCompanyFieldCount> values;
};

// The column of each field, in order.
const QStringList& companyColumns();
// Reads the company row (all empty when there is none). Throws Failure.
CompanyInfo readCompanyInfo(const QSqlDatabase& db);
// Writes the company row (inserts it when the table has none). Throws Failure.
void writeCompanyInfo(const QSqlDatabase& db, const CompanyInfo& info);
// Whether free master n (1..5) holds at least one row. Throws Failure.
bool freeMasterInUse(const QSqlDatabase& db, int n);

}  // namespace company
