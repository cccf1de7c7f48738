#include "platform/screens/ui.h"

#include "platform/errors.h"
#include "platform/screens/frame.h"

#include "fixtures/screens/widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(ScriptedHandler, RecordsMessagesAndAnswersQuestionsInOrder) {
    ui::ScriptedHandler script;
    script.answerYes();
    script.answerNo();
    ui::info(QStringLiteral("保存しました。"), QStringLiteral("確認"));
    EXPECT_TRUE(ui::ask(QStringLiteral("削除しますか？"), QStringLiteral("削除の確認")));
    EXPECT_FALSE(ui::ask(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認")));
    ASSERT_EQ(script.messages().size(), 3u);
    EXPECT_EQ(script.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(script.messages()[1].title, QStringLiteral("削除の確認"));
    EXPECT_EQ(script.messages()[2].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(script.unexpected().isEmpty());
    // A question nobody scripted is recorded as unexpected.
    ui::ask(QStringLiteral("?"), QStringLiteral("t"));
    EXPECT_EQ(script.unexpected().size(), 1);
}

TEST(ScriptedHandler, RunsCallbacksOnModalFormsAndNestsThem) {
    ui::ScriptedHandler script;
    QDialog outer;
    outer.setObjectName(QStringLiteral("outer"));
    auto* open = new QPushButton(QStringLiteral("open"), &outer);
    int innerResult = -1;
    QObject::connect(open, &QPushButton::clicked, &outer, [&] {
        QDialog inner(&outer);
        innerResult = ui::showModal(inner);
    });
    script.onNextForm([&](QDialog& d) {
        EXPECT_TRUE(d.isVisible());
        open->click();
        d.accept();
    });
    script.onNextForm([](QDialog& d) { d.done(7); });
    EXPECT_EQ(ui::showModal(outer), QDialog::Accepted);
    EXPECT_EQ(innerResult, 7);
    EXPECT_EQ(script.formsShown(), (QStringList{"QDialog", "QDialog"}));
    // Without a callback the form is closed at once and noted.
    EXPECT_EQ(ui::showModal(outer), QDialog::Rejected);
    EXPECT_EQ(script.unexpected().size(), 1);
}

// A test that reads the last message where none was shown fails at the line that reads it, reads
// an empty message and runs on, and so do the tests after it.
TEST(ScriptedHandler, TheLastOfNoMessageFailsTheTestAtItsLineAndDoesNotCrash) {
    ui::ScriptedHandler script;
    testing::TestPartResultArray failures;
    ui::Message read;
    int line = 0;
    {
        testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                           &failures);
        line = __LINE__ + 1;
        read = script.last();
    }
    ASSERT_EQ(failures.size(), 1);
    const testing::TestPartResult& failure = failures.GetTestPartResult(0);
    EXPECT_TRUE(failure.nonfatally_failed());
    EXPECT_TRUE(QString::fromUtf8(failure.message()).endsWith(QStringLiteral("no message has been shown"))) << failure.message();
    EXPECT_TRUE(QString::fromUtf8(failure.file_name()).endsWith(QStringLiteral("ui_test.cpp"))) << failure.file_name();
    EXPECT_EQ(failure.line_number(), line);
    EXPECT_TRUE(read.text.isEmpty() && read.title.isEmpty() && read.details.isEmpty());
    // Once a message is shown it is the last.
    ui::info(QStringLiteral("保存しました。"), QStringLiteral("確認"));
    EXPECT_EQ(script.last().text, QStringLiteral("保存しました。"));
}

TEST(BusyCursor, RestoresThePointerAlsoOnException) {
    const int before = QApplication::overrideCursor() ? 1 : 0;
    try {
        ui::BusyCursor busy;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(QApplication::overrideCursor() ? 1 : 0, before);
}

TEST(ReportFailure, ARefusalShowsAsItStandsAndAFailureKeepsItsDetailOutOfTheText) {
    ui::ScriptedHandler script;
    ui::reportFailure(Refusal(QStringLiteral("Codeが重複しています。"), QStringLiteral("入力エラー"), ui::Icon::Warning));
    ui::reportFailure(Failure(QStringLiteral("データベースの処理に失敗しました。"), QStringLiteral("no such table: x")));
    ui::reportRolledBack(Failure(QStringLiteral("ディスクの空き容量が足りないため、書き込めませんでした。"), QStringLiteral("disk I/O error")));
    ui::reportRolledBack(Refusal(QStringLiteral("基準日が決まっていません。"), QStringLiteral("確認")));
    ASSERT_EQ(script.messages().size(), 4u);
    const ui::Message& refusal = script.messages()[0];
    EXPECT_EQ(refusal.text, QStringLiteral("Codeが重複しています。"));
    EXPECT_EQ(refusal.title, QStringLiteral("入力エラー"));
    EXPECT_EQ(refusal.icon, ui::Icon::Warning);
    EXPECT_TRUE(refusal.details.isEmpty());
    const ui::Message& failure = script.messages()[1];
    EXPECT_EQ(failure.text, QStringLiteral("データベースの処理に失敗しました。"));
    EXPECT_EQ(failure.title, ui::programName());
    EXPECT_EQ(failure.icon, ui::Icon::Critical);
    EXPECT_EQ(failure.details, QStringLiteral("no such table: x"));
    const ui::Message& undone = script.messages()[2];
    // The undoing, then the cause the user can act on; the engine's text only in the details.
    EXPECT_EQ(undone.text, QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n\n"
                                          "ディスクの空き容量が足りないため、書き込めませんでした。"));
    EXPECT_EQ(undone.title, QStringLiteral("取消"));
    EXPECT_EQ(undone.icon, ui::Icon::Information);
    EXPECT_EQ(undone.details, QStringLiteral("disk I/O error"));
    EXPECT_EQ(script.messages()[3].text, QStringLiteral("基準日が決まっていません。"));
}

// A form's catch: the work that ends well reports nothing; an Error is shown as
// reportFailure shows it, with the hourglass already given back; any other exception is no
// refusal or failure of the program and goes on to the caller.
TEST(Attempt, ReportsAnErrorAfterGivingBackTheHourglassAndTellsWhetherTheWorkEnded) {
    struct CursorAtMessage : ui::Handler {
        QList<bool> busyAtMessage;
        ui::Handler* previous = ui::setHandler(this);
        ~CursorAtMessage() override { ui::setHandler(previous); }
        ui::Answer showMessage(const ui::Message&) override {
            busyAtMessage << (QApplication::overrideCursor() != nullptr);
            return ui::Answer::Ok;
        }
        int showModal(QDialog&) override { return QDialog::Rejected; }
    } handler;
    int ran = 0;
    EXPECT_TRUE(ui::attempt([&] { ++ran; }));
    {
        ui::BusyCursor busy;
        EXPECT_FALSE(ui::attempt([&] { throw Refusal(QStringLiteral("Codeが重複しています。"), QStringLiteral("入力エラー")); },
                                 &busy));
    }
    {
        ui::BusyCursor kept;  // not handed over: the work's own
        EXPECT_FALSE(ui::attempt([&] { throw Failure(QStringLiteral("失敗"), QStringLiteral("detail")); }));
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(handler.busyAtMessage, (QList<bool>{false, true}));
    EXPECT_THROW(ui::attempt([] { throw std::runtime_error("not ours"); }), std::runtime_error);
    EXPECT_EQ(handler.busyAtMessage.size(), 2);
}

// The window handler's modal loop ends as QDialog::exec() does when the form closes (done(), or
// hidden by its own code, also while it loads), but not while the form is parked below a form
// above it: the form shows again when that one closes, its loop still running.
TEST(WindowHandler, AFormsLoopEndsWhenTheFormClosesAndRunsOnWhileItIsParked) {
    // No scripted handler is installed: the forms run real modal loops.
    const struct {
        const char* name;
        std::function<void(QDialog&)> whileShown;
        int result;
    } cases[] = {
        {"done", [](QDialog& f) { f.done(7); }, 7},
        {"hidden by its code", [](QDialog& f) { f.hide(); }, QDialog::Rejected},
        {"parked below a form and back, then accepted",
         [](QDialog& f) {
             QDialog above(&f);
             QTimer::singleShot(0, &above, [&] {
                 EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }));
                 above.accept();
             });
             EXPECT_EQ(ui::showModal(above), QDialog::Accepted);
             EXPECT_TRUE(f.isVisible());
             QTimer::singleShot(0, &f, [&] { f.accept(); });  // on its own loop's next turn
         },
         QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog form;
        frame::install(&form);
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
            c.whileShown(form);
        });
        EXPECT_EQ(ui::showModal(form), c.result);
        EXPECT_FALSE(form.isVisible());
    }
    // A form that closes itself while it loads ends at once.
    QDialog closing;
    struct CloseOnShow : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show) static_cast<QDialog*>(o)->done(3);
            return false;
        }
    } closeOnShow;
    closing.installEventFilter(&closeOnShow);
    EXPECT_EQ(ui::showModal(closing), 3);
}

