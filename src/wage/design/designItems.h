#pragma once
// The pay items that the design screens offer: basic-pay items in use of given table kinds, and
// the allowances in use (allowanceSettings.h).
#include "wage/design/tableKinds.h"

#include <QSqlDatabase>
#include <initializer_list>
#include <QString>
#include <QStringList>
#include <QVector>

namespace wage::design {

struct PayItem {
    QString code;  // Code of C基本給設定テーブル / C手当設定テーブル
    QString name;  // 基本給名称 / 手当名称
};

// The basic-pay items in use (表利用の有無) of one of the kinds, in numeric order of Code.
QVector<PayItem> itemsInUse(const QSqlDatabase& db, std::initializer_list<TableKind> kinds);

}  // namespace wage::design
