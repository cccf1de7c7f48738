#pragma once
// The catalogue of designed wage tables (frmChinginhyou's engine): the basic-pay items and
// allowances in use that keep a table, the dates of the versions stored for one of them, and
// the deletion of one version from every table of its kind.
#include "wage/design/allowanceTables.h"
#include "wage/design/ageServiceTables.h"
#include "wage/design/designItems.h"
#include "wage/design/gradeDesign.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace wage::tables {

using design::PaySide;
using design::TableKind;

struct CatalogueItem {
    QString code;      // Code of the settings table
    QString name;      // 基本給名称 / 手当名称
    TableKind kind = TableKind::Unknown;
};
// The items of the side in use whose kind keeps a table (not per person), in numeric order
// of Code; an item of an unknown kind is listed, with no versions.
std::vector<CatalogueItem> catalogueItems(const QSqlDatabase& db, PaySide side);

// One version of one item's table: what the outputs and the deletion work on.
struct TableVersion {
    PaySide side = PaySide::BasicPay;
    QString code;  // the item's Code, as the design tables hold it
    QString name;  // the item's name, the title of every output
    TableKind kind = TableKind::Flat;
    QDate date;    // 基準日 of the version
};

// The table whose rows make the versions of a kind (their dates), and every table that holds a
// part of a version, in the order they are deleted; none for a kind that keeps no table.
struct KindTables {
    QString itemColumn;  // 基本給名称 / 手当名称
    QString versions;
    QStringList parts;
};
KindTables kindTables(PaySide side, TableKind kind);

// The dates of the item's stored versions, oldest first.
std::vector<QDate> versionDates(const QSqlDatabase& db, PaySide side, TableKind kind, const QString& code);
// Whether the version has rows in the kind's version table.
bool versionExists(const QSqlDatabase& db, const TableVersion& version);

// Deletes the version's rows (item and date) from every table of its kind, in one
// transaction; Failure leaves every table as it was.
void deleteVersion(const QSqlDatabase& db, const TableVersion& version);

// The question before a deletion: " 2018年4月1日 〈name〉 を削除しますか？".
QString deletionQuestion(const TableVersion& version);

}  // namespace wage::tables
