/*
 * Sets screen scaling and prepares Qt's arguments before creating the application, then returns
 * runProgram's result as exit code.
 */
#include "shell/screens/startup.h"

#include <QApplication>
#include <QProcessEnvironment>

int main(int argc, char** argv) {
    shell::setScreenScaling();
    shell::QtArguments arguments(argc, argv, QProcessEnvironment::systemEnvironment());
    QApplication app(arguments.count(), arguments.values());
    return shell::runProgram(app);
}
