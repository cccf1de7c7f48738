// The program's forms on a real X display with a window manager (Xvfb and openbox, started by
// the desktop tests' main), shown through the window handler as the user meets them: at every
// step the X server shows, and the window manager lists, only the main window, the active form
// and a message box while one is up; a docked form sits where it docks; a message shows over its
// form.
#include "fixtures/company.h"
#include "fixtures/screens/desktop.h"
#include "platform/mainWindowState.h"
#include "platform/screens/frame.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "shell/screens/mainWindow.h"
#include "shell/screens/shellActions.h"
#include "shell/screens/startup.h"
#include "wage/analysis/screens/diagnosisQuestionnaireForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <optional>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <gtest/gtest.h>

namespace desktop = fixtures::desktop;
using desktop::kSettling;

namespace {

QString plainCaption(const QAbstractButton* b) {
    QString text = b->text();
    text.remove(QLatin1Char('&')).remove(menus::kBreakMark);
    return text;
}

// The button of the form whose caption begins with `caption` (its access key and break marks
// left out); null when there is none.
QAbstractButton* buttonOf(QWidget& form, const QString& caption) {
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->isVisible() && plainCaption(b).startsWith(caption)) return b;
    return nullptr;
}

// The menus: the forms whose buttons open the program's work. Each of their buttons is pressed
// on the walk, but the ones that go back.
const QStringList kMenus{
    QStringLiteral("MainMenuForm"),     QStringLiteral("PersonnelMenu"),     QStringLiteral("PersonnelRecordsMenu"),
    QStringLiteral("RetirementMenu"),   QStringLiteral("MasterMenuForm"),    QStringLiteral("WageMenu"),
    QStringLiteral("AnalysisMenu"),     QStringLiteral("DiagnosisMenu"),     QStringLiteral("PreviousWageMenu"),
    QStringLiteral("StatisticsMenu"),   QStringLiteral("DesignChangeMenu"),  QStringLiteral("PerPersonMenuForm"),
};

// How long an answer may take to close its message box (the program alone, no window manager).
constexpr int kAnswerLimit = 10000;

bool isMenu(const QWidget& form) { return kMenus.contains(QString::fromLatin1(form.metaObject()->className())); }

bool goesBack(const QAbstractButton* b) {
    const QString caption = plainCaption(b);
    return caption.contains(QStringLiteral("戻る")) || caption.contains(QStringLiteral("終了"));
}

// Stands in for the user on the desktop: forms and messages show in real windows through the
// window handler. Each form shown runs the step queued for it once it is the active form (a
// menu with none walks its buttons; any other form is closed again); each message box is
// answered as queued, or with its default button (Enter). Every form and message is checked
// as it comes and again whenever its form is back on top.
class DesktopUser : public ui::Handler {
public:
    using Step = std::function<void(QDialog&)>;

    explicit DesktopUser(QWidget& mainWindow) : main_(mainWindow) {
        previous_ = ui::setHandler(nullptr);
        window_ = ui::handler();
        ui::setHandler(this);
    }
    ~DesktopUser() override { ui::setHandler(previous_); }
    DesktopUser(const DesktopUser&) = delete;
    DesktopUser& operator=(const DesktopUser&) = delete;

    void onNextForm(Step step) { steps_.push_back(std::move(step)); }
    void answer(ui::Answer a) { answers_.push_back(a); }
    // Runs on each message as the program gives it, before its box is made.
    std::function<void(const ui::Message&)> whenMessageComes;
    // Runs on each message box once it is checked, before it is answered.
    std::function<void(QMessageBox&)> whenMessageUp;
    // Whether a menu's walk goes on into the forms its buttons open (a menu opened on the way
    // walks its buttons in turn).
    bool walkMenus = true;

    QStringList faults;
    QStringList formsSeen;
    QStringList messagesSeen;

    // The form open on top now (null: the main window).
    QDialog* current() const { return open_.empty() ? nullptr : open_.back(); }

