/*
 * Tests the desktop's help viewer and the placing of forms around a main window, through real Qt
 * windows and event processing. The help tests give the module a temporary program folder, then
 * check its log, the paths handed to the opener and the messages shown. The form tests script a
 * modal conversation: a callback is queued with onNextForm before showModal blocks, and nested
 * callbacks build stacks of forms. Help state, the opener and the main window are shared across
 * tests, so each test sets up what it uses and the normal path clears it again.
 */
#include "platform/desktop.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "platform/files.h"

#include "fixtures/openerScript.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct HelpFolder {
    QTemporaryDir dir;
    QStringList opened;
    HelpFolder() {
        help::reset();
        files::setProgramFolder(dir.path());
        for (const char* f : {"Mhelp.chm", "Jhelp.chm", "Chelp.chm"}) {
            QFile file(dir.filePath(QString::fromLatin1(f)));
            file.open(QIODevice::WriteOnly);
        }
        desktop::setOpener([this](const QString& path) {
            opened << QFileInfo(path).fileName();
            return true;
        });
    }
    ~HelpFolder() {
        // The opener captures this object, so it has to be dropped before the members it writes to
        // are destroyed.
        desktop::setOpener(nullptr);
        help::reset();
    }
};
}  // namespace

TEST(Help, ClosesTheOtherFilesOnlyWhenTheAreaChanges) {
    HelpFolder h;
    ui::ScriptedHandler script;
    help::showTopic(nullptr, help::HelpArea::Personnel, 3028);
    // On a change of area every file but the wanted one is closed first, in a fixed order, and
    // only then is the topic opened.
    EXPECT_EQ(help::log(), (QStringList{"close:Mhelp.chm", "close:Shelp.chm", "close:Hhelp.chm", "close:Chelp.chm",
                                        "open:Jhelp.chm#3028"}));
    EXPECT_EQ(help::currentArea(), QStringLiteral("jin"));
    help::log().clear();
    // The area is unchanged, so the second request logs the open alone.
    help::showTopic(nullptr, help::HelpArea::Personnel, 3028);
    EXPECT_EQ(help::log(), (QStringList{"open:Jhelp.chm#3028"}));
    help::log().clear();
    help::showTopic(nullptr, help::HelpArea::Wage, 4001);
    EXPECT_EQ(help::log(), (QStringList{"close:Mhelp.chm", "close:Jhelp.chm", "close:Shelp.chm", "close:Hhelp.chm",
                                        "open:Chelp.chm#4001"}));
    // The company selection's variant closes always and records nothing.
    help::log().clear();
    // Five entries are four closes and one open. The area stays at the wage value, which is why
    // the wage topic requested next closes nothing even though the personnel file was opened in
    // between.
    help::showTopicUnrecorded(help::HelpArea::Personnel, 3);
    EXPECT_EQ(help::log().size(), 5);
    EXPECT_EQ(help::currentArea(), QStringLiteral("chin"));
    help::log().clear();
    help::showTopic(nullptr, help::HelpArea::Wage, 4002);
    EXPECT_EQ(help::log(), (QStringList{"open:Chelp.chm#4002"}));
    EXPECT_EQ(h.opened, (QStringList{"Jhelp.chm", "Jhelp.chm", "Chelp.chm", "Jhelp.chm", "Chelp.chm"}));
    EXPECT_TRUE(script.messages().empty());
}

TEST(Help, AMissingFileIsReported) {
    HelpFolder h;
    QFile::remove(h.dir.filePath(QStringLiteral("Mhelp.chm")));
    ui::ScriptedHandler script;
    help::showContents(help::HelpArea::Menu);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_TRUE(script.last().text.startsWith(QStringLiteral("ヘルプファイル「Mhelp.chm」が見つかりません。")));
    // The file check comes before the opener, so a missing file yields one message and no attempt
    // to open.
    EXPECT_TRUE(h.opened.isEmpty());
}

// Where the desktop has no program for help files, its opener starts and fails: that is told.
TEST(Help, AFileNoProgramOpensIsReported) {
    HelpFolder h;
    // Removes the recording opener that the fixture installed; otherwise it would report success
    // and the script below would never run.
    desktop::setOpener(nullptr);
    ui::ScriptedHandler script;
    {
        // The block ends the failing script's lifetime before the succeeding one is created.
        fixtures::OpenerScript opener(QStringLiteral("exit 3"));
        help::showTopic(nullptr, help::HelpArea::Personnel, 3028);
        // Told when the opener ends, while the form goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !script.messages().empty(); }, 10000));
        EXPECT_EQ(opener.arguments(), QStringList{h.dir.filePath(QStringLiteral("Jhelp.chm"))});
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ヘルプファイル「Jhelp.chm」を開けませんでした。")});
    }
    script.clear();
    fixtures::OpenerScript opener(QStringLiteral("exit 0"));
    help::showTopic(nullptr, help::HelpArea::Personnel, 3028);
    // Silence can't be waited for as a condition, so a fixed half second gives a late failure
    // report time to arrive.
    QTest::qWait(500);
    EXPECT_TRUE(script.messages().empty());
}

