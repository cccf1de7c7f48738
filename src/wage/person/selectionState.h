#pragma once
// Module-level values of the group, person and pattern selections. The per-person menu sets
// the road before it opens the first dialog; the dialogs set the chosen group or pattern
// before they open the next screen; nothing is passed back through them. Forms read and write
// them; the modules take what they need as parameters.
#include "wage/person/groupKeys.h"
#include "wage/person/personSelection.h"

#include <QString>

namespace wage::person {

// Which persons the person selection lists (gSelectByGroup, gSelectByPayPattern).
enum class SelectionRoad { Group, PayPattern };
inline SelectionRoad gSelectionRoad = SelectionRoad::Group;

// The group and pattern dialogs end in the wage list of the choice instead of the person
// selection (gWageListMode).
inline bool gWageListMode = false;

// The group chosen in the group selection: the keys it was counted with and its row
// (gGroupKeyEmployeeClass .. gGroupKeyCourse), and its caption (gGroupCaption).
struct GroupChoice {
    KeyMask keys;
    GroupRow group;
    QString caption;
    GroupCondition condition() const { return GroupCondition::of(keys, group); }
};
inline GroupChoice gGroupChoice;

// The pattern chosen in the pattern selection (gPayPatternCode, gPayPatternName).
inline PayPattern gPayPattern;

}  // namespace wage::person
