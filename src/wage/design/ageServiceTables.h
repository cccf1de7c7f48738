#pragma once
// The age-based and service-based basic-pay tables: carrying an item's design (header, bands,
// unrounded amounts) forward to the reference date and rebuilding its pay table in force
// (C2014Nenrei / C2014Kinzoku) rounded to the unit of that date, with each listed age's pitch
// to the next listed age recomputed from the rounded amounts.
#include "wage/design/tableKinds.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace wage::design {

// The basic-pay table kinds Age and Service.
enum class AgeServiceKind { Age, Service };

struct AgeServiceTables {
    QString header;    // C基本給年齢別設計テーブル1 / C基本給勤続年数別設計テーブル1
    QString bands;     // C基本給年齢別設計テーブル2 / C基本給勤続年数別設計テーブル2
    QString amounts;   // C基本給年齢別 / C基本給勤続年数別: unrounded amounts
    QString payTable;  // C2014Nenrei / C2014Kinzoku
    QString years;     // 年齢 / 勤続年数
};
const AgeServiceTables& ageServiceTables(AgeServiceKind kind);
// The age or service kind of a table kind; nullopt for the other kinds.
std::optional<AgeServiceKind> ageServiceKindOf(TableKind kind);

// The table kind of a basic-pay item in use (Unknown when the item is not in use or unknown).
TableKind itemKindInUse(const QSqlDatabase& db, const QString& item);
// Whether the item's pay table has rows on or before the date.
bool isDesigned(const QSqlDatabase& db, AgeServiceKind kind, const QString& item, const QDate& date);

struct AgeServiceResult {
    int carried = 0;  // design rows copied forward to the date
    int rows = 0;     // rows of the pay table at the date
};
// In one transaction: the item's header, bands and unrounded amounts get a version at the
// date where they have none (copied from each table's latest earlier version; Failure when a
// table has none), then the pay table at the date is rebuilt from the unrounded amounts:
// every amount rounded to the unit of the date (Refusal under "上限超過" when the rounded
// largest amount is above the unit's ceiling), and on each row whose design carries a pitch,
// the rounded amount of the next higher listed age minus its own (the highest age gets none).
AgeServiceResult createPayTable(const QSqlDatabase& db, AgeServiceKind kind, const QString& item, const QDate& date);

}  // namespace wage::design
