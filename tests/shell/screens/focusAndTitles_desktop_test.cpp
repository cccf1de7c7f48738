// The forms on a real X display with a window manager (Xvfb and openbox, started by the desktop
// tests' main), as the user meets them from the keyboard and on the desktop:
// - every control the focus comes to shows it: Tab goes through each form's whole chain, and
//   after each Tab the form's picture changes inside the control that took the focus; the
//   control a form opens with shows it before any key is pressed, and so does a button the
//   focus comes back to when the form it opened closes. A grid that keeps Tab for its cells is
//   passed as a click would pass it; a check that keeps the focus in an empty box ends the walk
//   there, as it stops the user;
// - every window carries the title it is given, as the window manager reads it, with nothing
//   added: the forms, a message box (one without a title of its own carries the program's name)
//   and the main window.
#include "fixtures/company.h"
#include "fixtures/screens/desktop.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "shell/screens/mainWindow.h"
#include "shell/screens/startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace desktop = fixtures::desktop;
using desktop::kSettling;

namespace {

// The program as it names itself and draws its forms.
void asTheProgramStarts() {
    shell::setProgramNames();
    shell::setProgramFont();
}

// "QPushButton cmdAdd"; a control without a name is named by where it lies.
QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("-");
    const QString name = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
    if (!w->objectName().isEmpty() || !w->parentWidget() || w->isWindow()) return name;
    return name + QStringLiteral("in ") + describe(w->parentWidget());
}

// The picture of a control as the form draws it: the control and what lies in it, wherever a
// scroll area has moved it.
QImage pictureOf(QWidget* control) { return control->grab().toImage(); }

// The controls Tab goes through as Qt chooses them, in their order: the window's focus chain
// as it is now (an option button of a group leaves it while another of its group has the
// focus), without a control that hands its focus to another (a tab widget to its tabs).
QList<QWidget*> tabChain(QWidget* window) {
    QList<QWidget*> chain;
    for (QWidget* w : fixtures::focusChain(window))
        if (!w->focusProxy()) chain << w;
    return chain;
}

// The list or grid that the control is or lies in (a cell's box); null for none.
QAbstractItemView* itemViewOf(QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view;
    return nullptr;
}

// The control Tab goes to from `at`: the next of tabChain. Not where the control keeps Tab for
// itself (a grid moving from cell to cell).
QWidget* nextByTab(QWidget* window, QWidget* at) {
    const QList<QWidget*> chain = tabChain(window);
    return chain.isEmpty() ? nullptr : chain[(chain.indexOf(at) + 1) % chain.size()];
}

// The first control of tabChain after the grid and what lies in it; null for none.
QWidget* nextPast(QWidget* window, QAbstractItemView* grid) {
    const QList<QWidget*> chain = tabChain(window);
    qsizetype at = -1;
    for (qsizetype i = 0; i < chain.size(); ++i)
        if (itemViewOf(chain[i]) == grid) at = i;
    for (qsizetype k = 1; at >= 0 && k <= chain.size(); ++k)
        if (QWidget* w = chain[(at + k) % chain.size()]; itemViewOf(w) != grid) return w;
    return nullptr;
}

// With CHINGIN_DESKTOP_SCREENSHOTS naming a folder, a picture of the screen, named in the
// folder's index.txt, for a person to look at.
void saveScreen(const QString& name, const QString& what) {
    const QString folder = QString::fromLocal8Bit(qgetenv("CHINGIN_DESKTOP_SCREENSHOTS"));
    if (folder.isEmpty()) return;
    const QString file = QStringLiteral("focus-%1.png").arg(name);
    QTest::qWait(200);  // what was last drawn reaches the screen
    desktop::screenShot().save(QDir(folder).filePath(file));
    QFile index(QDir(folder).filePath(QStringLiteral("index.txt")));
    if (index.open(QIODevice::Append)) index.write((file + QStringLiteral("  ") + what + QLatin1Char('\n')).toUtf8());
}