    // The checks of the form on top, with the main window: only those two (and the box) in
    // sight, the form docked where it docks.
    void check(const QString& step, const QWidget* box = nullptr) {
        // A form that does not dock (a start-up or company form, the questionnaire) stays in
        // sight below the forms it opens.
        QList<const QWidget*> expected{&main_};
        for (const QDialog* form : open_)
            if (form && (form == current() || !frame::isDocked(form))) expected << form;
        if (box) expected << box;
        const QWidget* top = box ? box : current();
        if (top && !QTest::qWaitFor([&] { return desktop::isMapped(*top) && desktop::isActive(*top); }, kSettling))
            faults << where(step) + QStringLiteral(": not active: ") + desktop::seenOnTheDesktop(*top);
        // What the window system has still to map or unmap, or the window manager to add to its
        // list or drop from it.
        const auto notAsExpected = [&] {
            QStringList out = desktop::othersInSight(expected);
            const QList<WId> listed = desktop::listedWindows();
            for (const QWidget* w : expected) {
                if (w != top && !desktop::isMapped(*w)) out << QStringLiteral("out of sight: ") + desktop::describe(w);
                if (!listed.contains(w->winId())) out << QStringLiteral("not listed: ") + desktop::describe(w);
            }
            return out;
        };
        QStringList wrong;
        (void)QTest::qWaitFor([&] { return (wrong = notAsExpected()).isEmpty(); }, kSettling);
        for (const QString& w : wrong) faults << where(step) + QStringLiteral(": ") + w;
        if (QDialog* form = current(); form && !box) checkDocked(*form, step);
        if (box) checkOverItsForm(*box, step);
        saveScreen(step);
    }

    ui::Answer showMessage(const ui::Message& m) override {
        messagesSeen << m.text;
        if (whenMessageComes) whenMessageComes(m);
        std::optional<ui::Answer> queued;
        if (m.buttons != ui::Buttons::Ok && !answers_.empty()) {
            queued = answers_.front();
            answers_.pop_front();
        }
        QTimer::singleShot(0, qApp, [this, m, queued] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                faults << where(QStringLiteral("message 「") + m.text + QStringLiteral("」")) + QStringLiteral(": no box");
                return;
            }
            check(QStringLiteral("message 「") + m.text.section(QLatin1Char('\n'), 0, 0) + QStringLiteral("」"), box);
            if (whenMessageUp) whenMessageUp(*box);
            const QPointer<QMessageBox> open(box);
            if (!queued) QTest::keyClick(box, Qt::Key_Return);  // as the user answers with Enter
            else if (QAbstractButton* press = box->button(standardButton(*queued))) press->click();
            else box->reject();
            // An answer that leaves the box open (Enter where the box has no default button) fails
            // the walk with the box's title and text, and the box is closed so that the walk goes on.
            if (!QTest::qWaitFor([&] { return !open || !open->isVisible(); }, kAnswerLimit)) {
                faults << where(QStringLiteral("message 「") + open->windowTitle() + QStringLiteral("」 ") + m.text) +
                              QStringLiteral(": the answer did not close the box");
                open->done(QDialog::Rejected);
            }
        });
        return window_->showMessage(m);
    }

    int showModal(QDialog& form) override {
        formsSeen << QString::fromLatin1(form.metaObject()->className());
        Step step;
        if (!steps_.empty()) {
            step = std::move(steps_.front());
            steps_.pop_front();
        }
        runWhenOnTop(&form, std::move(step));
        return window_->showModal(form);
    }

    // Presses each button of the menu but those that go back, checking the menu again as it
    // comes back after each.
    void walkMenu(QDialog& menu) {
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : menu.findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && !plainCaption(b).isEmpty() && !goesBack(b) &&
                qobject_cast<QToolButton*>(b))
                buttons << b;
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!b || !menu.isVisible() || !b->isVisible() || !b->isEnabled()) continue;
            const QString caption = plainCaption(b);
            b->click();
            if (!menu.isVisible() && !frame::isParked(&menu)) return;  // a button that closed its menu
            check(QStringLiteral("back from ") + caption);
        }
    }

