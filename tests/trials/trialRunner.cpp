/*
 * Starts the trial program as a child process and follows it by the lines it prints: "ready", then
 * "ack" with a step number, then "done". runChild takes one operation from start to end, with an
 * optional SIGKILL after the ready line, and turns the output and the way the process ended into a
 * ChildRun. HeldCompany keeps its process alive between calls and steers it through standard
 * input, so what it has read so far stays in a member.
 */
#include "trialRunner.h"

#include <QProcessEnvironment>

#include <csignal>
#include <thread>

namespace trials {
namespace {

// Bounds the start and each single wait for output, not the whole run: output that keeps arriving
// restarts the wait.
constexpr int kStartMs = 60000;
constexpr int kEndMs = 600000;

// Unset, "abc", "0" and "-2" all give the fallback, so a mistyped variable leaves the default in
// force.
int positive(const char* variable, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    return ok && value > 0 ? value : fallback;
}

// Reads the program's output until a line arrives (true) or the program ends (false).
bool readUntil(QProcess& p, QByteArray& seen, const QByteArray& line) {
    while (!seen.contains(line + '\n')) {
        // Output can still be buffered when the wait fails because the program ended; it is read
        // before giving up.
        if (!p.waitForReadyRead(kStartMs) && p.bytesAvailable() == 0) return false;
        seen += p.readAllStandardOutput();
    }
    return true;
}

}  // namespace

Settings settings() {
    Settings s;
    s.kills = positive("CHINGIN_TRIAL_KILLS", s.kills);
    s.employees = positive("CHINGIN_TRIAL_EMPLOYEES", s.employees);
    return s;
}

ChildRun runChild(const QString& operation, const QString& programFolder, const Kill& kill) {
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (auto e = kill.environment.cbegin(); e != kill.environment.cend(); ++e) environment.insert(e.key(), e.value());
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(TRIAL_CHILD), {operation, programFolder});
    ChildRun run;
    if (!p.waitForStarted(kStartMs)) {
        run.output = QStringLiteral("trial_child did not start: ") + p.errorString();
        return run;
    }
    QByteArray seen;
    const bool ready = readUntil(p, seen, "ready");
    if (ready && kill.after) {
        std::this_thread::sleep_for(*kill.after);
        // A program that has ended but was not yet reaped keeps its number: the signal goes
        // nowhere else.
        if (p.state() == QProcess::Running && p.processId() > 0) ::kill(pid_t(p.processId()), SIGKILL);
    }
    p.waitForFinished(kEndMs);
    seen += p.readAllStandardOutput();
    // CrashExit covers a death by any signal, so a kill the program gave itself counts like the
    // one sent above.
    run.killed = p.exitStatus() == QProcess::CrashExit;
    for (const QByteArray& line : seen.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.value(0) == "ack") run.acknowledged = std::max(run.acknowledged, words.value(1).toInt());
        if (words.value(0) == "done") {
            run.done = true;
            run.renames = words.value(1).toInt();
            run.micros = words.value(2).toLongLong();
        }
    }
    run.output = QString::fromUtf8(seen + p.readAllStandardError());
    // The exit code means something only after a normal exit.
    if (!run.killed && p.exitCode() != 0)
        run.output += QStringLiteral("\n(exit code %1)").arg(p.exitCode());
    return run;
}

HeldCompany::HeldCompany(const QString& programFolder) {
    process_.start(QStringLiteral(TRIAL_CHILD), {QStringLiteral("hold"), programFolder});
    ready_ = process_.waitForStarted(kStartMs) && waitFor("ready");
}

HeldCompany::~HeldCompany() {
    if (process_.state() != QProcess::NotRunning) kill();
}

// Searches all output since the start, so a line that came in together with an earlier one is
// still found.
bool HeldCompany::waitFor(const QByteArray& line) {
    const bool arrived = readUntil(process_, seen_, line);
    output_ = QString::fromUtf8(seen_ + process_.readAllStandardError());
    return arrived;
}

bool HeldCompany::commit() {
    process_.write("commit\n");
    process_.waitForBytesWritten(kStartMs);
    return waitFor("ack 1");
}

bool HeldCompany::finish() {
    // The end of its input is the only signal to finish the program gets here; no command is
    // written.
    process_.closeWriteChannel();
    const bool done = waitFor("done");
    return process_.waitForFinished(kStartMs) && done && process_.exitStatus() == QProcess::NormalExit &&
           process_.exitCode() == 0;
}

void HeldCompany::kill() {
    process_.kill();
    process_.waitForFinished(kStartMs);
}

}  // namespace trials
