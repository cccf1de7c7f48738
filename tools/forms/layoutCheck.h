#pragma once
// The layout check of a shown form: it walks the form's widget tree and names every visible
// control that leaves its parent's area (or runs over its group's title), that overlaps a
// visible sibling (a container and what lies inside it excepted), whose text needs more room
// than it has (its size hint against its size: labels, buttons, options), a menu button whose
// caption breaks onto its next line inside a word, or a framed box (a text box, list, grid, text
// area or framed label) that does not show its frame whole in the form's picture, in the device
// pixels of its screen.
#include <QStringList>

class QWidget;

namespace layoutcheck {

// The problems of the form as it is shown now, one line each; empty when there are none.
QStringList problems(QWidget* form);

}  // namespace layoutcheck