// Opens the view on the sample company, as the user sees it, and walks it: its title, and the
// focus through its whole chain with Tab. One line for each fault found.
QStringList walk(const formviews::View& view) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;  // what a check says as its control is left is no part of this walk
    const std::unique_ptr<QWidget> form = view.open();
    if (!form) return {};  // the sample company opens every form; a view that opened none says so itself
    QWidget& window = *form;
    const QList<QWidget*> chain = fixtures::focusChain(&window);
    // A window without a control for the focus (the splash) need not become active.
    if (!QTest::qWaitForWindowExposed(&window, kSettling)) return {QStringLiteral("never shown")};
    if (!chain.isEmpty() && !QTest::qWaitForWindowActive(&window, kSettling)) return {QStringLiteral("never active")};

    QStringList faults;
    const QString title = desktop::titleOnTheDesktop(window);
    if (window.windowTitle().isEmpty() || title != window.windowTitle())
        faults << QStringLiteral("its title on the desktop is 「%1」, its own 「%2」").arg(title, window.windowTitle());

    // After each Tab the control that took the focus shows differently than just before it.
    // Where Tab went elsewhere than nextByTab says, the control is held with its picture and
    // checked as it loses the focus: it shows differently then. So is the control the form opens
    // with: it shows the focus before any key is pressed.
    QSet<QWidget*> reached{QApplication::focusWidget()};
    QPointer<QWidget> held = QApplication::focusWidget();
    QImage heldPicture = held ? pictureOf(held) : QImage();
    bool heldSinceTheOpening = true;
    // Moves the focus from `at` (toward `expected` where that is known) and checks what shows.
    const auto moveFocus = [&](QWidget* at, QWidget* expected, const std::function<void()>& move) {
        const QImage before = expected ? pictureOf(expected) : QImage();
        move();
        QWidget* now = QApplication::focusWidget();
        reached << now;
        if (now == at) return now;
        if (held && held != now) {
            if (pictureOf(held) == heldPicture)
                faults << (heldSinceTheOpening ? QStringLiteral("it opens with the focus in %1, which does not show it")
                                               : QStringLiteral("Tab to %1: nothing shows the focus there"))
                              .arg(describe(held));
            held = nullptr;
        }
        heldSinceTheOpening = false;
        if (!now || now->window() != &window) return now;
        if (expected && now != expected) {
            held = now;
            heldPicture = pictureOf(now);
        } else if (expected && pictureOf(now) == before) {
            faults << QStringLiteral("Tab to %1: nothing shows the focus there").arg(describe(now));
        }
        return now;
    };
    const auto everyControlReached = [&] {
        const QList<QWidget*> live = tabChain(&window);
        return std::all_of(live.begin(), live.end(), [&](QWidget* w) { return reached.contains(w) || itemViewOf(w); });
    };
    // Round the chain once, and on where a grid kept some of the Tabs for its cells.
    for (int step = 0; window.isVisible(); ++step) {
        const qsizetype controls = tabChain(&window).size();
        if (step >= 2 * controls || (step >= controls && everyControlReached())) break;
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != &window) {
            faults << QStringLiteral("the focus left the form");
            break;
        }
        QWidget* now = moveFocus(at, nextByTab(&window, at), [at] { QTest::keyClick(at, Qt::Key_Tab); });
        if (step == 0 && view.className.contains(QStringLiteral("Menu")))
            saveScreen(view.name(), view.name() + QStringLiteral(", one Tab"));
        if (QAbstractItemView* grid = itemViewOf(at); grid && grid->tabKeyNavigation() && itemViewOf(now) == grid) {
            // The grid keeps Tab for its cells: the walk goes on past it, as a click would.
            if (QWidget* past = nextPast(&window, grid))
                moveFocus(now, past, [past] { past->setFocus(Qt::TabFocusReason); });
        } else if (now == at) {
            break;  // a check keeps the focus in its box (empty, where it may not be): the user stops there too
        }
    }
    if (held && window.isVisible()) moveFocus(QApplication::focusWidget(), nullptr, [] {
        if (QWidget* at = QApplication::focusWidget()) QTest::keyClick(at, Qt::Key_Tab);
    });
    return faults;
}

// The views are walked in a few groups, each in a process of its own (one X display each): one
// process for every view would start a display for each; one for all would run alone for long.
constexpr int kGroups = 6;

std::pair<int, int> groupRange(int group) {
    const int n = int(listedViews().size());
    return {n * group / kGroups, n * (group + 1) / kGroups};
}

class FormsOnTheDesktop : public ::testing::TestWithParam<int> {};

