// Long waits on a real X display with a window manager (Xvfb and openbox, started by
// desktopMain.cpp), shown through the window handler of ui::showModal: the window that tells how
// far the work has come, stacked above the window the work started from, the user's clicks and
// keys held while it lasts, and the main window the user minimises meanwhile.
#include "fixtures/screens/desktop.h"
#include "fixtures/screens/immediateWait.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <gtest/gtest.h>

namespace {

using fixtures::ImmediateWait;

namespace desktop = fixtures::desktop;
using desktop::kSettling;
using desktop::MainWindowOnTheDesktop;
using desktop::whenOnTop;
using desktop::workForm;

// Rows whose reading runs a step, once, at a row well into the layout (its first pages laid out,
// so the wait's window is up), while the preview is made or printed.
struct RowsWithAStep final : report::RowSource {
    int rows = 700;
    int stepAt = 300;
    mutable std::function<void()> step;
    mutable int furthestRead = -1;
    int size() const override { return rows; }
    QVariant value(int row, int column) const override {
        furthestRead = std::max(furthestRead, row);
        if (row == stepAt && step) std::exchange(step, nullptr)();
        return column == 0 ? QVariant(QStringLiteral("社員%1").arg(row + 1)) : QVariant(200000 + row);
    }
};

report::Report longList(const std::shared_ptr<RowsWithAStep>& rows) {
    report::Report r;
    r.caption = QStringLiteral("社員一覧");
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 0, 0, 1880, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), 2000, 0, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("基本給")}, rows);
    return r;
}

// The wait's window in sight, if any.
QProgressDialog* waitWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible()) return progress;
    return nullptr;
}

// Goes on with the work's own drawing (the user's input held, as the wait holds it) until the
// state is there or the time is out; whether it came.
bool workUntil(const std::function<bool()>& state) {
    QElapsedTimer clock;
    clock.start();
    while (!state()) {
        if (clock.hasExpired(kSettling)) return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(20);
    }
    return true;
}

// Whether the wait's window, mapped, is stacked by the window manager above `starter`; the
// stacking order for the failure when not.
::testing::AssertionResult waitWindowStandsAbove(const QWidget& starter) {
    if (!workUntil([&] { return waitWindow() && desktop::isMapped(*waitWindow()); }))
        return ::testing::AssertionFailure() << "the wait's window is not in sight";
    const QWidget& window = *waitWindow();
    if (workUntil([&] { return desktop::isStackedAbove(window, starter); }))
        return ::testing::AssertionSuccess();
    QStringList order;
    for (WId id : desktop::stackingOrder()) order << desktop::describe(QWidget::find(id));
    return ::testing::AssertionFailure() << "the wait's window is not stacked above " << desktop::describe(&starter).toStdString()
                                         << "; from the bottom up: " << order.join(QStringLiteral(", ")).toStdString();
}

}  // namespace

// The window that tells how far a long wait has come stands above the window the user started
// it from, as the window manager stacks them: the form the preview is made from, and the preview
// while it prints.
TEST(LongWaitOnTheDesktop, ItsWindowStandsAboveTheWindowTheWaitStartedFrom) {
    const ImmediateWait immediately;
    MainWindowOnTheDesktop main;
    const auto form = workForm(&main.window);
    auto rows = std::make_shared<RowsWithAStep>();
    QTemporaryDir dir;
    bool made = false, printed = false;
    const auto print = [&](QDialog& preview) {
        // On another paper than the one shown: the pages are laid out again, in a wait of its own.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("list.pdf")));
        printer.setPageOrientation(QPageLayout::Landscape);
        rows->step = [&] {
            EXPECT_TRUE(waitWindowStandsAbove(preview)) << "while the preview prints";
            printed = true;
        };
        emit static_cast<report::PreviewDialog&>(preview).paintRequested(&printer);
    };
    whenOnTop(*form, [&](QDialog&) {
        rows->step = [&] {
            EXPECT_TRUE(waitWindowStandsAbove(*form)) << "while the preview is made";
            made = true;
            whenOnTop<report::PreviewDialog>(print);
        };
        report::show(longList(rows));
    });
    ui::showModal(*form);
    EXPECT_TRUE(made);
    EXPECT_TRUE(printed);
}

