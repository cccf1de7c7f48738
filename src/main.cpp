#include "shell/screens/startup.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <vector>

int main(int argc, char** argv) {
    shell::setScreenScaling();
    // The window system the session offers the program, asked for ahead of the user's own
    // arguments: a "-platform" among them comes later and wins.
    QByteArray platformOption("-platform");
    QByteArray platform = shell::windowSystemFor(QProcessEnvironment::systemEnvironment());
    std::vector<char*> arguments(argv, argv + argc);
    if (!platform.isEmpty()) arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), {platformOption.data(), platform.data()});
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    return shell::runProgram(app);
}
