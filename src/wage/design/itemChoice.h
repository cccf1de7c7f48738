#pragma once
// The item lists of the design screens: the items shown by name with their Code kept, and
// the item chosen (empty code and name when none is).
#include "wage/design/designItems.h"

#include <QListWidget>

namespace wage::design {

inline void showItems(QListWidget* list, const QVector<PayItem>& items) {
    for (const PayItem& i : items) (new QListWidgetItem(i.name, list))->setData(Qt::UserRole, i.code);
}

inline PayItem chosenItem(const QListWidget* list) {
    const QListWidgetItem* chosen = list->selectedItems().value(0);
    if (!chosen) return {};
    return {chosen->data(Qt::UserRole).toString(), chosen->text()};
}

}  // namespace wage::design