private:
    // With CHINGIN_DESKTOP_SCREENSHOTS naming a folder, a picture of the screen at each check,
    // named in the folder's index.txt, for a person to look at.
    void saveScreen(const QString& step) {
        const QString folder = QString::fromLocal8Bit(qgetenv("CHINGIN_DESKTOP_SCREENSHOTS"));
        if (folder.isEmpty()) return;
        QTest::qWait(300);  // what the windows uncovered or moved has repainted
        static int count = 0;
        const QString name = QStringLiteral("%1-%2.png").arg(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).replace(QLatin1Char('/'), QLatin1Char('_'))).arg(++count, 3, 10, QLatin1Char('0'));
        desktop::screenShot().save(folder + QLatin1Char('/') + name);
        QFile index(folder + QStringLiteral("/index.txt"));
        if (index.open(QIODevice::Append)) index.write((name + QStringLiteral("  ") + where(step) + QLatin1Char('\n')).toUtf8());
    }

    static QMessageBox::StandardButton standardButton(ui::Answer a) {
        switch (a) {
        case ui::Answer::Ok: return QMessageBox::Ok;
        case ui::Answer::Cancel: return QMessageBox::Cancel;
        case ui::Answer::Yes: return QMessageBox::Yes;
        case ui::Answer::No: return QMessageBox::No;
        case ui::Answer::Retry: return QMessageBox::Retry;
        case ui::Answer::Abort: return QMessageBox::Abort;
        case ui::Answer::Ignore: return QMessageBox::Ignore;
        }
        return QMessageBox::Ok;
    }

    // Runs the step in the form's own modal loop, once no message of its loading is above it.
    void runWhenOnTop(QDialog* form, Step step) {
        QPointer<QDialog> f(form);
        QTimer::singleShot(0, form, [this, f, step = std::move(step)]() mutable {
            if (!f) return;
            if (QApplication::activeModalWidget() != f) {
                // A message of its loading, or a form it opened as it loaded: its turn comes later.
                if (f->isVisible() || frame::isParked(f)) runWhenOnTop(f, std::move(step));
                return;
            }
            // Every form shows over the form it belongs to (a preview or a file dialog too).
            const QWidget* owner = openFormOnTop();
            open_.push_back(f);
            if (f->parentWidget() != owner)
                faults << where(QStringLiteral("shown")) + QStringLiteral(": belongs to ") + desktop::describe(f->parentWidget());
            check(QStringLiteral("shown"));
            if (step) step(*f);
            else if (walkMenus && isMenu(*f)) walkMenu(*f);
            // Closed as the user closes it (a form may ask first, over itself).
            if (f && (f->isVisible() || frame::isParked(f))) f->reject();
            open_.pop_back();
        });
    }

    // The form on top that is still open (visible, or parked below another), else the main
    // window: what a form or message shown now belongs to.
    const QWidget* openFormOnTop() const {
        for (auto form = open_.rbegin(); form != open_.rend(); ++form)
            if (*form && ((*form)->isVisible() || frame::isParked(*form))) return *form;
        return &main_;
    }

    void checkDocked(const QWidget& form, const QString& step) {
        if (!frame::isDocked(&form)) return;
        // The main window may still be on its way back (restored from the task bar): the place
        // expected is read off its frame at each look.
        QRect formFrame;
        QPoint expected;
        (void)QTest::qWaitFor(
            [&] {
                expected = desktop::frameOnScreen(main_).topLeft() + QPoint(frame::twips(45), frame::twips(600));
                return (formFrame = desktop::frameOnScreen(form)).topLeft() == expected;
            },
            kSettling);
        if (formFrame.topLeft() != expected)
            faults << where(step) + QStringLiteral(": docked at %1,%2, not %3,%4")
                                        .arg(formFrame.left())
                                        .arg(formFrame.top())
                                        .arg(expected.x())
                                        .arg(expected.y());
        const auto* mainWindow = qobject_cast<const QMainWindow*>(&main_);
        if (mainWindow && mainWindow->menuBar()) {
            const int menuBarBottom = mainWindow->menuBar()->mapToGlobal(QPoint(0, mainWindow->menuBar()->height())).y();
            if (formFrame.top() < menuBarBottom)
                faults << where(step) + QStringLiteral(": covers the menu bar (top %1, the bar ends at %2)")
                                            .arg(formFrame.top())
                                            .arg(menuBarBottom);
        }
    }

    // A message box shows over the form it belongs to (its centre within that form), or over the
    // main window when no form is open.
    void checkOverItsForm(const QWidget& box, const QString& step) {
        const QWidget* owner = openFormOnTop();
        if (box.parentWidget() != owner)
            faults << where(step) + QStringLiteral(": the box belongs to ") + desktop::describe(box.parentWidget());
        const QRect boxFrame = desktop::frameOnScreen(box);
        if (!desktop::frameOnScreen(*owner).contains(boxFrame.center()))
            faults << where(step) + QStringLiteral(": the box is not over its form");
    }

private:
    QString where(const QString& step) const {
        QStringList path;
        for (const QDialog* f : open_) path << desktop::describe(f);
        return path.join(QStringLiteral(" > ")) + QStringLiteral(" | ") + step;
    }

    QWidget& main_;
    ui::Handler* previous_ = nullptr;
    ui::Handler* window_ = nullptr;
    std::deque<Step> steps_;
    std::deque<ui::Answer> answers_;
    std::vector<QPointer<QDialog>> open_;
};

// The program as it starts on the sample company: its font, its screens, its main window.
struct ProgramOnTheDesktop {
    ProgramOnTheDesktop() {
        shell::setProgramFont();
        shell::registerScreens();
        mainWindow::setMenuButtonEnabled(true);  // as the opening of a company leaves it
        window.show();
        EXPECT_TRUE(desktop::comesOnTheDesktop(window));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kSettling)) << desktop::seenOnTheDesktop(window).toStdString();
    }
    ~ProgramOnTheDesktop() { shell::setProgramFont(); }
    fixtures::SampleCompany company;
    MainWindow window;
};

}  // namespace

