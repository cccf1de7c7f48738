/*
 * Takes the program from process start to the event loop and provides its way out. Main first
 * takes the single-instance lock, then shows the splash, and builds the main window only after the
 * splash is gone. endProgram can be called from elsewhere and hands over to a replacement function
 * if one is set.
 */
#include "app/startup.h"

#include "app/frmMain.h"
#include "app/frmSplash1.h"
#include "app/globals.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <cstdlib>

namespace app {
namespace {
// Empty until setProgramEnder stores a function; setting an empty one brings the normal ending
// back.
std::function<void(int)>& ender() {
    static std::function<void(int)> e;
    return e;
}
}  // namespace

// The caller must keep the returned object, since destroying a QLockFile releases the lock. The
// null result comes after the user has been told.
std::unique_ptr<QLockFile> acquireSingleInstance(const QString& lockPath) {
    QString path = lockPath;
    if (path.isEmpty()) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (folder.isEmpty()) folder = QDir::tempPath();
        path = QDir(folder).filePath(QStringLiteral("minarukavion-chingin.lock"));
    }
    auto lock = std::make_unique<QLockFile>(path);
    // Zero means a lock never expires through age, however long the program runs.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        ui::message(QStringLiteral("すでに起動されています。"), QStringLiteral("二重起動"), ui::Icon::Information);
        return nullptr;
    }
    return lock;
}

void endProgram(int code) {
    if (ender()) {
        ender()(code);
        return;
    }
    // From the main window the event loop ends; from inside a chain of modal forms every open
    // form goes with the process (the company's connection is already closed).
    if (!QApplication::activeModalWidget()) {
        QCoreApplication::exit(code);
        return;
    }
    std::exit(code);
}

void setProgramEnder(std::function<void(int)> e) { ender() = std::move(e); }

int Main(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("minarukavion-chingin"));
    QApplication::setApplicationDisplayName(QStringLiteral("ミナルカヴィオン"));
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(10);
    QApplication::setFont(font);

    // Held in a local declared before the main window, so the lock outlives the window and the
    // event loop.
    std::unique_ptr<QLockFile> instance = acquireSingleInstance();
    if (!instance) return 1;

    gAppPath = QCoreApplication::applicationDirPath();

    auto splash = std::make_unique<frmSplash1>();
    splash->show();
    splash->repaint();
    // Lets the splash be drawn before the wait below.
    QCoreApplication::processEvents();
    {
        ui::WaitCursor wait;
        splash->unloadAfterWait();
        splash.reset();
    }

    frmMain main;
    main.show();
    return application.exec();
}

}  // namespace app
