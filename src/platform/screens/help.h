#pragma once
// Context help: three help files beside the program, one per help area. Opening a file of
// another area than the last one closes the open help windows first.
#include <QString>
#include <QStringList>

class QWidget;

namespace help {

enum class HelpArea { Menu, Personnel, Wage };

// The area's word ("menu", "jin", "chin") and file ("Mhelp.chm", "Jhelp.chm", "Chelp.chm").
QString areaWord(HelpArea area);
QString areaFile(HelpArea area);

// The help button of a form (ShowHelpTopic): closes the other help files when the area
// changes, records the area and opens the area's file at the topic. The form is only the
// parent of a message; nothing of it changes.
void showTopic(QWidget* form, HelpArea area, int topic);
// The Help menu's items: the same area rule, the file's default topic.
void showContents(HelpArea area);
// The company selection's variant: always closes the other files and opens the personnel
// file at the topic, without recording the area.
void showTopicUnrecorded(HelpArea area, int topic);
// Closes every help window the program opened, in the exit's order (CloseAllHelp).
void closeAll();

// The word of the area opened last ("menu", "jin", "chin"); empty at start.
QString currentArea();
// What help did, for tests: "close:Mhelp.chm", "open:Jhelp.chm#3", "open:Mhelp.chm".
QStringList& log();
// Back to the start: no area, an empty log.
void reset();

}  // namespace help
