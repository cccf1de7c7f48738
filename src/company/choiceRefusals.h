#pragma once
// The refusal of a list left without a choice ("出身地を選択してください。"), and the captions of
// the master menu's buttons that it names. A list over a master that has no row yet (a company
// just made has none in most of its masters) cannot be chosen from, so there the refusal also
// tells how to go on: register the item in its master with the master menu's button, or, for an
// item that 入力項目設定 switches, take its check off there. The employee record and its family,
// qualification and transfer forms, the master editors and the allowance tables refuse so; the
// master menu takes its captions from here, so that a button and the refusals naming it never
// part.
#include <QSqlDatabase>
#include <QString>

namespace company {

// The caption of the master menu's button that opens the master, as the menu lays it out: the
// star of a master that must be registered kept, blanks where it breaks ("  資格・ 免許"); for a
// free master the caption its button has until the company gives it a title ("自由1"). Every
// master of the menu, 社員区分マスタ to 自由マスタ5; empty for any other table.
QString masterMenuCaption(const QString& masterTable);
// The same caption as the user reads it on the button: without the blanks at which it breaks
// ("★所属大", "資格・免許").
QString masterMenuButton(const QString& masterTable);

// An item chosen from a list over a master, as its refusal names it.
struct ListedItem {
    QString name;          // 出身地, 続柄; a free item's title
    QString masterButton;  // the caption of the master menu's button that opens its master
    bool switchable = false;  // 入力項目設定 has a check box for it, captioned as `name`
    // The name of the one row the program itself gives the master and the list never takes (the
    // transfer reason of the per-person wage decision); the master counts as empty while it holds
    // no other row. Empty for the other masters.
    QString programRow = {};
};

// The refusal's text with, where the master is empty, a second paragraph saying that the master
// has no data and how to go on; the text alone otherwise.
QString withEmptyMasterAdvice(const QString& refusal, const ListedItem& item, bool masterEmpty);
// The text of the refusal: "<name>を選択してください。", with the second paragraph where the
// master is empty.
QString choiceRefusalText(const ListedItem& item, bool masterEmpty);

// Whether the master table holds no row. Throws Failure.
bool masterIsEmpty(const QSqlDatabase& db, const QString& masterTable);

}  // namespace company
