#pragma once
// The six organisation masters of a transfer row (employee category, division, section,
// position, job type, course): their tables, and the rows a date or a division offers.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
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

struct MasterItem {
    QString code;
    QString name;
};

// The rows of a master in numeric order of Code. With a valid date only the rows set on or
// before it; given a division, the sections only those of that division (none for an empty
// one). Throws Error.
QVector<MasterItem> masterItems(const QSqlDatabase& db, OrgMaster master, const QDate& asOf = {},
                                const std::optional<QString>& division = std::nullopt);

}  // namespace company
