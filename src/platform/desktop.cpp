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

}  // namespace

void openFile(const QString& path, std::function<void()> notOpened) {
    if (opener()) {
        if (!opener()(path) && notOpened) notOpened();
        return;
    }
    // The desktop's own call (QDesktopServices::openUrl) reports success once the opener has
    // started, before it has found a program for the file: its exit is watched here instead.
    // The process is never destroyed while it runs (that would kill it, and with it the program
    // it runs): it goes when it ends.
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
    QElapsedTimer running;
    running.start();
    const auto watch = openerProgram().watch;
    QObject::connect(process, &QProcess::finished, process,
                     [process, running, watch, notOpened = std::move(notOpened)](int exitCode, QProcess::ExitStatus status) {
                         const bool failed = status != QProcess::NormalExit || exitCode != 0;
                         const bool watched = running.elapsed() < watch.count();
                         const std::function<void()> tell = notOpened;  // outlives the process
                         process->deleteLater();
                         if (failed && watched && tell) tell();
                     });
}

void setOpener(Opener o) { opener() = std::move(o); }

void setOpenerProgram(const QString& program, std::chrono::milliseconds watch) {
    openerProgram() = program.isEmpty() ? OpenerProgram() : OpenerProgram{program, watch};
}

}  // namespace desktop