TEST(FormsOnTheDesktop, EveryFormTheMenusOpenIsAloneInSightAndDocked) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    program.window.menuButton->click();
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(user.formsSeen.size(), 30) << user.formsSeen.join(QLatin1Char(' ')).toStdString();
}

namespace {

// Queues `next` for the form the button opens and presses the button, as the user clicks it.
void press(DesktopUser& user, QWidget& form, const QString& caption, DesktopUser::Step next = {}) {
    QAbstractButton* b = buttonOf(form, caption);
    ASSERT_NE(b, nullptr) << desktop::describe(&form).toStdString() << " has no button " << caption.toStdString();
    if (next) user.onNextForm(std::move(next));
    b->click();
}

// Chooses the line of the list that shows `text` (its first line when empty), as the user
// clicks it.
void chooseLine(QListWidget* list, const QString& text = {}) {
    ASSERT_TRUE(list && list->isVisible() && list->count() > 0);
    QListWidgetItem* item = list->item(0);
    if (!text.isEmpty()) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty()) << "no line " << text.toStdString();
        item = found.first();
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The same in the form's first list box that shows lines.
void chooseLine(QWidget& form, const QString& text = {}) {
    for (QListWidget* list : form.findChildren<QListWidget*>()) {
        if (!list->isVisible() || list->count() == 0) continue;
        chooseLine(list, text);
        return;
    }
    FAIL() << desktop::describe(&form).toStdString() << " shows no list with lines";
}

// The reference-date intake: the first registered date read (データ読込, then Yes); with none
// registered, a new date taken in.
DesktopUser::Step readFirstDate(DesktopUser& user) {
    return [&user](QDialog& intake) {
        press(user, intake, QStringLiteral("既存ﾃﾞｰﾀ"));
        const auto* dates = intake.findChild<QListWidget*>();
        if (dates && dates->count() > 0) {
            chooseLine(intake);
            press(user, intake, QStringLiteral("ﾃﾞｰﾀ読込"));
            return;
        }
        press(user, intake, QStringLiteral("キャンセル"));
        press(user, intake, QStringLiteral("新規取込"));
        for (QLineEdit* box : intake.findChildren<QLineEdit*>()) {
            if (!box->isVisible()) continue;
            box->clear();
            QTest::keyClicks(box, QStringLiteral("2019/4/1"));
        }
        press(user, intake, QStringLiteral("ﾃﾞｰﾀ取込"));
    };
}

// From the main menu to the wage menu's work in a mode, through the reference-date intake;
// `work` runs in the mode's menu.
void toWageWork(DesktopUser& user, const QString& mode, DesktopUser::Step work) {
    user.onNextForm([&user, mode, work](QDialog& mainMenu) {
        press(user, mainMenu, QStringLiteral("賃金体系"), [&user, mode, work](QDialog& wageMenu) {
            press(user, wageMenu, mode, [&user, work](QDialog& intake) {
                user.onNextForm(work);
                readFirstDate(user)(intake);
            });
        });
    });
}

struct PathCase {
    const char* id;
    const char* name;
    std::function<void(DesktopUser&)> walk;
};

const PathCase kPaths[] = {
    {"PerPersonMenuWalked", "the per-person menu, walked, after the intake's question",
     [](DesktopUser& user) { toWageWork(user, QStringLiteral("個人別賃金決定"), [&user](QDialog& menu) { user.walkMenu(menu); }); }},
    {"DiagnosisMenuWalked", "the diagnosis menu, walked, after the intake's question",
     [](DesktopUser& user) { toWageWork(user, QStringLiteral("賃金診断"), [&user](QDialog& menu) { user.walkMenu(menu); }); }},
    {"GradeEditorAfterAMessage", "the grade editor after the choice's message",
     [](DesktopUser& user) {
         toWageWork(user, QStringLiteral("追加変更"), [&user](QDialog& menu) {
             press(user, menu, QStringLiteral("等級別1"), [&user](QDialog& selector) {
                 chooseLine(selector);
                 press(user, selector, QStringLiteral("設計画面へ"), [](QDialog&) {});
             });
         });
     }},
    {"AllowancePreviewAfterAMessage", "the allowance table's preview after the choice's message",
     [](DesktopUser& user) {
         toWageWork(user, QStringLiteral("追加変更"), [&user](QDialog& menu) {
             press(user, menu, QStringLiteral("諸手当表設計"), [&user](QDialog& choice) {
                 chooseLine(choice);
                 press(user, choice, QStringLiteral("諸手当表"), [](QDialog&) {});
             });
         });
     }},
    {"PersonSelectionAfterAQuestion", "the person selection after the pattern's question",
     [](DesktopUser& user) {
         toWageWork(user, QStringLiteral("個人別賃金決定"), [&user](QDialog& menu) {
             press(user, menu, QStringLiteral("基本給ﾊﾟﾀｰﾝ別"), [&user](QDialog& patterns) {
                 chooseLine(patterns);
                 press(user, patterns, QStringLiteral("次へ"), [](QDialog&) {});
             });
         });
     }},
    {"GroupSelectionAfterAQuestion", "the group selection after the keys' question",
     [](DesktopUser& user) {
         toWageWork(user, QStringLiteral("個人別賃金決定"), [&user](QDialog& menu) {
             press(user, menu, QStringLiteral("条件別"), [&user](QDialog& keys) {
                 // Another key than those stored: the change is asked about first.
                 for (QCheckBox* key : keys.findChildren<QCheckBox*>()) {
                     if (!key->isVisible() || !key->isEnabled()) continue;
                     QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(5, key->height() / 2));
                     if (key->isChecked()) break;
                 }
                 press(user, keys, QStringLiteral("次へ"), [](QDialog&) {});
             });
         });
     }},
    {"RecalculationMessages", "the recalculation's messages over its form",
     [](DesktopUser& user) {
         toWageWork(user, QStringLiteral("個人別賃金決定"), [&user](QDialog& menu) {
             press(user, menu, QStringLiteral("データ再計算"), [&user](QDialog& recalculation) {
                 press(user, recalculation, QStringLiteral("更新"));
                 EXPECT_TRUE(user.messagesSeen.contains(QStringLiteral("処理が終了しました。")));
             });
         });
     }},
    {"AddChangeMenuWalked", "the add/change menu, walked, after the intake's question",
     [](DesktopUser& user) { toWageWork(user, QStringLiteral("追加変更"), [&user](QDialog& menu) { user.walkMenu(menu); }); }},
    {"GradeTablePrintAfterAMessage", "the grade table's print choice after the catalogue's message",
     [](DesktopUser& user) {
         user.onNextForm([&user](QDialog& mainMenu) {
             press(user, mainMenu, QStringLiteral("賃金表表示"), [&user](QDialog& catalogue) {
                 chooseLine(catalogue, QStringLiteral("職能給"));
                 chooseLine(catalogue.findChild<QListWidget*>(QStringLiteral("DataList3")));
                 press(user, catalogue, QStringLiteral("表示"), [](QDialog&) {});
             });
         });
     }},
};

}  // namespace

