// Opening a file with the desktop: the opener program's answer decides whether the file opened.
#include "platform/desktop.h"

#include "fixtures/openerScript.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

// xdg-open exits 3 or 4 when no program is registered for the file or the file is missing, after
// it has started: only its exit says whether the file opened.
TEST(DesktopOpenFile, OpensOnlyWhenTheOpenerEndsWell) {
    const struct {
        const char* commands;
        bool opened;
    } cases[] = {
        {"exit 0", true},
        {"exit 3", false},     // no method available
        {"exit 4", false},     // the file is missing
        {"exit 1", false},
        {"kill -9 $$", false}, // the opener dies
    };
    for (const auto& c : cases) {
        fixtures::OpenerScript opener(QString::fromLatin1(c.commands));
        EXPECT_EQ(desktop::openFile(QStringLiteral("/tmp/社員台帳 2024.xlsx")), c.opened) << c.commands;
        // The path reaches it whole, as one argument.
        EXPECT_EQ(opener.arguments(), QStringList{QStringLiteral("/tmp/社員台帳 2024.xlsx")}) << c.commands;
    }
    // No opener to start.
    desktop::setOpenerProgram(QStringLiteral("/nonexistent/xdg-open"));
    EXPECT_FALSE(desktop::openFile(QStringLiteral("/tmp/社員台帳.xlsx")));
    desktop::setOpenerProgram(QString());
}

// An opener that runs the program itself stays until the program closes: once the wait is over
// the file counts as opened, and the opener runs on.
TEST(DesktopOpenFile, AnOpenerStillRunningAfterTheWaitHasOpenedTheFile) {
    fixtures::OpenerScript opener(QStringLiteral("sleep 2; exit 3"), 200ms);
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(desktop::openFile(QStringLiteral("/tmp/一覧.xlsx")));
    EXPECT_LT(waited.elapsed(), 1500);
}
