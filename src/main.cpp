#include "shell/screens/startup.h"

#include <QApplication>
#include <QProcessEnvironment>

#include <vector>

int main(int argc, char** argv) {
    shell::setScreenScaling();
    QList<QByteArray> given;
    for (int i = 0; i < argc; ++i) given << QByteArray(argv[i]);
    // Kept for the application's whole life: Qt refers to the texts.
    QList<QByteArray> arguments = shell::argumentsForQt(given, QProcessEnvironment::systemEnvironment());
    std::vector<char*> pointers;
    for (QByteArray& a : arguments) pointers.push_back(a.data());
    int count = int(pointers.size());
    pointers.push_back(nullptr);
    QApplication app(count, pointers.data());
    return shell::runProgram(app);
}
