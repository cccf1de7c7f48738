// A window kept above another on a real X display with a window manager (Xvfb and openbox,
// started by desktopMain.cpp), as the window manager reports the stacking.
#include "fixtures/screens/desktop.h"
#include "platform/screens/windowStacking.h"

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

namespace desktop = fixtures::desktop;
using desktop::kSettling;

// The program's windows as the window manager stacks them, from the bottom up.
std::string stackingSeen() {
    QStringList order;
    for (WId id : desktop::stackingOrder()) order << desktop::describe(QWidget::find(id));
    return order.join(QStringLiteral(", ")).toStdString();
}

// Whether the window manager comes to stack `upper` above `lower` (each look handles the
// program's events, as a long wait does while it draws).
bool comesAbove(const QWidget& upper, const QWidget& lower) {
    return QTest::qWaitFor([&] { return desktop::isStackedAbove(upper, lower); }, kSettling);
}

}  // namespace

// A window shown without the keyboard goes below the active window as the window manager takes
// it in; kept above its owner, it stands above it once the window manager has it, and comes back
// above it each time the user brings the owner to the front. Neither is kept above other windows.
TEST(WindowStackingOnTheDesktop, AWindowKeptAboveItsOwnerComesBackAboveItWhenTheOwnerIsRaised) {
    desktop::MainWindowOnTheDesktop main;
    QDialog owner(&main.window);
    owner.setWindowTitle(QStringLiteral("owner"));
    owner.setGeometry(200, 150, 400, 300);
    owner.show();
    ASSERT_TRUE(desktop::comesOnTheDesktop(owner));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner, kSettling)) << desktop::seenOnTheDesktop(owner).toStdString();

    // Not owned by the form (no transient tie the window manager would keep), and not activated.
    QWidget kept;
    kept.setWindowTitle(QStringLiteral("kept above"));
    kept.setAttribute(Qt::WA_ShowWithoutActivating);
    kept.setGeometry(260, 200, 240, 80);
    kept.show();
    stacking::keepAbove(kept, owner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::stackingOrder().contains(kept.internalWinId()); }, kSettling))
        << desktop::seenOnTheDesktop(kept).toStdString();
    EXPECT_TRUE(comesAbove(kept, owner)) << "as the window manager took it in; from the bottom up: " << stackingSeen();

    for (int time = 1; time <= 3; ++time) {
        desktop::activateThroughTheWindowManager(owner);
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::activeWindowOfTheWindowManager() == owner.internalWinId(); }, kSettling))
            << "the window manager did not activate the owner: " << desktop::seenOnTheDesktop(owner).toStdString();
        EXPECT_TRUE(comesAbove(kept, owner)) << "after the owner was brought to the front, time " << time
                                             << "; from the bottom up: " << stackingSeen();
    }

    // Another window of the program brought to the front stays in front of both.
    QDialog other(&main.window);
    other.setWindowTitle(QStringLiteral("other"));
    other.setGeometry(300, 250, 300, 200);
    other.show();
    ASSERT_TRUE(desktop::comesOnTheDesktop(other));
    desktop::activateThroughTheWindowManager(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::isStackedAbove(other, kept); }, kSettling)) << stackingSeen();
    desktop::untilTheProgramHasIt();  // the stacking reported to it, handled
    EXPECT_TRUE(desktop::isStackedAbove(other, kept)) << "the kept window went over another window; " << stackingSeen();
}

// The places reported are the window manager's, on the screen: the user resizing the window (the
// X server then tells the window where it sits inside its frame, which is no place on the
// screen), the user moving it, and a window manager's report of its own.
TEST(WindowStackingOnTheDesktop, ThePlacesReportedAreTheWindowManagersOnTheScreen) {
    desktop::MainWindowOnTheDesktop main;
    QDialog window(&main.window);
    window.setWindowTitle(QStringLiteral("placed"));
    window.setGeometry(300, 200, 400, 300);
    window.show();
    ASSERT_TRUE(desktop::comesOnTheDesktop(window));
    ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
    QList<QPoint> reported;
    QObject context;
    stacking::whenPlaced(window, context, [&](const QPoint& at) { reported << at; });
    const auto insideTheFrame = [&] {
        const QMargins m = desktop::frameExtents(window);
        return desktop::frameOnScreen(window).topLeft() + QPoint(m.left(), m.top());
    };
    const QPoint before = insideTheFrame();

    desktop::resizeThroughTheWindowManager(window, QSize(500, 360));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::frameOnScreen(window).width() > 500; }, kSettling))
        << desktop::seenOnTheDesktop(window).toStdString();
    desktop::moveThroughTheWindowManager(window, QPoint(350, 260));
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::frameOnScreen(window).topLeft() == QPoint(350, 260); }, kSettling))
        << desktop::seenOnTheDesktop(window).toStdString();
    ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
    const QPoint moved = insideTheFrame();
    desktop::reportPlace(window, QPoint(123, 45));
    desktop::untilTheProgramHasIt();

    QStringList seen;
    for (const QPoint& p : reported) seen << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    for (const QPoint& p : reported)
        EXPECT_TRUE(p == before || p == moved || p == QPoint(123, 45))
            << "reported at " << p.x() << "," << p.y() << ", on the screen at " << before.x() << "," << before.y()
            << " and then " << moved.x() << "," << moved.y() << "; reported: " << seen.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(reported.contains(moved)) << "the user's move not reported; reported: " << seen.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(reported.isEmpty() ? QPoint() : reported.last(), QPoint(123, 45)) << "the window manager's own report";
}
