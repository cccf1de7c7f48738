// The trial program: runs one operation of the crash trials on a program folder and tells the
// test on its output how far it got; the test kills it (SIGKILL) wherever it likes.
//
//   trial_child <operation> <program folder>
//     prints "ready" when the operation starts, "ack <step>" after each step is done and
//     "done <renames> <microseconds>" at the end (the renames the operation made and the time
//     it took). The environment can make it kill itself at a file-system step:
//       TRIAL_KILL_BEFORE_RENAME=k   just before the operation's k-th rename
//       TRIAL_KILL_AFTER_RENAME=k    just after its k-th rename
//       TRIAL_KILL_ON_CREATE=path    as soon as the file is created
//   trial_child hold <program folder>
//     opens the trial company and takes in a new date up to its commit, prints "ready", and
//     commits when a line "commit" arrives on its input ("ack 1"); closes the company when its
//     input ends ("done"). The second program of the trials of the company lock.
#include "trialOperations.h"

#include "company/companyState.h"
#include "platform/files.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<bool> gArmed{false};
std::atomic<int> gRenames{0};
int gKillBefore = 0;
int gKillAfter = 0;

void say(const QByteArray& line) {
    const QByteArray out = line + '\n';
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, out.constData(), size_t(out.size()));
}

void beforeRename() {
    if (gArmed && gRenames.load() + 1 == gKillBefore) ::raise(SIGKILL);
}

void afterRename() {
    if (gArmed && ++gRenames == gKillAfter) ::raise(SIGKILL);
}

template <typename F>
F realFunction(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// Kills the program as soon as the file is created.
void killOnCreate(const QString& path) {
    const QFileInfo fi(path);
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0 || ::inotify_add_watch(fd, QFile::encodeName(fi.absolutePath()).constData(), IN_CREATE) < 0) {
        std::perror("inotify");
        std::exit(3);
    }
    std::thread([fd, name = QFile::encodeName(fi.fileName())] {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return;
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len > 0 && name == e->name) ::raise(SIGKILL);
                p += sizeof(inotify_event) + e->len;
            }
        }
    }).detach();
}

int hold(const QString& programFolder) {
    files::setProgramFolder(programFolder);
    trials::takeIn(trials::openTrialCompany(), trials::heldDate(), [] {
        say("ready");
        std::string line;
        while (std::getline(std::cin, line) && line != "commit") {
        }
    });
    say("ack 1");
    std::string rest;
    while (std::getline(std::cin, rest)) {
    }
    company::close();
    say("done");
    return 0;
}

}  // namespace

// Every rename of the program (its own, Qt's, SQLite's) passes here, so that the trials can
// kill it between any two file-system steps.
extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = realFunction<int (*)(const char*, const char*)>("rename");
    beforeRename();
    const int r = real(from, to);
    afterRename();
    return r;
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    static const auto real = realFunction<int (*)(int, const char*, int, const char*)>("renameat");
    beforeRename();
    const int r = real(fromDir, from, toDir, to);
    afterRename();
    return r;
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
    static const auto real = realFunction<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    beforeRename();
    const int r = real(fromDir, from, toDir, to, flags);
    afterRename();
    return r;
}

int main(int argc, char** argv) {
    // The usual mask of a desktop session, whatever the test run's: a file the program does
    // not make private itself is then readable by others, and the trials see it.
    ::umask(022);
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: trial_child <operation>|hold <program folder>\n");
        return 2;
    }
    try {
        if (args[1] == QLatin1String("hold")) return hold(args[2]);
        const auto operation = trials::operationNamed(args[1]);
        if (!operation) {
            std::fprintf(stderr, "trial_child: no operation %s\n", qPrintable(args[1]));
            return 2;
        }
        gKillBefore = qEnvironmentVariableIntValue("TRIAL_KILL_BEFORE_RENAME");
        gKillAfter = qEnvironmentVariableIntValue("TRIAL_KILL_AFTER_RENAME");
        const QString createdFile = qEnvironmentVariable("TRIAL_KILL_ON_CREATE");
        files::setProgramFolder(args[2]);
        if (!createdFile.isEmpty()) killOnCreate(createdFile);

        QElapsedTimer timer;
        say("ready");
        timer.start();
        gArmed = true;
        trials::run(*operation, args[2], [](int step) { say("ack " + QByteArray::number(step)); });
        gArmed = false;
        say("done " + QByteArray::number(gRenames.load()) + ' ' + QByteArray::number(timer.nsecsElapsed() / 1000));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trial_child: %s\n", e.what());
        return 1;
    }
}
