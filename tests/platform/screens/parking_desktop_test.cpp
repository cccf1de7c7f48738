// A menu parked below the form it opened, on a real X display with a window manager (Xvfb and
// openbox, started by desktopMain.cpp), shown through the window handler of ui::showModal.
#include "fixtures/screens/desktop.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <gtest/gtest.h>

namespace {

namespace desktop = fixtures::desktop;
using desktop::kSettling;

// The menu's own colour: no other window of the screen shows it.
const QRgb kMenuColour = qRgb(255, 0, 255);

// Pixels of the menu's colour anywhere on the screen.
int menuPixels(const QImage& shot) {
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if ((line[x] & 0xffffff) == (kMenuColour & 0xffffff)) ++n;
    }
    return n;
}

// A docked form of a colour of its own, at the menus' size.
std::unique_ptr<QDialog> makeForm(QWidget* parent, const QString& title, QRgb colour) {
    auto form = std::make_unique<QDialog>(parent);
    form->setWindowTitle(title);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    frame::install(form.get());
    frame::setMenuSize(form.get());
    return form;
}

// Where a form docks to the main window: 45 and 600 twips from the corner of its frame, as the
// screen shows the frames (Qt's own frame of a window can lag behind the window manager's).
QPoint dockPoint(const QWidget& main) { return desktop::frameOnScreen(main).topLeft() + QPoint(3, 40); }

// Whether the form's frame comes to its docking place on the screen within that time (at its
// activation the window manager may not have framed it yet).
bool settlesDocked(const QWidget& form, const QWidget& main) {
    return QTest::qWaitFor([&] { return desktop::frameOnScreen(form).topLeft() == dockPoint(main); }, kSettling);
}

std::string describe(const QPoint& p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }

}  // namespace