namespace {
// Closes the message box the window handler shows next, with its first button, once it is up;
// records the window it belongs to.
void answerTheNextBox(QPointer<QWidget>& owner, bool& shown) {
    QTimer::singleShot(0, qApp, [&owner, &shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = true;
        owner = box->parentWidget();
        box->buttons().first()->click();
    });
}
}  // namespace

// With the window handler (no scripted one): after a form or a message box above a form
// closes, the program gives the form below the keyboard again (some window managers then leave
// no window active, and the offscreen platform activates none by itself). With no form open the
// main window is the form below: it gets the keyboard back and owns a message shown then.
TEST(WindowHandler, TheFormBelowHasTheKeyboardAgainAndOwnsTheNextMessage) {
    QMainWindow main;
    main.setGeometry(100, 80, 800, 573);
    main.show();
    frame::setMainWindow(&main);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const auto activeAgain = [](QWidget& below) {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &below; }, 1000);
    };
    const struct {
        const char* name;
        std::optional<frame::Kind> kind;  // the form below; none: the main window
    } belowCases[] = {{"the main window", std::nullopt},
                      {"a docked menu", frame::Kind::Docked},
                      {"a positioned form", frame::Kind::Positioned}};
    for (const auto& c : belowCases) {
        SCOPED_TRACE(c.name);
        QDialog form(&main);
        if (c.kind) frame::install(&form, *c.kind);
        const auto whileBelowIsUp = [&](QWidget& below) {
            // A form above it closes.
            QDialog above(&below);
            frame::install(&above);
            QTimer::singleShot(0, &above, [&] {
                EXPECT_TRUE(QTest::qWaitFor([&] { return above.isActiveWindow(); }));
                above.accept();
            });
            ui::showModal(above);
            EXPECT_TRUE(activeAgain(below)) << "after a form above it";
            // A message box over it closes.
            QPointer<QWidget> owner;
            bool shown = false;
            answerTheNextBox(owner, shown);
            ui::info(QStringLiteral("処理が終了しました。"), QStringLiteral("確認"));
            EXPECT_TRUE(shown);
            EXPECT_EQ(owner, &below);
            EXPECT_TRUE(activeAgain(below)) << "after a message box over it";
        };
        if (!c.kind) {
            whileBelowIsUp(main);
            continue;
        }
        QTimer::singleShot(0, &form, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
            whileBelowIsUp(form);
            form.accept();
        });
        ui::showModal(form);
        // Closed over the main window: that has the keyboard again.
        EXPECT_TRUE(activeAgain(main)) << "after the form below closed";
    }
    frame::setMainWindow(nullptr);
}

