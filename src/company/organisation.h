#pragma once
// The six organisation masters of a transfer row (employee category, division, section,
// position, job type, course): their tables, the rows a date or a division offers, and the
// name of a code at a date that every list prints.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace company {

// In the order of the transfer row's columns and of the search forms' lists.
enum class OrgMaster { Category, Division, Section, Position, JobType, Course };
inline constexpr int kOrgMasterCount = 6;

struct OrgMasterSpec {
    QString table;       // 社員区分マスタ
    QString codeColumn;  // 社員区分: the transfer row's column, and the master's name column
    QString nameColumn;  // 社員区分名: the snapshot's column of the name
};
const OrgMasterSpec& orgMaster(OrgMaster master);
// The master of a transfer-row column ("所属大"); nullopt for any other word.
std::optional<OrgMaster> orgMasterOf(const QString& codeColumn);

struct MasterItem {
    QString code;
    QString name;
};

// The name of a code of a master at a date, the one rule of every list that names an
// organisation code: the row set latest on or before the date names it (an undated row counts
// as set from the beginning; of rows set on one day, the first stored). A code whose rows are
// all set later is still named, by the earliest of them: a later row never outranks a row in
// force, but a code is not left without its name for its date. A code without a row has no name.
// The date is a valid one (a list's reference date).
//
// As a table to join, one row per code (per division and code with byDivision, for the
// sections): the columns Code (and 所属大), nm (the name) and inForce (1 when the naming row is
// set on or before the date, 0 when every row comes later), with the values it binds.
struct NamesTable {
    QString statement;
    QVariantList binds;
};
NamesTable namesInForceTable(OrgMaster master, const QDate& date, bool byDivision = false);
// The join that names a code of a query at a date: " LEFT JOIN (names) alias ON alias.Code =
// code", the values it binds (in its place in the statement), and the name as a column (alias.nm).
struct NameJoin {
    QString join;
    QVariantList binds;
    QString name;
};
NameJoin nameJoin(OrgMaster master, const QString& codeExpression, const QString& alias, const QDate& date);
// The same as a map from Code to name. Throws Failure.
QHash<QString, QString> namesInForce(const QSqlDatabase& db, OrgMaster master, const QDate& date);

// The rows of a master in numeric order of Code. With a valid date only the rows set on or
// before it; given a division, the sections only those of that division (none for an empty
// one). Throws Error.
QVector<MasterItem> masterItems(const QSqlDatabase& db, OrgMaster master, const QDate& asOf = {},
                                const std::optional<QString>& division = std::nullopt);

}  // namespace company
