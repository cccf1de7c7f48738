#pragma once
// The refusal of a list left without a choice ("出身地を選択してください。") on the employee record
// and its family and qualification forms. A list over a master that has no row yet (a company
// just made has none in most of its masters) cannot be chosen from, so there the refusal also
// tells how to go on: register the item in its master from the master menu, or, for an item that
// 入力項目設定 switches, take its check off there.
#include <QString>

namespace personnel {

// An item chosen from a list over a master, as its refusal names it.
struct ListedItem {
    QString name;          // 出身地, 続柄; a free item's title
    QString masterButton;  // the caption of the master menu's button that opens its master
    bool switchable = false;  // 入力項目設定 has a check box for it, captioned as `name`
};

// The caption of the master menu's button that opens the master, as the user reads it on the
// button (the star of a master that must be registered kept, the blanks at which the caption
// breaks left out), for the masters of the record form's lists and of the family and
// qualification forms; empty for any other table. A free master's button carries the title the
// company gave it.
QString masterMenuButton(const QString& masterTable);

// The text of the refusal: "<name>を選択してください。", and where the list has no row to choose
// from, a second paragraph saying that the master has no data and how to go on.
QString choiceRefusalText(const ListedItem& item, bool listEmpty);

}  // namespace personnel
