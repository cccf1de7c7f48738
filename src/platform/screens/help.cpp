/*
 * Opens an area's help file from the program's folder and logs each step. showTopic and
 * showContents go through showArea, which compares the area's word with gArea, logs the closings
 * when it differs, and then calls open. showTopicUnrecorded takes the same steps without reading
 * or setting gArea. Closing writes log entries and touches no viewer window.
 */
#include "platform/screens/help.h"

#include "platform/files.h"
#include "platform/desktop.h"
#include "platform/screens/ui.h"

#include <QDir>
#include <QFileInfo>

namespace help {
namespace {

// The area of the help file opened last (help::currentArea()); empty at start.
QString gArea;

// The other four files of an area, in the order they are closed.
QStringList othersOf(HelpArea area) {
    switch (area) {
    case HelpArea::Menu:
        return {QStringLiteral("Jhelp.chm"), QStringLiteral("Shelp.chm"), QStringLiteral("Hhelp.chm"),
                QStringLiteral("Chelp.chm")};
    case HelpArea::Personnel:
        return {QStringLiteral("Mhelp.chm"), QStringLiteral("Shelp.chm"), QStringLiteral("Hhelp.chm"),
                QStringLiteral("Chelp.chm")};
    case HelpArea::Wage:
        return {QStringLiteral("Mhelp.chm"), QStringLiteral("Jhelp.chm"), QStringLiteral("Shelp.chm"),
                QStringLiteral("Hhelp.chm")};
    }
    return {};
}

void closeFiles(const QStringList& files) {
    // The desktop's viewers are separate programs; closing them is not ours to do. The
    // order is kept for the record.
    for (const QString& f : files) log() << QStringLiteral("close:") + f;
}

void open(const QString& file, int topic) {
    // Logged before the file is looked for, so a missing file leaves an entry too. Topic 12 of
    // Chelp.chm gives "open:Chelp.chm#12"; a topic of 0 or less adds no "#".
    log() << QStringLiteral("open:") + file + (topic > 0 ? QStringLiteral("#%1").arg(topic) : QString());
    const QString path = QDir(files::programFolder()).filePath(file);
    if (!QFileInfo::exists(path)) {
        ui::message(QStringLiteral("ヘルプファイル「%1」が見つかりません。\n%2").arg(file, QDir::toNativeSeparators(path)),
                    QStringLiteral("ヘルプ"), ui::Icon::Information);
        return;
    }
    // The callback holds its own copy of the name, so it does not depend on this call's parameter.
    desktop::openFile(path, [file] {
        ui::message(QStringLiteral("ヘルプファイル「%1」を開けませんでした。").arg(file), QStringLiteral("ヘルプ"),
                    ui::Icon::Warning);
    });
}

void showArea(HelpArea area, int topic) {
    // Must come before gArea is set, or no change would be seen. The first opening after the start
    // or reset() logs four closings too, as an empty gArea matches no area's word.
    if (gArea != areaWord(area)) closeFiles(othersOf(area));
    gArea = areaWord(area);
    open(areaFile(area), topic);
}

}  // namespace

QString areaWord(HelpArea area) {
    switch (area) {
    case HelpArea::Menu: return QStringLiteral("menu");
    case HelpArea::Personnel: return QStringLiteral("jin");
    case HelpArea::Wage: return QStringLiteral("chin");
    }
    return {};
}

QString areaFile(HelpArea area) {
    switch (area) {
    case HelpArea::Menu: return QStringLiteral("Mhelp.chm");
    case HelpArea::Personnel: return QStringLiteral("Jhelp.chm");
    case HelpArea::Wage: return QStringLiteral("Chelp.chm");
    }
    return {};
}

void showTopic(QWidget*, HelpArea area, int topic) { showArea(area, topic); }

void showContents(HelpArea area) { showArea(area, 0); }

// With gArea left at "menu", a later showTopic for Menu logs no closings, even after this opened
// another area's file.
void showTopicUnrecorded(HelpArea area, int topic) {
    closeFiles(othersOf(area));
    open(areaFile(area), topic);
}

void closeAll() {
    closeFiles({QStringLiteral("Hhelp.chm"), QStringLiteral("Chelp.chm"), QStringLiteral("Mhelp.chm"),
                QStringLiteral("Jhelp.chm"), QStringLiteral("Shelp.chm")});
}

QString currentArea() { return gArea; }

QStringList& log() {
    // One list for the whole program, made at the first call; callers and reset() change it
    // through the reference.
    static QStringList l;
    return l;
}

void reset() {
    gArea.clear();
    log().clear();
}

}  // namespace help