class FormsOnTheDesktopPath : public ::testing::TestWithParam<int> {};

TEST_P(FormsOnTheDesktopPath, OnlyTheActiveFormIsInSight) {
    const PathCase& path = kPaths[GetParam()];
    SCOPED_TRACE(path.name);
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    user.walkMenus = false;
    path.walk(user);
    program.window.menuButton->click();
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(user.formsSeen.size(), 3) << user.formsSeen.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, FormsOnTheDesktopPath, ::testing::Range(0, int(std::size(kPaths))),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kPaths[info.param].id); });

// Two forms deep, the main window minimised takes every form with it; restored, it brings back
// the active form docked, and the menu below it comes back with the main window when that form
// closes.
TEST(FormsOnTheDesktop, TheFormsMinimiseAndComeBackWithTheMainWindow) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    user.walkMenus = false;
    QPointer<QDialog> mainMenu;
    bool checked = false;
    user.onNextForm([&](QDialog& menu) {
        mainMenu = &menu;
        press(user, menu, QStringLiteral("人事情報"), [&](QDialog& personnel) {
            program.window.showMinimized();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop::isMapped(program.window); }, kSettling));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop::isMapped(personnel); }, kSettling)) << "the active form stays on the screen";
            EXPECT_FALSE(desktop::isMapped(*mainMenu));
            program.window.showNormal();
            program.window.activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isMapped(program.window); }, kSettling));
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isMapped(personnel); }, kSettling)) << "the active form is not back";
            EXPECT_FALSE(desktop::isMapped(*mainMenu));
            user.check(QStringLiteral("restored"));
            checked = true;
        });
        // Back in the main menu: it shows with the main window.
        user.check(QStringLiteral("back from the personnel menu"));
    });
    program.window.menuButton->click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
}

// After a form that the main window opened and a message over it, the main window has the
// keyboard again: File → 新規作成 → 作成 → OK.
TEST(FormsOnTheDesktop, TheMainWindowTakesTheKeyboardBackAfterANewCompany) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    user.onNextForm([&](QDialog& form) {
        auto* name = form.findChild<QLineEdit*>(QStringLiteral("txtFolderName"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("NewCo"));
        press(user, form, QStringLiteral("作成"));
    });
    program.window.newCompanyAction->trigger();
    EXPECT_EQ(user.messagesSeen, QStringList{QStringLiteral("『NewCo』を作成しました。\n［会社指定］で選択できます。")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(program.window); }, kSettling)) << "no window has the keyboard";
    // The window manager's word on it may come a moment after the program's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return desktop::activeWindowOfTheWindowManager() == program.window.winId(); }, kSettling))
        << desktop::seenOnTheDesktop(program.window).toStdString();
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
}

