#pragma once
// The terms the wage distribution table and the allowance-ratio table are asked for: the
// classifications that form their rows and columns, the age and service bands, the wage
// compared, and the dates the reports print.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace wage::analysis {

// The classification words the dialogs offer, in their lists' order.
enum class Classification { Age, Service, Sex, Education, Hiring, Division, Position, JobType, Course };
inline constexpr std::array kClassifications{
    Classification::Age,      Classification::Service,  Classification::Sex,
    Classification::Education, Classification::Hiring,  Classification::Division,
    Classification::Position, Classification::JobType,  Classification::Course,
};

// How rows of a classification are formed: straight from the snapshot's age or length of
// service, from a code of the employee record, or from a code of the snapshot (in force at the
// reference date).
enum class ClassificationFamily { Direct, PersonalRecord, Organisation };

// The word ("年齢", "勤続年数", "性別", ...): the lists' text, the reports' heading, and the
// name of the column that holds an employee's value or code.
QString classificationWord(Classification c);
std::optional<Classification> classificationOf(const QString& word);
ClassificationFamily familyOf(Classification c);
// The master that names the codes of a PersonalRecord or Organisation classification
// ("性別マスタ"; its name column is the word itself). Empty for the Direct words.
QString masterTable(Classification c);

// The nine bands of whole years that the distribution table's columns (and its rows, when
// they are the other set) stand for. The first band takes every smaller value, the last
// every larger one, its lower bound included.
enum class BandSet { Age, Service };
inline constexpr int kBandCount = 9;
BandSet bandSetOf(Classification directWord);  // Age for 年齢, Service otherwise
// The band (0 to 8) of a number of years.
int bandOf(BandSet set, int years);
// What the reports print for a band: "～19", "20～24", ..., "55～" (full-width tilde).
QString bandCaption(BandSet set, int band);

// The wage the distribution compares, a column of the previous wages.
enum class WageKind { BasicPay, ScheduledPay, AnnualIncome };
QString wageKindCaption(WageKind kind);  // "基本給", "所定内賃金", "年収"
QString wageColumn(WageKind kind);       // 基本計, 所定内賃金, 年収

// The dates of the wage work the tables were made for, printed in their headers.
struct TableDates {
    QDate reference;
    QDate age;
    QDate service;
};

// What a table's report header prints besides its rows.
struct TableHeading {
    QString companyName;   // the main window's first panel
    QString categoryText;  // the employee category's name as the dialog shows it
    TableDates dates;
};

// The name of each code of a classification's master: of a dated master the name at the date
// (company::namesInForce); a master without dates names a code by its first row. Throws Failure.
QHash<QString, QString> codeNames(const QSqlDatabase& db, Classification c, const QDate& asOf);

// Each name of codeNames() with the code that stands for it in a table: the lowest code that
// carries it (two codes of one name make one row).
QHash<QString, QString> nameCodes(const QHash<QString, QString>& codeNames);

// Orders codes as whole numbers (2 before 10); a code that is no number after every number.
bool codeLess(const QString& a, const QString& b);
// The order of a table's rows: the row without a name first, then by code.
bool rowLess(const QString& aCode, const QString& aName, const QString& bCode, const QString& bName);

}  // namespace wage::analysis