TEST(ParkingOnTheDesktop, AParkedMenuIsNowhereToBeSeenAndComesBackAsItWas) {
    // Framed by the window manager: the forms dock to its frame.
    desktop::MainWindowOnTheDesktop mainWindow;
    if (::testing::Test::HasFailure()) return;
    QMainWindow& main = mainWindow.window;

    const std::unique_ptr<QDialog> menu = makeForm(&main, QStringLiteral("menu"), kMenuColour);
    auto* name = new QLineEdit(menu.get());
    name->setGeometry(20, 20, 200, 24);
    auto* code = new QLineEdit(menu.get());
    code->setGeometry(20, 60, 200, 24);
    auto* open = new QPushButton(QStringLiteral("open"), menu.get());
    open->setGeometry(20, 100, 100, 30);
    open->setFocusPolicy(Qt::NoFocus);

    bool checkedAboveTheMenu = false, checkedUnderAThird = false, checkedBack = false;
    QObject::connect(open, &QPushButton::clicked, menu.get(), [&] {
        const std::unique_ptr<QDialog> work = makeForm(menu.get(), QStringLiteral("work form"), qRgb(200, 220, 240));
        QTimer::singleShot(0, work.get(), [&] {
            // The work form is active: the menu below is unmapped, off the window manager's
            // list, and not a pixel of it shows.
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(*work); }, kSettling));
            // The X server unmaps the menu, then the window manager drops it from its list.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !desktop::isMapped(*menu) && !desktop::listedWindows().contains(menu->winId()); }, kSettling))
                << desktop::seenOnTheDesktop(*menu).toStdString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::listedWindows().contains(work->winId()); }, kSettling))
                << desktop::seenOnTheDesktop(*work).toStdString();
            // Once what showed below the menu has repainted.
            QImage shot;
            EXPECT_TRUE(QTest::qWaitFor([&] { return menuPixels(shot = desktop::screenShot()) == 0; }, kSettling))
                << menuPixels(shot) << " pixels of the menu show";
            if (const QByteArray path = qgetenv("CHINGIN_DESKTOP_SCREENSHOT"); !path.isEmpty())
                shot.save(QString::fromLocal8Bit(path));
            checkedAboveTheMenu = true;

            // Minimized and restored by the user, the work form stays open and the menu parked.
            // Minimized, it is no longer the active window (the program learns it after the X
            // server has unmapped it); restored, it is once the window manager has activated it
            // again, and only then does a form come above it.
            work->showMinimized();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop::isMapped(*work) && !desktop::isActive(*work); }, kSettling))
                << desktop::seenOnTheDesktop(*work).toStdString();
            work->showNormal();
            work->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return desktop::isMapped(*work) && desktop::activeWindowOfTheWindowManager() == work->winId() &&
                           desktop::isActive(*work);
                },
                kSettling))
                << desktop::seenOnTheDesktop(*work).toStdString();
            EXPECT_FALSE(desktop::isMapped(*menu));

            // On the work form loop's next turn (no turn comes when the loop has ended): a form
            // exec'd directly above the work form parks that one in turn.
            QTimer::singleShot(0, work.get(), [&] {
                QDialog third(work.get());
                third.setWindowTitle(QStringLiteral("third form"));
                third.resize(300, 120);
                QTimer::singleShot(0, &third, [&] {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(third); }, kSettling));
                    EXPECT_TRUE(QTest::qWaitFor(
                        [&] { return !desktop::isMapped(*work) && !desktop::listedWindows().contains(work->winId()); },
                        kSettling))
                        << desktop::seenOnTheDesktop(*work).toStdString();
                    EXPECT_FALSE(desktop::isMapped(*menu));
                    EXPECT_FALSE(desktop::listedWindows().contains(menu->winId())) << desktop::seenOnTheDesktop(*menu).toStdString();
                    checkedUnderAThird = true;
                    third.accept();
                });
                third.exec();
                // The work form is back; the menu stays parked below it.
                EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isMapped(*work) && desktop::isActive(*work); }, kSettling));
                EXPECT_FALSE(desktop::isMapped(*menu));
                work->accept();
            });
        });
        ui::showModal(*work);
        // On the menu loop's next turn: the menu is back.
        QTimer::singleShot(0, menu.get(), [&] {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return desktop::isMapped(*menu) && desktop::listedWindows().contains(menu->winId()) &&
                           desktop::isActive(*menu);
                },
                kSettling))
                << desktop::seenOnTheDesktop(*menu).toStdString();
            EXPECT_TRUE(settlesDocked(*menu, main)) << "back at " << describe(desktop::frameOnScreen(*menu).topLeft()) << ", expected "
                                                    << describe(dockPoint(main));
            EXPECT_TRUE(QTest::qWaitFor([] { return menuPixels(desktop::screenShot()) > 0; }, kSettling));
            // What the user typed, where the cursor was, and the focus.
            EXPECT_EQ(name->text(), QStringLiteral("tanaka"));
            EXPECT_EQ(code->text(), QStringLiteral("12"));
            EXPECT_EQ(code->cursorPosition(), 1);
            EXPECT_FALSE(code->hasSelectedText());
            EXPECT_EQ(QApplication::focusWidget(), code);
            checkedBack = true;
            menu->done(5);
        });
    });
    QTimer::singleShot(0, menu.get(), [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(*menu); }, kSettling));
        EXPECT_TRUE(settlesDocked(*menu, main)) << "docked at " << describe(desktop::frameOnScreen(*menu).topLeft())
                                                << ", expected " << describe(dockPoint(main));
        EXPECT_TRUE(QTest::qWaitFor([] { return menuPixels(desktop::screenShot()) > 0; }, kSettling));  // painted
        QTest::keyClicks(name, QStringLiteral("tanaka"));
        QTest::keyClick(name, Qt::Key_Tab);
        QTest::keyClicks(code, QStringLiteral("12"));
        QTest::keyClick(code, Qt::Key_Left);
        open->click();
    });
    // The menu's modal loop ran on through the park, to its own end.
    EXPECT_EQ(ui::showModal(*menu), 5);
    EXPECT_TRUE(checkedAboveTheMenu);
    EXPECT_TRUE(checkedUnderAThird);
    EXPECT_TRUE(checkedBack);
    frame::setMainWindow(nullptr);
}
