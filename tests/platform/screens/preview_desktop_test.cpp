// Report previews on a real X display with a window manager (Xvfb and openbox, started by
// desktopMain.cpp), shown through the window handler of ui::showModal: printed to a PDF file from
// the keyboard alone, the paging keys working as it opens, and going with the main window as the
// user moves and maximises it, whole on the screen, while the forms placed on the screen (the
// start-up and company forms, the questionnaire at the top left corner) stay where they are.
#include "fixtures/pdfText.h"
#include "fixtures/screens/desktop.h"
#include "platform/screens/frame.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace desktop = fixtures::desktop;

using desktop::MainWindowOnTheDesktop;
using desktop::whenOnTop;

report::Report employeeList(int rows) {
    report::Report r;
    r.caption = QStringLiteral("社員一覧");
    auto& ph = r.add(report::Band::PageHeader, 300);
    ph.label(QStringLiteral("Label1"), 0, 0, 1880, 240, QStringLiteral("氏　　名"));
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 0, 0, 1880, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), 2000, 0, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("基本給")});
    for (int i = 1; i <= rows; ++i) r.data.append({QStringLiteral("社員%1").arg(i), 200000 + i});
    return r;
}

// A preview small enough to stay whole on the screen wherever the main window goes in the tests.
report::Report smallPreview() {
    report::Report list = employeeList(80);
    list.previewSize = QSize(frame::toTwips(900), frame::toTwips(500));
    return list;
}

// Presses a key where the focus is in the active window, as the user does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr) << "no window has the keyboard";
    QTest::keyClick(target, key, modifiers);
}

}  // namespace

// Keyboard only: in the preview Ctrl+P opens the print dialog, where the PDF file is chosen and
// named and Enter prints; the PDF is saved and the preview is still up and active. Tab reaches
// the print button, whose Space opens the print dialog again, Esc there leaves the preview as it
// was, and Esc in the preview closes it: the form below is back.
TEST(PreviewOnTheDesktop, PrintedToAPdfByKeyboardThePreviewStaysUpUntilEsc) {
    MainWindowOnTheDesktop main;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("社員一覧.pdf"));
    const auto owned = desktop::workForm(&main.window);
    QDialog& form = *owned;
    bool printed = false, closedByEsc = false;
    whenOnTop(form, [&](QDialog&) {
        whenOnTop<report::PreviewDialog>([&](QDialog& shown) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(shown);
            // The paging keys work at once, where the focus is as the preview opens.
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(pages, nullptr);
            press(Qt::Key_End);
            EXPECT_EQ(pages->currentPage(), pages->pageCount())
                << "End as the preview opens, the focus on " << desktop::describe(QApplication::focusWidget()).toStdString();
            press(Qt::Key_Home);
            EXPECT_EQ(pages->currentPage(), 1);
            whenOnTop<QPrintDialog>([&](QDialog& printDialog) {
                auto* printers = printDialog.findChild<QComboBox*>(QStringLiteral("printers"));
                ASSERT_NE(printers, nullptr);
                printers->setCurrentIndex(printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")));
                auto* name = printDialog.findChild<QLineEdit*>(QStringLiteral("filename"));
                ASSERT_NE(name, nullptr);
                name->setFocus();
                name->selectAll();
                name->insert(pdf);
                press(Qt::Key_Return);
            });
            press(Qt::Key_P, Qt::ControlModifier);
            EXPECT_TRUE(QFileInfo::exists(pdf)) << "no PDF saved";
            EXPECT_TRUE(fixtures::pdfReadsBack(preview.document(), pdf));
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isMapped(preview) && desktop::isActive(preview); }, desktop::kSettling))
                << "the preview is not up and active after printing: " << desktop::seenOnTheDesktop(preview).toStdString();
            printed = true;

            QToolButton* printButton = nullptr;
            for (QToolButton* b : preview.findChildren<QToolButton*>())
                if (b->toolTip().contains(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText))) printButton = b;
            ASSERT_NE(printButton, nullptr) << "no tool button shows Ctrl+P in its tip";
            for (int tab = 0; tab < 40 && QApplication::focusWidget() != printButton; ++tab) press(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), printButton) << "Tab does not reach the print button";
            whenOnTop<QPrintDialog>([&](QDialog&) { press(Qt::Key_Escape); });
            press(Qt::Key_Space);
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(preview); }, desktop::kSettling))
                << desktop::seenOnTheDesktop(preview).toStdString();
            press(Qt::Key_Escape);
            closedByEsc = QTest::qWaitFor([&] { return !desktop::isMapped(preview); }, desktop::kSettling);
        });
        report::show(employeeList(80));
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isMapped(form) && desktop::isActive(form); }, desktop::kSettling))
            << "the form below is not back: " << desktop::seenOnTheDesktop(form).toStdString();
        form.accept();
    });
    ui::showModal(form);
    EXPECT_TRUE(printed);
    EXPECT_TRUE(closedByEsc);
}