// While a long preview is made, what the user does with the mouse and the keyboard reaches no
// form: a click on a button of the form below and a key on its focused button do nothing, then
// or after, as the preview is up by then; nor does the key stop the work (the wait's window does
// not take the keyboard as it shows).
TEST(LongWaitOnTheDesktop, TheUsersClicksAndKeysReachNoFormWhileThePreviewIsMade) {
    const ImmediateWait immediately;
    MainWindowOnTheDesktop main;
    const auto form = workForm(&main.window);
    auto* clicked = new QPushButton(QStringLiteral("click"), form.get());
    clicked->setGeometry(10, 10, 120, 30);
    auto* keyed = new QPushButton(QStringLiteral("key"), form.get());
    keyed->setGeometry(10, 60, 120, 30);
    int clicks = 0, keys = 0;
    QObject::connect(clicked, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(keyed, &QPushButton::clicked, [&] { ++keys; });
    auto rows = std::make_shared<RowsWithAStep>();
    bool tried = false, checked = false;
    whenOnTop(*form, [&](QDialog&) {
        keyed->setFocus();
        rows->step = [&] {
            // Once the window manager has taken the wait's window in: a key typed then is not
            // taken for its 中止 either.
            EXPECT_TRUE(waitWindowStandsAbove(*form));
            desktop::untilTheProgramHasIt(QEventLoop::ExcludeUserInputEvents);
            if (QProgressDialog* wait = waitWindow())
                EXPECT_NE(desktop::activeWindowOfTheWindowManager(), wait->internalWinId())
                    << "the wait's window took the keyboard as it showed";
            desktop::clickAt(clicked->mapToGlobal(clicked->rect().center()));
            desktop::typeKey(Qt::Key_Space);
            // The program has them (held, as the wait holds them) before the work goes on.
            desktop::untilTheProgramHasIt(QEventLoop::ExcludeUserInputEvents);
            tried = true;
        };
        whenOnTop<report::PreviewDialog>([&](QDialog&) {
            EXPECT_EQ(clicks, 0) << "a click reached the form below while the preview was made";
            EXPECT_EQ(keys, 0) << "a key reached the form below while the preview was made";
            checked = true;
        });
        report::show(longList(rows));
    });
    ui::showModal(*form);
    EXPECT_TRUE(tried);
    EXPECT_TRUE(checked);
}

namespace {

// Counts the previews that show (and closes one that stays), for a wait that should end without.
struct PreviewsShown : QObject {
    int count = 0;
    QTimer closer;
    PreviewsShown() {
        qApp->installEventFilter(this);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (auto* p = qobject_cast<report::PreviewDialog*>(QApplication::activeModalWidget())) p->reject();
        });
        closer.start(200);
    }
    ~PreviewsShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<report::PreviewDialog*>(watched)) ++count;
        return false;
    }
};

}  // namespace

// While a long preview is made, the user stops it with the wait window's 中止 or with Esc, on the
// display's own mouse and keyboard: the work stops within a page, no preview shows, and the form
// it started from stays open as it was.
TEST(LongWaitOnTheDesktop, TheWaitsButtonAndEscStopALongPreviewAtOnce) {
    const ImmediateWait immediately;
    MainWindowOnTheDesktop main;
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "中止" : "Esc");
        const auto form = workForm(&main.window);
        auto rows = std::make_shared<RowsWithAStep>();
        rows->rows = 6000;
        PreviewsShown previews;
        bool pressed = false, formOpenAfter = false;
        QString buttonText;
        whenOnTop(*form, [&](QDialog&) {
            rows->step = [&] {
                if (!waitWindowStandsAbove(*form)) return;
                if (byButton) {
                    auto* button = waitWindow()->findChild<QPushButton*>();
                    if (!button) return;
                    buttonText = button->text();
                    desktop::clickAt(button->mapToGlobal(button->rect().center()));
                } else {
                    desktop::typeKey(Qt::Key_Escape);
                }
                // The program's connection has it before the work goes on.
                QThread::msleep(300);
                pressed = true;
            };
            report::show(longList(rows));
            // What the user pressed is not waiting to reach the form either.
            QTest::qWait(300);
            formOpenAfter = form->isVisible();
        });
        ui::showModal(*form);
        EXPECT_TRUE(pressed) << "the wait's window with its button was not in sight";
        if (!pressed) continue;
        if (byButton) EXPECT_EQ(buttonText, QStringLiteral("中止"));
        EXPECT_EQ(previews.count, 0) << "the preview showed";
        EXPECT_LT(rows->furthestRead, rows->stepAt + 300) << "the work went on to row " << rows->furthestRead;
        EXPECT_TRUE(formOpenAfter) << "the form closed";
    }
}

