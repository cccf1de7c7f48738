#pragma once
// The pay items that the design screens offer: basic-pay items in use of given table kinds, and
// the allowances in use (allowanceSettings.h).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace wage::design {

// Basic-pay items (C基本給設定テーブル) or allowances (C手当設定テーブル).
enum class PaySide { BasicPay, Allowance };

struct PayItem {
    QString code;  // Code of C基本給設定テーブル / C手当設定テーブル
    QString name;  // 基本給名称 / 手当名称
};

// The items in use (表利用の有無) whose 表種区分 is one of the kinds, in numeric order of Code.
QVector<PayItem> itemsInUse(const QSqlDatabase& db, const QStringList& kinds);

}  // namespace wage::design
