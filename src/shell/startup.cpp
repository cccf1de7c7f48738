/*
 * Brings the program up in a fixed order: names and font, the instance lock, the program folder
 * and screen openers, the splash, then the main window and its event loop. The names and the font
 * come before the lock so that the refusal message already uses them.
 */
#include "shell/startup.h"

#include "shell/mainWindow.h"
#include "shell/splashForm.h"
#include "shell/shellActions.h"
#include "platform/ui.h"
#include "platform/files.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>

namespace shell {

std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath) {
    QString path = lockPath;
    if (path.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty()) folder = QDir::tempPath();
        path = QDir(folder).filePath(QStringLiteral("minarukavion-chingin.lock"));
    }
    auto lock = std::make_unique<QLockFile>(path);
    // With QLockFile's default of 30 seconds, a second start could treat a long-running instance's
    // lock as stale by age; 0 turns that age check off.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        ui::message(QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"), ui::Icon::Information);
        return nullptr;
    }
    return lock;
}

int runProgram(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("minarukavion-chingin"));
    QApplication::setApplicationDisplayName(ui::programName());
    QFont font(fonts::face(QStringLiteral("ＭＳ Ｐゴシック")));  // the forms' font
    font.setPointSize(10);
    QApplication::setFont(font);

    // Held in a local until the event loop ends, since destroying the QLockFile releases the lock.
    std::unique_ptr<QLockFile> instance = acquireSingleInstance();
    if (!instance) return 1;

    files::setProgramFolder(QCoreApplication::applicationDirPath());
    registerScreens();

    auto splash = std::make_unique<SplashForm>();
    splash->show();
    // No event loop runs yet, so the splash is painted by hand before the wait.
    splash->repaint();
    QCoreApplication::processEvents();
    {
        ui::BusyCursor busy;
        splash->closeAfterWait();
        splash.reset();
    }

    MainWindow window;
    window.show();
    return application.exec();
}

}  // namespace shell
