// The main of the forms' test on a desktop of 120 dots an inch (Xft.dpi 120 on X): Qt's offscreen
// platform with a screen of that logical DPI, which Qt treats as X's, and the program's screen
// scaling (shell::setScreenScaling) set before the application is made, as the program's main does.
#include "fixtures/screens/screenTests.h"
#include "shell/screens/startup.h"

#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    QTemporaryDir folder;
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "dpi120", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 120}]})") < 0)
        return 1;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toLocal8Bit());
    shell::setScreenScaling();
    return fixtures::runScreenTests(argc, argv);
}
