#pragma once
// The item lists of the design screens: the items shown by name with their Code kept, and
// the item chosen (empty code and name when none is); and the screens' printouts.
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"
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

// Says that the table asked for has not been made at the date.
inline void sayNotMadeYet() {
    ui::message(QStringLiteral("データが未作成です。"), QStringLiteral("データ未作成"), ui::Icon::Information);
}

// Previews a printout of a design table, or says the table is not made when it has no rows.
inline void previewOrSayNotMade(const report::Report& r) {
    if (r.data.empty()) sayNotMadeYet();
    else report::show(r);
}

}  // namespace wage::design
