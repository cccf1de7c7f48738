/*
 * Turns the classifications, year bands and wage kinds of the analysis tables into captions, table
 * names and column names, and orders their codes. The classification word is the centre: it is
 * shown in the lists, looked up again by classificationOf, and used by masterTable and codeNames
 * to form the SQL names. bandOf and bandCaption share the same bounds, so a value always falls in
 * the band whose caption covers it. codeLess is the one code order, used by both nameCodes and
 * rowLess.
 */
#include "wage/analysis/tableTerms.h"

#include "company/organisation.h"
#include "platform/db.h"

#include <QSqlQuery>

namespace wage::analysis {

// These words are also parts of table and column names, so changing one changes the queries built
// from it, not just the display.
QString classificationWord(Classification c) {
    switch (c) {
    case Classification::Age: return QStringLiteral("年齢");
    case Classification::Service: return QStringLiteral("勤続年数");
    case Classification::Sex: return QStringLiteral("性別");
    case Classification::Education: return QStringLiteral("最終学歴");
    case Classification::Hiring: return QStringLiteral("採用区分");
    case Classification::Division: return QStringLiteral("所属大");
    case Classification::Position: return QStringLiteral("役職");
    case Classification::JobType: return QStringLiteral("職種");
    case Classification::Course: return QStringLiteral("コース");
    }
    return {};
}

std::optional<Classification> classificationOf(const QString& word) {
    for (Classification c : kClassifications)
        if (classificationWord(c) == word) return c;
    return std::nullopt;
}

ClassificationFamily familyOf(Classification c) {
    switch (c) {
    case Classification::Age:
    case Classification::Service: return ClassificationFamily::Direct;
    case Classification::Sex:
    case Classification::Education:
    case Classification::Hiring: return ClassificationFamily::PersonalRecord;
    default: return ClassificationFamily::Organisation;
    }
}

// The name is the word plus マスタ, for example 性別マスタ. Age and years of service are numbers without a
// master, hence the empty result, which codeNames takes as nothing to read.
QString masterTable(Classification c) {
    if (familyOf(c) == ClassificationFamily::Direct) return {};
    return classificationWord(c) + QStringLiteral("マスタ");
}

// Anything but Age gives the service bands, so the argument must be one of the two Direct
// classifications.
BandSet bandSetOf(Classification directWord) {
    return directWord == Classification::Age ? BandSet::Age : BandSet::Service;
}

namespace {

// The upper bound of the first band and the width of every band.
int firstUpper(BandSet set) { return set == BandSet::Age ? 19 : 4; }
constexpr int kBandWidth = 5;

}  // namespace

// For Age the first band ends at 19: 19 gives 0, 20 gives 1 + 0 / 5 = 1, 24 gives 1 + 4 / 5 = 1
// and 25 gives 1 + 5 / 5 = 2. The min gathers everything beyond the last bound in the last band.
int bandOf(BandSet set, int years) {
    const int first = firstUpper(set);
    if (years <= first) return 0;
    return std::min(kBandCount - 1, 1 + (years - first - 1) / kBandWidth);
}

QString bandCaption(BandSet set, int band) {
    const QChar tilde(0xFF5E);
    const int first = firstUpper(set);
    if (band <= 0) return tilde + QString::number(first);
    // The reverse of bandOf: service band 2 starts at 4 + 1 + 1 * 5 = 10 and reads 10 to 14. The
    // first and last bands are open and show one bound.
    const int lower = first + 1 + (band - 1) * kBandWidth;
    if (band >= kBandCount - 1) return QString::number(lower) + tilde;
    return QString::number(lower) + tilde + QString::number(lower + kBandWidth - 1);
}

QString wageKindCaption(WageKind kind) {
    switch (kind) {
    case WageKind::BasicPay: return QStringLiteral("基本給");
    case WageKind::ScheduledPay: return QStringLiteral("所定内賃金");
    case WageKind::AnnualIncome: return QStringLiteral("年収");
    }
    return {};
}

// Differs from the caption for basic pay: the column is 基本計, the caption 基本給.
QString wageColumn(WageKind kind) {
    switch (kind) {
    case WageKind::BasicPay: return QStringLiteral("基本計");
    case WageKind::ScheduledPay: return QStringLiteral("所定内賃金");
    case WageKind::AnnualIncome: return QStringLiteral("年収");
    }
    return {};
}

QHash<QString, QString> codeNames(const QSqlDatabase& db, Classification c, const QDate& asOf) {
    // Words that orgMasterOf knows are read as of the date; for the others the date plays no part.
    if (const std::optional<company::OrgMaster> master = company::orgMasterOf(classificationWord(c)))
        return company::namesInForce(db, *master, asOf);
    QHash<QString, QString> names;
    const QString table = masterTable(c);
    if (table.isEmpty()) return names;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, ") + sql::ident(classificationWord(c)) + QStringLiteral(" FROM ") +
                                    sql::ident(table) + QStringLiteral(" ORDER BY rowid"));
    // If a code occurs twice, the row stored first supplies the name.
    while (q.next())
        if (!names.contains(q.value(0).toString())) names.insert(q.value(0).toString(), q.value(1).toString());
    return names;
}

QHash<QString, QString> nameCodes(const QHash<QString, QString>& codeNames) {
    QHash<QString, QString> codes;
    for (auto it = codeNames.cbegin(); it != codeNames.cend(); ++it) {
        auto found = codes.find(it.value());
        // When two codes share a name, the lower one by codeLess is kept, so "2" wins over "10"
        // and the result does not depend on the unordered walk through the hash.
        if (found == codes.end()) codes.insert(it.value(), it.key());
        else if (codeLess(it.key(), found.value())) found.value() = it.key();
    }
    return codes;
}

bool rowLess(const QString& aCode, const QString& aName, const QString& bCode, const QString& bName) {
    // Rows without a name come first, whatever their codes.
    if (aName.isEmpty() != bName.isEmpty()) return aName.isEmpty();
    if (aCode != bCode) return codeLess(aCode, bCode);
    return aName < bName;
}

// Numbers come before other text, an empty code included, and compare by value, so "2" precedes
// "10". Equal values such as "01" and "1" fall back to text order, which keeps different codes
// from counting as equal in a sort.
bool codeLess(const QString& a, const QString& b) {
    bool aNumber = false, bNumber = false;
    const qlonglong x = a.trimmed().toLongLong(&aNumber);
    const qlonglong y = b.trimmed().toLongLong(&bNumber);
    if (aNumber != bNumber) return aNumber;
    if (aNumber && x != y) return x < y;
    return a < b;
}

}  // namespace wage::analysis