// The walk answers a message with Enter on the box: a box that Enter leaves open (one without a
// default button) fails the walk with its title and text within the answer's time, and the walk
// goes on.
TEST(FormsOnTheDesktop, AnAnswerThatLeavesTheBoxOpenFailsTheWalkWithTheBoxsTitleAndText) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    QElapsedTimer answering;
    answering.start();
    // Yes and No, and neither is the default (Qt makes the first one the default as the box
    // shows), nor becomes it with the focus.
    QTimer::singleShot(0, qApp, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                b->setDefault(false);
                b->setAutoDefault(false);
            }
    });
    ui::message(QStringLiteral("既定のボタンがありません。"), QStringLiteral("既定なし"), ui::Icon::None, ui::Buttons::YesNo);
    EXPECT_LT(answering.elapsed(), 3 * kAnswerLimit);
    ASSERT_EQ(user.faults.size(), 1) << user.faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(user.faults.front().contains(QStringLiteral("既定なし"))) << user.faults.front().toStdString();
    EXPECT_TRUE(user.faults.front().contains(QStringLiteral("既定のボタンがありません。"))) << user.faults.front().toStdString();
}

// A form that does not dock stays in sight where it is below the form it opens: the diagnosis
// questionnaire, at the top left corner of the screen, under its report's preview.
TEST(FormsOnTheDesktop, TheQuestionnaireStaysWhereItIsBelowItsReport) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    user.walkMenus = false;
    bool checked = false;
    toWageWork(user, QStringLiteral("賃金診断"), [&](QDialog& menu) {
        press(user, menu, QStringLiteral("賃金診断レポート作成"), [&](QDialog& form) {
            auto& questionnaire = dynamic_cast<wage::analysis::DiagnosisQuestionnaireForm&>(form);
            for (int page = 0; page < wage::analysis::DiagnosisQuestionnaireForm::kPageCount && questionnaire.nextButton->isEnabled(); ++page)
                questionnaire.nextButton->click();
            const QRect before = desktop::frameOnScreen(questionnaire);
            EXPECT_EQ(before.topLeft(), QPoint(0, 0));
            QToolButton* report = questionnaire.pictureButtons[wage::analysis::DiagnosisQuestionnaireForm::kReportPicture];
            ASSERT_TRUE(report->isVisible());
            user.onNextForm([&](QDialog& preview) {
                EXPECT_TRUE(preview.inherits("QPrintPreviewDialog"));
                EXPECT_TRUE(desktop::isMapped(questionnaire));
                EXPECT_EQ(desktop::frameOnScreen(questionnaire), before);
                checked = true;
            });
            report->click();
            EXPECT_EQ(desktop::frameOnScreen(questionnaire), before);
        });
    });
    program.window.menuButton->click();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// The window's frame on the screen once the window manager has done with it: the same on two
// reads a moment apart.
QRect settledFrame(const QWidget& w) {
    QRect frame = desktop::frameOnScreen(w);
    (void)QTest::qWaitFor(
        [&] {
            QTest::qWait(50);
            const QRect now = desktop::frameOnScreen(w);
            // Qt has had the window manager's last word on it too.
            return std::exchange(frame, now) == now && !now.isNull() && now == w.frameGeometry();
        },
        kSettling);
    return frame;
}

}  // namespace

// The user moves the main window, maximises it and restores it through the window manager (as
// with the mouse) while a form is up: the form in sight follows it at once, docked where it
// docks; the menu parked below a form while the main window moves docks where the main window
// is when it comes back.
TEST(FormsOnTheDesktop, TheFormsFollowTheMainWindowAsTheUserMovesAndMaximisesIt) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    user.walkMenus = false;
    QWidget& main = program.window;
    const auto mainFrameAt = [&](const QPoint& corner) {
        return QTest::qWaitFor([&] { return desktop::frameOnScreen(main).topLeft() == corner; }, kSettling);
    };
    bool followed = false;
    user.onNextForm([&](QDialog& mainMenu) {
        const QSize normal = desktop::frameOnScreen(main).size();
        desktop::moveThroughTheWindowManager(main, QPoint(300, 200));
        ASSERT_TRUE(mainFrameAt(QPoint(300, 200))) << "the window manager did not move the main window";
        user.check(QStringLiteral("the main window moved"));
        desktop::maximiseThroughTheWindowManager(main, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::frameOnScreen(main).width() > normal.width(); }, kSettling))
            << "the window manager did not maximise the main window";
        settledFrame(main);
        user.check(QStringLiteral("the main window maximised"));
        desktop::maximiseThroughTheWindowManager(main, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::frameOnScreen(main) == QRect(QPoint(300, 200), normal); }, kSettling))
            << "the window manager did not restore the main window";
        user.check(QStringLiteral("the main window restored"));
        press(user, mainMenu, QStringLiteral("人事情報"), [&](QDialog&) {
            desktop::moveThroughTheWindowManager(main, QPoint(120, 90));
            ASSERT_TRUE(mainFrameAt(QPoint(120, 90)));
            user.check(QStringLiteral("the main window moved with the main menu parked"));
        });
        user.check(QStringLiteral("back from the personnel menu"));
        followed = true;
    });
    program.window.menuButton->click();
    EXPECT_TRUE(followed);
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
}

