#include "platform/desktop.h"

#include <QFileInfo>
#include <QProcess>

namespace desktop {
namespace {

Opener& opener() {
    static Opener o;
    return o;
}

struct OpenerProgram {
    QString program = QStringLiteral("xdg-open");
    std::chrono::milliseconds wait = kOpenerWait;
};

OpenerProgram& openerProgram() {
    static OpenerProgram p;
    return p;
}

// Openers still running once their answer was no longer awaited. Never destroyed while they run
// (that would kill them, and with them the program they run): each goes when it ends.
QList<QProcess*>& runningOpeners() {
    static auto* running = new QList<QProcess*>;
    return *running;
}

}  // namespace

bool openFile(const QString& path) {
    if (opener()) return opener()(path);
    // The desktop's own call (QDesktopServices::openUrl) reports success once the opener has
    // started, before it has found a program for the file: its exit is awaited here instead.
    auto* process = new QProcess;
    process->setProgram(openerProgram().program);
    process->setArguments({QFileInfo(path).absoluteFilePath()});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted() || (!process->waitForFinished(int(openerProgram().wait.count())) &&
                                       process->state() != QProcess::Running)) {
        delete process;
        return false;
    }
    if (process->state() == QProcess::Running) {
        // It runs the program itself: left to end with it.
        runningOpeners() << process;
        QObject::connect(process, &QProcess::finished, process, [process] {
            runningOpeners().removeOne(process);
            process->deleteLater();
        });
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
}

void setOpener(Opener o) { opener() = std::move(o); }

void setOpenerProgram(const QString& program, std::chrono::milliseconds wait) {
    openerProgram() = program.isEmpty() ? OpenerProgram() : OpenerProgram{program, wait};
}

}  // namespace desktop
