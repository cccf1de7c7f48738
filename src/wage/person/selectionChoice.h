#pragma once
// What the per-person menu's group and pattern roads hand from one dialog to the next: where
// the road leads, the chosen group, and whose persons the person selection lists.
#include "wage/person/groupKeys.h"
#include "wage/person/personSelection.h"

#include <QString>
#include <variant>

namespace wage::person {

// Where the group and pattern dialogs lead once a choice is made: the person selection, or the
// wage list of the choice (gWageListMode).
enum class SelectionGoal { PersonSelection, WageList };

// The group chosen in the group selection: the keys it was counted with and its row
// (gGroupKeyEmployeeClass .. gGroupKeyCourse), and its caption (gGroupCaption).
struct GroupChoice {
    KeyMask keys;
    GroupRow group;
    QString caption;
    GroupCondition condition() const { return GroupCondition::of(keys, group); }
};

// Whose persons the person selection lists: the chosen group or the chosen pattern
// (gSelectByGroup, gSelectByPayPattern; the pattern as gPayPatternCode, gPayPatternName).
using PersonSource = std::variant<GroupChoice, PayPattern>;

}  // namespace wage::person