// A preview opens in one place whichever form opens it and however often: inside the screen,
// below the main window's title and menu bar, not past its left edge.
TEST(FormsOnTheDesktop, APreviewOpensInOnePlaceBelowTheMenuBar) {
    ProgramOnTheDesktop program;
    DesktopUser user(program.window);
    user.walkMenus = false;
    QStringList opened;
    QList<QRect> previews;
    const DesktopUser::Step look = [&](QDialog& preview) {
        opened << preview.windowTitle();
        previews << settledFrame(preview);
    };
    user.onNextForm([&](QDialog& mainMenu) {
        press(user, mainMenu, QStringLiteral("個人別"), look);  // the registered dates' list
        press(user, mainMenu, QStringLiteral("各種マスタ"), [&](QDialog& masters) {
            auto* list = masters.findChild<QAbstractButton*>(QStringLiteral("Command21"));  // 社員区分's list
            ASSERT_NE(list, nullptr);
            for (int time = 0; time < 2; ++time) {
                user.onNextForm(look);
                list->click();
            }
        });
    });
    program.window.menuButton->click();
    ASSERT_EQ(previews.size(), 3) << opened.join(QLatin1Char(' ')).toStdString();
    const QRect screen = program.window.screen()->availableGeometry();
    const QMenuBar* bar = program.window.menuBar();
    const int menuBarBottom = bar->mapToGlobal(QPoint(0, bar->height())).y();
    const int mainLeft = desktop::frameOnScreen(program.window).left();
    for (qsizetype i = 0; i < previews.size(); ++i) {
        SCOPED_TRACE(opened[i].toStdString() + " " + std::to_string(i));
        const QRect& preview = previews[i];
        EXPECT_EQ(preview.topLeft(), previews.first().topLeft());
        EXPECT_TRUE(screen.contains(preview)) << preview.x() << "," << preview.y() << " " << preview.width() << "x" << preview.height();
        EXPECT_GE(preview.top(), menuBarBottom);
        EXPECT_GE(preview.left(), mainLeft);
    }
    EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// Whether the main window is back in sight as it was (maximised or not), with `form` above it and,
// when one is given, the message box above the form, the box or else the form active for the
// window manager and for Qt; waited for, as the window manager brings them back in its own time.
bool backOverTheMainWindow(const QWidget& main, bool maximised, const QWidget& form, const QWidget* box = nullptr) {
    const QWidget& active = box ? *box : form;
    return QTest::qWaitFor(
        [&] {
            return desktop::isMapped(main) && !main.isMinimized() && main.isMaximized() == maximised && desktop::isMapped(form) &&
                   desktop::isStackedAbove(form, main) && (!box || (desktop::isMapped(*box) && desktop::isStackedAbove(*box, form))) &&
                   desktop::activeWindowOfTheWindowManager() == active.internalWinId() && desktop::isActive(active);
        },
        kSettling);
}

// Minimises the main window through the window manager, as its title bar's button does (or, given
// `from`, a form's window menu, which minimises the main window and its forms together), and waits
// until the X server has taken it out of sight; with `heard`, also until the program has taken the
// minimising in (the job's own turns of the events), otherwise handling none of the program's
// events meanwhile (a job that lets none through).
bool minimise(QWidget& main, bool heard, const QWidget* from = nullptr) {
    desktop::minimiseThroughTheWindowManager(from ? *from : main);
    const auto gone = [&] { return !desktop::isMapped(main) && (!heard || main.isMinimized()); };
    bool minimised = false;
    if (heard) {
        minimised = QTest::qWaitFor(gone, kSettling);
    } else {
        QElapsedTimer waited;
        waited.start();
        while (!(minimised = gone()) && waited.elapsed() < kSettling) QThread::msleep(10);
    }
    EXPECT_TRUE(minimised) << "not minimised: " << desktop::seenOnTheDesktop(main).toStdString();
    return minimised;
}

}  // namespace

