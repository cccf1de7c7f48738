// Opening a file with the desktop: the opener program's end decides whether the file opened, and
// the caller goes on meanwhile.
#include "platform/desktop.h"

#include "fixtures/openerScript.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Opens the path and waits up to `wait` for the opener to be done with; returns whether the
// file was told not opened, and how long openFile itself took.
struct Outcome {
    bool notOpened = false;
    qint64 returnedAfterMs = 0;
};
Outcome openAndWatch(const QString& path, std::chrono::milliseconds wait) {
    Outcome out;
    QElapsedTimer t;
    t.start();
    desktop::openFile(path, [&out] { out.notOpened = true; });
    out.returnedAfterMs = t.elapsed();
    (void)QTest::qWaitFor([&] { return out.notOpened; }, int(wait.count()));
    return out;
}

}  // namespace

// xdg-open exits 3 or 4 when no program is registered for the file or the file is missing, after
// it has started: only its exit says whether the file opened.
TEST(DesktopOpenFile, IsToldNotOpenedOnlyWhenTheOpenerEndsBadly) {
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
        // An opener that ends well is given the time a failing one takes to be told.
        const Outcome out = openAndWatch(QStringLiteral("/tmp/社員台帳 2024.xlsx"), c.opened ? 1000ms : 10000ms);
        EXPECT_EQ(out.notOpened, !c.opened) << c.commands;
        // The path reaches it whole, as one argument.
        EXPECT_EQ(opener.arguments(), QStringList{QStringLiteral("/tmp/社員台帳 2024.xlsx")}) << c.commands;
    }
    // No opener to start: told before openFile returns.
    desktop::setOpenerProgram(QStringLiteral("/nonexistent/xdg-open"));
    bool notOpened = false;
    desktop::openFile(QStringLiteral("/tmp/社員台帳.xlsx"), [&] { notOpened = true; });
    EXPECT_TRUE(notOpened);
    desktop::setOpenerProgram(QString());
}

// An opener that takes its time to find no program for the file (seconds, on some desktops) is
// still told, and the caller does not wait for it; one that ends badly only after the watch is
// the program the user worked in, closed.
TEST(DesktopOpenFile, ASlowOpenerThatFailsIsToldWithoutHoldingTheCaller) {
    {
        fixtures::OpenerScript opener(QStringLiteral("sleep 5; exit 3"));
        const Outcome out = openAndWatch(QStringLiteral("/tmp/一覧.xlsx"), 15000ms);
        EXPECT_LT(out.returnedAfterMs, 1000);
        EXPECT_TRUE(out.notOpened);
    }
    fixtures::OpenerScript opener(QStringLiteral("sleep 1; exit 3"), 200ms);
    const Outcome out = openAndWatch(QStringLiteral("/tmp/一覧.xlsx"), 2500ms);
    EXPECT_LT(out.returnedAfterMs, 1000);
    EXPECT_FALSE(out.notOpened);
}
