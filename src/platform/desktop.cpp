#include "platform/desktop.h"

#include <QElapsedTimer>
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
    std::chrono::milliseconds watch = kOpenerWatch;
};

OpenerProgram& openerProgram() {
    static OpenerProgram p;
    return p;
}

// The openers running now. Never destroyed while they run (that would kill them, and with them
// the program they run): each goes when it ends.
QList<QProcess*>& runningOpeners() {
    static auto* running = new QList<QProcess*>;
    return *running;
}

}  // namespace

void openFile(const QString& path, std::function<void()> notOpened) {
    if (opener()) {
        if (!opener()(path) && notOpened) notOpened();
        return;
    }
    // The desktop's own call (QDesktopServices::openUrl) reports success once the opener has
    // started, before it has found a program for the file: its exit is watched here instead.
    auto* process = new QProcess;
    process->setProgram(openerProgram().program);
    process->setArguments({QFileInfo(path).absoluteFilePath()});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        if (notOpened) notOpened();
        return;
    }
    runningOpeners() << process;
    QElapsedTimer running;
    running.start();
    const auto watch = openerProgram().watch;
    auto ended = [process, running, watch, notOpened = std::move(notOpened)](int exitCode,
                                                                              QProcess::ExitStatus status) {
        const bool failed = status != QProcess::NormalExit || exitCode != 0;
        const bool watched = running.elapsed() < watch.count();
        const std::function<void()> tell = notOpened;  // outlives the process
        runningOpeners().removeOne(process);
        process->deleteLater();
        if (failed && watched && tell) tell();
    };
    QObject::connect(process, &QProcess::finished, process, std::move(ended));
}

void setOpener(Opener o) { opener() = std::move(o); }

void setOpenerProgram(const QString& program, std::chrono::milliseconds watch) {
    openerProgram() = program.isEmpty() ? OpenerProgram() : OpenerProgram{program, watch};
}

}  // namespace desktop