namespace {

// Moves the main window's frame through the window manager and waits until it is there.
::testing::AssertionResult moveMainWindow(QWidget& main, const QPoint& to) {
    desktop::moveThroughTheWindowManager(main, to);
    if (QTest::qWaitFor([&] { return desktop::frameOnScreen(main).topLeft() == to; }, desktop::kSettling))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window manager did not move the main window to " << to.x() << "," << to.y();
}

// Waits until the window's frame is where `expected` says (read again at each look: it may
// follow another window that is still settling); the failure gives where it is.
::testing::AssertionResult frameComesTo(const QWidget& w, const std::function<QPoint()>& expected) {
    QRect now;
    QPoint there;
    if (QTest::qWaitFor([&] { return (now = desktop::frameOnScreen(w)).topLeft() == (there = expected()); }, desktop::kSettling))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << desktop::describe(&w).toStdString() << " is at " << now.x() << "," << now.y()
                                         << ", not " << there.x() << "," << there.y();
}

::testing::AssertionResult frameComesTo(const QWidget& w, const QPoint& expected) {
    return frameComesTo(w, [expected] { return expected; });
}

// Where a form and a preview stand from the main window's frame: the dock point.
QPoint toDock() { return {frame::twips(45), frame::twips(600)}; }

// The work form docked below the main window opens the small preview: `beforeThePreview` runs
// once the form is on top, `withThePreview` once the preview is; then both close.
void withASmallPreview(QWidget& mainWindow, const std::function<void()>& beforeThePreview,
                       const std::function<void(QDialog& preview)>& withThePreview) {
    const auto owned = desktop::workForm(&mainWindow);
    QDialog& form = *owned;
    whenOnTop(form, [&](QDialog&) {
        beforeThePreview();
        if (::testing::Test::HasFatalFailure()) return;
        whenOnTop<report::PreviewDialog>(withThePreview);
        report::show(smallPreview());
        form.accept();
    });
    ui::showModal(form);
}

}  // namespace