// While a long wait lasts, what the user does on a form reaches nothing: a click on its button, a
// key typed in its box, the text the input method commits to the box (as it does for Japanese,
// without a key event). Once the wait has ended (end(), as before the message that tells of a
// failed print) the same reach the form again, so that the message takes its answer.
TEST(LongWait, AFormTakesNoClickKeyOrInputMethodTextDuringTheWaitAndTakesThemAgainOnceItHasEnded) {
    QWidget form;
    auto* box = new QLineEdit(&form);
    box->setGeometry(10, 10, 160, 24);
    auto* button = new QPushButton(QStringLiteral("登録"), &form);
    button->setGeometry(10, 50, 100, 30);
    QStringList taken;  // what reached the form: the box's text as it changed, the button's clicks
    QObject::connect(box, &QLineEdit::textChanged, &form, [&](const QString& text) { taken << text; });
    QObject::connect(button, &QPushButton::clicked, &form, [&] { taken << QStringLiteral("clicked"); });
    fixtures::showActive(form);
    box->setFocus();
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a click on the form's button", [&] { QTest::mouseClick(button, Qt::LeftButton); }},
        {"a key typed in the form's box", [&] { QTest::keyClick(box, Qt::Key_A); }},
        {"text the input method commits to the form's box",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("山田"));
             QCoreApplication::sendEvent(box, &commit);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->clear();
        taken.clear();
        ui::LongWait wait(QStringLiteral("社員一覧"));
        c.act();
        EXPECT_TRUE(taken.isEmpty()) << "during the wait the form took: " << taken.join(QLatin1Char('|')).toStdString();
        wait.end();
        c.act();
        EXPECT_FALSE(taken.isEmpty()) << "once the wait had ended the form took nothing";
    }
}

