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

// The help button of a form: closes the other help files when the area changes, records the
// area in gHelpArea and opens the area's file at the topic. The form is only the parent of a
// message; nothing of it changes.
void ShowHelpTopic(QWidget* form, HelpArea area, int topic);
// The Help menu's items: the same area rule, the file's default topic.
void ShowHelpContents(HelpArea area);
// The company selection's variant: always closes the other files and opens the personnel
// file at the topic, without recording the area.
void ShowHelpTopicUnrecorded(HelpArea area, int topic);
// Closes every help window the program opened, in the exit's order.
void CloseAllHelp();

// What help did, for tests: "close:Mhelp.chm", "open:Jhelp.chm#3", "open:Mhelp.chm".
QStringList& log();

}  // namespace help
