// The main of the desktop tests: the forms on a real X display with a window manager, as the
// user sees them. It starts a private Xvfb (on a free display it picks itself) and openbox,
// runs the tests on Qt's xcb platform under a QApplication, and stops both at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Starts a program with its output discarded; closeInChild: a descriptor it does not inherit.
pid_t spawn(std::vector<std::string> args, int closeInChild = -1) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The servers' chatter stays out of the test's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Whether a window manager has announced itself on the display (EWMH).
bool windowManagerRunning() {
    FILE* p = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (!p) return false;
    char line[256] = {};
    const bool found = fgets(line, sizeof line, p) && std::string(line).find("window id") != std::string::npos;
    pclose(p);
    return found;
}

// Xvfb and openbox for the life of the process; DISPLAY names the display.
class XDesktop {
public:
    XDesktop() {
        int fds[2];
        if (pipe(fds) != 0) return;
        // Xvfb writes the display it chose to the descriptor -displayfd names.
        xvfb_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten",
                       "tcp"},
                      fds[0]);
        close(fds[1]);
        std::string display;
        pollfd pfd{fds[0], POLLIN, 0};
        char buf[32];
        while (xvfb_ > 0 && poll(&pfd, 1, 10000) > 0) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            display.append(buf, size_t(n));
            if (display.find('\n') != std::string::npos) break;
        }
        close(fds[0]);
        while (!display.empty() && (display.back() == '\n' || display.back() == '\r')) display.pop_back();
        if (display.empty()) {
            error_ = "Xvfb did not start (is the xvfb package installed? scripts/install-deps installs it)";
            return;
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        // No session bus: Qt would otherwise have libdbus start one for the display (and leave
        // its reader's buffer behind at the end, which LeakSanitizer reports).
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        openbox_ = spawn({"openbox", "--sm-disable"});
        for (int i = 0; i < 100 && openbox_ > 0 && !windowManagerRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!windowManagerRunning()) {
            error_ = "openbox did not start on the display (scripts/install-deps installs openbox and x11-utils)";
            return;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~XDesktop() {
        stop(openbox_);
        stop(xvfb_);
    }
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Empty when the desktop runs.
    const std::string& error() const { return error_; }

private:
    pid_t xvfb_ = -1;
    pid_t openbox_ = -1;
    std::string error_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (ctest's discovery) needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    XDesktop desktop;
    if (!desktop.error().empty()) {
        std::fprintf(stderr, "%s\n", desktop.error().c_str());
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