// An access key (Alt and the underlined letter) presses its button after showing it pressed for a
// moment: the hourglass over the whole program shows from the key on, and is gone by the time the
// form the button opens is up. The button is released before its click's work runs; that work
// runs on while the form it opens is open, so the hourglass is given back at the release.
TEST(AccessKeyHourglass, ShowsFromTheKeyAndIsGoneWhenTheFormTheButtonOpensIsUp) {
    ui::ScriptedHandler script;
    QDialog form;
    auto* button = new QPushButton(QStringLiteral("一覧表(&Z)"), &form);
    button->setGeometry(10, 10, 120, 30);
    QObject::connect(button, &QPushButton::clicked, &form, [&] {
        QDialog opened(&form);
        ui::showModal(opened);
    });
    std::optional<bool> busyOverTheOpenedForm;
    script.onNextForm([&](QDialog&) { busyOverTheOpenedForm = QApplication::overrideCursor() != nullptr; });
    fixtures::showActive(form);
    fixtures::pressKey(form, Qt::Key_Z, Qt::AltModifier);
    const QCursor* afterTheKey = QApplication::overrideCursor();
    EXPECT_TRUE(afterTheKey && afterTheKey->shape() == Qt::WaitCursor) << "no hourglass from the key";
    ASSERT_TRUE(QTest::qWaitFor([&] { return busyOverTheOpenedForm.has_value(); })) << "the key opened no form";
    EXPECT_FALSE(*busyOverTheOpenedForm) << "the hourglass stayed over the form the access key opened";
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }));
}

// Two buttons of a form with one access key: the key presses neither and moves the focus from
// one to the other, at once; no hourglass shows for it.
TEST(AccessKeyHourglass, AKeyTwoButtonsShareMovesTheFocusWithoutTheHourglass) {
    QDialog form;
    auto* list = new QPushButton(QStringLiteral("一覧表(&Z)"), &form);
    list->setGeometry(10, 10, 120, 30);
    auto* total = new QPushButton(QStringLiteral("集計表(&Z)"), &form);
    total->setGeometry(10, 50, 120, 30);
    fixtures::showActive(form);
    QSet<QWidget*> focused;
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(::testing::Message() << "press " << press);
        fixtures::pressKey(form, Qt::Key_Z, Qt::AltModifier);
        focused << QApplication::focusWidget();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass came for a key that presses no button";
    }
    EXPECT_EQ(focused, (QSet<QWidget*>{list, total}));
}