// A docked form sits below the main window's top left corner and follows the main window as it
// moves. Moved away itself (by the user, through the window manager), it docks again when it
// becomes active again after another window; a menu parked below a form while the main window
// moves docks where the main window is when it comes back.
TEST(Frame, DocksBelowTheMainWindowFollowsItAndDocksAgainWhenActive) {
    QMainWindow main;
    main.setGeometry(100, 80, 800, 573);
    main.show();
    frame::setMainWindow(&main);
    // Worked out afresh at each call, so it follows the main window. At 15 twips to the pixel, 45
    // and 600 twips are 3 and 40 pixels.
    const auto dock = [&] { return main.frameGeometry().topLeft() + QPoint(3, 40); };  // 45 and 600 twips
    QDialog form;
    frame::install(&form);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), dock());
    frame::setMenuSize(&form);
    EXPECT_EQ(form.size(), QSize(518, 318));

    // With the form at 203,190 and 518x318 in size, its far corner is at 721,508, inside the
    // screen.
    main.move(200, 150);  // the form still whole on the 800x600 screen
    QApplication::processEvents();
    EXPECT_EQ(form.pos(), QPoint(203, 190));

    form.move(600, 500);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Losing activation leaves the form where it was put; only becoming active again docks it.
    EXPECT_EQ(form.pos(), QPoint(600, 500));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.pos(), dock());
    form.hide();

    ui::ScriptedHandler script;
    QDialog menu(&main);
    frame::install(&menu);
    script.onNextForm([&](QDialog&) {
        QDialog work(&menu);
        frame::install(&work);
        script.onNextForm([&](QDialog& w) {
            // The menu is hidden during this move, so it can't be seen following. On its return it
            // must be at 140+3, 60+40, which is 143,100.
            main.move(140, 60);
            QApplication::processEvents();
            EXPECT_EQ(w.pos(), dock());
            EXPECT_FALSE(menu.isVisible());
        });
        ui::showModal(work);
        QApplication::processEvents();
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(menu.pos(), QPoint(143, 100));
    });
    ui::showModal(menu);
    EXPECT_TRUE(script.unexpected().isEmpty());
    // The window is a local of this test, so the frame module must let go of it before it is
    // destroyed.
    frame::setMainWindow(nullptr);
}

namespace {
// Opens a form above the menu; whileCovered runs while that form is active, before it closes.
using OpenAbove = std::function<void(QDialog& menu, ui::ScriptedHandler& script,
                                     const std::function<void(QWidget& cover)>& whileCovered)>;

// One way to cover the menu; the name labels failures through SCOPED_TRACE.
struct CoverCase {
    const char* name;
    OpenAbove openAbove;
};

// Through ui::showModal: the handler hands the form to its callback.
template <class Form>
OpenAbove shownModally(std::function<void(Form&)> prepare = nullptr) {
    // The preparation is captured by value because the returned function outlives this call. The
    // inner callback may capture by reference, since showModal returns before those locals go
    // away.
    return [prepare](QDialog& menu, ui::ScriptedHandler& script, const std::function<void(QWidget&)>& whileCovered) {
        Form cover(&menu);
        if (prepare) prepare(cover);
        script.onNextForm([&](QDialog& d) { whileCovered(d); });
        ui::showModal(cover);
    };
}

// Not every cover here passes through frame::install, so the menu has to be parked whether or not
// the form above it is installed.
const CoverCase kCovers[] = {
    {"a work form", shownModally<QDialog>([](QDialog& f) { frame::install(&f); })},
    {"a work form parked in turn under a third one",
     [](QDialog& menu, ui::ScriptedHandler& script, const std::function<void(QWidget&)>& whileCovered) {
         QDialog work(&menu);
         frame::install(&work);
         script.onNextForm([&](QDialog& w) {
             QDialog third(&w);
             script.onNextForm([&](QDialog& t) {
                 EXPECT_FALSE(w.isVisible());
                 whileCovered(t);
             });
             ui::showModal(third);
             QApplication::processEvents();
             EXPECT_TRUE(w.isVisible());
             EXPECT_TRUE(w.isActiveWindow());
             whileCovered(w);  // the menu stays parked below the work form
         });
         ui::showModal(work);
     }},
    {"a file dialog", shownModally<QFileDialog>([](QFileDialog& f) { f.setOption(QFileDialog::DontUseNativeDialog); })},
    {"a print preview", shownModally<QPrintPreviewDialog>()},
    {"a dialog exec'd directly",
     [](QDialog& menu, ui::ScriptedHandler&, const std::function<void(QWidget&)>& whileCovered) {
         QDialog cover(&menu);
         // This dialog bypasses ui::showModal, so the scripted handler isn't given it. The zero
         // timer fires once exec runs its event loop, and the reject at the end is what lets exec
         // return.
         QTimer::singleShot(0, &cover, [&] {
             EXPECT_TRUE(QTest::qWaitFor([&] { return cover.isActiveWindow(); }));
             whileCovered(cover);
             cover.reject();
         });
         cover.exec();
     }},
};
}  // namespace