TEST_P(FormsOnTheDesktop, EveryControlShowsTheFocusAndEveryFormItsTitle) {
    asTheProgramStarts();
    const auto [from, to] = groupRange(GetParam());
    QStringList faults;
    for (int i = from; i < to; ++i) {
        const formviews::View& view = listedViews()[size_t(i)];
        for (const QString& fault : walk(view)) faults << view.name() + QStringLiteral(": ") + fault;
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A group's test is named after its first and last view.
std::string groupName(const ::testing::TestParamInfo<int>& info) {
    const std::pair<int, int> range = groupRange(info.param);
    return (listedViewTestName(range.first) + QStringLiteral("_to_") + listedViewTestName(range.second - 1)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Views, FormsOnTheDesktop, ::testing::Range(0, kGroups), groupName);

// Back from a form that a button opened with a click and that closed with Esc, the button has
// the focus and shows it, though no key moved the focus in the form below.
TEST(FocusOnTheDesktop, BackFromAFormTheButtonThatOpenedItShowsTheFocus) {
    asTheProgramStarts();
    const struct {
        const char* form;
        const char* button;  // the start of its caption
    } cases[] = {
        {"PerPersonMenuForm", "基本給ﾊﾟﾀｰﾝ別"},
        {"EmployeeRecordForm", "異動"},
        {"EmployeeRecordForm", "家族"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.button);
        const auto view = std::find_if(listedViews().begin(), listedViews().end(), [&](const formviews::View& v) {
            return v.className == QLatin1String(c.form) && v.view.isEmpty();
        });
        ASSERT_NE(view, listedViews().end());
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        const std::unique_ptr<QWidget> form = view->open();
        ASSERT_TRUE(form && QTest::qWaitForWindowActive(form.get(), kSettling));
        QAbstractButton* button = nullptr;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text().remove(QLatin1Char('&')).remove(menus::kBreakMark).startsWith(QString::fromUtf8(c.button)))
                button = b;
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->hasFocus());
        const QImage without = pictureOf(button);
        script.onNextForm([](QDialog& opened) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &opened ? focus : &opened, Qt::Key_Escape);
        });
        button->setFocus(Qt::MouseFocusReason);  // as a click gives it
        button->click();
        EXPECT_EQ(script.formsShown().size(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(*form); }, kSettling)) << "the form below is not active again";
        EXPECT_EQ(QApplication::focusWidget(), button);
        EXPECT_FALSE(pictureOf(button) == without) << "nothing shows the focus on the button";
    }
}

// A message shown through the window handler carries the title it is given, and one given none
// the program's name; the main window keeps the program's name.
TEST(TitlesOnTheDesktop, AMessageAndTheMainWindowCarryTheirOwnTitles) {
    asTheProgramStarts();
    fixtures::SampleCompany company;
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kSettling));
    EXPECT_EQ(desktop::titleOnTheDesktop(window), QStringLiteral("ミナルカヴィオン"));

    ui::Handler* const previous = ui::setHandler(nullptr);  // the window handler: real message boxes
    const struct {
        QString given;
        QString shown;
    } cases[] = {
        {QStringLiteral("入力エラー"), QStringLiteral("入力エラー")},
        {QStringLiteral("会社指定の確認"), QStringLiteral("会社指定の確認")},
        {QStringLiteral("処理終了確認"), QStringLiteral("処理終了確認")},
        {QString(), QStringLiteral("ミナルカヴィオン")},
    };
    for (const auto& c : cases) {
        QString seen = QStringLiteral("(no message box)");
        QTimer::singleShot(0, qApp, [&] {
            QPointer<QMessageBox> box;
            (void)QTest::qWaitFor([&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && desktop::isMapped(*box);
            }, kSettling);
            if (!box) return;
            seen = desktop::titleOnTheDesktop(*box);
            saveScreen(QStringLiteral("message-") + (c.given.isEmpty() ? QStringLiteral("untitled") : c.given),
                       QStringLiteral("a message titled 「%1」").arg(c.given));
            QTest::keyClick(box, Qt::Key_Return);
        });
        ui::message(QStringLiteral("処理が終了しました。"), c.given, ui::Icon::Information);
        EXPECT_EQ(seen, c.shown) << "given 「" << c.given.toStdString() << "」";
    }
    ui::setHandler(previous);
}

}  // namespace