// A company form placed on the screen, the menu docked over it, the questionnaire at the top left
// corner opened from the menu, and a preview over the questionnaire. As the user moves the main
// window, maximises and restores it, the preview goes with it where it is, also after the user
// moved the preview; the company form and the questionnaire stay exactly where they are.
TEST(PreviewOnTheDesktop, APreviewGoesWithTheMainWindowAndFormsPlacedOnTheScreenStay) {
    MainWindowOnTheDesktop main;
    QWidget& mainWindow = main.window;
    QDialog company(&mainWindow);
    company.setWindowTitle(QStringLiteral("company selection"));
    company.resize(420, 300);
    frame::install(&company, frame::Kind::Positioned);
    bool checked = false;
    whenOnTop(company, [&](QDialog&) {
        const auto ownedMenu = desktop::workForm(&company, QStringLiteral("menu"));
        QDialog& menu = *ownedMenu;
        whenOnTop(menu, [&](QDialog&) {
            const QRect companyAt = desktop::frameOnScreen(company);
            ASSERT_TRUE(moveMainWindow(mainWindow, QPoint(60, 50)));
            EXPECT_TRUE(frameComesTo(menu, QPoint(60, 50) + QPoint(frame::twips(45), frame::twips(600))));
            EXPECT_EQ(desktop::frameOnScreen(company), companyAt) << "the company form moved with the main window";

            QDialog questionnaire(&menu);
            questionnaire.setWindowTitle(QStringLiteral("questionnaire"));
            questionnaire.resize(500, 380);
            frame::install(&questionnaire, frame::Kind::TopLeft);
            whenOnTop(questionnaire, [&](QDialog&) {
                whenOnTop<report::PreviewDialog>([&](QDialog& preview) {
                    const QRect questionnaireAt = desktop::frameOnScreen(questionnaire);
                    EXPECT_EQ(questionnaireAt.topLeft(), QPoint(0, 0));
                    QPoint mainAt = desktop::frameOnScreen(mainWindow).topLeft();
                    QPoint offset = desktop::frameOnScreen(preview).topLeft() - mainAt;
                    const auto placesStay = [&](const char* when) {
                        EXPECT_EQ(desktop::frameOnScreen(questionnaire), questionnaireAt) << "the questionnaire moved: " << when;
                        EXPECT_EQ(desktop::frameOnScreen(company), companyAt) << "the company form moved: " << when;
                    };

                    ASSERT_TRUE(moveMainWindow(mainWindow, QPoint(240, 170)));
                    EXPECT_TRUE(frameComesTo(preview, QPoint(240, 170) + offset)) << "moved";
                    placesStay("moved");

                    const QSize normal = desktop::frameOnScreen(mainWindow).size();
                    desktop::maximiseThroughTheWindowManager(mainWindow, true);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::frameOnScreen(mainWindow).width() > normal.width(); }, desktop::kSettling))
                        << "the window manager did not maximise the main window";
                    EXPECT_TRUE(frameComesTo(preview, [&] { return desktop::frameOnScreen(mainWindow).topLeft() + offset; }))
                        << "maximised";
                    placesStay("maximised");

                    desktop::maximiseThroughTheWindowManager(mainWindow, false);
                    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::frameOnScreen(mainWindow).width() == normal.width(); }, desktop::kSettling))
                        << "the window manager did not restore the main window";
                    EXPECT_TRUE(frameComesTo(preview, [&] { return desktop::frameOnScreen(mainWindow).topLeft() + offset; }))
                        << "restored";
                    placesStay("restored");

                    // Moved by the user, the preview keeps its new place relative to the main window.
                    desktop::moveThroughTheWindowManager(preview, QPoint(300, 260));
                    ASSERT_TRUE(frameComesTo(preview, QPoint(300, 260)));
                    mainAt = desktop::frameOnScreen(mainWindow).topLeft();
                    offset = QPoint(300, 260) - mainAt;
                    ASSERT_TRUE(moveMainWindow(mainWindow, QPoint(120, 100)));
                    EXPECT_TRUE(frameComesTo(preview, QPoint(120, 100) + offset)) << "moved after the user moved the preview";
                    placesStay("moved after the user moved the preview");
                    checked = true;
                });
                report::show(smallPreview());
                questionnaire.reject();
            });
            ui::showModal(questionnaire);
            menu.reject();
        });
        ui::showModal(menu);
        company.reject();
    });
    ui::showModal(company);
    EXPECT_TRUE(checked);
}