TEST(Frame, AMenuIsOutOfSightWhileAFormAboveItIsActiveAndComesBackAsItWas) {
    QMainWindow main;
    main.setGeometry(100, 80, 800, 573);
    main.show();
    frame::setMainWindow(&main);
    for (const CoverCase& c : kCovers) {
        SCOPED_TRACE(c.name);
        ui::ScriptedHandler script;
        QDialog menu(&main);
        frame::install(&menu);
        auto* name = new QLineEdit(&menu);
        auto* code = new QLineEdit(&menu);
        // Both edits would otherwise lie on top of each other at the menu's corner.
        code->move(0, 40);
        // Shows that the cover's callback really ran; without it a case that never opened its form
        // could pass.
        bool covered = false;
        script.onNextForm([&](QDialog&) {
            ASSERT_EQ(QApplication::focusWidget(), name);
            const QPoint docked = menu.pos();
            QTest::keyClicks(name, QStringLiteral("tanaka"));
            QTest::keyClick(name, Qt::Key_Tab);
            QTest::keyClicks(code, QStringLiteral("12"));
            // Typing 12 leaves the cursor at 2 and Left moves it to 1. Entering a line edit by Tab
            // selects its text, so cursor 1 with no selection tells an untouched field from one
            // that was merely focused again.
            QTest::keyClick(code, Qt::Key_Left);
            c.openAbove(menu, script, [&](QWidget& cover) {
                EXPECT_TRUE(cover.isVisible());
                EXPECT_FALSE(menu.isVisible());
                covered = true;
            });
            // Back, docked where it was, as the user left it.
            QApplication::processEvents();
            EXPECT_TRUE(menu.isVisible());
            EXPECT_TRUE(menu.isActiveWindow());
            EXPECT_EQ(menu.pos(), docked);
            EXPECT_EQ(name->text(), QStringLiteral("tanaka"));
            EXPECT_EQ(code->text(), QStringLiteral("12"));
            EXPECT_EQ(code->cursorPosition(), 1);
            EXPECT_FALSE(code->hasSelectedText());
            EXPECT_EQ(QApplication::focusWidget(), code);
            // The value 5 is neither Rejected (0) nor Accepted (1), so getting it from showModal
            // proves the menu ended here and not by being hidden while covered.
            menu.done(5);
        });
        EXPECT_EQ(ui::showModal(menu), 5);
        EXPECT_TRUE(covered);
        EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('\n')).toStdString();
    }
    frame::setMainWindow(nullptr);
}

// A parked work form that the form above it closes stays closed; the menu below it comes back
// when that form above closes in turn.
TEST(Frame, AParkedFormClosedByTheFormAboveStaysClosedAndTheFormBelowComesBackAfterIt) {
    QMainWindow main;
    main.setGeometry(100, 80, 800, 573);
    main.show();
    frame::setMainWindow(&main);
    ui::ScriptedHandler script;
    QDialog menu(&main);
    frame::install(&menu);
    script.onNextForm([&](QDialog&) {
        QDialog work(&menu);
        frame::install(&work);
        script.onNextForm([&](QDialog& w) {
            QDialog third(&w);
            script.onNextForm([&](QDialog&) {
                // Closes the work form while it is already hidden under the third. The events
                // processed next give a wrong return of either lower form a chance to show.
                w.reject();
                QApplication::processEvents();
                EXPECT_FALSE(w.isVisible());
                EXPECT_FALSE(menu.isVisible());
            });
            ui::showModal(third);
            QApplication::processEvents();
            // Closing the third form must skip the finished work form and bring back the menu,
            // even though the work form's callback is still running.
            EXPECT_FALSE(w.isVisible());
            EXPECT_TRUE(menu.isVisible());
            EXPECT_TRUE(menu.isActiveWindow());
        });
        // The result set while the form was parked still reaches its caller.
        EXPECT_EQ(ui::showModal(work), QDialog::Rejected);
        menu.accept();
    });
    EXPECT_EQ(ui::showModal(menu), QDialog::Accepted);
    EXPECT_TRUE(script.unexpected().isEmpty());
    frame::setMainWindow(nullptr);
}