// The user minimises the main window while a long job runs, and the job's message comes at its
// end: the main window comes back with it as it was (maximised or not), the form the message
// belongs to above it and the message above them, active; answered, the form is active over the
// main window; the form closed, the main window is active. The recalculation of every wage, whose
// progress lets the program hear of the minimising; the compaction of the open company, which lets
// no event through until its first file's message (the program has not heard of the minimising as
// the message comes), on a maximised main window.
TEST(FormsOnTheDesktop, AMessageAtTheEndOfALongJobBringsTheMinimisedMainWindowBack) {
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "the compaction, maximised" : "the recalculation");
        ProgramOnTheDesktop program;
        DesktopUser user(program.window);
        user.walkMenus = false;
        QWidget& main = program.window;
        if (maximised) {
            desktop::maximiseThroughTheWindowManager(main, true);
            ASSERT_TRUE(QTest::qWaitFor([&] { return main.isMaximized(); }, kSettling)) << desktop::seenOnTheDesktop(main).toStdString();
        }
        bool minimised = false, checkedTheMessage = false, checkedTheForm = false;
        // The first message after the minimising: over the main window brought back.
        const auto checkTheMessage = [&](QWidget& form) {
            user.whenMessageUp = [&](QMessageBox& box) {
                if (checkedTheMessage || !minimised) return;
                checkedTheMessage = true;
                EXPECT_TRUE(backOverTheMainWindow(main, maximised, form, &box))
                    << box.text().toStdString() << ": " << desktop::seenOnTheDesktop(main).toStdString() << "; "
                    << desktop::seenOnTheDesktop(form).toStdString() << "; " << desktop::seenOnTheDesktop(box).toStdString();
            };
        };
        if (!maximised) {
            toWageWork(user, QStringLiteral("個人別賃金決定"), [&](QDialog& menu) {
                press(user, menu, QStringLiteral("データ再計算"), [&](QDialog& recalculation) {
                    checkTheMessage(recalculation);
                    // Minimised while the job's progress is in sight, active, the form parked below it.
                    QTimer whileItRuns;
                    QObject::connect(&whileItRuns, &QTimer::timeout, [&] {
                        auto* progress = recalculation.findChild<QWidget*>(QStringLiteral("recalculationProgress"));
                        if (minimised || !progress || !progress->isVisible()) return;
                        whileItRuns.stop();
                        if (!QTest::qWaitFor(
                                [&] {
                                    return desktop::isMapped(*progress) &&
                                           desktop::activeWindowOfTheWindowManager() == progress->internalWinId() &&
                                           frame::isParked(&recalculation) && !desktop::isMapped(recalculation);
                                },
                                kSettling))
                            ADD_FAILURE() << "the progress: " << desktop::seenOnTheDesktop(*progress).toStdString()
                                          << "; " << desktop::seenOnTheDesktop(recalculation).toStdString();
                        minimised = minimise(main, true);
                    });
                    whileItRuns.start(0);
                    press(user, recalculation, QStringLiteral("更新"));
                    EXPECT_TRUE(user.messagesSeen.contains(QStringLiteral("処理が終了しました。")));
                    checkedTheForm = backOverTheMainWindow(main, maximised, recalculation);
                });
            });
            program.window.menuButton->click();
        } else {
            user.onNextForm([&](QDialog& compaction) {
                checkTheMessage(compaction);
                chooseLine(compaction, program.company.folderName());
                user.answer(ui::Answer::Yes);
                // Minimised from the form's own window menu as the first file is done, before the
                // program hears of it.
                user.whenMessageComes = [&](const ui::Message& m) {
                    if (!minimised && m.text.endsWith(QStringLiteral("の最適化に成功しました。")))
                        minimised = minimise(main, false, &compaction);
                };
                press(user, compaction, QStringLiteral("最適化"));
            });
            program.window.compactionAction->trigger();
            // The form closed, the main window is the one the user works in.
            checkedTheForm = QTest::qWaitFor([&] { return desktop::isActive(main) && !main.isMinimized(); }, kSettling);
        }
        EXPECT_TRUE(minimised) << "the main window was not minimised while the job ran";
        EXPECT_TRUE(checkedTheMessage) << "no message came after the minimising";
        EXPECT_TRUE(checkedTheForm) << "after the message: " << desktop::seenOnTheDesktop(main).toStdString() << "; "
                                    << desktop::describe(QApplication::activeWindow()).toStdString() << " active for Qt";
        EXPECT_TRUE(user.faults.isEmpty()) << user.faults.join(QLatin1Char('\n')).toStdString();
    }
}