// The preview of the report (at the dock point, reaching to the bottom right corner of the
// screen) goes with the main window moved 200 px left and 100 px down as far as it stays whole
// on the screen, and back to its place when the main window comes back; a docked form below a
// main window moved near the bottom of the screen stays whole on it too.
TEST(PreviewOnTheDesktop, FollowingTheMainWindowAPreviewAndAFormStayWholeOnTheScreen) {
    MainWindowOnTheDesktop main;
    QWidget& mainWindow = main.window;
    const QRect area = mainWindow.screen()->availableGeometry();
    const QPoint toDock(frame::twips(45), frame::twips(600));
    const auto whole = [&](const QWidget& w) {
        const QRect at = desktop::frameOnScreen(w);
        if (area.contains(at)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << desktop::describe(&w).toStdString() << " at " << at.x() << "," << at.y() << " "
                                             << at.width() << "x" << at.height() << " leaves the screen's "
                                             << area.width() << "x" << area.height();
    };
    const auto owned = desktop::workForm(&mainWindow);
    QDialog& form = *owned;
    bool checked = false;
    whenOnTop(form, [&](QDialog&) {
        const QPoint mainAt(238, 145);
        ASSERT_TRUE(moveMainWindow(mainWindow, mainAt));
        whenOnTop<report::PreviewDialog>([&](QDialog& preview) {
            ASSERT_TRUE(frameComesTo(preview, mainAt + toDock));
            const QSize size = desktop::frameOnScreen(preview).size();
            EXPECT_TRUE(whole(preview)) << "as it opened";
            const QPoint moved = mainAt + QPoint(-200, 100);
            ASSERT_TRUE(moveMainWindow(mainWindow, moved));
            EXPECT_TRUE(frameComesTo(preview, QPoint(moved.x() + toDock.x(),
                                                     std::min(moved.y() + toDock.y(), area.bottom() + 1 - size.height()))));
            EXPECT_TRUE(whole(preview)) << "after the main window moved";
            ASSERT_TRUE(moveMainWindow(mainWindow, mainAt));
            EXPECT_TRUE(frameComesTo(preview, mainAt + toDock)) << "back with the main window";
            checked = true;
        });
        report::show(employeeList(80));
        ASSERT_TRUE(frameComesTo(form, mainAt + toDock));
        const QPoint low(200, area.bottom() - 150);
        ASSERT_TRUE(moveMainWindow(mainWindow, low));
        const int height = desktop::frameOnScreen(form).height();
        EXPECT_TRUE(frameComesTo(form, QPoint(low.x() + toDock.x(), area.bottom() + 1 - height)));
        EXPECT_TRUE(whole(form)) << "docked below the main window near the bottom of the screen";
        form.accept();
    });
    ui::showModal(form);
    EXPECT_TRUE(checked);
}

// Moved by the user, the preview keeps its place relative to the main window as that is
// minimised (the preview goes out of sight with it) and restored, by the window manager's
// buttons and by the program.
TEST(PreviewOnTheDesktop, APreviewMovedByTheUserKeepsItsPlaceAsTheMainWindowIsMinimisedAndRestored) {
    struct Way {
        const char* name;
        void (*minimise)(QWidget&);
        void (*restore)(QWidget&);
    };
    const Way ways[] = {
        {"through the window manager", [](QWidget& w) { desktop::minimiseThroughTheWindowManager(w); },
         [](QWidget& w) { desktop::activateThroughTheWindowManager(w); }},
        {"by the program", [](QWidget& w) { w.showMinimized(); },
         [](QWidget& w) {
             w.showNormal();
             w.activateWindow();
         }},
    };
    MainWindowOnTheDesktop main;
    QWidget& mainWindow = main.window;
    const QPoint usersOffset = toDock() + QPoint(-65, 20);
    const auto usersPlace = [&] { return desktop::frameOnScreen(mainWindow).topLeft() + usersOffset; };
    int checked = 0;
    withASmallPreview(mainWindow, [&] { ASSERT_TRUE(moveMainWindow(mainWindow, QPoint(238, 145))); }, [&](QDialog& preview) {
        ASSERT_TRUE(frameComesTo(preview, QPoint(238, 145) + toDock()));
        desktop::moveThroughTheWindowManager(preview, usersPlace());
        ASSERT_TRUE(frameComesTo(preview, usersPlace()));
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            way.minimise(mainWindow);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop::isMapped(mainWindow) && !desktop::isMapped(preview); }, desktop::kSettling))
                << desktop::seenOnTheDesktop(mainWindow).toStdString() << "; " << desktop::seenOnTheDesktop(preview).toStdString();
            way.restore(mainWindow);
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isMapped(preview) && desktop::isActive(preview); }, desktop::kSettling))
                << desktop::seenOnTheDesktop(preview).toStdString();
            desktop::untilTheProgramHasIt();
            EXPECT_TRUE(frameComesTo(preview, usersPlace)) << "restored";
            // And stays there once the window manager has carried out what the program asked.
            desktop::untilTheWindowManagerHasIt();
            EXPECT_TRUE(frameComesTo(preview, usersPlace)) << "restored, the window manager done";
            ++checked;
        }
    });
    EXPECT_EQ(checked, 2);
}

// The window manager may give the main window another frame after it has moved it (maximised, it
// loses its border): the preview goes with the frame the main window has now, each time.
TEST(PreviewOnTheDesktop, APreviewGoesWithTheMainWindowFramedAnew) {
    MainWindowOnTheDesktop main;
    QWidget& mainWindow = main.window;
    bool checked = false;
    withASmallPreview(mainWindow, [] {}, [&](QDialog& preview) {
        ASSERT_TRUE(frameComesTo(preview, [&] { return desktop::frameOnScreen(mainWindow).topLeft() + toDock(); }));
        const QMargins framed = desktop::frameExtents(mainWindow);
        ASSERT_FALSE(framed.isNull()) << desktop::seenOnTheDesktop(mainWindow).toStdString();
        const struct {
            const char* name;
            QMargins frame;
        } frames[] = {{"a taller title and a wider border", framed + QMargins(4, 11, 4, 4)},
                      {"no frame", QMargins()},
                      {"the first frame again", framed}};
        for (const auto& f : frames) {
            desktop::setFrameExtents(mainWindow, f.frame);
            EXPECT_TRUE(frameComesTo(preview, [&] { return desktop::frameOnScreen(mainWindow).topLeft() + toDock(); }))
                << "framed with " << f.name;
        }
        checked = true;
    });
    EXPECT_TRUE(checked);
}

