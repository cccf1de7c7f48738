#include "shell/screens/startup.h"

#include <QApplication>

int main(int argc, char** argv) {
    shell::setScreenScaling();
    QApplication app(argc, argv);
    return shell::runProgram(app);
}
