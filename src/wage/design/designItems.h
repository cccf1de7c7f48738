#pragma once
// The basic-pay items that the design screens offer: items in use of given table kinds.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace wage::design {

struct PayItem {
    QString code;  // Code of C基本給設定テーブル
    QString name;  // 基本給名称
};

// The items in use (表利用の有無) whose 表種区分 is one of the kinds, in numeric order of Code.
QVector<PayItem> itemsInUse(const QSqlDatabase& db, const QStringList& kinds);

}  // namespace wage::design
