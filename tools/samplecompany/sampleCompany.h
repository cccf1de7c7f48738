#pragma once
// The sample company: a complete, realistic company of a chosen size, generated from a seed
// so that the same options always give the same data. Used by the run command (through the
// samplecompany program) and by the tests; it is no part of the program's menus.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <vector>

namespace sample {

struct Options {
    int employees = 30;                    // employees on the register, retired ones included
    std::uint64_t seed = 9;                // the same seed gives the same company
    // Designs, settings and decisions apply from it; the initial design of the wage structure
    // is registered three months before it.
    QDate referenceDate = QDate(2024, 4, 1);
    QString folderName = QStringLiteral("Sample");
};

// What was written, for the program's report and the tests.
struct Summary {
    int employees = 0;
    int retired = 0;
    int transfers = 0;
    int familyMembers = 0;
    int qualifications = 0;
    int decisions = 0;  // employees with a per-person wage decision at the reference date
};

// One employee of the sample company, as it is drawn.
struct Person {
    QString code;
    QDate join;
    bool retired = false;
    QDate retireDate;  // when retired
};

// The employees that fill() writes for the options, drawn alike and written nowhere (a quick
// look at many companies).
std::vector<Person> people(const Options& options = {});

// Creates Data/<folderName> as a new company, exactly as File → 新規作成 makes one
// (company::createCompany), and fills it. Throws Failure on failure; a company half filled is
// removed again.
Summary createSampleCompany(const QString& dataDir, const Options& options = {});

// Fills a company just made (as fillCompany() says) through a connection on its wage database with the personnel
// database attached (as company::openCompanyConnection makes it), in one transaction. Throws
// Failure on failure, with nothing written.
Summary fill(const QSqlDatabase& db, const Options& options = {});

// Fills the databases of a new company (both files just created with the full layout and
// their starting rows): masters, employees, pay-item settings, designed tables, decisions. It
// adds rows and changes the company's own information, and leaves the rows every new company
// holds as they are. Everything is written in one transaction. Throws Failure on failure.
Summary fillCompany(const QString& wagePath, const QString& personnelPath, const Options& options = {});

}  // namespace sample
