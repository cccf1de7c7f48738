// The main of every engine test binary: a QGuiApplication (fonts and PDF writing) on the
// offscreen platform, with no widgets; the resets of fixtures/stateReset.h before every test.
#include "fixtures/stateReset.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new fixtures::StateResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