// A window manager that carries out the program's moves late and reports one only after the
// program has asked for the next: the main window framed anew (a taller title) and back, the
// first move reported then, and the main window framed anew again. The preview ends where it goes
// with the main window framed as it is now, not at a place asked for on the way (the last place
// asked for is one the program already holds the preview at once the late report is in).
TEST(PreviewOnTheDesktop, APreviewEndsWhereItGoesWithTheMainWindowWhenTheWindowManagerReportsLate) {
    MainWindowOnTheDesktop main;
    QWidget& mainWindow = main.window;
    bool checked = false;
    withASmallPreview(mainWindow, [] {}, [&](QDialog& preview) {
        const auto withTheMainWindow = [&] { return desktop::frameOnScreen(mainWindow).topLeft() + toDock(); };
        ASSERT_TRUE(frameComesTo(preview, withTheMainWindow));
        ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
        const QMargins framed = desktop::frameExtents(mainWindow);
        const QMargins taller = framed + QMargins(0, 20, 0, 0);
        const QMargins previewsFrame = desktop::frameExtents(preview);
        const QPoint insideTheFrame(previewsFrame.left(), previewsFrame.top());
        const QPoint underTheTallerTitle = withTheMainWindow() - QPoint(0, 20);
        // Until the program has handled the frame's change (its following comes queued).
        const auto framedAs = [&](const QMargins& m) {
            desktop::setFrameExtents(mainWindow, m);
            desktop::untilTheProgramHasIt();
            QCoreApplication::processEvents();
        };
        {
            desktop::WindowManagerHeld held;
            framedAs(taller);
            framedAs(framed);
            desktop::reportPlace(preview, underTheTallerTitle + insideTheFrame);
            desktop::untilTheProgramHasIt();
            framedAs(taller);
        }
        ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
        EXPECT_EQ(desktop::frameOnScreen(preview).topLeft(), underTheTallerTitle)
            << "the main window's frame at " << desktop::frameOnScreen(mainWindow).x() << ","
            << desktop::frameOnScreen(mainWindow).y();
        checked = true;
    });
    EXPECT_TRUE(checked);
}

// Resized, by the user through the window manager or by the program, the preview keeps the place
// the user moved it to: the X server then tells it where it sits inside its frame, which is no
// place on the screen, and the preview goes with the main window's next move from the user's place.
TEST(PreviewOnTheDesktop, AResizedPreviewKeepsTheUsersPlaceAsTheMainWindowMoves) {
    struct Way {
        const char* name;
        void (*resize)(QWidget&, const QSize&);
    };
    const Way ways[] = {
        {"through the window manager", [](QWidget& w, const QSize& size) { desktop::resizeThroughTheWindowManager(w, size); }},
        {"by the program", [](QWidget& w, const QSize& size) { w.resize(size); }},
    };
    MainWindowOnTheDesktop main;
    QWidget& mainWindow = main.window;
    const QPoint usersOffset = toDock() + QPoint(-65, 20);
    QPoint mainAt(238, 145);
    int checked = 0;
    withASmallPreview(mainWindow, [&] { ASSERT_TRUE(moveMainWindow(mainWindow, mainAt)); }, [&](QDialog& preview) {
        desktop::moveThroughTheWindowManager(preview, mainAt + usersOffset);
        ASSERT_TRUE(frameComesTo(preview, mainAt + usersOffset));
        ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
        for (const Way& way : ways) {
            SCOPED_TRACE(way.name);
            const QSize size = preview.size() + QSize(40, 30);
            way.resize(preview, size);
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return desktop::frameOnScreen(preview).marginsRemoved(desktop::frameExtents(preview)).size() == size; },
                desktop::kSettling))
                << desktop::seenOnTheDesktop(preview).toStdString();
            ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
            mainAt += QPoint(-30, 25);
            ASSERT_TRUE(moveMainWindow(mainWindow, mainAt));
            EXPECT_TRUE(frameComesTo(preview, mainAt + usersOffset)) << "the main window moved after the resize";
            ++checked;
        }
    });
    EXPECT_EQ(checked, 2);
}