// While a long preview is made, the user minimises the main window (as it is, or maximised) by its
// title bar's button, through the window manager: the form the preview is made from and the
// wait's window go out of sight with it. The preview, once ready, brings the main window back with
// it as it was and is active over it, also after the user clicks the main window; closed with Esc
// or with its title bar's close button, it gives back the form it came from, active over the main
// window, and nothing of the program stays minimised.
TEST(LongWaitOnTheDesktop, APreviewReadyWhileTheMainWindowIsMinimisedBringsItBack) {
    const ImmediateWait immediately;
    struct Case {
        const char* name;
        bool maximised;
        void (*close)(const QWidget& preview);
    };
    const Case cases[] = {
        {"closed with Esc", false, [](const QWidget&) { desktop::typeKey(Qt::Key_Escape); }},
        {"maximised, closed with the close button", true, [](const QWidget& preview) { desktop::clickAt(desktop::closeButtonOnScreen(preview)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowOnTheDesktop main;
        QWidget& mainWindow = main.window;
        if (c.maximised) {
            desktop::maximiseThroughTheWindowManager(mainWindow, true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.isMaximized(); }, kSettling))
                << desktop::seenOnTheDesktop(mainWindow).toStdString();
        }
        const auto form = workForm(&mainWindow);
        auto rows = std::make_shared<RowsWithAStep>();
        bool minimised = false, checked = false;
        whenOnTop(*form, [&](QDialog&) {
            rows->step = [&] {
                if (!waitWindowStandsAbove(*form)) return;
                desktop::minimiseThroughTheWindowManager(mainWindow);
                minimised = workUntil([&] {
                    return mainWindow.isMinimized() && !desktop::isMapped(mainWindow) && !desktop::isMapped(*form) &&
                           waitWindow() && !desktop::isMapped(*waitWindow());
                });
            };
            whenOnTop<report::PreviewDialog>([&](QDialog& preview) {
                const auto upOverTheMainWindow = [&] {
                    return QTest::qWaitFor(
                        [&] {
                            return desktop::isMapped(mainWindow) && !mainWindow.isMinimized() &&
                                   mainWindow.isMaximized() == c.maximised && desktop::isStackedAbove(preview, mainWindow) &&
                                   desktop::activeWindowOfTheWindowManager() == preview.internalWinId() &&
                                   desktop::isActive(preview);
                        },
                        kSettling);
                };
                ASSERT_TRUE(upOverTheMainWindow()) << "as it shows: " << desktop::seenOnTheDesktop(mainWindow).toStdString()
                                                   << "; " << desktop::seenOnTheDesktop(preview).toStdString();
                EXPECT_EQ(desktop::othersInSight({&mainWindow, &preview}), QStringList());
                // Where the preview leaves the main window in sight: its title bar.
                desktop::clickAt(desktop::titleBarOnScreen(mainWindow).center());
                desktop::untilTheProgramHasIt();
                ASSERT_TRUE(upOverTheMainWindow()) << "the main window clicked: " << desktop::seenOnTheDesktop(preview).toStdString();
                c.close(preview);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !preview.isVisible() && !desktop::isMapped(preview); }, kSettling))
                    << "the preview did not close: " << desktop::seenOnTheDesktop(preview).toStdString();
                checked = true;
            });
            report::show(longList(rows));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return desktop::isMapped(*form) && desktop::isMapped(mainWindow) && desktop::isStackedAbove(*form, mainWindow) &&
                           desktop::activeWindowOfTheWindowManager() == form->internalWinId() && desktop::isActive(*form);
                },
                kSettling))
                << "the form the preview came from: " << desktop::seenOnTheDesktop(*form).toStdString() << "; "
                << desktop::seenOnTheDesktop(mainWindow).toStdString();
            EXPECT_FALSE(form->isMinimized());
            EXPECT_FALSE(mainWindow.isMinimized());
            EXPECT_EQ(mainWindow.isMaximized(), c.maximised);
            EXPECT_EQ(desktop::othersInSight({&mainWindow, form.get()}), QStringList());
            form->accept();
        });
        ui::showModal(*form);
        EXPECT_TRUE(minimised) << "the main window was not minimised while the preview was made";
        EXPECT_TRUE(checked) << "the preview did not come up over the main window";
    }
}
